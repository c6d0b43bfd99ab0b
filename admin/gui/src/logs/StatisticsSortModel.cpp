/*
 * Ties the shared log sort proxy to the statistics table, with that table's own list of unsortable
 * roles.
 */
#include "logs/StatisticsSortModel.h"

namespace OrvAdmin::Ui
{
StatisticsSortModel::StatisticsSortModel(QObject* parent) : LogTableSortModel(StatisticsModel::getSortDisabledRoles(), parent) {}

StatisticsSortModel::~StatisticsSortModel() = default;

void StatisticsSortModel::setSourceStatisticsModel(StatisticsModel* model)
{
    // Signals only when SetLogTable returns true.
    if (SetLogTable(model))
        Q_EMIT sourceStatisticsModelChanged();
}
} // namespace OrvAdmin::Ui
