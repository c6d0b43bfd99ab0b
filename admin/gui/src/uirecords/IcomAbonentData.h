#pragma once
// A member of an intercom connection as UI records: the member's own record
// (role, slots, type, abonent), its slot block alone, and the member's
// channel record (gains, modes, connection state, special abilities, slot
// name and call indications), which the member entry and the slot node it
// uses share.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>


#include "intercom/SpecialAbilityMenus.h"
// The member record is nested in the connection record, whose header
// declares it.
#include "rest_api/OrvIntercomConnection.h"

#include <array>
#include <set>
#include <vector>

namespace OrvanelCommon
{
struct SlotAssignment;
}

namespace OrvAdmin::Ui
{
// Where a member sits: its slot numbers, or, without numbers, a free slot of
// a type.
struct IcomSlotBlock
{
    std::vector<int> slotNumbers;
    OrvanelCommon::Ui::EFreeChannelSlotType freeChannelSlotType = OrvanelCommon::Ui::EFreeChannelSlotType::Permanent;

    bool operator==(const IcomSlotBlock& other) const = default;
};

// The block of a REST slot reference: its numbers when it lists any (the
// type then stays Permanent), otherwise its free-slot type.
IcomSlotBlock ToSlotNumbers(const OrvanelCommon::SlotAssignment& slot);

struct IcomAbonentData
{
    IcomAbonentData() = default;
    // A member without "Slot" sits on a Permanent free slot.
    explicit IcomAbonentData(const RestApi::OrvIntercomConnection::AbonentInfo& record);
    // The same with the abonent id's text given: what
    // `QtCommon::ToQString` makes of the record's abonent id, held already
    // (the abonent's own id, found under it), shared instead of converted
    // again.
    IcomAbonentData(const RestApi::OrvIntercomConnection::AbonentInfo& record, QString abonentIdText);

    OrvanelCommon::Ui::IntercomRole role = OrvanelCommon::Ui::IntercomRole::Default;
    std::vector<int> slotNumbers;
    OrvanelCommon::Ui::EFreeChannelSlotType freeChannelSlotType = OrvanelCommon::Ui::EFreeChannelSlotType::Permanent;
    OrvanelCommon::Ui::AbonentType abonentType = OrvanelCommon::Ui::AbonentType::Abonent;
    QString abonentId;

    // "Role", "Slot" (as FillRestSlot writes it: a member on a free slot
    // keeps its own free-slot type), "Type" and "AbonentId". The channel
    // record's members are the member object's to write.
    void ToRest(RestApi::OrvIntercomConnection::AbonentInfo& request) const;

    // Role and slot block; not the type and not the abonent, which a member
    // never changes.
    bool operator==(const IcomAbonentData& other) const;
    bool operator!=(const IcomAbonentData& other) const { return !(*this == other); }
};

// The slot block of a member alone: decides whether its slot goes into a
// request.
bool SlotBlockEquals(const IcomAbonentData& a, const IcomAbonentData& b);

// Replaces `slot` by the member's place: its numbers in order, or a free
// slot of the member's own type. Making the request's "Slot" present is the
// caller's step.
void FillRestSlot(const IcomAbonentData& block, OrvanelCommon::SlotAssignment& slot);

// Whether `slot` converts to the member's slot block: the same numbers in
// the same order, or, without numbers, a free slot of the same type (a
// member moved from a Permanent to a Temporary free slot has moved).
bool SlotEqualsRest(const IcomAbonentData& block, const OrvanelCommon::SlotAssignment& slot);

// The two menus of a member's connection key, each in the enumeration's
// order.
using IcomAbilitySet = std::set<OrvanelCommon::Ui::EConnectionSpecialAbility>;
using IcomAbilityMenus = std::array<IcomAbilitySet, 2>;

// The left and the right menu of "SpecialAbilities": abilities without an
// interface value (the gain edits, the empty ability, unknown values) are
// left out.
IcomAbilityMenus SpecialAbilitiesFromRest(const OrvanelCommon::SpecialAbilityMenus& menus);
// The two menus as the server takes them.
OrvanelCommon::SpecialAbilityMenus SpecialAbilitiesToRest(const IcomAbilityMenus& menus);

// The member's channel record. The link to the abonent the member talks
// through is kept beside it by the entries.
struct IcomChannelData
{
    IcomChannelData() = default;
    explicit IcomChannelData(const RestApi::OrvIntercomConnection::AbonentInfo& record);

    float inGain = 0.0f;
    float outGain = 0.0f;
    OrvanelCommon::Ui::IntercomIoMode ioMode = OrvanelCommon::Ui::IntercomIoMode::Io;
    OrvanelCommon::Ui::IntercomOperationMode operationMode = OrvanelCommon::Ui::IntercomOperationMode::Undefined;
    OrvanelCommon::Ui::IntercomTapMode tapMode = OrvanelCommon::Ui::IntercomTapMode::TapIn;
    OrvanelCommon::Ui::IntercomVoxMode voxMode = OrvanelCommon::Ui::IntercomVoxMode::OffSpeak;
    OrvanelCommon::Ui::IntercomSpeakControlMode speakControlMode =
        OrvanelCommon::Ui::IntercomSpeakControlMode::Unavailable;
    OrvanelCommon::Ui::IntercomStateControlMode stateControlMode = OrvanelCommon::Ui::IntercomStateControlMode::Classic;
    OrvanelCommon::Ui::IntercomConnectionState connectState = OrvanelCommon::Ui::IntercomConnectionState::Undefined;
    IcomAbilityMenus specialAbilities;
    QString slotName;
    bool missedCallIndicationEnabled = true;
    bool incomingCallIndicationEnabled = true;
    bool activeConnectionIndicationEnabled = true;
    bool partnerSignalDependentStateIndication = true;

    // Writes every value, the I/O mode too, into a member record: what a
    // record read back into the channel record gives again.
    void ToRest(RestApi::OrvIntercomConnection::AbonentInfo& record) const;

    // Everything but the I/O mode, which only the server changes.
    bool operator==(const IcomChannelData& other) const;
    bool operator!=(const IcomChannelData& other) const { return !(*this == other); }
};
} // namespace OrvAdmin::Ui
