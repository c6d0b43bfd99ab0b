// Matrix groups and matrix layouts as loaded and as the server announces
// their changes, the devices' GPI and GPO notifications, and the media
// services' shortage warnings.

#include "datamanager/IntercomDataManager.h"
#include "datamanager/IntercomDataManagerListedRows.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/MatrixGroupObject.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "uirecords/MatrixLayoutData.h"

#include <algorithm>
#include <set>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
// The roles of an abonent's rows that show its group.
QList<int> GroupsAbonentRoles(bool name, bool color)
{
    // The list stays empty when neither value changed, and NotifyMatrixGroupMembers then returns
    // at once.
    QList<int> roles;
    if (name)
        roles.append(static_cast<int>(Role::AbonentMatrixGroupName));
    if (color)
        roles.append(static_cast<int>(Role::AbonentMatrixGroupColor));
    return roles;
}

// The live abonents of a group.
std::vector<AbonentEntry*> GroupsMembers(const MatrixGroupEntry& group)
{
    // A link whose abonent is gone yields null and is left out, so the result can be shorter than
    // the member list but holds no null pointers.
    std::vector<AbonentEntry*> abonents;
    abonents.reserve(group.members.size());
    for (const auto& link : group.members)
        if (AbonentEntry* abonent = LinkedEntry(link))
            abonents.push_back(abonent);
    return abonents;
}

// Erases the element at `row` of a list whose elements store their row, and
// renumbers the ones behind it.
// The GPI/GPO list operations; each gives the numbers it touched, in the
// order of the records.
template <class Record>
GPIOModel::GpioIndices GroupsChangeGpio(std::vector<GpioValueItem>& items, const std::vector<Record>& records)
{
    GPIOModel::GpioIndices touched;
    for (const Record& record : records)
    {
        // The search goes by the GPIO number, not by the position in the list. With items 1, 2 and
        // 4 and records for 4 and 7, item 4 is replaced, 7 is skipped, and the result is just 4.
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&record](const GpioValueItem& item) { return item.index == record.index; });
        if (at == items.end())
            continue;
        *at = GpioValueItem(record);
        touched.push_back(at->index);
    }
    return touched;
}

// New items go to the end in the order of the records, and the numbers returned are read back from
// the stored items.
template <class Record>
GPIOModel::GpioIndices GroupsCreateGpio(std::vector<GpioValueItem>& items, const std::vector<Record>& records)
{
    GPIOModel::GpioIndices touched;
    touched.reserve(records.size());
    for (const Record& record : records)
        touched.push_back(items.emplace_back(record).index);
    return touched;
}

GPIOModel::GpioIndices GroupsDeleteGpio(std::vector<GpioValueItem>& items, const std::vector<std::uint32_t>& numbers)
{
    GPIOModel::GpioIndices touched;
    for (const std::uint32_t number : numbers)
    {
        // Searched again for each number, because an erase moves the items behind it. With items
        // 1, 2, 3 and the numbers 2, 2, the second search finds nothing and the result holds 2
        // once.
        const auto at = std::find_if(items.begin(), items.end(),
                                     [number](const GpioValueItem& item) { return item.index == number; });
        if (at == items.end())
            continue;
        items.erase(at);
        touched.push_back(number);
    }
    return touched;
}

// Translated only when a warning is written: the notifications of known
// devices pay nothing for them.
const char* const kGpiChangedUnknown =
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Unknown device gpi changed, ignoring: %1");
// The translation context is written out because these constants stand outside the class. It has
// to stay the class's full name, or the texts are no longer found when they are translated.
const char* const kGpiCreatedUnknown =
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Unknown device gpi created, ignoring: %1");
const char* const kGpiDeletedUnknown =
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Unknown device gpi deleted, ignoring: %1");
const char* const kGpoChangedUnknown =
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Unknown device gpo changed, ignoring: %1");
const char* const kGpoCreatedUnknown =
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Unknown device gpo created, ignoring: %1");
const char* const kGpoDeletedUnknown =
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::IntercomDataManager", "Unknown device gpo deleted, ignoring: %1");
} // namespace

