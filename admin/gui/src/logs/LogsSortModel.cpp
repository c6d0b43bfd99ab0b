/*
 * Gives the base proxy the event log's unsortable roles and announces a new source model only when
 * `SetLogTable` returns true.
 */
#include "logs/LogsSortModel.h"

namespace OrvAdmin::Ui
{
LogsSortModel::LogsSortModel(QObject* parent) : LogTableSortModel(LogsModel::getSortDisabledRoles(), parent) {}

LogsSortModel::~LogsSortModel() = default;

void LogsSortModel::setSourceLogsModel(LogsModel* model)
{
    if (SetLogTable(model))
        Q_EMIT sourceLogsModelChanged();
}
} // namespace OrvAdmin::Ui
