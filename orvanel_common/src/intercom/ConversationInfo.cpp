#include "intercom/ConversationInfo.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/RecordReaders.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
using RestApi::WritePurpose;

constexpr wchar_t kIndicationKey[] = L"IncomingConnectionIndication";
constexpr wchar_t kShowIndicatorKey[] = L"DoShowCallStateIndicator";
constexpr wchar_t kSipAbonentKey[] = L"SipAbonent";
constexpr wchar_t kTelHybridKey[] = L"TelHybridState";
constexpr wchar_t kVisualKey[] = L"GroupVisualRepresentationType";
constexpr wchar_t kLastCalledKey[] = L"LastCalledNumber";

std::wstring TextOr(const JSON::Value& value, std::wstring_view key, std::wstring_view fallback)
{
    const JSON::Value* member = detail::FindMember(value, key);
    if (member != nullptr && member->GetType() == JSON::Value::kString)
        return member->GetString();
    return std::wstring(fallback);
}

bool BoolOr(const JSON::Value& value, std::wstring_view key, bool fallback)
{
    const JSON::Value* member = detail::FindMember(value, key);
    if (member == nullptr)
        return fallback;
    try
    {
        return member->GetBool();
    }
    catch (const JSON::Exception&)
    {
        return fallback;
    }
}

// The partner's cell, network state and enabled flag.
bool ReadPartnerHead(const JSON::Value& value, ConversationInfo& info)
{
    info.Partner.Cell.Reset();
    if (const JSON::Value* cell = detail::FindMember(value, L"PartnerInfo"))
        (void)info.Partner.Cell.FromJson(*cell); // a cell without "Ref" stays reset
    info.Partner.NetworkState = StrToNetworkStatus(TextOr(value, L"PartnerStatus", L"NetDisconnected"));
    info.Partner.Enabled = BoolOr(value, L"PartnerEnabled", false);
    return true;
}

// The head is read as one (ReadPartnerHead); each of its members is written
// by its own row, at its key's place.
void WritePartnerCell(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose purpose)
{
    out.Key(L"PartnerInfo");
    out.Record(info.Partner.Cell, purpose);
}

void WritePartnerStatus(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    out.Key(L"PartnerStatus");
    out.String(NetworkStatusToStr(info.Partner.NetworkState));
}

void WritePartnerEnabled(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    out.Key(L"PartnerEnabled");
    out.Bool(info.Partner.Enabled);
}

// Members read together with another row's.
bool ReadNothing(const JSON::Value&, ConversationInfo&)
{
    return true;
}

bool ReadIndication(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* member = detail::FindMember(value, kIndicationKey);
    if (member != nullptr && member->GetType() == JSON::Value::kString)
        info.IncomingConnectionIndication =
            IncomingConnectionIndicationFromStr(member->GetStringView()).value_or(EIncomingConnectionIndication{});
    return true;
}

void WriteIndication(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    if (!info.IncomingConnectionIndication.has_value())
        return;
    out.Key(kIndicationKey);
    out.String(IncomingConnectionIndicationToStr(*info.IncomingConnectionIndication));
}

bool ReadShowIndicator(const JSON::Value& value, ConversationInfo& info)
{
    info.DoShowCallStateIndicator = BoolOr(value, kShowIndicatorKey, true);
    return true;
}

// The panels always show the call state indicator.
void WriteShowIndicator(RestApi::MemberSink& out, const ConversationInfo&, WritePurpose)
{
    out.Key(kShowIndicatorKey);
    out.Bool(true);
}

AbonentConnectState FallbackState(const JSON::Value& value, std::wstring_view key)
{
    AbonentConnectState state;
    state.OperationMode = IntercomOperationMode::OffListenDialog;
    state.StateControlMode = IntercomStateControlMode::Cycle;
    state.ConnectState = StrToConnectState(TextOr(value, key, L"Off"));
    return state;
}

bool ReadPartnerStates(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* self = detail::FindMember(value, L"SelfIntercomState");
    const JSON::Value* partner = detail::FindMember(value, L"PartnerIntercomState");
    if (self != nullptr && partner != nullptr)
    {
        (void)info.Partner.SelfIntercomState.FromJson(*self);
        (void)info.Partner.PartnerIntercomState.FromJson(*partner);
        return true;
    }
    (void)info.Partner.SelfIntercomState.Assign(FallbackState(value, L"SelfState"));
    (void)info.Partner.PartnerIntercomState.Assign(FallbackState(value, L"PartnerState"));
    return true;
}

