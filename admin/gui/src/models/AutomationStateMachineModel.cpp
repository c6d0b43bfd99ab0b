/*
 * Keeps the table of automation state machines in step with the server's notifications, and marks
 * the intercom members that running machines refer to with those machines' names. m_machines owns
 * the entries by id, m_rows points to them in row order, and an entry's index is its row. m_index
 * leads from automation id and abonent id to the ids of running machines. A notification gathers
 * the members it touches as targets and brings m_index up to date; RefreshTargets then recomputes
 * their names, and NotifyMarked tells the views. Creating and removing only send requests, and the
 * table follows when the notification arrives.
 */
#include "models/AutomationStateMachineModel.h"

#include "controller/IQmlBridgeCalls.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "models/ItemModelRoles.h"
#include "objects/IDeviceDataSource.h"
#include "objects/IIcomConnDataSource.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_client/IRestClient.h"
#include "uirecords/ConversionHelpers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using SmRole = AutomationStateMachineRole;
using SmObject = AutomationStateMachineObject;
using Data = AutomationStateMachineData;

const wchar_t kSmLogPrefix[] = L"AutomationStateMachineModel: ";

constexpr int SmRoleValue(SmRole role) { return static_cast<int>(role); }

// Whether the automaton type table has a row for the server's value.
bool IsKnownAutomatonType(OrvanelCommon::AutomatonType type)
{
    const auto& table = OrvanelCommon::Ui::AutomatonTypeTable();
    // A round trip through the table: an unknown value converts to the fallback Full, Find gives
    // Full's server value, and that differs from the value asked about.
    return table.Find(table.Convert(type)) == type;
}

// Decides whether a machine belongs in m_index. Compare it before and after a change to an entry,
// since the index must be left with the old references and entered with the new ones.
bool IsRunning(const AutomationStateMachineEntry& entry) { return entry.IsRunningWithoutErrors(); }

// For the rows that stand for the member itself, which carry both the flag and the machine names;
// the rows above them in the device tree get FlagRoles.
const QList<int>& MemberMarkRoles()
{
    static const QList<int> roles{static_cast<int>(Role::IcomSelfUsedInAutomation),
                                  static_cast<int>(Role::IcomSelfUsedInAutomationSmNames)};
    return roles;
}

const QList<int>& FlagRoles()
{
    static const QList<int> roles{static_cast<int>(Role::IcomSelfUsedInAutomation)};
    return roles;
}

// The device's used-in-automation flags before an update.
struct DeviceFlags
{
    DeviceEntry* device;
    bool flag;
    // One flag per abonent, in the order of device->abonents; NotifyMarked compares them by
    // position.
    std::vector<bool> abonentFlags;
};
} // namespace

AutomationStateMachineModel::AutomationStateMachineModel(Links links)
    : m_links(std::move(links)), m_debugLog(GetProcessDebugLog())
{
    struct Column
    {
        SmRole role;
        const char* text;
    };
    // The array's order is the order of the columns. QT_TR_NOOP only marks the texts for
    // translation; the lookup happens in build.
    static const Column kColumns[] = {
        {SmRole::State, QT_TR_NOOP("State")},
        {SmRole::Name, QT_TR_NOOP("Name")},
        {SmRole::Type, QT_TR_NOOP("Type")},
        {SmRole::Comment, QT_TR_NOOP("Comment")},
        {SmRole::ErrorValidation, QT_TR_NOOP("Validation error")},
        {SmRole::ErrorRuntime, QT_TR_NOOP("Runtime error")},
        {SmRole::TriggerCounter, QT_TR_NOOP("Count")},
    };
    // Calls tr at each run instead of keeping translated texts, so a later run gives the titles in
    // the language installed by then.
    const auto build = []
    {
        return TitledColumns(
            kColumns, [](const Column& column) { return SmRoleValue(column.role); },
            [](const Column& column) { return tr(column.text); });
    };
    m_columnTexts = std::make_unique<ColumnTextsFollower>(
        *this, m_columns, build, [this] { m_availableColumns.setValue(AvailableColumnsOf(m_columns)); });
}

AutomationStateMachineModel::~AutomationStateMachineModel() = default;

