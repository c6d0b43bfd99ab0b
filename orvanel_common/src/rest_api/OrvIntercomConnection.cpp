#include "rest_api/OrvIntercomConnection.h"

#include <utility>

#include "intercom/IntercomMemberTexts.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
using namespace OrvanelCommon;
using C = OrvIntercomConnection;

using ConnectionTypeTexts = EnumTexts<&IntercomConnectionTypeToStr, &IntercomConnectionTypeFromOptStr>;
using CommutationTypeTexts = EnumTexts<&IntercomCommutationTypeToStr, &IntercomCommutationTypeFromOptStr>;
using AutoTypeTexts = EnumTexts<&ConnectionAutoTypeToStr, &ConnectionAutoTypeFromStr>;
using TransmissionModeTexts = EnumTexts<&SourceTransmissionModeToStr, &SourceTransmissionModeFromStr>;
using OffOnTexts = EnumTexts<&OffOnToStr, &OffOnFromOptStr>;
using AirSwitchTexts = EnumTexts<&ManualAutoToStr, &ManualAutoFromOptStr>;

// A missing id, or one that is not a text, keeps the id the record holds.
bool ReadId(const JSON::Value& value, C& connection)
{
    if (const std::wstring* id = TextMemberOrNull(value, L"Id"))
        connection.id = *id;
    return true;
}

// Missing: the subtype the record holds stays. Unreadable (an unknown type,
// a referenced connection without its reference): it stays as well, and the
// reading ends here.
bool ReadSubtype(const JSON::Value& value, C& connection)
{
    const JSON::Value* member = value.FindItem(L"SubtypeData");
    if (member == nullptr)
        return true;
    std::optional<ConnectionSubtypeData> read;
    ConnectionSubtypeData::FromJson(*member, read);
    if (!read.has_value())
        return false;
    connection.subtypeData = std::move(read);
    return true;
}

void WriteSubtype(MemberSink& out, const C& connection, WritePurpose purpose)
{
    if (!connection.subtypeData.has_value())
        return;
    out.Key(L"SubtypeData");
    out.BeginObject();
    connection.subtypeData->WriteMembers(out, purpose);
    out.EndObject();
}

// Present: set, with the members that are objects under a matrix id
// (empty when the member is not an object). Missing: unset.
bool ReadMatrices(const JSON::Value& value, C& connection)
{
    if (MemberOrNull(value, L"Matrices") == nullptr)
    {
        connection.matrices.reset();
        return true;
    }
    return MatricesFromJson(value, connection.matrices.emplace());
}

void WriteConnectionMatrices(MemberSink& out, const C& connection, WritePurpose purpose)
{
    if (connection.matrices.has_value())
        OrvanelCommon::WriteMatrices(out, *connection.matrices, purpose);
}

// Only a text changes the mode: a known one gives its value, any other
// ForcedOff; a missing member or one of another type keeps what is held.
bool ReadIgsDefaultMode(const JSON::Value& value, C& connection)
{
    if (const std::wstring* text = TextMemberOrNull(value, L"IgsDefaultMode"))
        connection.igsDefaultMode = IntercomOperationModeFromStr(*text).value_or(IntercomOperationMode::ForcedOff);
    return true;
}

void WriteIgsDefaultMode(MemberSink& out, const C& connection, WritePurpose)
{
    if (!connection.igsDefaultMode.has_value())
        return;
    out.Key(L"IgsDefaultMode");
    out.String(IntercomOperationModeToStr(*connection.igsDefaultMode));
}

// Emptied first, so that a missing map does not keep what the record held.
bool ReadCustomAttributeValues(const JSON::Value& value, C& connection)
{
    connection.customAttributeValues.clear();
    (void)ReadTextMap(value, L"CustomAttributeValues", connection.customAttributeValues);
    return true;
}
} // namespace

OrvIntercomConnection::OrvIntercomConnection() = default;
OrvIntercomConnection::~OrvIntercomConnection() = default;
OrvIntercomConnection::OrvIntercomConnection(const OrvIntercomConnection& other) = default;
OrvIntercomConnection::OrvIntercomConnection(OrvIntercomConnection&& other) noexcept = default;
OrvIntercomConnection& OrvIntercomConnection::operator=(const OrvIntercomConnection& other) = default;
OrvIntercomConnection& OrvIntercomConnection::operator=(OrvIntercomConnection&& other) noexcept = default;

