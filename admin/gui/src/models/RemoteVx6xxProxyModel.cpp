#include "models/RemoteVx6xxProxyModel.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "entryobjects/DeviceObject.h"

namespace OrvAdmin::Ui
{
RemoteVx6xxProxyModel::RemoteVx6xxProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &RemoteVx6xxProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &RemoteVx6xxProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &RemoteVx6xxProxyModel::countChanged);
}

RemoteVx6xxProxyModel::~RemoteVx6xxProxyModel() = default;

void RemoteVx6xxProxyModel::setSourceRemoteVx6xxModel(QAbstractItemModel* model)
{
    if (model == m_source)
        return;
    const IRemotePanelList* panels = qobject_cast<IRemotePanelList*>(model);
    if (model != nullptr && panels == nullptr)
    {
        if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
            log->Log(
                std::wstring_view(L"RemoteVx6xxProxyModel: a source model that is no remote panel list is refused"), 0);
        return;
    }
    m_source = model;
    m_panels = panels;
    // Filters the new list's rows afresh.
    setSourceModel(model);
    Q_EMIT sourceRemoteVx6xxModelChanged();
}

void RemoteVx6xxProxyModel::set(const QString& dev_id)
{
    const QString before = deviceId();
    if (!m_accepted.contains(dev_id))
        m_accepted.append(dev_id);
    AcceptedChanged(before);
}

void RemoteVx6xxProxyModel::reset(const QString& dev_id)
{
    const QString before = deviceId();
    m_accepted.removeOne(dev_id);
    AcceptedChanged(before);
}

void RemoteVx6xxProxyModel::AcceptedChanged(const QString& deviceIdBefore)
{
    if (m_source != nullptr)
        invalidateRowsFilter();
    if (deviceId() != deviceIdBefore)
        Q_EMIT deviceIdChanged();
}

QVariant RemoteVx6xxProxyModel::data(const QModelIndex& index, int role) const
{
    if (m_source == nullptr)
        return {};
    return QSortFilterProxyModel::data(index, role);
}

bool RemoteVx6xxProxyModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (m_source == nullptr || !m_source->index(source_row, 0, source_parent).isValid())
        return false;
    const DeviceObject* device = m_panels->getDeviceObject(source_row);
    if (device == nullptr)
        return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    return m_accepted.contains(device->id());
}
} // namespace OrvAdmin::Ui
