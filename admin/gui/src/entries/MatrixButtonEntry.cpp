/*
 * Keeps a button and its abonent linked from both sides: the button holds the abonent, and the
 * abonent files the button's cell under the layout's key. Assigning clears the old link, files the
 * button, picks its slot and reports the changed rows to the layout's owner. Clearing undoes the
 * filing and reports as well; without an owner the reports are skipped.
 */
#include "entries/MatrixButtonEntry.h"

#include "entries/AbonentEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "qtsupport/QtText.h"

#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::EFreeChannelSlotType;

IMatrixLayoutOwner* OwnerOf(const MatrixLayoutEntry* layout) { return layout != nullptr ? layout->owner : nullptr; }
} // namespace

MatrixButtonEntry::MatrixButtonEntry(MatrixLayoutEntry& owner, std::uint64_t position)
    : MatrixButtonEntry(owner, MatrixButtonData{}, position)
{
}

MatrixButtonEntry::MatrixButtonEntry(MatrixLayoutEntry& owner, const MatrixButtonData& record, std::uint64_t position)
    : EntryBase(EntryType::MatrixButton),
      layout(&owner),
      layoutId(QtCommon::ToStdWString(owner.id)),
      index(position),
      data(record),
      selfRef(MakeSelfRef(this))
{
}

MatrixButtonEntry::MatrixButtonEntry(MatrixLayoutEntry& owner, const MatrixButtonEntry& other, std::uint64_t position)
    : MatrixButtonEntry(owner, other.data, position)
{
    abonent = other.abonent;
    // The delegated constructor has already made `selfRef`, so it can be filed. A dead link is
    // copied but registered nowhere.
    if (AbonentEntry* target = LinkedEntry(abonent))
        target->matrixButtons[layoutId].push_back(selfRef);
    channelSlot = other.channelSlot;
}

MatrixButtonEntry::MatrixButtonEntry(std::wstring layoutKey, MatrixButtonData record)
    : EntryBase(EntryType::MatrixButton),
      layout(nullptr),
      layoutId(std::move(layoutKey)),
      index(0),
      data(std::move(record)),
      selfRef(MakeSelfRef(this))
{
}

MatrixButtonEntry::~MatrixButtonEntry()
{
    // Emptied first, so links to this button read dead while `ClearAbonent` reports rows.
    ResetCell(selfRef);
    ClearAbonent();
}

void MatrixButtonEntry::AssignAbonent(AbonentEntry& target)
{
    // Leaves a former abonent (and drops any links a dead one left).
    ClearAbonent();
    IMatrixLayoutOwner* const owner = OwnerOf(layout);
    // Set before `GetSlot`, which finds the slot through this link.
    abonent = target.GetSelfRef();
    target.matrixButtons[layoutId].push_back(selfRef);

    if (SlotEntry* slot = GetSlot())
    {
        if (owner != nullptr)
            owner->SlotRowChanged(*slot);
        // For a slot without connections `channelSlot` stays empty, as `ClearAbonent` left it.
        if (slot->HasAnyConnections())
            channelSlot = slot->GetSelfRef();
    }
    else
    {
        // A numbered button whose abonent lacks that slot also comes here and looks for
        // `Permanent`.
        const auto* freeType = std::get_if<EFreeChannelSlotType>(&data.slot);
        const EFreeChannelSlotType wanted = freeType != nullptr ? *freeType : EFreeChannelSlotType::Permanent;
        // The loop runs to the end, so of several matches the last one stays.
        for (const SlotEntry& free : target.freeSlots)
        {
            const IcomAbonentEntry* member = free.GetIcomAbonentEntry();
            if (member != nullptr &&
                member->connection->data.commutationType == OrvanelCommon::Ui::IntercomCommutationType::Admin &&
                member->data.freeChannelSlotType == wanted)
                channelSlot = free.GetSelfRef();
        }
    }
    if (owner != nullptr)
        owner->AbonentRowChanged(target);
}

void MatrixButtonEntry::ClearAbonent()
{
    if (AbonentEntry* owner = LinkedEntry(abonent))
    {
        // Taken while the abonent link still stands, because the slot is found through it.
        SlotEntry* addressed = GetSlot();
        const auto found = owner->matrixButtons.find(layoutId);
        if (found != owner->matrixButtons.end())
        {
            std::erase(found->second, selfRef);
            // Dropping the key with its last button leaves no empty list behind.
            if (found->second.empty())
                owner->matrixButtons.erase(found);
        }
        if (IMatrixLayoutOwner* reports = OwnerOf(layout))
        {
            if (addressed != nullptr)
                reports->SlotRowChanged(*addressed);
            reports->AbonentRowChanged(*owner);
        }
    }
    // Reached for a dead abonent too, whose leftover links go here without any report.
    abonent.reset();
    channelSlot.reset();
}
} // namespace OrvAdmin::Ui
