#include "logs/LogsSortModel.h"

namespace OrvAdmin::Ui
{
LogsSortModel::LogsSortModel(QObject* parent) : LogTableSortModel(parent) {}

LogsSortModel::~LogsSortModel() = default;

void LogsSortModel::setSourceLogsModel(LogsModel* model)
{
    m_source = model;
    if (SetLogTable(model))
        Q_EMIT sourceLogsModelChanged();
}
} // namespace OrvAdmin::Ui
