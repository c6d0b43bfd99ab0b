#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <algorithm>
#include <cstddef>

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using namespace OrvanelCommon;
using Info = OrvIntercomConnection::AbonentInfo;

void ReadAbilities(const JSON::Value& member, std::array<Info::AbilitySet, 2>& sets)
{
    if (member.GetType() != JSON::Value::kArray)
        return;
    const std::size_t menus = std::min<std::size_t>(member.GetArraySize(), sets.size());
    for (std::size_t i = 0; i < menus; ++i)
    {
        const JSON::Value& texts = member.GetElement(i);
        if (texts.GetType() != JSON::Value::kArray)
            continue;
        for (std::size_t j = 0; j < texts.GetArraySize(); ++j)
        {
            const JSON::Value& text = texts.GetElement(j);
            if (text.GetType() != JSON::Value::kString)
                continue;
            const auto ability = ConnectionSpecialAbilityFromStr(text.GetStringView());
            // The empty text stands for an empty menu (it names no ability).
            if (ability.has_value() && *ability != EConnectionSpecialAbility::None)
                sets[i].insert(*ability);
        }
    }
}

// Both menus present and empty, then filled from the first two inner arrays.
bool ReadSpecialAbilities(const JSON::Value& json, Info& info)
{
    info.specialAbilities.reset();
    if (const JSON::Value* member = json.FindItem(L"SpecialAbilities"))
        ReadAbilities(*member, info.specialAbilities.emplace());
    return true;
}

// Two arrays, each in ascending order; an empty menu is written as [""],
// which a reader skips.
void WriteSpecialAbilities(JSON::Value& json, const Info& info, WritePurpose)
{
    if (!info.specialAbilities.has_value())
        return;
    JSON::Value& menus = json.Item(L"SpecialAbilities");
    menus.MakeArray();
    menus.ResizeArray(info.specialAbilities->size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < info.specialAbilities->size(); ++i)
    {
        const Info::AbilitySet& abilities = (*info.specialAbilities)[i];
        JSON::Value& texts = menus.Element(i);
        texts.MakeArray();
        if (abilities.empty())
        {
            texts.Element(std::size_t{0}).SetString(L"");
            continue;
        }
        texts.ResizeArray(abilities.size(), JSON::Value::kUndefined);
        std::size_t j = 0;
        for (EConnectionSpecialAbility ability : abilities)
            texts.Element(j++).SetString(ConnectionSpecialAbilityToStr(ability));
    }
}

using AbonentTypeTexts = EnumTexts<&AbonentTypeToStr, &AbonentTypeFromStr>;
using IoModeTexts = EnumTexts<&IntercomIoModeToStr, &IntercomIoModeFromStr>;
using OperationModeTexts = EnumTexts<&IntercomOperationModeToStr, &IntercomOperationModeFromStr>;
using VoxModeTexts = EnumTexts<&IntercomVoxModeToStr, &IntercomVoxModeFromStr>;
using TapModeTexts = EnumTexts<&IntercomTapModeToStr, &IntercomTapModeFromStr>;
using RoleTexts = EnumTexts<&IntercomRoleToStr, &IntercomRoleFromStr>;
using SpeakControlTexts = EnumTexts<&IntercomSpeakControlModeToStr, &IntercomSpeakControlModeFromStr>;
using StateControlTexts = EnumTexts<&IntercomStateControlModeToStr, &IntercomStateControlModeFromStr>;
using ConnectionStateTexts = EnumTexts<&IntercomConnectionStateToStr, &IntercomConnectionStateFromStr>;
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