// ---------------------------------------------------------------------------
// Notifications

void AutomationStateMachineModel::LoadStateMachines(SharedRecords<RestApi::AutomationStateMachine> machines)
{
    // The members the old machines marked are marked afresh too: a machine
    // the new list lacks leaves no name behind.
    Targets targets;
    for (const AutomationStateMachineEntry* entry : m_rows)
        AddTargets(targets, *entry);
    // The targets hold copies of the ids, so they outlive the entries, which are destroyed when
    // m_machines is cleared.
    beginResetModel();
    m_rows.clear();
    m_index.clear();
    m_machines.clear();
    // A null list leaves the table empty, and the marks of the old machines are still taken away
    // below.
    if (machines)
    {
        m_rows.reserve(machines->size());
        // Every member is marked once, at the end.
        for (const RestApi::AutomationStateMachine& record : *machines)
            (void)Insert(record, false);
    }
    endResetModel();
    for (const AutomationStateMachineEntry* entry : m_rows)
        AddTargets(targets, *entry);
    // Old and new targets are refreshed together. If the old list named member 1 and the new one
    // names member 2, member 1 loses its name and member 2 gains one in the same pass.
    RefreshTargets(targets);
}

void AutomationStateMachineModel::OnStateMachineCreated(const RestApi::AutomationStateMachine& machine, bool notify)
{
    const AutomationStateMachineEntry* entry = Insert(machine, notify);
    // A machine that is not running was not put in m_index, so no member's names can have changed.
    if (entry == nullptr || !IsRunning(*entry))
        return;
    Targets targets;
    AddTargets(targets, *entry);
    RefreshTargets(targets);
}

// Appends a machine as the last row, or reports why not and returns null. Pass notify as false
// only inside a model reset, where row signals must not be sent. The machine is indexed here if it
// runs, but refreshing the members' marks is left to the caller.
AutomationStateMachineEntry* AutomationStateMachineModel::Insert(const RestApi::AutomationStateMachine& machine,
                                                                 bool notify)
{
    if (!machine.id)
    {
        LogWarning(tr("Ignoring Automation state machine with unrecognized ID"));
        return nullptr;
    }
    const QString id = QtCommon::ToQString(*machine.id);
    // Checked before anything is stored: a refused machine has no entry, so a later change or
    // deletion of it is reported as unknown.
    if (!machine.type || !IsKnownAutomatonType(*machine.type))
    {
        LogWarning(tr("Ignoring Automation state machine with unrecognized type: %1").arg(id));
        return nullptr;
    }
    // The new entry's row is the row count before the append: with three rows present it gets
    // index 3. For an id already there, try_emplace leaves the existing entry as it was.
    const auto [at, inserted] = m_machines.try_emplace(id, machine, m_rows.size());
    if (!inserted)
    {
        LogError(tr("Created state machine already exists, ignoring: %1").arg(id));
        return nullptr;
    }
    AutomationStateMachineEntry& entry = at->second;
    const int row = static_cast<int>(entry.index);
    // Must come before the push_back, because rowCount reads m_rows and the views expect the old
    // count until the insertion is announced.
    if (notify)
        beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(&entry);
    m_lastCreatedId = id;
    if (notify)
        endInsertRows();
    if (IsRunning(entry))
        IndexEntry(entry);
    return &entry;
}

