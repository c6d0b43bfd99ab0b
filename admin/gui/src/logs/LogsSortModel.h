#pragma once
// The sort and filter proxy of the event log view, made in QML over
// "_logs_model".

#include "logs/LogTableSortModel.h"
#include "logs/LogsModel.h"

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class LogsSortModel : public OrvAdmin::Ui::LogTableSortModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::LogsModel* sourceLogsModel READ sourceLogsModel WRITE setSourceLogsModel NOTIFY
                   sourceLogsModelChanged REQUIRED)
    Q_PROPERTY(QList<int> sortDisabledRoles READ sortDisabledRoles CONSTANT)

public:
    explicit LogsSortModel(QObject* parent = nullptr);
    ~LogsSortModel() override;

    LogsModel* sourceLogsModel() const { return m_source; }
    void setSourceLogsModel(LogsModel* model);
    QList<int> sortDisabledRoles() const { return LogsModel::getSortDisabledRoles(); }

Q_SIGNALS:
    void sourceLogsModelChanged();

private:
    LogsModel* m_source = nullptr;
};
} // namespace OrvAdmin::Ui
