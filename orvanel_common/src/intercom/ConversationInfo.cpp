#include "intercom/ConversationInfo.h"

#include "intercom/ConnectStateRules.h"
#include "intercom/RecordReaders.h"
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

void WritePartnerHead(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    JSON::Value& cell = value.Item(L"PartnerInfo");
    info.Partner.Cell.ToJson(cell);
    value.Item(L"PartnerStatus").SetString(NetworkStatusToStr(info.Partner.NetworkState));
    value.Item(L"PartnerEnabled").SetBool(info.Partner.Enabled);
}

bool ReadIndication(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* member = detail::FindMember(value, kIndicationKey);
    if (member != nullptr && member->GetType() == JSON::Value::kString)
        info.IncomingConnectionIndication =
            IncomingConnectionIndicationFromStr(member->GetStringView()).value_or(EIncomingConnectionIndication{});
    return true;
}

void WriteIndication(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    if (info.IncomingConnectionIndication.has_value())
        value.Item(kIndicationKey).SetString(IncomingConnectionIndicationToStr(*info.IncomingConnectionIndication));
}

bool ReadShowIndicator(const JSON::Value& value, ConversationInfo& info)
{
    info.DoShowCallStateIndicator = BoolOr(value, kShowIndicatorKey, true);
    return true;
}

// The panels always show the call state indicator.
void WriteShowIndicator(JSON::Value& value, const ConversationInfo&, WritePurpose)
{
    value.Item(kShowIndicatorKey).SetBool(true);
}

// Older servers send only the two connect states: they are taken under the
// mode such conversations had, through the rules.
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

void WritePartnerStates(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    info.Partner.SelfIntercomState.ToJson(value.Item(L"SelfIntercomState"));
    info.Partner.PartnerIntercomState.ToJson(value.Item(L"PartnerIntercomState"));
    value.Item(L"SelfState").SetString(ConnectStateToStr(info.Partner.SelfIntercomState.ConnectState));
    value.Item(L"PartnerState").SetString(ConnectStateToStr(info.Partner.PartnerIntercomState.ConnectState));
}

// Read as "SpecialAbilities", written as the abonent's own
// "SelfSpecialAbilities"; the panels tell the two apart.
bool ReadAbilities(const JSON::Value& value, ConversationInfo& info)
{
    const JSON::Value* member = detail::FindMember(value, L"SpecialAbilities");
    if (member == nullptr)
        return true;
    info.SpecialAbilities = SpecialAbilityMenus{};
    ReadSpecialAbilityMenus(*member, info.SpecialAbilities);
    return true;
}

void WriteAbilities(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    if (info.SpecialAbilities[0].empty() && info.SpecialAbilities[1].empty())
        return;
    WriteSpecialAbilityMenus(value.Item(L"SelfSpecialAbilities"), info.SpecialAbilities);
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

void WriteTelHybridState(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    if (info.TelHybridState.has_value())
        value.Item(kTelHybridKey).SetString(TelHybridStateToStr(*info.TelHybridState));
}

GroupVisualRepresentationType StrToVisualType(std::wstring_view text)
{
    return GroupVisualRepresentationTypeFromStr(text).value_or(GroupVisualRepresentationType::None);
}

void WriteVisualType(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    value.Item(kVisualKey).SetString(GroupVisualRepresentationTypeToStr(info.GroupVisualRepresentationType));
}

// An array of {"Id", "Info"}; the first element with an id wins. Elements
// without a text id or an object "Info" are skipped; the structural faults
// named in the header throw.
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

void WriteParticipants(JSON::Value& value, const ConversationInfo& info, WritePurpose)
{
    if (!info.GroupParticipantsInfos.has_value())
        return;
    JSON::Value& array = value.Item(L"GroupParticipantsInfos");
    array.MakeArray();
    array.ResizeArray(info.GroupParticipantsInfos->size(), JSON::Value::kUndefined);
    std::size_t i = 0;
    for (const auto& [id, participant] : *info.GroupParticipantsInfos)
    {
        JSON::Value& element = array.Element(i++);
        element.MakeObject();
        element.Item(L"Id").SetString(id);
        JSON::Value& object = element.Item(L"Info");
        object.MakeObject();
        participant.ToJson(object);
    }
}
} // namespace

const RestApi::RecordFields& ConversationInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<ConversationInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&ConversationInfo::Partner, &ReadPartnerHead, &WritePartnerHead>(L"PartnerInfo"),
        F::FieldOr<&ConversationInfo::InGain>(L"InGain", 1.0f),
        F::FieldOr<&ConversationInfo::OutGain>(L"OutGain", 1.0f),
        F::Field<&ConversationInfo::PageSlot>(L"PageSlot"),
        F::Custom<&ConversationInfo::IncomingConnectionIndication, &ReadIndication, &WriteIndication>(kIndicationKey),
        F::Custom<&ConversationInfo::DoShowCallStateIndicator, &ReadShowIndicator, &WriteShowIndicator>(
            kShowIndicatorKey),
        F::Custom<&ConversationInfo::Partner, &ReadPartnerStates, &WritePartnerStates>(L"SelfIntercomState"),
        F::Enum<&ConversationInfo::SelfCallState, EnumTexts<&CallStateToStr, &StrToCallState>>(L"SelfCallState",
                                                                                               CallState::Initial),
        F::Custom<&ConversationInfo::SpecialAbilities, &ReadAbilities, &WriteAbilities>(L"SpecialAbilities"),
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
