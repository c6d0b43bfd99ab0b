/*
 * Maps the DECT section of an abonent to and from JSON through one field table. Fields() pairs
 * each member with its key, and reading, writing and comparing hand the whole record to generic
 * helpers driven by that table. A new member therefore needs a row here, or it would be neither
 * read, written nor compared. Enumerations travel as texts, converted by the function pairs above
 * the table.
 */
#include "rest_api/AbonentSpecificDect.h"

#include "records/RecordFields.h"

namespace RestApi
{
using namespace OrvanelCommon;

namespace
{
using UnitTypeTexts = EnumTexts<&DectUnitTypeToStr, &DectUnitTypeFromOptStr>;
using AbonentTypeTexts = EnumTexts<&DectAbonentTypeToStr, &DectAbonentTypeFromOptStr>;
// Only the two link states are told apart; anything else the server reports
// counts as a unit that is not configured.
using LinkStateTexts = EnumTexts<&DeviceConnectionStateToStr, &DeviceConnectionStateFromOptStr>;
} // namespace

const RecordFields& AbonentDectSpecific::Fields()
{
    using F = FieldsOf<AbonentDectSpecific>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentDectSpecific::dectUnitId>(L"DectUnitId"),
        F::Enum<&AbonentDectSpecific::dectUnitType, UnitTypeTexts>(L"DectUnitType"),
        F::Field<&AbonentDectSpecific::deviceId>(L"DeviceId"),
        F::Field<&AbonentDectSpecific::deviceChannelId>(L"DeviceChannelId"),
        F::Enum<&AbonentDectSpecific::abonentType, AbonentTypeTexts>(L"AbonentType"),
        F::OptEnumOr<&AbonentDectSpecific::connectionState, LinkStateTexts>(L"ConnectionState",
                                                                            DeviceConnectionState::NotConfigured),
        F::Field<&AbonentDectSpecific::isolatedChannelModeEnabled>(L"IsolatedChannelModeEnabled"),
        F::Field<&AbonentDectSpecific::dectRoamingParam>(L"DectRoamingParam", kLookupThrows),
    };
    // Replace drops whatever the target held before writing, and the final argument makes reading
    // demand an object. Being static, the record outlives the call that returns a reference to it.
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace, true);
    return kRecord;
}

bool AbonentDectSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void AbonentDectSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentDectSpecific::operator==(const AbonentDectSpecific& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
