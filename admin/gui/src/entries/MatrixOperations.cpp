// Matrix layout, button and group operations: the values of a new layout,
// growing the button field, same-group runs, layout equality, the values a
// button shows and leaving a matrix group.

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// A new layout gets 17 x 6 = 102 buttons and 10 x 1 = 10 level fields.
constexpr std::uint64_t kDefaultColumns = 17;
constexpr std::uint64_t kDefaultRows = 6;
constexpr std::uint64_t kDefaultVuColumns = 10;
constexpr std::uint64_t kDefaultVuRows = 1;

// What a run of same-group buttons is made of: the id of the button's
// abonent's group, empty without abonent or group. Not the name: two groups
// may share a name, and a run that joined them would draw one frame in one
// group's colour over both.
QString GroupRunKey(const MatrixButtonEntry& button)
{
    // Two links are followed, button to abonent and abonent to group, and either may lead nowhere.
    const AbonentEntry* owner = LinkedEntry(button.abonent);
    const MatrixGroupEntry* group = owner != nullptr ? LinkedEntry(owner->matrixGroup) : nullptr;
    return group != nullptr ? group->data.id : QString();
}
} // namespace

// ---------------------------------------------------------------- layout

void MatrixLayoutEntry::SetDefaults()
{
    btnFieldColumns = kDefaultColumns;
    btnFieldRows = kDefaultRows;
    // This only appends: an empty layout ends with 102 buttons, but one that already holds 120
    // keeps all 120.
    EnsureButtons(kDefaultColumns * kDefaultRows);
    vuFieldRows = kDefaultVuRows;
    vuFieldColumns = kDefaultVuColumns;
    vuFieldTotal = kDefaultVuColumns * kDefaultVuRows;
    // The id list has to match the total just set. The first ten ids stay, further ones are cut
    // off, and missing ones become empty strings.
    vuAbonentIds.resize(vuFieldTotal);
    enableButtonField = true;
    enableControlField = true;
    canControlEdit = true;
    controlFieldMode = 0;
}

// A new button's position is the size before it is added. With 3 buttons and a count of 5,
// positions 3 and 4 are appended; a count of 3 or less changes nothing.
void MatrixLayoutEntry::EnsureButtons(std::uint64_t count)
{
    while (buttons.size() < count)
        buttons.emplace_back(*this, buttons.size());
}

void MatrixLayoutEntry::UpdateRightAdjacentCounts()
{
    // The column count is a divisor below, so zero must not get past this line. The counts then
    // stay as they were.
    if (btnFieldColumns == 0 || btnFieldRows == 0)
        return;
    // One pass from the right end of each row: a button's count is its right
    // neighbour's plus one when both show the same group.
    QString rightKey;
    // The index is unsigned, so it is tested before it is lowered; the loop ends after button 0
    // and is not entered for an empty field.
    for (std::size_t i = buttons.size(); i-- > 0;)
    {
        MatrixButtonEntry& button = buttons[i];
        // Buttons without a group have an empty key, and two empty keys compare equal, so
        // neighbours without a group count as a run too.
        QString key = GroupRunKey(button);
        // With 17 columns button 16 ends the first row, as 17 % 17 is 0. The test for the last
        // button also covers a row that is not full, where `buttons[i + 1]` would not exist.
        const bool rowEnds = i + 1 == buttons.size() || (i + 1) % btnFieldColumns == 0;
        // The right neighbour's count is already final because the pass goes leftwards. A row with
        // the groups A A A B gets the counts 2, 1, 0, 0.
        button.rightAdjacentSameGroupCount =
            !rowEnds && key == rightKey ? buttons[i + 1].rightAdjacentSameGroupCount + 1 : 0;
        // Kept for the button to the left, and only after the comparison, which still needs the
        // old key. At a row end the stored key belongs to the next row and is ignored.
        rightKey = std::move(key);
    }
}

bool MatrixLayoutEntry::operator==(const MatrixLayoutEntry& other) const
{
    // The form of `std::equal` with both end iterators also compares the lengths, so layouts with
    // different numbers of buttons are unequal and neither list is read past its end. The position
    // `index` takes no part.
    return id == other.id && btnFieldColumns == other.btnFieldColumns && btnFieldRows == other.btnFieldRows &&
           std::equal(buttons.begin(), buttons.end(), other.buttons.begin(), other.buttons.end(),
                      [](const MatrixButtonEntry& mine, const MatrixButtonEntry& theirs) {
                          // MatrixButtonData compares the id and the slot
                          // choice; the link cell stands for the entry.
                          return mine.data == theirs.data && mine.abonent == theirs.abonent;
                      });
}

// ---------------------------------------------------------------- button values

SlotEntry* MatrixButtonEntry::GetSlot() const
{
    // The slot is found by the number stored in the button's data, looked up in the abonent's own
    // list. `GetMember` goes by the `channelSlot` link instead.
    AbonentEntry* owner = LinkedEntry(abonent);
    // The slot choice is a variant; `get_if` gives null when it holds something other than a
    // number, where `std::get` would throw.
    const int* number = std::get_if<int>(&data.slot);
    // The owner is tested before its slots are read. With 4 slots the numbers 0 to 3 are accepted;
    // 4 and -1 give null.
    if (owner == nullptr || number == nullptr || *number < 0 ||
        static_cast<std::uint64_t>(*number) >= owner->channelSlots.size())
        return nullptr;
    // The result points into the abonent's list, so the caller does not own it.
    return &owner->channelSlots[static_cast<std::size_t>(*number)];
}

