#pragma once
// A channel or free slot of an abonent with its three input/output nodes.

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SlotIoNodeEntry.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace OrvAdmin::Ui
{
class AbonentEntry;

class SlotEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    SlotEntry(AbonentEntry& abonent, SlotType slotType, std::uint64_t number);
    // A slot on a page with a title (`groupDescription`): its prefix is
    // built once, from the title. An empty title is a page without one.
    SlotEntry(AbonentEntry& abonent, SlotType slotType, std::uint64_t number, const QString& pageTitle);
    // A slot whose owner looked its prefix up for the whole page
    // (`detail::PagePrefixes`); a null `pagePrefix` builds it.
    SlotEntry(AbonentEntry& abonent, SlotType slotType, std::uint64_t number, const QString& pageTitle,
              const QString& pagePrefix);
    // A slot of a page whose slots its owner makes live together once all
    // are made (`RegisterRun`): until then the slot and its nodes are not
    // live. A page's slots are made one after another in one block, and one
    // registry call for the page costs a fraction of one per slot.
    struct LiveWithPage
    {
    };
    SlotEntry(AbonentEntry& abonent, SlotType slotType, std::uint64_t number, const QString& pageTitle,
              const QString& pagePrefix, LiveWithPage);
    // Makes live the `n` slots made with `LiveWithPage` that lie one right
    // after another from `first` (the elements of one array), with their
    // nodes.
    static void RegisterRun(const SlotEntry* first, std::size_t n);
    ~SlotEntry() override;

    std::optional<SignalDirection> GetDirection() const override;

    EntryLink<SlotEntry> GetSelfRef() const;

    // Each distinct member reached through the nodes, at its first place;
    // the Until form stops at the first true and reports it.
    void EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& fn) const;
    bool EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& fn) const;

    bool HasAnyConnections() const;
    bool HasAdminConnection() const;
    SlotIoNodeEntry& GetIoNode(OrvanelCommon::Ui::IntercomIoMode mode);
    const SlotIoNodeEntry& GetIoNode(OrvanelCommon::Ui::IntercomIoMode mode) const;
    // Nodes with connections; 3 while the slot is expanded.
    int CountConnectedIoNodes() const;
    SlotIoNodeEntry* GetMainIoNode() const;
    SlotIoNodeEntry* GetShownIoNode(std::uint64_t index) const;
    SlotInConnectionEntry* GetSingleSlotInConnection() const;
    IcomAbonentEntry* GetIcomAbonentEntry() const;
    IcomAbonentEntry* GetPartnerIcomAbonentEntry() const;
    SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;

    // "<abonent id>.Chan.<number>" for a channel slot, "<abonent id>.Free.<number>"
    // for a free one. Built on each call from the abonent's id, which is the
    // server's key of the abonent and never changes: a configuration holds
    // hundreds of thousands of slots, and few are ever asked for their id.
    QString GetId() const;
    // The id followed by `tail`, built as one text: the ids of the slot's
    // nodes and places continue the slot's.
    QString GetIdWith(QStringView tail) const;

    // The small members sit together: a configuration holds hundreds of
    // thousands of slots, and each gap would be paid that often.
    AbonentEntry* const abonent;
    // The index in its list: a channel slot's number on the panel, a free
    // slot's position (renumbered when one before it goes).
    std::uint64_t number;
    const SlotType slotType;
    bool collapsed = true;
    bool usedInAutomation = false;

private:
    // The name waits for its first read (see `DeferName`); beside the other
    // small members, where it costs no room.
    mutable bool nameDeferred = false;

public:
    QString groupDescription;
    QString prefix;
    SlotIoNodeEntry inNode;
    SlotIoNodeEntry outNode;
    SlotIoNodeEntry ioNode;
    std::unique_ptr<SelectorLayoutEntry> selectorLayout;

    // Stored texts: the key position on the panel page ("page/key", "*" for
    // a free slot) and the names of the slot's connections (null until
    // `UpdateName` finds a connection).
    void UpdatePrefix();
    QString UpdateName();
    // The name is made when it is first read rather than now: a load places
    // every member before any name is read, and a slot that many connections
    // share would be named again for each one placed on it.
    void DeferName() { nameDeferred = true; }
    const QString& GetName() const;

    // Derived values: whether the slot is on, or connects to, a service
    // device.
    bool IsServiceConnection() const;

    // Item-model data (EntryData.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;

private:
    // Made on first request: most slots of a configuration are never linked
    // to, and each cell is an allocation of its own. Held through one
    // pointer rather than the two of a link: millions of slots hold none.
    mutable std::unique_ptr<EntryLink<SlotEntry>> selfRef;
    // Held through one pointer rather than a text's three: most slots have
    // no connection to name.
    mutable std::unique_ptr<QString> name;

    QString BuildName() const;
    void StoreName(const QString& text) const;
};

// Inline: each slot makes three, and the slot's constructor is the only
// caller.
inline SlotIoNodeEntry::SlotIoNodeEntry([[maybe_unused]] SlotEntry& owner, OrvanelCommon::Ui::IntercomIoMode mode)
    : IntercomBaseEntry(EntryType::SlotIoNode, RegisteredByOwner{}),
      direction(mode)
{
    // The slot is found from the node's own address (`GetSlot`).
    Q_ASSERT(GetSlot() == &owner);
}

// A node is the slot's member its direction names, so the slot is found
// from the node's own address: millions of nodes need no pointer to it.
inline SlotEntry* SlotIoNodeEntry::GetSlot() const
{
    using OrvanelCommon::Ui::IntercomIoMode;
    // The slot has no virtual base, so its members lie at fixed offsets,
    // which g++ and clang give for any such class.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const std::size_t offset = direction == IntercomIoMode::In    ? offsetof(SlotEntry, inNode)
                               : direction == IntercomIoMode::Out ? offsetof(SlotEntry, outNode)
                                                                  : offsetof(SlotEntry, ioNode);
#pragma GCC diagnostic pop
    return reinterpret_cast<SlotEntry*>(reinterpret_cast<std::uintptr_t>(this) - offset);
}
} // namespace OrvAdmin::Ui
