#include "uirecords/IcomAbonentData.h"

#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "uirecords/ConversionHelpers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// The numbers of a reference that lists slots; none for a free slot, whose
// numbers (if any were kept) mean nothing.
const std::vector<std::uint32_t>* ListedNumbers(const OrvanelCommon::SlotAssignment& slot)
{
    return slot.Kind == OrvanelCommon::SlotAssignmentKind::Slot && !slot.Slots.empty() ? &slot.Slots : nullptr;
}

UiE::EFreeChannelSlotType FreeTypeOf(const OrvanelCommon::SlotAssignment& slot)
{
    const auto type = slot.GetFreeSlotType();
    return type ? UiE::FreeChannelSlotTypeTable().Convert(*type) : UiE::EFreeChannelSlotType::Permanent;
}

IcomAbilitySet AbilitySetFromRest(const OrvanelCommon::SpecialAbilitySet& abilities)
{
    IcomAbilitySet result;
    for (const auto ability : abilities)
    {
        const auto ui = UiE::ConnectionSpecialAbilityTable().Convert(ability);
        if (ui != UiE::EConnectionSpecialAbility::NoAbility)
            result.insert(ui);
    }
    return result;
}
} // namespace

IcomSlotBlock ToSlotNumbers(const OrvanelCommon::SlotAssignment& slot)
{
    IcomSlotBlock block;
    if (const auto* numbers = ListedNumbers(slot))
        block.slotNumbers.assign(numbers->begin(), numbers->end());
    else
        block.freeChannelSlotType = FreeTypeOf(slot);
    return block;
}

IcomAbonentData::IcomAbonentData(const RestApi::OrvIntercomConnection::AbonentInfo& record)
    : IcomAbonentData(record, QtCommon::ToQString(record.abonentId))
{
}

IcomAbonentData::IcomAbonentData(const RestApi::OrvIntercomConnection::AbonentInfo& record, QString abonentIdText)
    : role(ToUi(UiE::IntercomRoleTable(), record.role, UiE::IntercomRole::Default)),
      abonentType(ToUi(UiE::AbonentTypeTable(), record.type, UiE::AbonentType::Abonent)),
      abonentId(std::move(abonentIdText))
{
    // Read in place: a copy of the record's slot would copy its numbers too.
    const OrvanelCommon::SlotAssignment noSlot{};
    IcomSlotBlock block = ToSlotNumbers(record.slot ? *record.slot : noSlot);
    slotNumbers = std::move(block.slotNumbers);
    freeChannelSlotType = block.freeChannelSlotType;
}

void IcomAbonentData::ToRest(RestApi::OrvIntercomConnection::AbonentInfo& request) const
{
    request.role = UiE::IntercomRoleTable().Find(role);
    FillRestSlot(*this, request.slot.emplace());
    request.type = UiE::AbonentTypeTable().Find(abonentType);
    request.abonentId = QtCommon::ToStdWString(abonentId);
}

bool IcomAbonentData::operator==(const IcomAbonentData& other) const
{
    return role == other.role && SlotBlockEquals(*this, other);
}

bool SlotBlockEquals(const IcomAbonentData& a, const IcomAbonentData& b)
{
    return a.freeChannelSlotType == b.freeChannelSlotType && a.slotNumbers == b.slotNumbers;
}

void FillRestSlot(const IcomAbonentData& block, OrvanelCommon::SlotAssignment& slot)
{
    if (block.slotNumbers.empty())
    {
        slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(
            UiE::FreeChannelSlotTypeTable().Find(block.freeChannelSlotType));
        return;
    }
    slot.Kind = OrvanelCommon::SlotAssignmentKind::Slot;
    slot.Slots.assign(block.slotNumbers.begin(), block.slotNumbers.end());
}

bool SlotEqualsRest(const IcomAbonentData& block, const OrvanelCommon::SlotAssignment& slot)
{
    const auto* numbers = ListedNumbers(slot);
    if (block.slotNumbers.empty())
        return numbers == nullptr && FreeTypeOf(slot) == block.freeChannelSlotType;
    return numbers != nullptr &&
           std::equal(block.slotNumbers.begin(), block.slotNumbers.end(), numbers->begin(), numbers->end(),
                      [](int mine, std::uint32_t theirs) { return static_cast<std::uint32_t>(mine) == theirs; });
}

IcomAbilityMenus SpecialAbilitiesFromRest(const OrvanelCommon::SpecialAbilityMenus& menus)
{
    return {AbilitySetFromRest(menus[0]), AbilitySetFromRest(menus[1])};
}