// ---------------------------------------------------------------------------
// Matrix groups

void IntercomDataManager::LoadMatrixGroups(SharedRecords<RestApi::Group> groups)
{
    // The abonents that showed a group before: they may show none now.
    std::vector<AbonentEntry*> affected;
    // Collected before the groups are cleared, since the old membership is known only through
    // them.
    for (const MatrixGroupEntry* group : m_matrixGroupList)
        for (AbonentEntry* abonent : GroupsMembers(*group))
            affected.push_back(abonent);

    // Every abonent and slot row may show another group now: the tree is
    // read again as a whole (it was reset by the device list just before),
    // rather than told row by row.
    const bool resetTree = !m_abonents.empty();
    // The reset spans both the clearing and the new linking, so no view reads an abonent between
    // its old group and its new one. Without abonents there is nothing in the tree that could show
    // a group.
    if (resetTree)
        m_devAboSlotTreeModel.beginResetModel();
    m_matrixGroupListModel.beginResetModel();
    // The list holds pointers to the map's entries, so it is emptied first.
    m_matrixGroupList.clear();
    m_matrixGroups.clear();
    // Neither members nor row signals are wanted here: the members join in the single walk below,
    // and the model reset already covers the rows.
    for (const RestApi::Group& record : *groups)
        (void)AddMatrixGroup(record, false, false);
    // One walk over the abonents rather than one per group; each group's
    // members join in the order of their ids.
    for (AbonentEntry* abonent : AbonentsById([](const AbonentEntry& abonent) {
             return !abonent.data.matrixGroupId.isEmpty();
         }))
        if (const auto group = m_matrixGroups.find(abonent->data.matrixGroupId); group != m_matrixGroups.end())
        {
            group->second.AddMember(*abonent);
            affected.push_back(abonent);
        }
    m_matrixGroupListModel.endResetModel();
    if (resetTree)
        m_devAboSlotTreeModel.endResetModel();

    // An abonent that had a group before and has one now was added twice. Sorting the pointers
    // brings equal ones together, and unique then drops the repeats; the order itself has no
    // meaning.
    std::sort(affected.begin(), affected.end());
    affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
    // The slots are left out because the tree has just been read again as a whole. The objects and
    // the layouts still need to hear of the change.
    NotifyMatrixGroupMembers(affected, GroupsAbonentRoles(true, true), false);
}

MatrixGroupEntry* IntercomDataManager::AddMatrixGroup(const RestApi::Group& record, bool collectMembers,
                                                      bool insertRow)
{
    const QString id = QtCommon::ToQString(record.Id);
    // The row is taken before the insertion and equals the index the group gets in the list. If
    // the id exists already, the map and the list both stay as they were.
    const std::size_t row = m_matrixGroupList.size();
    const auto [at, added] = m_matrixGroups.try_emplace(id, MatrixGroupData(record), row);
    if (!added)
    {
        LogError(tr("Created matrix group already exists, ignoring: %1").arg(id));
        return nullptr;
    }
    MatrixGroupEntry& group = at->second;
    // Abonents may name a group before the client knows it. They are picked up here, before the
    // row appears, so the group is complete when it is first shown.
    if (collectMembers)
        for (AbonentEntry* abonent :
             AbonentsById([&id](const AbonentEntry& abonent) { return abonent.data.matrixGroupId == id; }))
            group.AddMember(*abonent);
    if (insertRow)
        m_matrixGroupListModel.beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    m_matrixGroupList.push_back(&group);
    // Set before endInsertRows, so that whoever reacts to the new row can already read which group
    // it is.
    m_matrixGroupListModel.SetSwitchToCreatedId(id);
    if (insertRow)
        m_matrixGroupListModel.endInsertRows();
    return &group;
}

