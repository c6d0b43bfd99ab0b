#include "logs/StatisticsSortModel.h"

namespace OrvAdmin::Ui
{
StatisticsSortModel::StatisticsSortModel(QObject* parent) : LogTableSortModel(parent) {}

StatisticsSortModel::~StatisticsSortModel() = default;

void StatisticsSortModel::setSourceStatisticsModel(StatisticsModel* model)
{
    m_source = model;
    if (SetLogTable(model))
        Q_EMIT sourceStatisticsModelChanged();
}
} // namespace OrvAdmin::Ui
