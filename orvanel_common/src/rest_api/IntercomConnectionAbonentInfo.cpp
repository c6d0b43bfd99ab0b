#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
using namespace OrvanelCommon;

// A member that must be a text when present: throws JSON::Exception for a
// value that is not an object or a member of another type.
const std::wstring* StrictText(const JSON::Value& json, std::wstring_view key)
{
    const JSON::Value* member = json.FindItem(key);
    return member == nullptr ? nullptr : &member->GetString();
}

// An enumeration that must be a text; a text without a row gives `fallback`.
template <class E, class Lookup>
std::optional<E> ReadStrictEnum(const JSON::Value& json, std::wstring_view key, Lookup&& lookup, E fallback)
{
    const std::wstring* text = StrictText(json, key);
    if (text == nullptr)
        return std::nullopt;
    return lookup(*text).value_or(fallback);
}

// A gain that must be a number (an integer or a floating number).
std::optional<float> ReadStrictFloat(const JSON::Value& json, std::wstring_view key)
{
    const JSON::Value* member = json.FindItem(key);
    if (member == nullptr)
        return std::nullopt;
    return member->GetFloat();
}

void ReadAbilities(const JSON::Value& member, std::array<OrvIntercomConnection::AbonentInfo::AbilitySet, 2>& sets)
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

template <class E, class ToStr>
void WriteOptEnumText(JSON::Value& json, std::wstring_view key, const std::optional<E>& value, ToStr&& toStr)
{
    if (value.has_value())
        WriteText(json, key, toStr(*value));
}
} // namespace

bool OrvIntercomConnection::AbonentInfo::FromJson(const JSON::Value& json)
{
    *this = AbonentInfo{};
    abonentId = ReadText(json, L"AbonentId");
    if (const std::wstring* text = TextMemberOrNull(json, L"Type"))
        type = AbonentTypeFromStr(*text);
    ioMode = ReadStrictEnum(json, L"IoMode", IntercomIoModeFromStr, IntercomIoMode::Io);
    inGain = ReadStrictFloat(json, L"InGain");
    outGain = ReadStrictFloat(json, L"OutGain");
    if (const JSON::Value* member = json.FindItem(L"Slot"))
    {
        SlotAssignment assignment;
        if (!assignment.FromJson(*member))
            return false;
        slot = std::move(assignment);
    }
    operationMode =
        ReadStrictEnum(json, L"OperationMode", IntercomOperationModeFromStr, IntercomOperationMode::ForcedOff);
    voxMode = ReadStrictEnum(json, L"VoxMode", IntercomVoxModeFromStr, IntercomVoxMode::ListenDialog);
    tapMode = ReadStrictEnum(json, L"TapMode", IntercomTapModeFromStr, IntercomTapMode::TapAbonent);
    role = ReadStrictEnum(json, L"Role", IntercomRoleFromStr, IntercomRole::Default);
    speakControlMode =
        ReadStrictEnum(json, L"SpeakControlMode", IntercomSpeakControlModeFromStr, IntercomSpeakControlMode::Auto);
    stateControlMode =
        ReadStrictEnum(json, L"StateControlMode", IntercomStateControlModeFromStr, IntercomStateControlMode::Classic);
    connectionState =
        ReadStrictEnum(json, L"ConnectionState", IntercomConnectionStateFromStr, IntercomConnectionState::Off);
    if (const JSON::Value* member = json.FindItem(L"SpecialAbilities"))
    {
        specialAbilities.emplace();
        ReadAbilities(*member, *specialAbilities);
    }
    slotName = ReadOptText(json, L"SlotName");
    missedCallIndicationEnabled = ReadOptBool(json, L"MissedCallIndicationEnabled");
    incomingCallIndicationEnabled = ReadOptBool(json, L"IncomingCallIndicationEnabled");
    activeConnectionIndicationEnabled = ReadOptBool(json, L"ActiveConnectionIndicationEnabled");
    partnerSignalDependentStateIndication = ReadOptBool(json, L"PartnerSignalDependentStateIndication");
    return true;
}

void OrvIntercomConnection::AbonentInfo::ToJson(JSON::Value& json) const
{
    WriteText(json, L"AbonentId", abonentId);
    WriteOptEnumText(json, L"Type", type, AbonentTypeToStr);
    WriteOptEnumText(json, L"IoMode", ioMode, IntercomIoModeToStr);
    WriteOptFloat(json, L"InGain", inGain);
    WriteOptFloat(json, L"OutGain", outGain);
    WriteOptNested(json, L"Slot", slot);
    WriteOptEnumText(json, L"OperationMode", operationMode,
                     [](IntercomOperationMode mode) -> const std::wstring&
                     { return IntercomOperationModeToStr(mode); });
    WriteOptEnumText(json, L"VoxMode", voxMode, IntercomVoxModeToStr);
    WriteOptEnumText(json, L"TapMode", tapMode, IntercomTapModeToStr);
    WriteOptEnumText(json, L"Role", role, IntercomRoleToStr);
    WriteOptEnumText(json, L"SpeakControlMode", speakControlMode, IntercomSpeakControlModeToStr);
    WriteOptEnumText(json, L"StateControlMode", stateControlMode, IntercomStateControlModeToStr);
    WriteOptEnumText(json, L"ConnectionState", connectionState, IntercomConnectionStateToStr);
    if (specialAbilities.has_value())
    {
        JSON::Value& menus = json.Item(L"SpecialAbilities");
        menus.MakeArray();
        menus.ResizeArray(specialAbilities->size(), JSON::Value::kUndefined);
        for (std::size_t i = 0; i < specialAbilities->size(); ++i)
        {
            const AbilitySet& abilities = (*specialAbilities)[i];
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
    WriteOptText(json, L"SlotName", slotName);
    WriteOptBool(json, L"MissedCallIndicationEnabled", missedCallIndicationEnabled);
    WriteOptBool(json, L"IncomingCallIndicationEnabled", incomingCallIndicationEnabled);
    WriteOptBool(json, L"ActiveConnectionIndicationEnabled", activeConnectionIndicationEnabled);
    WriteOptBool(json, L"PartnerSignalDependentStateIndication", partnerSignalDependentStateIndication);
}
} // namespace RestApi
