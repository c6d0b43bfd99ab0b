#include "models/RemoteVx6xxModel.h"

#include "controller/IVx6xxListStorage.h"
#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/DeviceObjects.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/ItemModelRoles.h"
#include "models/QueuedOnce.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QVariantMap>

#include <map>

namespace OrvAdmin::Ui
{
namespace
{
constexpr int kPanelDeviceIdRole = Qt::UserRole;
constexpr int kPanelDeviceObjectRole = Qt::UserRole + 1;
constexpr int kPanelDeviceTypeRole = Qt::UserRole + 2;
constexpr int kPanelManagedRole = Qt::UserRole + 3;

constexpr int kPanelDisconnected = static_cast<int>(OrvanelCommon::Ui::DeviceConnectionState::Disconnected);
constexpr int kPanelConnected = static_cast<int>(OrvanelCommon::Ui::DeviceConnectionState::Connected);
} // namespace

RemoteVx6xxModel::RemoteVx6xxModel(DevAboSlotTreeModel& tree, IUiDataEditor& editor, IVx6xxListStorage& storage,
                                   QObject* parent)
    : QAbstractListModel(parent), m_tree(tree), m_editor(editor), m_storage(storage)
{
    connect(&m_tree, &QAbstractItemModel::rowsRemoved, this,
            [this] { QueueOnce(this, m_removalCheckPending, [this] { CheckRemovedDevices(); }); });
    connect(&m_tree, &DevAboSlotTreeModel::deviceChanged, this, [this](DeviceEntry* device, const QList<int>&) {
        if (device)
            OnDeviceChanged(*device);
    });
}

RemoteVx6xxModel::~RemoteVx6xxModel() = default;

// ---------------------------------------------------------------------------
// Look-ups

DeviceEntry* RemoteVx6xxModel::DeviceAt(const QPersistentModelIndex& idx) const
{
    if (!idx.isValid() || idx.model() != &m_tree || !m_tree.checkIndex(idx, CheckIndexOption::IndexIsValid))
        return nullptr;
    auto* entry = static_cast<EntryBase*>(idx.internalPointer());
    if (!entry || entry->type != EntryType::Device)
        return nullptr;
    return static_cast<DeviceEntry*>(entry);
}

int RemoteVx6xxModel::FirstRowOf(const QString& deviceId) const
{
    for (std::size_t row = 0; row < m_panels.size(); ++row)
        if (m_panels[row] && m_panels[row]->deviceId == deviceId)
            return static_cast<int>(row);
    return -1;
}

int RemoteVx6xxModel::FirstLiveRowOf(const QString& deviceId) const
{
    if (deviceId.isEmpty() || !m_tree.getDevicePersistentModelIndex(deviceId).isValid())
        return -1;
    return FirstRowOf(deviceId);
}

DeviceObject* RemoteVx6xxModel::DeviceObjectOf(const QString& deviceId) const
{
    if (FirstRowOf(deviceId) < 0)
        return nullptr;
    DeviceEntry* device = DeviceAt(m_tree.getDevicePersistentModelIndex(deviceId));
    if (!device)
        return nullptr;
    return qobject_cast<DeviceObject*>(device->GetObject([this, device] { return MakeDeviceObject(m_editor, *device); }));
}

// ---------------------------------------------------------------------------
// The item model

int RemoteVx6xxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_panels.size());
}

QVariant RemoteVx6xxModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::optional<Panel>& panel = m_panels[static_cast<std::size_t>(index.row())];
    switch (role)
    {
    case kPanelDeviceIdRole:
        return panel ? panel->deviceId : QString();
    case kPanelDeviceObjectRole:
        if (!panel)
            return {};
        return QVariant::fromValue(DeviceObjectOf(panel->deviceId));
    case kPanelDeviceTypeRole:
    {
        const DeviceObject* object = panel ? DeviceObjectOf(panel->deviceId) : nullptr;
        return object ? QVariant::fromValue(object->deviceType()) : QVariant();
    }
    case kPanelManagedRole:
        return panel && panel->managed;
    default:
        return {};
    }
}

QHash<int, QByteArray> RemoteVx6xxModel::roleNames() const
{
    return RemoteVx6xxModelRoleNames();
}

