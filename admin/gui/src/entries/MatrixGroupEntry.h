#pragma once
// A matrix group and the abonents that belong to it.

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "uirecords/MatrixGroupData.h"

#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
class AbonentEntry;

class MatrixGroupEntry : public EntryBase, public ObjectEntry
{
public:
    MatrixGroupEntry(MatrixGroupData data, std::uint64_t index);
    // Every live member is left without a group.
    ~MatrixGroupEntry() override;

    EntryLink<MatrixGroupEntry> GetSelfRef() const { return selfRef; }

    // Links both sides; an abonent already in the group stays once.
    void AddMember(AbonentEntry& abonent);
    // Drops the abonent's own link, never another entry's with the same
    // abonent id.
    void RemoveMember(AbonentEntry& abonent);

    MatrixGroupData data;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;
    std::vector<EntryLink<AbonentEntry>> members;

private:
    EntryLink<MatrixGroupEntry> selfRef;
};
} // namespace OrvAdmin::Ui