// Both states are read as one (ReadPartnerStates), each written as a record
// and as its connect state's text, every member by its own row.
void WriteSelfState(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose purpose)
{
    out.Key(L"SelfIntercomState");
    out.Record(info.Partner.SelfIntercomState, purpose);
}

void WritePartnerState(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose purpose)
{
    out.Key(L"PartnerIntercomState");
    out.Record(info.Partner.PartnerIntercomState, purpose);
}

void WriteSelfStateText(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    out.Key(L"SelfState");
    out.String(ConnectStateToStr(info.Partner.SelfIntercomState.ConnectState));
}

void WritePartnerStateText(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    out.Key(L"PartnerState");
    out.String(ConnectStateToStr(info.Partner.PartnerIntercomState.ConnectState));
}

bool ReadAbilities(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* member = detail::FindMember(value, L"SpecialAbilities");
    if (member == nullptr)
        return true;
    info.SpecialAbilities = SpecialAbilityMenus{};
    ReadSpecialAbilityMenus(*member, info.SpecialAbilities);
    return true;
}

// Read as "SpecialAbilities", written as "SelfSpecialAbilities": the row
// carries the written key, so the text writes the member at its place.
void WriteAbilities(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    if (info.SpecialAbilities[0].empty() && info.SpecialAbilities[1].empty())
        return;
    out.Key(L"SelfSpecialAbilities");
    WriteSpecialAbilityMenus(out, info.SpecialAbilities);
}

// A present state that is no text is taken as off air.
bool ReadTelHybridState(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* member = detail::FindMember(value, kTelHybridKey);
    if (member == nullptr)
        return true;
    info.TelHybridState = member->GetType() == JSON::Value::kString ? StrToTelHybridState(member->GetStringView())
                                                                    : TelHybridState::OffAir;
    return true;
}

void WriteTelHybridState(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    if (!info.TelHybridState.has_value())
        return;
    out.Key(kTelHybridKey);
    out.String(TelHybridStateToStr(*info.TelHybridState));
}

GroupVisualRepresentationType StrToVisualType(std::wstring_view text)
{
    return GroupVisualRepresentationTypeFromStr(text).value_or(GroupVisualRepresentationType::None);
}

void WriteVisualType(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose)
{
    out.Key(kVisualKey);
    out.String(GroupVisualRepresentationTypeToStr(info.GroupVisualRepresentationType));
}

bool ReadParticipants(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* member = detail::FindMember(value, L"GroupParticipantsInfos");
    if (member == nullptr)
        return true;
    auto& participants = info.GroupParticipantsInfos.emplace();
    const std::size_t count = member->GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
    {
        const JSON::Value& element = member->GetElement(i);
        const JSON::Value* id = element.FindItem(L"Id");
        const JSON::Value* participant = element.FindItem(L"Info");
        if (id == nullptr || id->GetType() != JSON::Value::kString || participant == nullptr ||
            participant->GetType() != JSON::Value::kObject)
            continue;
        if (participants.contains(id->GetString()))
            continue;
        GroupParticipantInfo read;
        (void)read.FromJson(*participant);
        participants.emplace(id->GetString(), std::move(read));
    }
    return true;
}

// In the order the map holds them: the array keeps its elements' order.
void WriteParticipants(RestApi::MemberSink& out, const ConversationInfo& info, WritePurpose purpose)
{
    if (!info.GroupParticipantsInfos.has_value())
        return;
    out.Key(L"GroupParticipantsInfos");
    out.BeginArray();
    for (const auto& [id, participant] : *info.GroupParticipantsInfos)
    {
        out.BeginObject();
        out.Key(L"Id");
        out.String(id);
        out.Key(L"Info");
        out.Record(participant, purpose);
        out.EndObject();
    }
    out.EndArray();
}
} // namespace