// Applies a partial record: a field that is absent keeps its stored value, and one that equals the
// stored value counts as no change. A record with only a new comment updates the Comment cell and
// the object, then returns before any mark is touched; a new name also goes through the index and
// the members.
void AutomationStateMachineModel::OnStateMachineChanged(const RestApi::AutomationStateMachine& machine)
{
    if (!machine.id)
    {
        LogWarning(tr("Automation state machine has no ID"));
        return;
    }
    const QString id = QtCommon::ToQString(*machine.id);
    AutomationStateMachineEntry* found = FindEntry(id);
    if (found == nullptr)
    {
        LogWarning(tr("Unknown Automation state machine changed, ignoring: %1").arg(id));
        return;
    }
    AutomationStateMachineEntry& entry = *found;
    Data& stored = entry.data;
    // Taken before the fields are stored, as enabled and the error texts may change the answer.
    const bool wasRunning = IsRunning(entry);
    // Null when the entry has no such object; the data and the row are then updated alone.
    SmObject* object = qobject_cast<SmObject*>(entry.object);
    QList<int> roles;
    bool changed = false;
    // Whether what decides the members' marks changed: the running state,
    // the name or an id list.
    bool marksChanged = false;

    // One field: a present value that differs is stored, the object told,
    // the role the row shows it in (if any) noted, and whether the marks
    // depend on it.
    const auto field = [&](auto& member, const auto& present, auto value, void (SmObject::*tell)(),
                           std::optional<SmRole> shown, bool marks) {
        // The value argument is computed even for an absent field, hence the defaults at the
        // calls; this test keeps such a default from being stored.
        if (!present || member == value)
            return;
        member = std::move(value);
        changed = true;
        if (object != nullptr && tell != nullptr)
            (object->*tell)();
        if (shown)
            roles.append(SmRoleValue(*shown));
        marksChanged = marksChanged || marks;
    };
    using TextSet = RestApi::AutomationStateMachine::TextSet;
    const auto& r = machine;
    const std::optional<SmRole> none;
    field(stored.enabled, r.enabled, r.enabled.value_or(false), &SmObject::refreshEnabled, SmRole::State, true);
    field(stored.userName, r.userName, TextOr(r.userName), &SmObject::refreshUserName, SmRole::Name, true);
    // A type the table does not know reads as Full.
    field(stored.automatonType, r.type, OrvanelCommon::Ui::AutomatonTypeTable().ConvertOpt(r.type),
          &SmObject::refreshAutomatonType, SmRole::Type, false);
    field(stored.startActionsEnabled, r.startActionsEnabled, r.startActionsEnabled.value_or(false),
          &SmObject::refreshStartActionsEnabled, none, false);
    field(stored.comment, r.comment, TextOr(r.comment), &SmObject::refreshComment, SmRole::Comment, false);
    field(stored.startConditionOn, r.startConditionOn, TextOr(r.startConditionOn), &SmObject::refreshStartConditionOn,
          none, false);
    field(stored.conditionOn, r.conditionOn, TextOr(r.conditionOn), &SmObject::refreshConditionOn, none, false);
    field(stored.conditionOff, r.conditionOff, TextOr(r.conditionOff), &SmObject::refreshConditionOff, none, false);
    // The variable sets have no view of their own; they count for the
    // references.
    field(entry.startOnVarIds, r.startOnVarIds, r.startOnVarIds.value_or(TextSet()), nullptr, none, true);
    field(entry.onVarIds, r.onVarIds, r.onVarIds.value_or(TextSet()), nullptr, none, true);
    field(entry.offVarIds, r.offVarIds, r.offVarIds.value_or(TextSet()), nullptr, none, true);
    field(stored.eventsOnId, r.eventsOnId, ListOr(r.eventsOnId), &SmObject::refreshEventsOnId, none, true);
    field(stored.eventsOffId, r.eventsOffId, ListOr(r.eventsOffId), &SmObject::refreshEventsOffId, none, true);
    field(stored.actionsOn, r.actionsOnId, ListOr(r.actionsOnId), &SmObject::refreshActionsOn, none, true);
    field(stored.actionsOff, r.actionsOffId, ListOr(r.actionsOffId), &SmObject::refreshActionsOff, none, true);
    field(stored.errorStr, r.errorStr, TextOr(r.errorStr), &SmObject::errorStrChanged, SmRole::ErrorRuntime, true);
    field(stored.validationErrorStr, r.validationErrorStr, TextOr(r.validationErrorStr),
          &SmObject::validationErrorStrChanged, SmRole::ErrorValidation, true);
    // A trigger count alone marks nothing anew.
    field(stored.triggerCounter, r.triggerCounter, r.triggerCounter.value_or(0u), &SmObject::triggerCounterChanged,
          SmRole::TriggerCounter, false);

    // A record that repeats what is stored ends here, without signals.
    if (!changed)
        return;
    // Asked once after all fields are in, so that the object compares itself with the complete new
    // state.
    if (object != nullptr)
        object->checkModified();
    if (!roles.isEmpty())
        EmitRowChanged(entry, roles);
    if (!marksChanged)
        return;
    // The members named before and after the change are marked afresh from
    // every list the entry holds now, not only from those the record
    // carried.
    Targets targets;
    // The references are still the old ones here, even though the id lists are already new. Both
    // steps need the old ones: after UpdateReferences, index entries for members no longer named
    // could not be found again.
    if (wasRunning)
    {
        AddTargets(targets, entry);
        UnindexEntry(entry);
    }
    entry.UpdateReferences();
    // A machine that has just stopped running is not indexed again; its old targets remain, so its
    // name goes from those members. One that has just started adds only its new references.
    if (IsRunning(entry))
    {
        IndexEntry(entry);
        AddTargets(targets, entry);
    }
    RefreshTargets(targets);
}

