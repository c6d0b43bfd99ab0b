#pragma once
// The sort and filter proxy of the connection statistics view, made in QML over
// "_statistics_model".

#include "logs/LogTableSortModel.h"
#include "logs/StatisticsModel.h"

#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class StatisticsSortModel : public OrvAdmin::Ui::LogTableSortModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::StatisticsModel* sourceStatisticsModel READ sourceStatisticsModel WRITE
                   setSourceStatisticsModel NOTIFY sourceStatisticsModelChanged REQUIRED)

public:
    explicit StatisticsSortModel(QObject* parent = nullptr);
    ~StatisticsSortModel() override;

    StatisticsModel* sourceStatisticsModel() const { return LogTableAs<StatisticsModel>(); }
    void setSourceStatisticsModel(StatisticsModel* model);

Q_SIGNALS:
    void sourceStatisticsModelChanged();
};
} // namespace OrvAdmin::Ui