// The shared step of all the matrix connection getters below: from the linked slot to the intercom
// member in it. Null means no linked slot or no member there, and each getter then returns its own
// fallback.
IcomAbonentEntry* MatrixButtonEntry::GetMember() const
{
    const SlotEntry* slot = LinkedEntry(channelSlot);
    return slot != nullptr ? slot->GetIcomAbonentEntry() : nullptr;
}

QString MatrixButtonEntry::GetAbonentId() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    return owner != nullptr ? owner->data.abonentId : QString();
}

UiE::ETestMode MatrixButtonEntry::GetAbonentTestMode() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    return owner != nullptr ? owner->data.testMode : UiE::ETestMode::Off;
}

UiE::DeviceConnectionState MatrixButtonEntry::GetDeviceConnectionState() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    // The device is read without a test, so a linked abonent has to have one. Only a missing
    // abonent gives `NotConfigured`.
    return owner != nullptr ? owner->device->networkState.connectionState : UiE::DeviceConnectionState::NotConfigured;
}

UiE::VuIconValue MatrixButtonEntry::GetVuIndicator() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    return owner != nullptr ? owner->data.vuIcon : UiE::VuIconValue::None;
}

UiE::EFreeChannelSlotType MatrixButtonEntry::GetFreeSlotType() const
{
    const auto* type = std::get_if<UiE::EFreeChannelSlotType>(&data.slot);
    // Without a free-slot choice the result is the enum's zero value, which alone does not tell
    // the caller that the choice is absent.
    return type != nullptr ? *type : UiE::EFreeChannelSlotType{};
}

int MatrixButtonEntry::GetChannelSlotIdx() const
{
    const int* number = std::get_if<int>(&data.slot);
    // The number is returned as stored, not checked against the abonent's slots as in `GetSlot`;
    // -1 stands for no number.
    return number != nullptr ? *number : -1;
}

QString MatrixButtonEntry::GetChannelSlotPrefix() const
{
    const SlotEntry* slot = GetSlot();
    return slot != nullptr ? slot->prefix : QString();
}

bool MatrixButtonEntry::IsChannelSlotOccupied() const
{
    const SlotEntry* slot = GetSlot();
    // A number outside the abonent's slots counts as not occupied.
    return slot != nullptr && slot->HasAnyConnections();
}

QString MatrixButtonEntry::GetAbonentTitleOrId() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    return owner != nullptr ? owner->GetTitleOrId() : QString();
}

QString MatrixButtonEntry::GetAbonentAliasOrTitleOrId() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    return owner != nullptr ? owner->GetAliasOrTitleOrId() : QString();
}

QString MatrixButtonEntry::GetMatrixGroupTitle() const
{
    const AbonentEntry* owner = LinkedEntry(abonent);
    return owner != nullptr ? owner->GetMatrixGroupName() : QString();
}

QString MatrixButtonEntry::GetMatrixConnectionId() const
{
    const IcomAbonentEntry* member = GetMember();
    // A member's connection is read without a test here and in the getters below, so a member has
    // to have one.
    return member != nullptr ? member->connection->GetAdminConnectionId() : QString();
}

UiE::IntercomConnectionType MatrixButtonEntry::GetMatrixConnectionType() const
{
    const IcomAbonentEntry* member = GetMember();
    return member != nullptr ? member->connection->data.connectionType : UiE::IntercomConnectionType{};
}

UiE::IntercomRole MatrixButtonEntry::GetMatrixConnectionRole() const
{
    const IcomAbonentEntry* member = GetMember();
    return member != nullptr ? member->data.role : UiE::IntercomRole{};
}

UiE::IntercomOperationMode MatrixButtonEntry::GetMatrixConnectionOperationMode() const
{
    const IcomAbonentEntry* member = GetMember();
    // Unlike the connection, the channel link may be absent on an existing member, so it is tested
    // separately. Both cases give the zero value of the enum.
    return member != nullptr && member->channelLink ? member->channelLink->data.operationMode
                                                    : UiE::IntercomOperationMode{};
}

UiE::IntercomConnectionState MatrixButtonEntry::GetMatrixConnectionState() const
{
    const IcomAbonentEntry* member = GetMember();
    return member != nullptr && member->channelLink ? member->channelLink->data.connectState
                                                    : UiE::IntercomConnectionState{};
}

bool MatrixButtonEntry::IsMatrixConnectionBlocked() const
{
    const IcomAbonentEntry* member = GetMember();
    // False means either an unblocked connection or no member at all.
    return member != nullptr && member->connection->data.blocked;
}

bool MatrixButtonEntry::MatrixConnectionHasReplicationMaster() const
{
    const IcomAbonentEntry* member = GetMember();
    return member != nullptr && member->connection->HasReplicationMaster();
}

// ---------------------------------------------------------------- abonent

void AbonentEntry::LeaveMatrixGroup()
{
    // The leaving is done by the group, which is given the abonent to remove. An abonent without a
    // group is left as it is.
    if (MatrixGroupEntry* group = LinkedEntry(matrixGroup))
        group->RemoveMember(*this);
}

bool AbonentEntry::HasFreeSlotButtonInLayout(const std::wstring& layoutId) const
{
    // Looked up with `find`, which does not add an empty list for an unknown layout as
    // `operator[]` would.
    const auto found = matrixButtons.find(layoutId);
    if (found == matrixButtons.end())
        return false;
    // A slot left without a value (by a failed assignment) is no free slot:
    // asking must not throw into the view that asked.
    return std::any_of(found->second.begin(), found->second.end(), [](const EntryLink<MatrixButtonEntry>& link) {
        // A link whose button is gone is skipped, so one dead link does not hide a free slot in a
        // later button.
        const MatrixButtonEntry* button = LinkedEntry(link);
        return button != nullptr && std::holds_alternative<UiE::EFreeChannelSlotType>(button->data.slot);
    });
}
} // namespace OrvAdmin::Ui
