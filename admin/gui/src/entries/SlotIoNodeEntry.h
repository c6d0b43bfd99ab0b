#pragma once
// One of a slot's three input/output nodes and its places in connections.

#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/ObjectEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <boost/container/stable_vector.hpp>

#include <memory>

namespace OrvAdmin::Ui
{
class SlotEntry;

class SlotIoNodeEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    SlotIoNodeEntry(SlotEntry& slot, OrvanelCommon::Ui::IntercomIoMode direction);

    std::optional<SignalDirection> GetDirection() const override;

    bool HasConnections() const { return !slotsInConnection.empty(); }
    // The node's only place; null with none or several.
    SlotInConnectionEntry* GetSingleSlotInConnection() const;
    IcomAbonentEntry* GetIcomAbonentEntry() const;
    SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;
    bool IsMainIoNode() const;
    // 0, 1 or 2: the node's row state in the slot tree.
    int GetIoState() const;

    SlotEntry* const slot;
    std::shared_ptr<IcomChannelRecord> channelLink;
    const OrvanelCommon::Ui::IntercomIoMode direction;
    const QString id;
    boost::container::stable_vector<SlotInConnectionEntry> slotsInConnection;
    bool usedInAutomation = false;

    // Titles: the names of the node's connections joined by "; ", and the
    // node's own title in the tree.
    QString GetConnectionsDescription() const;
    QString GetTitle() const;
};
} // namespace OrvAdmin::Ui
