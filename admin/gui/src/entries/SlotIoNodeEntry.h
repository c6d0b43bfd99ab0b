#pragma once
// One of a slot's three input/output nodes and its places in connections.

#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/LazyStableVector.h"
#include "entries/ObjectEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <memory>

namespace OrvAdmin::Ui
{
class SlotEntry;

class SlotIoNodeEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    // Made only as a part of its slot (its member of the direction's name),
    // which registers it (defined in SlotEntry.h).
    SlotIoNodeEntry(SlotEntry& slot, OrvanelCommon::Ui::IntercomIoMode direction);

    // The slot the node is a part of (defined in SlotEntry.h).
    SlotEntry* GetSlot() const;

    std::optional<SignalDirection> GetDirection() const override;

    bool HasConnections() const { return !slotsInConnection.empty(); }
    // The node's only place; null with none or several.
    SlotInConnectionEntry* GetSingleSlotInConnection() const;
    IcomAbonentEntry* GetIcomAbonentEntry() const;
    SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;
    bool IsMainIoNode() const;
    // 0, 1 or 2: the node's row state in the slot tree.
    int GetIoState() const;

    // The slot's id, "." and the direction's name ("Io", "In", "Out"; an
    // unknown direction gives an empty name), built on each call as the
    // slot's own id is.
    QString GetId() const;
    // The id followed by `tail`, built as one text (a place's id continues
    // its node's).
    QString GetIdWith(QStringView tail) const;

    std::shared_ptr<IcomChannelRecord> channelLink;
    const OrvanelCommon::Ui::IntercomIoMode direction;
    bool usedInAutomation = false;
    // Made on the first place: most nodes never have one.
    detail::LazyStableVector<SlotInConnectionEntry> slotsInConnection;

    // Titles: the names of the node's connections joined by "; ", and the
    // node's own title in the tree.
    QString GetConnectionsDescription() const;
    QString GetTitle() const;

    // Item-model data (EntryData.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;
};
} // namespace OrvAdmin::Ui
