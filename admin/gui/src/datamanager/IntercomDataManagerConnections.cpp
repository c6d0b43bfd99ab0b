// The server's intercom connections: the list a load brings, a connection
// created or deleted, the checks a connection's members pass before
// anything is stored, and the links of matrix buttons to the slots of
// operator (Admin) connections.

#include "datamanager/IntercomDataManager.h"

#include "datamanager/AutomationMarks.h"
#include "datamanager/IntercomDataManagerListedRows.h"

#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "qtsupport/NameRule.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "uirecords/DeviceSpecificData.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::IntercomCommutationType;
using OrvanelCommon::Ui::IntercomConnectionType;

bool IsAdmin(const IcomConnectionEntry& connection)
{
    return connection.data.commutationType == IntercomCommutationType::Admin;
}

// The abonent whose selector layout a connection points: that of its last
// member on a VX-616S, if any.
AbonentEntry* SelectorAbonentOf(const IcomConnectionEntry& connection)
{
    AbonentEntry* selector = nullptr;
    for (const IcomAbonentEntry& member : connection.members)
        if (AbonentEntry* abonent = member.GetAbonentEntry(); abonent != nullptr && abonent->device->isVx616S)
            selector = abonent;
    return selector;
}

// Whether any node of the abonent's slots still holds a place; the names of
// those slots' connections, as the slots last described them.
bool ConnectionsLeftOn(const AbonentEntry& abonent, QStringList& descriptions)
{
    bool found = false;
    for (const auto* list : {&abonent.channelSlots, &abonent.freeSlots})
        for (const SlotEntry& slot : *list)
            if (slot.inNode.HasConnections() || slot.outNode.HasConnections() || slot.ioNode.HasConnections())
            {
                found = true;
                if (!slot.GetName().isEmpty())
                    descriptions.append(slot.GetName());
            }
    return found;
}
// A connection made or gone changes the channel gains the devices of its
// members aggregate: their kept values are worked out again on the next
// read, and (`tree` given) the device rows are told.
void RefreshChannelGains(const std::set<DeviceEntry*>& devices, DevAboSlotTreeModel* tree)
{
    for (DeviceEntry* device : devices)
    {
        device->inGainCache.dirty = true;
        device->outGainCache.dirty = true;
        if (tree != nullptr)
            tree->OnDeviceEntryChanged(*device, {static_cast<int>(Role::ChannelInGain),
                                                 static_cast<int>(Role::ChannelOutGain)});
    }
}

} // namespace

std::optional<QString> IntercomDataManager::CheckIcomAbonentInfo(
    const RestApi::OrvIntercomConnection::AbonentInfo& record, AbonentEntry** found)
{
    const QString abonentId = QtCommon::ToQString(record.abonentId);
    AbonentEntry* abonent = FindAbonent(abonentId);
    if (found != nullptr)
        *found = abonent;
    if (abonent == nullptr)
        return tr("Unknown abonent: %1").arg(abonentId);
    // Free slot kinds keep numbers they do not use.
    if (record.slot && record.slot->Kind == OrvanelCommon::SlotAssignmentKind::Slot)
        for (const std::uint32_t number : record.slot->Slots)
            if (!ChannelSlotReachable(*abonent, number))
                return tr("Abonent %1 has invalid slot structure").arg(abonentId);
    return std::nullopt;
}

bool IntercomDataManager::ChannelSlotReachable(const AbonentEntry& abonent, std::uint64_t number) const
{
    // The rule of GetChannelSlot, without its growth: a paged abonent
    // (other than a VX-602) reaches a slot whose page and the spare page
    // after it fit the page limit; any other abonent only the slots it has.
    if (!abonent.hasChannelSlots)
        return false;
    if (abonent.CanAddChannelSlotsPage() && abonent.device->data.deviceType != OrvanelCommon::Ui::DeviceType::VX602)
        return number / abonent.slotsPerPage <= kMaxChannelSlotPages - 2;
    return number < abonent.channelSlots.size();
}