void AutomationStateMachineModel::OnStateMachineDeleted(const std::wstring& machineId)
{
    const QString id = QtCommon::ToQString(machineId);
    const auto found = m_machines.find(id);
    if (found == m_machines.end())
    {
        LogWarning(tr("Unknown Automation state machine deleted, ignoring: %1").arg(id));
        return;
    }
    AutomationStateMachineEntry& entry = found->second;
    const std::uint64_t row = entry.index;
    // The row number is about to be used to erase, so it must lead back to this very entry. If it
    // does not, nothing is changed here and a reload of all data is requested.
    if (row >= m_machines.size() || row >= m_rows.size() || m_rows[row] != &entry)
    {
        LogError(tr("Data inconsistency detected: %1. Data model reconstruction initiated.")
                     .arg(tr("Internal model error: Automation state machine %1 index is greater than map count")
                              .arg(id)));
        m_links.restClient.ReloadData();
        return;
    }
    // The marks are refreshed while the entry still exists, because its references say which
    // members to visit. It has to leave m_index first, or NamesOf would find its name again.
    Targets targets;
    AddTargets(targets, entry);
    if (IsRunning(entry))
        UnindexEntry(entry);
    RefreshTargets(targets);

    beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    // The pointer leaves m_rows before the entry it points to is destroyed by the erase from
    // m_machines.
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    m_machines.erase(found);
    // Closes the gap in the row numbers: when row 2 of five goes, the former rows 3 and 4 become 2
    // and 3. Done before endRemoveRows, as views may ask for entries by index from then on.
    for (std::size_t i = row; i < m_rows.size(); ++i)
        m_rows[i]->index = i;
    endRemoveRows();
}

// Gives the members of a new connection the names of machines that were indexed before the
// connection was known. The null filter means that every member is looked at.
void AutomationStateMachineModel::OnConnectionMade(IcomConnectionEntry& connection)
{
    std::vector<IcomAbonentEntry*> changed;
    RefreshConnection(connection, nullptr, changed);
    NotifyMarked(changed);
}

AutomationStateMachineEntry* AutomationStateMachineModel::FindEntry(const QString& id)
{
    const auto found = m_machines.find(id);
    return found == m_machines.end() ? nullptr : &found->second;
}

// ---------------------------------------------------------------------------
// Member marks

void AutomationStateMachineModel::AddTargets(Targets& targets, const AutomationStateMachineEntry& entry)
{
    // Grouped by automation id, so that RefreshTargets needs one lookup per connection; a member
    // named several times is kept once.
    for (const auto& [abonentId, automationId] : entry.referencedIds)
        targets[automationId].insert(abonentId);
}

void AutomationStateMachineModel::IndexEntry(const AutomationStateMachineEntry& entry)
{
    // Stores the machine's id and not its name, so a renamed machine needs only a refresh of its
    // members.
    for (const auto& [abonentId, automationId] : entry.referencedIds)
        m_index[automationId][abonentId].insert(entry.data.id);
}

