#pragma once
// One place of a slot's input/output node in an intercom connection: it
// stands for one member of the connection.

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>

namespace OrvAdmin::Ui
{
class IcomAbonentEntry;
class SlotIoNodeEntry;

class SlotInConnectionEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    SlotInConnectionEntry(SlotIoNodeEntry& node, std::uint64_t number, const IcomAbonentEntry& member);
    ~SlotInConnectionEntry() override;

    std::optional<SignalDirection> GetDirection() const override;

    EntryLink<SlotInConnectionEntry> GetSelfRef() const { return selfRef; }

    // The member, when its link is live.
    IcomAbonentEntry* GetIcomAbonentEntry() const;
    // The first live place of the member's partner.
    SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;

    // A new position in its node's list, or its slot's new number: the id
    // names both, as a load that makes the place there names them.
    void Renumber(std::uint64_t placeNumber);

    SlotIoNodeEntry* const ioNode;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element (`Renumber`).
    std::uint64_t number;
    EntryLink<IcomAbonentEntry> icomAbonent;
    // The node's id, the position and the member's id; written only by
    // `Renumber`.
    QString id;

    // Titles: the other slots the member also stands in (" (copy of ...)"),
    // the object's and the tree's title and the kind of the other end.
    QString GetSuffix() const;
    QString GetTitle() const;
    QString GetTreeTitle() const;
    QString GetPartnerTypeText() const;

    // Derived values: the member's free-slot type while it has no slot
    // numbers; invalid otherwise.
    QVariant GetFreeSlotType(bool asText) const;

    // Item-model data (EntryData.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;

private:
    EntryLink<SlotInConnectionEntry> selfRef;
};
} // namespace OrvAdmin::Ui