void IntercomDataManager::CheckAutomationId(const RestApi::OrvIntercomConnection& connection) const
{
    if (!connection.automationId || connection.automationId->empty())
        return;
    const QString automationId = QtCommon::ToQString(*connection.automationId);
    if (OrvanelCommon::Ui::IsValidName(automationId))
        return;
    QString text = tr("Invalid automation id: %1").arg(automationId);
    if (connection.name && !connection.name->empty())
        text += tr(", title: %1").arg(QtCommon::ToQString(*connection.name));
    else
        text += tr(", connection id: %1").arg(QtCommon::ToQString(connection.id));
    LogError(text);
}

void IntercomDataManager::LinkMatrixButton(MatrixButtonEntry& button, SlotEntry& slot, MatrixButtonSet& refresh,
                                           bool warnSameSlot)
{
    if (const SlotEntry* held = LinkedEntry(button.channelSlot); held != nullptr && (warnSameSlot || held != &slot))
        LogWarning(tr("Matrix layout (%1) button (%2) has existing reference to slot (%3)")
                       .arg(QtCommon::ToQString(button.layoutId), QString::number(button.index), held->GetId()));
    button.channelSlot = slot.GetSelfRef();
    refresh.insert(&button);
}

void IntercomDataManager::UnlinkMatrixButton(MatrixButtonEntry& button, MatrixButtonSet& refresh)
{
    button.channelSlot.reset();
    refresh.insert(&button);
}

void IntercomDataManager::ForEachMemberButton(const IcomAbonentEntry& member,
                                              const std::function<void(MatrixButtonEntry&, SlotEntry&)>& visit)
{
    ForEachMemberButton(member, &SlotShownMember, visit);
}

void IntercomDataManager::ForEachMemberButton(const IcomAbonentEntry& member,
                                              const std::function<const IcomAbonentEntry*(const SlotEntry&)>& shownOn,
                                              const std::function<void(MatrixButtonEntry&, SlotEntry&)>& visit)
{
    if (!IsAdmin(*member.connection))
        return;
    SlotEntry* slot = member.CheckGetOnlyOneSlot();
    if (slot == nullptr)
        return;
    EnumerateSlotMatrixButtons(*slot, shownOn(*slot),
                               [&visit, slot](MatrixButtonEntry& button) { visit(button, *slot); });
}

void IntercomDataManager::EmitButtonsChanged(const MatrixButtonSet& buttons, const QList<int>& roles)
{
    for (MatrixButtonEntry* button : buttons)
        Q_EMIT matrixButtonDataChanged(EntryAddress(button), roles);
}

void IntercomDataManager::LinkLayoutButtonsToConnections(MatrixLayoutEntry& layout)
{
    // A load makes the layouts before the connections and links a button
    // when a member is placed, so the links of a layout made later follow
    // from placing the connections again, in list order, over the slots as
    // they were at each placement. Whatever else assigning the abonents
    // linked goes: a reload would not show it.
    MatrixButtonSet changed;
    for (MatrixButtonEntry& button : layout.buttons)
        if (LinkedEntry(button.channelSlot) != nullptr)
            UnlinkMatrixButton(button, changed);

    // The places made so far on each slot, and the member each VX-616S slot's
    // selector-layout entry points at after the connections so far.
    std::unordered_map<const SlotEntry*, std::size_t> places;
    std::unordered_map<const SlotEntry*, const IcomAbonentEntry*> selected;
    for (const IcomConnectionEntry* connection : m_connectionList)
    {
        for (const IcomAbonentEntry& member : connection->members)
        {
            member.EnumerateSlotsInConnections(
                [&places](const SlotInConnectionEntry& place) { ++places[place.ioNode->GetSlot()]; });
            const auto shownOn = [&](const SlotEntry& slot) -> const IcomAbonentEntry* {
                if (slot.abonent->device->isVx616S)
                {
                    const auto found = selected.find(&slot);
                    return found != selected.end() ? found->second : nullptr;
                }
                // The member's own place is the only one yet.
                return places[&slot] == 1 ? &member : nullptr;
            };
            ForEachMemberButton(member, shownOn, [&](MatrixButtonEntry& button, SlotEntry& slot) {
                if (button.layout == &layout)
                    LinkMatrixButton(button, slot, changed, false);
            });
        }
        // As the connection's selector layout points the keys.
        const AbonentEntry* selector = SelectorAbonentOf(*connection);
        const auto* specific =
            selector != nullptr ? std::get_if<Vx616SData>(&selector->device->data.specific) : nullptr;
        if (specific == nullptr)
            continue;
        const auto keys = specific->layouts.find(connection->data.connectionId);
        if (keys == specific->layouts.end())
            continue;
        for (const auto& [number, abonentId] : keys->second)
        {
            if (number < 0 || static_cast<std::uint64_t>(number) >= selector->channelSlots.size())
                continue;
            for (const IcomAbonentEntry& member : connection->members)
                if (member.data.abonentId == abonentId)
                {
                    selected[&selector->channelSlots[static_cast<std::uint64_t>(number)]] = &member;
                    break;
                }
        }
    }
    EmitButtonsChanged(changed, {});
}