void RemoteVx6xxModel::setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& index)
{
    if (index == m_sourceModelIdxForCheckCanConnect)
        return;
    m_sourceModelIdxForCheckCanConnect = index;
    Q_EMIT sourceModelIdxForCheckCanConnectChanged();
}

void RemoteVx6xxModel::EmitRowChanged(int row, const QList<int>& roles)
{
    const QModelIndex cell = index(row, 0);
    Q_EMIT dataChanged(cell, cell, roles);
}

// ---------------------------------------------------------------------------
// What the views call

void RemoteVx6xxModel::addPanels(int count)
{
    if (count <= 0)
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_panels.resize(m_panels.size() + static_cast<std::size_t>(count));
    endInsertRows();
    m_storage.StorePanel(static_cast<std::size_t>(first + count - 1), QString(), false);
}

void RemoteVx6xxModel::deletePanel(int row)
{
    if (row < 0)
        return;
    (void)RemovePanelRow(row, true);
}

void RemoteVx6xxModel::deletePanel(const QPersistentModelIndex& idx)
{
    const DeviceEntry* device = DeviceAt(idx);
    if (!device)
        return;
    const QString id = device->data.deviceId;
    for (int row = 0; row < rowCount();)
    {
        if (m_panels[static_cast<std::size_t>(row)] && m_panels[static_cast<std::size_t>(row)]->deviceId == id)
        {
            Q_EMIT stoppingRemoteManagement(id);
            if (!RemovePanelRow(row, true))
                break;
            continue;
        }
        ++row;
    }
}

void RemoteVx6xxModel::deleteAllPanels(bool with_storage)
{
    beginResetModel();
    m_panels.clear();
    endResetModel();
    if (with_storage)
        m_storage.RemoveAllPanels();
    Q_EMIT remoteDevicesRestore(QVariantList());
}

QString RemoteVx6xxModel::checkAlreadyAssigned(const QPersistentModelIndex& idx)
{
    const DeviceEntry* device = DeviceAt(idx);
    if (!device)
        return {};
    int found = -1;
    for (std::size_t row = 0; row < m_panels.size(); ++row)
    {
        if (!m_panels[row] || m_panels[row]->deviceId != device->data.deviceId)
            continue;
        if (found >= 0)
            return {};
        found = static_cast<int>(row);
    }
    if (found < 0)
        return {};
    return tr("Device %1 is already assigned to control %2").arg(device->GetTitleOrId()).arg(found + 1);
}

bool RemoteVx6xxModel::AppendDevice(const DeviceEntry& device, bool store)
{
    const QString id = device.data.deviceId;
    if (FirstRowOf(id) >= 0)
        return false;
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_panels.emplace_back(Panel{id, false, 0});
    endInsertRows();
    if (store)
        m_storage.StorePanel(static_cast<std::size_t>(row), id, false);
    Q_EMIT deviceAssignedToRemote(QtCommon::ToStdWString(id));
    EmitRowChanged(row, RemoteVx6xxModelRoles());
    return true;
}

void RemoteVx6xxModel::assign(const QPersistentModelIndex& idx)
{
    if (const DeviceEntry* device = DeviceAt(idx))
        (void)AppendDevice(*device, true);
}

void RemoteVx6xxModel::clearAllDevices(bool with_storage)
{
    beginResetModel();
    for (std::optional<Panel>& panel : m_panels)
        panel.reset();
    endResetModel();
    if (with_storage)
        m_storage.RemoveAllPanels();
    Q_EMIT remoteDevicesRestore(QVariantList());
}

DeviceObject* RemoteVx6xxModel::getDeviceObject(int row) const
{
    if (row < 0 || row >= rowCount() || !m_panels[static_cast<std::size_t>(row)])
        return nullptr;
    return DeviceObjectOf(m_panels[static_cast<std::size_t>(row)]->deviceId);
}

DeviceObject* RemoteVx6xxModel::getDeviceObject(const QString& device_id) const
{
    return FirstLiveRowOf(device_id) >= 0 ? DeviceObjectOf(device_id) : nullptr;
}

int RemoteVx6xxModel::getDeviceRow(const QString& device_id)
{
    return FirstLiveRowOf(device_id);
}