OrvanelCommon::SpecialAbilityMenus SpecialAbilitiesToRest(const IcomAbilityMenus& menus)
{
    OrvanelCommon::SpecialAbilityMenus rest;
    for (std::size_t menu = 0; menu < menus.size(); ++menu)
        for (const UiE::EConnectionSpecialAbility ability : menus[menu])
            rest[menu].insert(UiE::ConnectionSpecialAbilityTable().Find(ability));
    return rest;
}

IcomChannelData::IcomChannelData(const RestApi::OrvIntercomConnection::AbonentInfo& record)
    : inGain(record.inGain.value_or(0.0f)),
      outGain(record.outGain.value_or(0.0f)),
      ioMode(ToUi(UiE::IntercomIoModeTable(), record.ioMode, UiE::IntercomIoMode::Io)),
      operationMode(ToUi(UiE::IntercomOperationModeTable(), record.operationMode, UiE::IntercomOperationMode::Undefined)),
      tapMode(ToUi(UiE::IntercomTapModeTable(), record.tapMode, UiE::IntercomTapMode::TapIn)),
      voxMode(ToUi(UiE::IntercomVoxModeTable(), record.voxMode, UiE::IntercomVoxMode::OffSpeak)),
      speakControlMode(ToUi(UiE::IntercomSpeakControlModeTable(), record.speakControlMode,
                            UiE::IntercomSpeakControlMode::Unavailable)),
      stateControlMode(ToUi(UiE::IntercomStateControlModeTable(), record.stateControlMode,
                            UiE::IntercomStateControlMode::Classic)),
      connectState(ToUi(UiE::IntercomConnectionStateTable(), record.connectionState,
                        UiE::IntercomConnectionState::Undefined)),
      slotName(TextOr(record.slotName)),
      missedCallIndicationEnabled(record.missedCallIndicationEnabled.value_or(true)),
      incomingCallIndicationEnabled(record.incomingCallIndicationEnabled.value_or(true)),
      activeConnectionIndicationEnabled(record.activeConnectionIndicationEnabled.value_or(true)),
      partnerSignalDependentStateIndication(record.partnerSignalDependentStateIndication.value_or(true))
{
    if (record.specialAbilities)
        specialAbilities = SpecialAbilitiesFromRest(*record.specialAbilities);
}

void IcomChannelData::ToRest(RestApi::OrvIntercomConnection::AbonentInfo& record) const
{
    // A value without a server twin (Undefined) is what an absent field
    // reads as: it stays absent.
    const auto write = [](auto& field, const auto& table, const auto& value) {
        const auto& rest = table.Find(value);
        if (table.Convert(rest) == value)
            field = rest;
    };
    record.inGain = inGain;
    record.outGain = outGain;
    write(record.ioMode, UiE::IntercomIoModeTable(), ioMode);
    write(record.operationMode, UiE::IntercomOperationModeTable(), operationMode);
    write(record.tapMode, UiE::IntercomTapModeTable(), tapMode);
    write(record.voxMode, UiE::IntercomVoxModeTable(), voxMode);
    write(record.speakControlMode, UiE::IntercomSpeakControlModeTable(), speakControlMode);
    write(record.stateControlMode, UiE::IntercomStateControlModeTable(), stateControlMode);
    write(record.connectionState, UiE::IntercomConnectionStateTable(), connectState);
    record.specialAbilities = SpecialAbilitiesToRest(specialAbilities);
    record.slotName = QtCommon::ToStdWString(slotName);
    record.missedCallIndicationEnabled = missedCallIndicationEnabled;
    record.incomingCallIndicationEnabled = incomingCallIndicationEnabled;
    record.activeConnectionIndicationEnabled = activeConnectionIndicationEnabled;
    record.partnerSignalDependentStateIndication = partnerSignalDependentStateIndication;
}

bool IcomChannelData::operator==(const IcomChannelData& other) const
{
    return connectState == other.connectState && inGain == other.inGain && outGain == other.outGain &&
           operationMode == other.operationMode && tapMode == other.tapMode && voxMode == other.voxMode &&
           speakControlMode == other.speakControlMode && stateControlMode == other.stateControlMode &&
           specialAbilities == other.specialAbilities && slotName == other.slotName &&
           missedCallIndicationEnabled == other.missedCallIndicationEnabled &&
           incomingCallIndicationEnabled == other.incomingCallIndicationEnabled &&
           activeConnectionIndicationEnabled == other.activeConnectionIndicationEnabled &&
           partnerSignalDependentStateIndication == other.partnerSignalDependentStateIndication;
}
} // namespace OrvAdmin::Ui