// Undoes IndexEntry, and must run while referencedIds still holds what was indexed. References not
// found in the index are passed over.
void AutomationStateMachineModel::UnindexEntry(const AutomationStateMachineEntry& entry)
{
    for (const auto& [abonentId, automationId] : entry.referencedIds)
    {
        const auto connection = m_index.find(automationId);
        if (connection == m_index.end())
            continue;
        const auto abonent = connection->second.find(abonentId);
        if (abonent == connection->second.end())
            continue;
        abonent->second.erase(entry.data.id);
        // Emptied levels are removed, so that a connection or member without running machines has
        // no key in m_index, which RefreshConnection relies on for its shortcut.
        if (abonent->second.empty())
            connection->second.erase(abonent);
        if (connection->second.empty())
            m_index.erase(connection);
    }
}

// Collects names in a set: two machines with the same user name give one name, and the order does
// not depend on that of the ids. The result is empty when no running machine refers to the member.
std::set<QString> AutomationStateMachineModel::NamesOf(const AbonentMachines* machines, const QString& abonentId) const
{
    std::set<QString> names;
    if (machines == nullptr)
        return names;
    const auto abonent = machines->find(abonentId);
    if (abonent == machines->end())
        return names;
    for (const QString& machineId : abonent->second)
        if (const auto machine = m_machines.find(machineId); machine != m_machines.end())
            names.insert(machine->second.data.userName);
    return names;
}

void AutomationStateMachineModel::RefreshTargets(const Targets& targets)
{
    if (targets.empty())
        return;
    std::vector<IcomAbonentEntry*> changed;
    // One walk over the connections; a connection without an automation id
    // is named by no machine.
    for (IcomConnectionEntry* connection : m_links.connections.GetIcomConnectionsList())
    {
        const QString& automationId = connection->data.automationId;
        if (automationId.isEmpty())
            continue;
        if (const auto found = targets.find(automationId); found != targets.end())
            RefreshConnection(*connection, &found->second, changed);
    }
    NotifyMarked(changed);
}

// Recomputes the names of the connection's members and appends to changed those whose names
// differ. It sends no signals itself: the caller passes the collected members to NotifyMarked,
// once for all connections. A null only means all members.
void AutomationStateMachineModel::RefreshConnection(IcomConnectionEntry& connection, const std::set<QString>* only,
                                                    std::vector<IcomAbonentEntry*>& changed)
{
    // A connection without an automation id is named by no machine; looked
    // up once for all its members.
    const QString& automationId = connection.data.automationId;
    const auto found = automationId.isEmpty() ? m_index.end() : m_index.find(automationId);
    const AbonentMachines* machines = found == m_index.end() ? nullptr : &found->second;
    for (IcomAbonentEntry& member : connection.members)
    {
        if (only != nullptr && only->count(member.data.abonentId) == 0)
            continue;
        // Nothing is indexed and nothing is shown, so the result would be the same empty set.
        if (machines == nullptr && member.automationNames.empty())
            continue;
        std::set<QString> names = NamesOf(machines, member.data.abonentId);
        if (names == member.automationNames)
            continue;
        member.automationNames = std::move(names);
        changed.push_back(&member);
    }
}