bool RemoteVx6xxModel::getManaged(const QString& device_id) const
{
    const int row = FirstRowOf(device_id);
    return row >= 0 && m_panels[static_cast<std::size_t>(row)]->managed;
}

void RemoteVx6xxModel::setManaged(const QString& device_id, bool managed)
{
    const int row = FirstRowOf(device_id);
    if (row < 0)
        return;
    m_panels[static_cast<std::size_t>(row)]->managed = managed;
    if (!managed)
        Q_EMIT stoppingRemoteManagement(device_id);
    EmitRowChanged(row, {kPanelManagedRole});
}

// ---------------------------------------------------------------------------
// Rows that go, devices that change

bool RemoteVx6xxModel::RemovePanelRow(int row, bool withStorage)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (std::optional<Panel>& panel = m_panels[static_cast<std::size_t>(row)])
    {
        panel->managed = false;
        EmitRowChanged(row, {kPanelManagedRole});
        const QString id = panel->deviceId;
        if (FirstLiveRowOf(id) >= 0)
        {
            Q_EMIT deviceRemovedFromRemote(QtCommon::ToStdWString(id));
            Q_EMIT deviceReset(id);
        }
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_panels.erase(m_panels.begin() + row);
    endRemoveRows();
    if (withStorage)
        m_storage.RemovePanel(static_cast<std::size_t>(row));
    return true;
}

void RemoteVx6xxModel::OnDeviceChanged(const DeviceEntry& device)
{
    const QString id = device.data.deviceId;
    const int state = static_cast<int>(device.networkState.connectionState);
    const int row = FirstRowOf(id);
    const int recorded = row >= 0 ? m_panels[static_cast<std::size_t>(row)]->connectionState : 0;
    if (state == recorded)
        return;
    if (row >= 0)
        m_panels[static_cast<std::size_t>(row)]->connectionState = state;
    if (device.data.vx6xxRemoteControlled && state == kPanelDisconnected)
    {
        Q_EMIT stoppingRemoteManagement(id);
        return;
    }
    if (state != kPanelConnected || FirstLiveRowOf(id) < 0)
        return;
    if (const DeviceObject* object = DeviceObjectOf(id); object && object->isVx6xx())
        Q_EMIT startingRemoteManagement(id);
}

void RemoteVx6xxModel::OnDeviceRemoved(const QString& deviceId)
{
    const int row = FirstLiveRowOf(deviceId);
    if (row >= 0)
        (void)RemovePanelRow(row, true);
}

void RemoteVx6xxModel::CheckRemovedDevices()
{
    for (std::size_t row = 0; row < m_panels.size(); ++row)
    {
        std::optional<Panel>& panel = m_panels[row];
        if (!panel || (!panel->deviceId.isEmpty() && m_tree.getDevicePersistentModelIndex(panel->deviceId).isValid()))
            continue;
        panel.reset();
        EmitRowChanged(static_cast<int>(row), RemoteVx6xxModelRoles());
    }
    m_removalCheckPending = false;
}

void RemoteVx6xxModel::RestorePanels()
{
    const std::vector<RemoteVx6xxPanel> stored = m_storage.GetPanels();
    std::map<QString, bool> detached;
    QVariantList restored;
    for (const RemoteVx6xxPanel& record : stored)
    {
        if (record.DeviceId.empty())
            continue;
        const QString id = QtCommon::ToQString(record.DeviceId);
        DeviceEntry* device = DeviceAt(m_tree.getDevicePersistentModelIndex(id));
        if (!device)
            continue;
        // The storage is rewritten below, in row order.
        (void)AppendDevice(*device, false);
        detached.emplace(id, record.Detached);
        restored.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("detached"), record.Detached}});
    }
    // The stored list becomes the rows as they are now: a stored empty
    // panel or one of a device that is gone has no row, so what follows
    // it moves up, and each panel keeps the detached flag it had.
    m_storage.RemoveAllPanels();
    for (std::size_t row = 0; row < m_panels.size(); ++row)
    {
        const std::optional<Panel>& panel = m_panels[row];
        const auto flag = panel ? detached.find(panel->deviceId) : detached.end();
        m_storage.StorePanel(row, panel ? panel->deviceId : QString(), flag != detached.end() && flag->second);
    }
    Q_EMIT remoteDevicesRestore(restored);
}
} // namespace OrvAdmin::Ui