const RecordFields& OrvIntercomConnection::Fields()
{
    using F = FieldsOf<C>;
    // In reading order: the subtype data may end the reading, so the keys
    // after it keep the values of the record.
    static constexpr FieldDesc kFields[] = {
        F::Custom<&C::id, &ReadId, nullptr>(L"Id"),
        F::Enum<&C::connectionType, ConnectionTypeTexts>(L"ConnectionType"),
        F::Enum<&C::commutationType, CommutationTypeTexts>(L"CommutationType"),
        F::Field<&C::name>(L"Name"),
        F::Field<&C::description>(L"Description"),
        F::Enum<&C::autoType, AutoTypeTexts>(L"AutoType"),
        F::Field<&C::abonents>(L"Abonents"),
        F::Field<&C::blocked>(L"Blocked"),
        F::Field<&C::userCreated>(L"UserCreated"),
        F::Field<&C::dateCreated>(L"DateCreated"),
        F::Field<&C::automationId>(L"AutomationId"),
        F::Enum<&C::sourceTransmissionMode, TransmissionModeTexts>(L"SourceTransmissionMode"),
        F::Enum<&C::telephoneHybridConferenceMode, OffOnTexts>(L"TelephoneHybridConferenceMode"),
        F::Enum<&C::telephoneHybridCallAutoHangup, OffOnTexts>(L"TelephoneHybridCallAutoHangup"),
        F::Field<&C::sipNumbers>(L"SipNumbers"),
        F::Custom<&C::subtypeData, &ReadSubtype, &WriteSubtype>(L"SubtypeData"),
        F::Custom<&C::matrices, &ReadMatrices, &WriteConnectionMatrices>(L"Matrices"),
        F::Enum<&C::telHybridAirSwitchMode, AirSwitchTexts>(L"TelHybridAirSwitchMode"),
        F::Custom<&C::igsDefaultMode, &ReadIgsDefaultMode, &WriteIgsDefaultMode>(L"IgsDefaultMode"),
        F::Field<&C::enableMasterRoleMute>(L"EnableMasterRoleMute"),
        F::Field<&C::masterRoleMuteValueDb>(L"MasterRoleMuteValueDb"),
        F::Field<&C::enableReplicationMasterRoleMute>(L"EnableReplicationMasterRoleMute"),
        F::Field<&C::replicationMasterRoleMuteValueDb>(L"ReplicationMasterRoleMuteValueDb"),
        F::Field<&C::enableProgramRoleMute>(L"EnableProgramRoleMute"),
        F::Field<&C::programRoleMuteValueDb>(L"ProgramRoleMuteValueDb"),
        F::Field<&C::enableIgsRoleMute>(L"EnableIgsRoleMute"),
        F::Field<&C::igsRoleMuteValueDb>(L"IgsRoleMuteValueDb"),
        F::Field<&C::enableIgoRoleMute>(L"EnableIgoRoleMute"),
        F::Field<&C::igoRoleMuteValueDb>(L"IgoRoleMuteValueDb"),
        F::Field<&C::enableIgeRoleMute>(L"EnableIgeRoleMute"),
        F::Field<&C::igeRoleMuteValueDb>(L"IgeRoleMuteValueDb"),
        F::Field<&C::enableIgdRoleMute>(L"EnableIgdRoleMute"),
        F::Field<&C::igdRoleMuteValueDb>(L"IgdRoleMuteValueDb"),
        F::Field<&C::enableThRoleMute>(L"EnableThRoleMute"),
        F::Field<&C::thRoleMuteValueDb>(L"ThRoleMuteValueDb"),
        F::Field<&C::autoMuteEnabled>(L"AutoMuteEnabled"),
        F::Field<&C::ignoreIgsAsLastActiveEnabled>(L"IgnoreIgsAsLastActiveEnabled"),
        F::Field<&C::doShowLastActiveAbonentInGroup>(L"DoShowLastActiveAbonentInGroup"),
        F::Custom<&C::customAttributeValues, &ReadCustomAttributeValues, nullptr>(L"CustomAttributeValues"),
        F::Field<&C::dynamicConnectionSpecificData>(L"DynamicConnectionSpecificData"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject, /*readNeedsObject=*/true);
    return kRecord;
}

bool OrvIntercomConnection::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void OrvIntercomConnection::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool OrvIntercomConnection::operator==(const OrvIntercomConnection& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