// Expects the members' new names to be stored already. It works in three passes: note the old
// flags of the devices concerned, let the devices recompute theirs, then signal. Signals come
// last, so that a view reading back finds members, slots, abonents and devices in agreement.
void AutomationStateMachineModel::NotifyMarked(const std::vector<IcomAbonentEntry*>& changed)
{
    if (changed.empty())
        return;
    // The devices whose slots hold the members, each updated once.
    std::vector<DeviceFlags> devices;
    const auto addDevice = [&devices](DeviceEntry* device) {
        if (device == nullptr)
            return;
        for (const DeviceFlags& known : devices)
            if (known.device == device)
                return;
        // The flags must be copied before UpdateUsedInAutomation overwrites them; they are the
        // only record of what the views show now.
        DeviceFlags flags{device, device->usedInAutomation, {}};
        flags.abonentFlags.reserve(device->abonents.size());
        for (const AbonentEntry& abonent : device->abonents)
            flags.abonentFlags.push_back(abonent.usedInAutomation);
        devices.push_back(std::move(flags));
    };
    for (IcomAbonentEntry* member : changed)
    {
        // A device can be reached through the member's own abonent and through the slots it is
        // placed in, and these may be different devices. addDevice drops nulls and repeats.
        if (const AbonentEntry* abonent = m_links.devices.FindAbonent(member->data.abonentId))
            addDevice(abonent->device);
        for (const auto& link : member->slotsInConnection)
            if (SlotInConnectionEntry* place = LinkedEntry(link))
                addDevice(place->ioNode->GetSlot()->abonent->device);
    }
    for (DeviceFlags& flags : devices)
        flags.device->UpdateUsedInAutomation();

    for (IcomAbonentEntry* member : changed)
    {
        m_links.connectionTree.OnIcomAbonentEntryChanged(*member, MemberMarkRoles());
        for (const auto& link : member->slotsInConnection)
        {
            SlotInConnectionEntry* place = LinkedEntry(link);
            if (place == nullptr)
                continue;
            // From the place in the slot upwards: the place gets names and flag, the node and the
            // slot above it the flag alone.
            m_links.deviceTree.OnSlotInConnectionEntryChanged(*place, MemberMarkRoles());
            m_links.deviceTree.OnSlotIoNodeEntryChanged(*place->ioNode, FlagRoles());
            m_links.deviceTree.OnSlotEntryChanged(*place->ioNode->GetSlot(), FlagRoles());
        }
    }
    for (const DeviceFlags& flags : devices)
    {
        DeviceEntry& device = *flags.device;
        // If the device's own flag flipped, one call covers the abonents too. Otherwise single
        // abonents may still have changed, for example when a second one becomes used in a device
        // already marked, and they are compared one by one.
        if (device.usedInAutomation != flags.flag)
        {
            // The device's row and every one of its abonents'.
            if (m_links.deviceChanged)
                m_links.deviceChanged(device, FlagRoles());
            continue;
        }
        std::size_t i = 0;
        for (AbonentEntry& abonent : device.abonents)
        {
            if (i < flags.abonentFlags.size() && abonent.usedInAutomation != flags.abonentFlags[i])
                m_links.deviceTree.OnAbonentEntryChanged(abonent, FlagRoles());
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------
// The table

int AutomationStateMachineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int AutomationStateMachineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant AutomationStateMachineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size())
        return {};
    const AutomationStateMachineEntry& entry = *m_rows[static_cast<std::size_t>(index.row())];
    // Answered before the column is looked at, so it is the same for every cell of the row. The
    // address is valid only as long as the machine stays in m_machines.
    if (role == SmRoleValue(SmRole::EntryPtr))
        return QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<quintptr>(&entry)));
    const int columnRole = ColumnRoleAt(m_columns, index.column());
    const bool display = role == Qt::DisplayRole;
    // A display request is answered as the column's own role, so the switch serves both; display
    // is remembered because State and Type give a different form for it.
    if (display)
    {
        if (columnRole < 0)
            return {};
        role = columnRole;
    }
    const Data& data = entry.data;
    switch (static_cast<SmRole>(role))
    {
    // The one value here that depends on the column: the two error columns are drawn as error
    // text, the rest as plain text.
    case SmRole::VisualType: {
        const bool error =
            columnRole == SmRoleValue(SmRole::ErrorValidation) || columnRole == SmRoleValue(SmRole::ErrorRuntime);
        return static_cast<int>(error ? AutomationStateMachineVisualType::ErrorText
                                      : AutomationStateMachineVisualType::Text);
    }
    case SmRole::Id:
        return data.id;
    case SmRole::State:
        return entry.GetActiveValue(display);
    case SmRole::Name:
        return data.userName;
    case SmRole::Type:
        if (display)
            return OrvanelCommon::Ui::EnumConvert::AutomatonTypeToStr(data.automatonType);
        return QVariant::fromValue(data.automatonType);
    case SmRole::Comment:
        return data.comment;
    case SmRole::ErrorValidation:
        return data.validationErrorStr;
    case SmRole::ErrorRuntime:
        return data.errorStr;
    case SmRole::TriggerCounter:
        return static_cast<unsigned int>(data.triggerCounter);
    case SmRole::EntryPtr:
        break;
    }
    return {};
}

// Cells cannot be edited through the model; stored values change with the server's notifications.
bool AutomationStateMachineModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

QVariant AutomationStateMachineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

Qt::ItemFlags AutomationStateMachineModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index);
}

