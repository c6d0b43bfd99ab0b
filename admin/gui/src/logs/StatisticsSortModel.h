#pragma once
// The sort and filter proxy of the connection statistics view, made in QML over
// "_statistics_model".

#include "logs/LogTableSortModel.h"
#include "logs/StatisticsModel.h"

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class StatisticsSortModel : public OrvAdmin::Ui::LogTableSortModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::StatisticsModel* sourceStatisticsModel READ sourceStatisticsModel WRITE
                   setSourceStatisticsModel NOTIFY sourceStatisticsModelChanged REQUIRED)
    Q_PROPERTY(QList<int> sortDisabledRoles READ sortDisabledRoles CONSTANT)

public:
    explicit StatisticsSortModel(QObject* parent = nullptr);
    ~StatisticsSortModel() override;

    StatisticsModel* sourceStatisticsModel() const { return m_source; }
    void setSourceStatisticsModel(StatisticsModel* model);
    QList<int> sortDisabledRoles() const { return StatisticsModel::getSortDisabledRoles(); }

Q_SIGNALS:
    void sourceStatisticsModelChanged();

private:
    StatisticsModel* m_source = nullptr;
};
} // namespace OrvAdmin::Ui
