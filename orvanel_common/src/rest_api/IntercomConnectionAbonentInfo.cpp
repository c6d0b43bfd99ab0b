#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <algorithm>
#include <cstddef>

#include "intercom/IntercomMemberTexts.h"
#include "intercom/SpecialAbilityMenus.h"
#include "json/JsonValue.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using namespace OrvanelCommon;
using Info = OrvIntercomConnection::AbonentInfo;

// Both menus present and empty, then filled from the first two inner arrays.
bool ReadSpecialAbilities(const JSON::Value& json, Info& info)
{
    info.specialAbilities.reset();
    if (const JSON::Value* member = json.FindItem(L"SpecialAbilities"))
        ReadSpecialAbilityMenus(*member, info.specialAbilities.emplace());
    return true;
}

// Two arrays, each in ascending order; an empty menu is written as [""],
// which a reader skips.
void WriteSpecialAbilities(MemberSink& out, const Info& info, WritePurpose)
{
    if (!info.specialAbilities.has_value())
        return;
    out.Key(L"SpecialAbilities");
    WriteSpecialAbilityMenus(out, *info.specialAbilities);
}

using AbonentTypeTexts = EnumTexts<&AbonentTypeToStr, &AbonentTypeFromStr>;
using namespace OrvanelCommon::texts;
} // namespace

const RecordFields& Info::Fields()
{
    using F = FieldsOf<Info>;
    // The modes, role and state must be texts and the gains numbers: another
    // JSON type throws (kStrict), an unknown text gives the fall-back.
    static constexpr FieldDesc kFields[] = {
        F::Field<&Info::abonentId>(L"AbonentId"),
        F::Enum<&Info::type, AbonentTypeTexts>(L"Type"),
        F::OptEnumOr<&Info::ioMode, IoModeTexts>(L"IoMode", IntercomIoMode::Io, kStrict),
        F::Field<&Info::inGain>(L"InGain", kStrict),
        F::Field<&Info::outGain>(L"OutGain", kStrict),
        // A slot that fails to read ends the reading: the keys after it stay unset.
        F::Field<&Info::slot>(L"Slot", kLookupThrows),
        F::OptEnumOr<&Info::operationMode, OperationModeTexts>(L"OperationMode", IntercomOperationMode::ForcedOff,
                                                               kStrict),
        F::OptEnumOr<&Info::voxMode, VoxModeTexts>(L"VoxMode", IntercomVoxMode::ListenDialog, kStrict),
        F::OptEnumOr<&Info::tapMode, TapModeTexts>(L"TapMode", IntercomTapMode::TapAbonent, kStrict),
        F::OptEnumOr<&Info::role, RoleTexts>(L"Role", IntercomRole::Default, kStrict),
        F::OptEnumOr<&Info::speakControlMode, SpeakControlTexts>(L"SpeakControlMode", IntercomSpeakControlMode::Auto,
                                                                 kStrict),
        F::OptEnumOr<&Info::stateControlMode, StateControlTexts>(L"StateControlMode",
                                                                 IntercomStateControlMode::Classic, kStrict),
        F::OptEnumOr<&Info::connectionState, ConnectionStateTexts>(L"ConnectionState", IntercomConnectionState::Off,
                                                                   kStrict),
        F::Custom<&Info::specialAbilities, &ReadSpecialAbilities, &WriteSpecialAbilities>(L"SpecialAbilities"),
        F::Field<&Info::slotName>(L"SlotName"),
        F::Field<&Info::missedCallIndicationEnabled>(L"MissedCallIndicationEnabled"),
        F::Field<&Info::incomingCallIndicationEnabled>(L"IncomingCallIndicationEnabled"),
        F::Field<&Info::activeConnectionIndicationEnabled>(L"ActiveConnectionIndicationEnabled"),
        F::Field<&Info::partnerSignalDependentStateIndication>(L"PartnerSignalDependentStateIndication"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Info::FromJson(const JSON::Value& json)
{
    // Every member is assigned: a key the reading does not reach stays unset.
    *this = AbonentInfo{};
    return ReadRecord(*this, json);
}

void Info::ToJson(JSON::Value& json) const
{
    WriteRecord(*this, json);
}

bool Info::operator==(const Info& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
