/*
 * Keeps membership on both sides, the group's list and the abonent's single link back, and signals
 * the abonent's object when that link is dropped. Joining another group leaves the former one
 * first.
 */
#include "entries/MatrixGroupEntry.h"

#include "entries/AbonentEntry.h"
#include "entries/ObjectEntry.h"

#include <algorithm>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
// The abonent's object shows the group's name: it reads it again.
void AnnounceGroupNameChange(const AbonentEntry& abonent) { EmitObjectSignal(abonent.object, "matrixGroupNameChanged()"); }
} // namespace

MatrixGroupEntry::MatrixGroupEntry(MatrixGroupData record, std::uint64_t position)
    : EntryBase(EntryType::MatrixGroup), data(std::move(record)), index(position), selfRef(MakeSelfRef(this))
{
}

MatrixGroupEntry::~MatrixGroupEntry()
{
    ResetCell(selfRef);
    // `selfRef` still matches after the reset because cells are compared, not what they point to.
    // An abonent linked to another group is skipped.
    for (const auto& link : members)
        if (AbonentEntry* abonent = LinkedEntry(link); abonent != nullptr && abonent->matrixGroup == selfRef)
        {
            // Dropped before the signal, so a handler that reads the name finds no group.
            abonent->matrixGroup.reset();
            AnnounceGroupNameChange(*abonent);
        }
}

void MatrixGroupEntry::AddMember(AbonentEntry& abonent)
{
    if (MatrixGroupEntry* previous = LinkedEntry(abonent.matrixGroup); previous != nullptr && previous != this)
        previous->RemoveMember(abonent);
    abonent.matrixGroup = GetSelfRef();
    const auto cell = abonent.GetSelfRef();
    if (std::find(members.begin(), members.end(), cell) == members.end())
        members.push_back(cell);
}

void MatrixGroupEntry::RemoveMember(AbonentEntry& abonent)
{
    // An abonent linked to another group keeps that link; only this list loses it.
    if (abonent.matrixGroup == selfRef)
    {
        abonent.matrixGroup.reset();
        AnnounceGroupNameChange(abonent);
    }
    const auto cell = abonent.GetSelfRef();
    std::erase(members, cell);
}
} // namespace OrvAdmin::Ui