void IntercomDataManager::OnGroupCreated(const RestApi::Group& record, bool insertRow)
{
    // A creation announced for a group the client has (one the load already
    // brought) is not the user's to know of; a load that lists it twice is
    // (AddMatrixGroup says so).
    if (const QString id = QtCommon::ToQString(record.Id); m_matrixGroups.contains(id))
    {
        LogDebugOnly(tr("Created matrix group already exists, ignoring: %1").arg(id), 0);
        return;
    }
    // The abonents that named the group show it from now on.
    if (const MatrixGroupEntry* group = AddMatrixGroup(record, true, insertRow))
        NotifyMatrixGroupMembers(GroupsMembers(*group), GroupsAbonentRoles(true, true), true);
}

void IntercomDataManager::OnGroupChanged(const RestApi::Group& record)
{
    const QString id = QtCommon::ToQString(record.Id);
    MatrixGroupEntry* found =
        FindEntryOrWarn(m_matrixGroups, id, QT_TR_NOOP("Unknown matrix group changed, ignoring: %1"));
    if (found == nullptr)
        return;
    MatrixGroupEntry& group = *found;
    // The record is converted by the same type as on loading, so both sides of the comparisons
    // below have the same form.
    const MatrixGroupData incoming(record);
    auto* object = qobject_cast<MatrixGroupObject*>(group.object);
    // These are the roles of the group list. The abonents' rows have roles of their own for the
    // same two values, which is why the two flags are kept as well.
    QList<int> groupRoles;
    const bool nameChanged = incoming.name != group.data.name;
    if (nameChanged)
    {
        group.data.name = incoming.name;
        if (object != nullptr)
            object->refreshName();
        groupRoles.append(MatrixGroupListModel::NameRole);
    }
    const bool colorChanged = incoming.color != group.data.color;
    if (colorChanged)
    {
        group.data.color = incoming.color;
        if (object != nullptr)
            object->refreshColor();
        groupRoles.append(MatrixGroupListModel::ColorRole);
    }
    if (groupRoles.isEmpty())
        return;
    // Follows both refreshes, so the object compares itself with the new name and the new colour
    // together.
    if (object != nullptr)
        object->checkModified();
    m_matrixGroupListModel.OnGroupEntryChanged(group, groupRoles);
    NotifyMatrixGroupMembers(GroupsMembers(group), GroupsAbonentRoles(nameChanged, colorChanged), true);
}

void IntercomDataManager::OnGroupDeleted(const std::wstring& groupId)
{
    const QString id = QtCommon::ToQString(groupId);
    const auto found = FindEntryToDelete(
        m_matrixGroups, m_matrixGroupList, id, QT_TR_NOOP("Unknown matrix group deleted, ignoring: %1"),
        QT_TR_NOOP("Internal model error: matrix group %1 index is greater than groups count"));
    if (found == m_matrixGroups.end())
        return;
    // The members must be copied out now: once the entry is removed there is nothing left to ask,
    // yet their rows still have to drop the name and colour.
    const std::vector<AbonentEntry*> members = GroupsMembers(found->second);
    // The entry unlinks its abonents as it goes.
    RemoveListedEntry(m_matrixGroupListModel, m_matrixGroupList, m_matrixGroups, found, [] {});
    NotifyMatrixGroupMembers(members, GroupsAbonentRoles(true, true), true);
}

void IntercomDataManager::NotifyMatrixGroupMembers(const std::vector<AbonentEntry*>& abonents,
                                                   const QList<int>& roles, bool withSlots)
{
    // Spreads a group's change to everything that shows it: the abonents' rows, their objects and
    // the layouts with their buttons. Callers finish changing the group first, since the receivers
    // read the values back from it.
    if (abonents.empty() || roles.isEmpty())
        return;
    const bool name = roles.contains(static_cast<int>(Role::AbonentMatrixGroupName));
    const bool color = roles.contains(static_cast<int>(Role::AbonentMatrixGroupColor));
    // A set, because several members can have buttons on one layout. Three members on the same
    // layout lead to one recount instead of three.
    std::set<MatrixLayoutEntry*> layouts;
    for (AbonentEntry* abonent : abonents)
    {
        OnAbonentChanged(*abonent, roles, withSlots);
        if (auto* object = qobject_cast<AbonentObject*>(abonent->object))
        {
            if (name)
                Q_EMIT object->matrixGroupNameChanged();
            if (color)
                Q_EMIT object->matrixGroupColorChanged();
        }
        for (const auto& [layoutId, buttons] : abonent->matrixButtons)
            if (MatrixLayoutEntry* layout = FindMatrixLayout(QtCommon::ToQString(layoutId)))
                layouts.insert(layout);
    }
    // Runs after the loop, when the abonents have all been notified.
    for (MatrixLayoutEntry* layout : layouts)
        layout->UpdateRightAdjacentCounts();
}