QHash<int, QByteArray> AutomationStateMachineModel::roleNames() const
{
    return AutomationStateMachineModelRoleNames();
}

const ColumnDescriptors& AutomationStateMachineModel::getColumnDescriptors() const
{
    return m_columns;
}

QBindable<QVariantList> AutomationStateMachineModel::bindableAvailableColumns()
{
    return QBindable<QVariantList>(&m_availableColumns);
}

QAbstractItemModel* AutomationStateMachineModel::getItemModel()
{
    return this;
}

QPersistentModelIndex AutomationStateMachineModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    // The type check makes the cast below valid, since callers pass entries of any kind.
    if (entry == nullptr || entry->type != EntryType::AutomationStateMachine)
        return {};
    // `index` checks the stored row against the row count.
    return QPersistentModelIndex(
        index(static_cast<int>(static_cast<const AutomationStateMachineEntry*>(entry)->index), 0));
}

// Every cell of the row gets the changed roles, as a delegate may read any role from any column.
// Qt::DisplayRole is added only where the column shows a changed role: after a new comment, the
// Comment cell gets both signals and the Name cell one.
void AutomationStateMachineModel::EmitRowChanged(const AutomationStateMachineEntry& entry, const QList<int>& roles)
{
    static const QList<int> kDisplay{Qt::DisplayRole};
    const int row = static_cast<int>(entry.index);
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column)
    {
        const QModelIndex cell = index(row, column);
        if (roles.contains(m_columns[static_cast<std::size_t>(column)].role))
            Q_EMIT dataChanged(cell, cell, kDisplay);
        Q_EMIT dataChanged(cell, cell, roles);
    }
}

// ---------------------------------------------------------------------------
// QML operations

int AutomationStateMachineModel::getColumnRole(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

QPersistentModelIndex AutomationStateMachineModel::getStateMachinePersistentModelIndex(
    const QString& state_machine_id) const
{
    const auto found = m_machines.find(state_machine_id);
    if (found == m_machines.end())
        return {};
    return QPersistentModelIndex(index(static_cast<int>(found->second.index), 0));
}

// Answers once per request: the flag is lowered before the lookup, so a second call gives 0. It
// also gives 0 when no machine was ever inserted or the last one has been deleted since. The
// machine meant is the one inserted last.
qulonglong AutomationStateMachineModel::getSwitchToCreatedIdPtr()
{
    if (!m_switchToCreated)
        return 0;
    m_switchToCreated = false;
    if (m_lastCreatedId.isEmpty())
        return 0;
    const AutomationStateMachineEntry* entry = FindEntry(m_lastCreatedId);
    return entry == nullptr ? 0 : static_cast<qulonglong>(reinterpret_cast<quintptr>(entry));
}

void AutomationStateMachineModel::createStateMachine(AutomationStateMachineObject* obj)
{
    if (obj == nullptr)
        return;
    // Raised before the request is sent, so it is already set when the notification brings the new
    // row.
    m_switchToCreated = true;
    auto record = std::make_shared<RestApi::AutomationStateMachine>();
    (void)obj->fillChangeRequest(*record); // a form with nothing edited still asks for a machine
    (void)m_links.restClient.CreateAutomationStateMachine(std::move(record)); // the notification brings the row
}

void AutomationStateMachineModel::removeStateMachine(const QString& id)
{
    // The row goes with the server's notification.
    (void)m_links.restClient.DeleteAutomationStateMachine(QtCommon::ToStdWString(id));
}

// Reports to the debug log, when there is one, and to the QML side; the prefix goes to the log
// only.
void AutomationStateMachineModel::LogError(const QString& text) const
{
    if (m_debugLog)
        m_debugLog->Log(kSmLogPrefix + QtCommon::ToStdWString(text), 0);
    m_links.bridge.logError(text, ErrorType::Error);
}

void AutomationStateMachineModel::LogWarning(const QString& text) const
{
    if (m_debugLog)
        m_debugLog->Log(kSmLogPrefix + QtCommon::ToStdWString(text), 4);
    m_links.bridge.logError(text, ErrorType::Warning);
}
} // namespace OrvAdmin::Ui