const RestApi::RecordFields& ConversationInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<ConversationInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&ConversationInfo::Partner, &ReadPartnerHead, &WritePartnerCell>(L"PartnerInfo"),
        F::Custom<&ConversationInfo::Partner, &ReadNothing, &WritePartnerStatus>(L"PartnerStatus", kNoCompare),
        F::Custom<&ConversationInfo::Partner, &ReadNothing, &WritePartnerEnabled>(L"PartnerEnabled", kNoCompare),
        F::FieldOr<&ConversationInfo::InGain>(L"InGain", 1.0f),
        F::FieldOr<&ConversationInfo::OutGain>(L"OutGain", 1.0f),
        F::Field<&ConversationInfo::PageSlot>(L"PageSlot"),
        F::Custom<&ConversationInfo::IncomingConnectionIndication, &ReadIndication, &WriteIndication>(kIndicationKey),
        F::Custom<&ConversationInfo::DoShowCallStateIndicator, &ReadShowIndicator, &WriteShowIndicator>(
            kShowIndicatorKey),
        F::Custom<&ConversationInfo::Partner, &ReadPartnerStates, &WriteSelfState>(L"SelfIntercomState", kNoCompare),
        F::Custom<&ConversationInfo::Partner, &ReadNothing, &WritePartnerState>(L"PartnerIntercomState", kNoCompare),
        F::Custom<&ConversationInfo::Partner, &ReadNothing, &WriteSelfStateText>(L"SelfState", kNoCompare),
        F::Custom<&ConversationInfo::Partner, &ReadNothing, &WritePartnerStateText>(L"PartnerState", kNoCompare),
        F::Enum<&ConversationInfo::SelfCallState, EnumTexts<&CallStateToStr, &StrToCallState>>(L"SelfCallState",
                                                                                               CallState::Initial),
        F::Custom<&ConversationInfo::SpecialAbilities, &ReadAbilities, &WriteAbilities>(L"SelfSpecialAbilities"),
        F::Field<&ConversationInfo::SipNumbers>(L"SipNumbers"),
        F::Field<&ConversationInfo::ConnectionId>(L"ConnectionId"),
        F::Custom<&ConversationInfo::SipAbonent,
                  &detail::ReadNewOrKeep<&ConversationInfo::SipAbonent, kSipAbonentKey, ConversationInfo>, nullptr>(
            kSipAbonentKey),
        F::Custom<&ConversationInfo::TelHybridState, &ReadTelHybridState, &WriteTelHybridState>(kTelHybridKey),
        F::Field<&ConversationInfo::PartnerAutoMuteState>(L"PartnerAutoMuteState"),
        F::Custom<&ConversationInfo::GroupVisualRepresentationType,
                  &detail::ReadEnumOrKeep<&ConversationInfo::GroupVisualRepresentationType, kVisualKey,
                                          &StrToVisualType, ConversationInfo>,
                  &WriteVisualType>(kVisualKey),
        F::Custom<&ConversationInfo::LastCalledNumber,
                  &detail::ReadNewOrKeep<&ConversationInfo::LastCalledNumber, kLastCalledKey, ConversationInfo>,
                  nullptr>(kLastCalledKey),
        F::Field<&ConversationInfo::CanEnterExtensionNumber>(L"CanEnterExtensionNumber"),
        F::Field<&ConversationInfo::DoShowLastActiveAbonentInGroup>(L"DoShowLastActiveAbonentInGroup"),
        F::Field<&ConversationInfo::IsDynamicConnection>(L"IsDynamicConnection"),
        F::Field<&ConversationInfo::DynamicConnectionCreatorId>(L"DynamicConnectionCreatorId"),
        F::Field<&ConversationInfo::ConnectionAutoMuteEnabled>(L"ConnectionAutoMuteEnabled"),
        F::Field<&ConversationInfo::SelfAutoMuteState>(L"SelfAutoMuteState"),
        F::Field<&ConversationInfo::IsSelfIgnoringConnection>(L"IsSelfIgnoringConnection"),
        F::Field<&ConversationInfo::IsPartnerIgnoringConnection>(L"IsPartnerIgnoringConnection"),
        F::FieldOr<&ConversationInfo::MissedCallIndicationEnabled>(L"MissedCallIndicationEnabled", true),
        F::FieldOr<&ConversationInfo::IncomingCallIndicationEnabled>(L"IncomingCallIndicationEnabled", true),
        F::FieldOr<&ConversationInfo::ActiveConnectionIndicationEnabled>(L"ActiveConnectionIndicationEnabled", true),
        F::Field<&ConversationInfo::PartnerSignalDependentStateIndication>(L"PartnerSignalDependentStateIndication"),
        F::Custom<&ConversationInfo::GroupParticipantsInfos, &ReadParticipants, &WriteParticipants>(
            L"GroupParticipantsInfos"),
        F::Local<&ConversationInfo::LocalText>(),
        F::Local<&ConversationInfo::LocalFlag>(),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool ConversationInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void ConversationInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool ConversationInfo::operator==(const ConversationInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