// ---------------------------------------------------------------------------
// Matrix layouts

void IntercomDataManager::LoadMatrixLayouts(SharedRecords<RestApi::Layout> layouts)
{
    m_matrixLayoutsListModel.beginResetModel();
    m_matrixLayoutList.clear();
    m_matrixLayouts.clear();
    // The ids wait here until the model reset is over, so that a receiver of matrixLayoutCreated
    // finds the list complete and usable. Skipped duplicates are not in it and are not announced.
    QStringList created;
    for (const RestApi::Layout& record : *layouts)
    {
        const QString id = QtCommon::ToQString(record.Info.Id);
        // The size of the list serves as the layout's index. A duplicate does not advance it: with
        // records A, A, B the layouts get the indices 0 and 1, without a gap.
        const auto [at, added] = m_matrixLayouts.try_emplace(id, this, record, m_matrixLayoutList.size());
        if (!added)
        {
            LogError(tr("Ignored duplicate layout ID: %1").arg(id));
            continue;
        }
        m_matrixLayoutList.push_back(&at->second);
        AssignLayoutButtons(at->second, record);
        created.append(id);
    }
    m_matrixLayoutsListModel.endResetModel();
    for (const QString& id : created)
        Q_EMIT matrixLayoutCreated(id);
}

void IntercomDataManager::OnLayoutCreated(const RestApi::Layout& record, bool insertRow)
{
    const QString id = QtCommon::ToQString(record.Info.Id);
    if (m_matrixLayouts.contains(id))
    {
        LogError(tr("Ignored duplicate layout ID: %1").arg(id));
        return;
    }
    // Taken before the list grows; the same number is the new row and the index stored in the
    // layout.
    const int row = static_cast<int>(m_matrixLayoutList.size());
    if (insertRow)
        m_matrixLayoutsListModel.beginInsertRows(QModelIndex(), row, row);
    MatrixLayoutEntry& layout =
        m_matrixLayouts.try_emplace(id, this, record, m_matrixLayoutList.size()).first->second;
    m_matrixLayoutList.push_back(&layout);
    // The buttons are filled in before the insertion is closed, so a view that reads the new row
    // sees a finished layout.
    AssignLayoutButtons(layout, record);
    if (insertRow)
        m_matrixLayoutsListModel.endInsertRows();
    // Comes after the buttons exist and before the signal, so that receivers meet buttons that are
    // already linked.
    LinkLayoutButtonsToConnections(layout);
    Q_EMIT matrixLayoutCreated(id);
}