void IntercomDataManager::OnConnectionCreated(const RestApi::OrvIntercomConnection& record, bool notify)
{
    const QString id = QtCommon::ToQString(record.id);
    // A connection has a few members: their abonents are kept without an
    // allocation.
    boost::container::small_vector<AbonentEntry*, 8> abonents;
    for (const RestApi::OrvIntercomConnection::AbonentInfo& member : record.abonents)
    {
        AbonentEntry* abonent = nullptr;
        if (const std::optional<QString> error = CheckIcomAbonentInfo(member, &abonent))
        {
            LogWarning(tr("Connection %1 is incorrect: %2. Ignoring.").arg(id, *error));
            return;
        }
        abonents.push_back(abonent);
    }
    CheckAutomationId(record);

    const std::size_t row = m_connectionList.size();
    const auto [at, added] = m_connections.try_emplace(id, IcomConnectionData(record));
    if (!added)
    {
        // As for a device: a list with the id twice is an error to show, a
        // creation announced for a connection the client has is not the
        // user's (a connection made while the load was under way comes in
        // the load and in a notice).
        const QString text = tr("Created connection already exists, ignoring: %1").arg(id);
        if (notify)
            LogDebugOnly(text, 0);
        else
            LogError(text);
        return;
    }
    IcomConnectionEntry& connection = at->second;
    connection.index = row;
    if (connection.data.connectionType == IntercomConnectionType::GroupConnection)
        (void)UpdateGroupCustomAttributes(connection, record.customAttributeValues);

    std::vector<SlotInConnectionEntry*> places;
    MatrixButtonSet buttons;
    for (std::size_t i = 0; i < record.abonents.size(); ++i)
    {
        IcomAbonentEntry& member = OnIcomAbonentAdded(record.abonents[i], connection, *abonents[i], notify);
        if (notify)
            member.EnumerateSlotsInConnections([&places](const SlotInConnectionEntry& place) {
                places.push_back(const_cast<SlotInConnectionEntry*>(&place));
            });
        ForEachMemberButton(member, [this, &buttons](MatrixButtonEntry& button, SlotEntry& slot) {
            LinkMatrixButton(button, slot, buttons, true);
        });
    }

    // A slot's name lists all its places: in a load, each slot is named
    // once, when it is first read after the load.
    for (IcomAbonentEntry& member : connection.members)
        member.EnumerateSlotsInConnections([notify](const SlotInConnectionEntry& place) {
            SlotEntry& slot = *place.ioNode->GetSlot();
            if (notify)
                (void)slot.UpdateName();
            else
                slot.DeferName();
        });
    UpdateSelectorLayouts(SelectorAbonentOf(connection), connection, false);
    std::set<DeviceEntry*> devices;
    for (AbonentEntry* abonent : abonents)
        devices.insert(abonent->device);

    if (notify)
        m_icomConnectionsTreeModel.beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    m_connectionList.push_back(&connection);
    if (notify)
    {
        m_icomConnectionsTreeModel.endInsertRows();
        for (SlotInConnectionEntry* place : places)
        {
            m_devAboSlotTreeModel.OnSlotInConnectionEntryChanged(*place, m_icomAbonentRoles);
            place->ioNode->GetSlot()->abonent->OnConnectionsChanged();
        }
        Q_EMIT connectionCreated(id);
        EmitButtonsChanged(buttons, {});
    }
    RefreshChannelGains(devices, notify ? &m_devAboSlotTreeModel : nullptr);
    if (m_connectionMade)
        m_connectionMade(connection);
}

