#include "logs/SystemLogSortModel.h"

namespace OrvAdmin::Ui
{
SystemLogSortModel::SystemLogSortModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

SystemLogSortModel::~SystemLogSortModel() = default;

void SystemLogSortModel::setSourceSystemLogModel(SystemLogModel* model)
{
    if (model == m_source)
        return;
    m_source = model;
    if (model != nullptr)
        setSourceBaseItemModel(model);
    else
        ClearSourceBaseItemModel();
    Q_EMIT sourceSystemLogModelChanged();
}

QList<int> SystemLogSortModel::sortDisabledRoles() const
{
    return m_source == nullptr ? QList<int>() : SystemLogModel::getSortDisabledRoles();
}

void SystemLogSortModel::Refilter()
{
    if (m_source != nullptr)
        invalidateFilter();
}

void SystemLogSortModel::setServerRoleFilter(OrvanelCommon::Ui::ServerRedundancyRole role)
{
    if (role == m_serverRole)
        return;
    m_serverRole = role;
    Q_EMIT serverRoleFilterChanged();
    // Filtered again at once, like the other two: a view that switches the
    // server must not go on showing the other server's lines.
    Refilter();
}

void SystemLogSortModel::setLogLevelFilter(OrvanelCommon::Ui::DbgLevel level)
{
    if (level == m_level)
        return;
    m_level = level;
    Q_EMIT logLevelFilterChanged();
    Refilter();
}

void SystemLogSortModel::setShowNoLevelFilter(bool show)
{
    if (show == m_showNoLevel)
        return;
    m_showNoLevel = show;
    Q_EMIT showNoLevelFilterChanged();
    Refilter();
}

bool SystemLogSortModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (m_source == nullptr)
        return false;
    // The server and the level straight from the line: the proxy asks for
    // every line of both servers each time a filter changes, and the
    // source's rows are the model's (the column layer only rearranges
    // columns).
    const std::vector<SystemLogRecord>& records = m_source->Records();
    if (source_parent.isValid() || source_row < 0 || static_cast<std::size_t>(source_row) >= records.size())
        return false;
    const SystemLogRecord& record = records[static_cast<std::size_t>(source_row)];
    if (record.serverRole != m_serverRole)
        return false;
    if (static_cast<int>(record.level) > static_cast<int>(m_level) ||
        (!m_showNoLevel && record.level == OrvanelCommon::Ui::DbgLevel::NoLevel))
        return false;
    return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}
} // namespace OrvAdmin::Ui