void IntercomDataManager::OnLayoutChanged(const RestApi::Layout& record)
{
    const QString id = QtCommon::ToQString(record.Info.Id);
    MatrixLayoutEntry* found = FindEntryOrWarn(m_matrixLayouts, id, QT_TR_NOOP("Unknown layout changed, ignoring: %1"));
    if (found == nullptr)
        return;
    MatrixLayoutEntry& layout = *found;
    // The record read as a layout of its own, so that every field converts
    // as the load converts it.
    const MatrixLayoutEntry incoming(nullptr, record, layout.index);
    QList<int> roles;
    // Stores a differing value and notes its role. It serves the three fields the list shows; the
    // remaining fields are copied without comparison because no role depends on them.
    const auto take = [&roles](auto& stored, const auto& fresh, int role) {
        if (stored == fresh)
            return;
        stored = fresh;
        roles.append(role);
    };
    take(layout.title, incoming.title, MatrixLayoutsListModel::NameRole);
    take(layout.btnFieldRows, incoming.btnFieldRows, MatrixLayoutsListModel::ButtonFieldRowsRole);
    take(layout.btnFieldColumns, incoming.btnFieldColumns, MatrixLayoutsListModel::ButtonFieldColumnsRole);
    // The fields no list row shows are kept as the server has them too: a
    // later edit of the layout writes them all back.
    layout.vuAbonentIds = incoming.vuAbonentIds;
    layout.vuFieldColumns = incoming.vuFieldColumns;
    layout.vuFieldRows = incoming.vuFieldRows;
    layout.vuFieldTotal = incoming.vuFieldTotal;
    layout.enableButtonField = incoming.enableButtonField;
    layout.enableControlField = incoming.enableControlField;
    layout.canControlEdit = incoming.canControlEdit;
    layout.controlFieldMode = incoming.controlFieldMode;
    layout.controlFieldName = incoming.controlFieldName;
    if (!roles.isEmpty())
        m_matrixLayoutsListModel.OnLayoutEntryChanged(layout, roles);
    // The buttons are rebuilt from the record each time, even if just the title changed. Pointers
    // to the old buttons must not be kept across this call.
    AssignLayoutButtons(layout, record);
    // The rebuilt buttons start without their connections, so the linking has to be repeated after
    // each assignment.
    LinkLayoutButtonsToConnections(layout);
    // Sent for each change of a known layout, also when no list role was affected, since the
    // buttons or the hidden fields may differ.
    Q_EMIT matrixLayoutChanged(id);
}

void IntercomDataManager::OnLayoutDeleted(const std::wstring& layoutId)
{
    const QString id = QtCommon::ToQString(layoutId);
    const auto found = FindEntryToDelete(
        m_matrixLayouts, m_matrixLayoutList, id, QT_TR_NOOP("Unknown matrix layout deleted, ignoring: %1"),
        QT_TR_NOOP("Internal model error: matrix layout %1 index is greater than layouts count"));
    if (found == m_matrixLayouts.end())
        return;
    RemoveListedEntry(m_matrixLayoutsListModel, m_matrixLayoutList, m_matrixLayouts, found, [] {});
    // Emitted after the layout is gone, unlike deviceRemoved, which comes before the removal. A
    // receiver gets the id alone and cannot look the layout up any more.
    Q_EMIT matrixLayoutDeleted(id);
}

void IntercomDataManager::AssignLayoutButtons(MatrixLayoutEntry& layout, const RestApi::Layout& record)
{
    layout.buttons.clear();
    // Room for all buttons is made up front, so that the list does not move them while it grows
    // and the references given to the abonents below stay good.
    layout.buttons.reserve(record.Buttons.size());
    for (const RestApi::LayoutButton& buttonRecord : record.Buttons)
    {
        // The size passed as the index is read before the button is added: the first gets 0, the
        // second 1. The index therefore matches the place in the record.
        MatrixButtonEntry& button =
            layout.buttons.emplace_back(layout, MatrixButtonData(buttonRecord), layout.buttons.size());
        // An empty id marks a button without an abonent. It keeps its place in the layout and is
        // no reason for an error message.
        if (button.data.abonentId.isEmpty())
            continue;
        // A button that names an unknown abonent is logged but stays in the list, unassigned, so
        // the indices of the buttons after it do not shift.
        if (AbonentEntry* abonent = FindAbonent(button.data.abonentId))
            button.AssignAbonent(*abonent);
        else
            LogError(tr("Cannot find abonent for matrix layout button: %1").arg(button.data.abonentId));
    }
    // Counted once at the end, because a count that depends on neighbouring buttons needs all of
    // them in place.
    layout.UpdateRightAdjacentCounts();
}

// ---------------------------------------------------------------------------
// GPI and GPO