void IntercomDataManager::OnConnectionDeleted(const std::wstring& connectionId)
{
    const QString id = QtCommon::ToQString(connectionId);
    const auto found =
        FindEntryToDelete(m_connections, m_connectionList, id, QT_TR_NOOP("Unknown connection deleted, ignoring: %1"),
                          QT_TR_NOOP("Internal model error: connection %1 index is greater than connections count"));
    if (found == m_connections.end())
        return;
    IcomConnectionEntry& connection = found->second;

    std::set<DeviceEntry*> memberDevices;
    for (IcomAbonentEntry& member : connection.members)
        if (AbonentEntry* abonent = member.GetAbonentEntry())
            memberDevices.insert(abonent->device);
    const detail::AutomationMarks marks = detail::TakeAutomationMarks(memberDevices);

    std::set<AbonentEntry*> abonents;
    MatrixButtonSet buttons;
    for (IcomAbonentEntry& member : connection.members)
    {
        AbonentEntry* abonent = member.GetAbonentEntry();
        if (abonent == nullptr)
            continue;
        abonents.insert(abonent);
        ForEachMemberButton(member,
                            [&buttons](MatrixButtonEntry& button, SlotEntry&) { UnlinkMatrixButton(button, buttons); });
        TellRefilledMembers(RemoveIcomAbonentSlots(member));
    }

    RemoveListedEntry(m_icomConnectionsTreeModel, m_connectionList, m_connections, found, [] {});

    for (AbonentEntry* abonent : abonents)
    {
        abonent->OnConnectionsChanged();
        if (abonent->device->isVx616S)
            ResetVx616SAbonentRows(*abonent);
    }
    std::set<DeviceEntry*> devices;
    for (AbonentEntry* abonent : abonents)
        devices.insert(abonent->device);
    RefreshChannelGains(devices, &m_devAboSlotTreeModel);
    detail::RefreshUsedInAutomation(marks, m_devAboSlotTreeModel);
    Q_EMIT connectionRemoved(id);
    EmitButtonsChanged(buttons, {});
}

void IntercomDataManager::LoadConnections(SharedRecords<RestApi::OrvIntercomConnection> connections)
{
    m_devAboSlotTreeModel.beginResetModel();
    m_icomConnectionsTreeModel.beginResetModel();
    m_connectionList.clear();
    m_connections.clear();

    const QString inconsistent = tr("Inconsistent state while connections reset");
    bool leftOver = false;
    for (const DeviceEntry* device : m_deviceList)
        for (const AbonentEntry& abonent : device->abonents)
        {
            QStringList descriptions;
            if (!ConnectionsLeftOn(abonent, descriptions))
                continue;
            leftOver = true;
            LogError(inconsistent + tr(": abonent Id %1 has connections: %2")
                                        .arg(abonent.data.abonentId, descriptions.join(QStringLiteral(", "))));
        }

    if (connections)
    {
        m_connectionList.reserve(connections->size());
        for (const RestApi::OrvIntercomConnection& record : *connections)
            OnConnectionCreated(record, false);
    }
    m_icomConnectionsTreeModel.endResetModel();
    m_devAboSlotTreeModel.endResetModel();
    // The last list of a load that the manager rebuilds from: the load has
    // ended before the reload it may ask for begins.
    EndOfLoadedLists();
    if (leftOver)
        ReportDataInconsistency(inconsistent);
}
} // namespace OrvAdmin::Ui