GPIOInfoEntry* IntercomDataManager::FindGpioEntryOrWarn(const QString& deviceId, const char* unknownDeviceText)
{
    // The lookup gives null for a device without a GPIO entry, and that becomes the warning. A
    // known device whose model has no GPIO is therefore reported in the same way as an unknown
    // one.
    return KnownOrWarn(m_gpioByDevice.value(deviceId), deviceId, unknownDeviceText);
}

void IntercomDataManager::OnGpiChanged(const QString& deviceId, const std::vector<RestApi::GPIData>& gpi)
{
    // The stored items are changed first, as the inner call is evaluated before the outer one. The
    // model then receives just the numbers that were really touched and reads their new values
    // from the entry. The five handlers below work the same way.
    if (GPIOInfoEntry* entry = FindGpioEntryOrWarn(deviceId, kGpiChangedUnknown))
        m_gpioModel.ApplyGpiChanged(*entry, GroupsChangeGpio(entry->data.gpi, gpi));
}

void IntercomDataManager::OnGpiCreated(const QString& deviceId, const std::vector<RestApi::GPIData>& gpi)
{
    if (GPIOInfoEntry* entry = FindGpioEntryOrWarn(deviceId, kGpiCreatedUnknown))
        m_gpioModel.ApplyGpiCreated(*entry, GroupsCreateGpio(entry->data.gpi, gpi));
}

void IntercomDataManager::OnGpiDeleted(const QString& deviceId, const std::vector<std::uint32_t>& gpi)
{
    // The model is told after the items have left the entry, so it has the numbers to go by and
    // not the items themselves.
    if (GPIOInfoEntry* entry = FindGpioEntryOrWarn(deviceId, kGpiDeletedUnknown))
        m_gpioModel.ApplyGpiDeleted(*entry, GroupsDeleteGpio(entry->data.gpi, gpi));
}

void IntercomDataManager::OnGpoChanged(const QString& deviceId, const std::vector<RestApi::GPOData>& gpo)
{
    if (GPIOInfoEntry* entry = FindGpioEntryOrWarn(deviceId, kGpoChangedUnknown))
        m_gpioModel.ApplyGpoChanged(*entry, GroupsChangeGpio(entry->data.gpo, gpo));
}

void IntercomDataManager::OnGpoCreated(const QString& deviceId, const std::vector<RestApi::GPOData>& gpo)
{
    if (GPIOInfoEntry* entry = FindGpioEntryOrWarn(deviceId, kGpoCreatedUnknown))
        m_gpioModel.ApplyGpoCreated(*entry, GroupsCreateGpio(entry->data.gpo, gpo));
}

void IntercomDataManager::OnGpoDeleted(const QString& deviceId, const std::vector<std::uint32_t>& gpo)
{
    if (GPIOInfoEntry* entry = FindGpioEntryOrWarn(deviceId, kGpoDeletedUnknown))
        m_gpioModel.ApplyGpoDeleted(*entry, GroupsDeleteGpio(entry->data.gpo, gpo));
}

// ---------------------------------------------------------------------------
// Media services

void IntercomDataManager::OnMediaServicesChanged(const std::vector<RestApi::MediaServiceCounters>& counters)
{
    for (const RestApi::MediaServiceCounters& service : counters)
    {
        // A service counts as short only while requests are waiting. Zero free providers with no
        // pending request gives no warning, and 1 pending request is enough for one.
        if (service.PendingRequests == 0)
            continue;
        const QString type = OrvanelCommon::Ui::EnumConvert::MerivoServiceTypeToStr(
            OrvanelCommon::Ui::MerivoServiceTypeTable().Convert(service.ServiceType));
        // Each arg call fills the lowest-numbered marker still left, so the order of the calls
        // must follow %1 to %6. A translation may move the markers around freely.
        LogWarning(tr("Lack of free services with type: %1; active devices: %2; assigned providers: %3; total "
                      "providers: %4; pending requests: %5; total requests: %6;")
                       .arg(type)
                       .arg(service.ActiveDevices)
                       .arg(service.AssignedProviders)
                       .arg(service.TotalProviders)
                       .arg(service.PendingRequests)
                       .arg(service.TotalRequests));
    }
}
} // namespace OrvAdmin::Ui
