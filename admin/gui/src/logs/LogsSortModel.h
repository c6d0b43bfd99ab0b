#pragma once
// The sort and filter proxy of the event log view, made in QML over
// "_logs_model".

#include "logs/LogTableSortModel.h"
#include "logs/LogsModel.h"

#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class LogsSortModel : public OrvAdmin::Ui::LogTableSortModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::LogsModel* sourceLogsModel READ sourceLogsModel WRITE setSourceLogsModel NOTIFY
                   sourceLogsModelChanged REQUIRED)

public:
    explicit LogsSortModel(QObject* parent = nullptr);
    ~LogsSortModel() override;

    LogsModel* sourceLogsModel() const { return LogTableAs<LogsModel>(); }
    void setSourceLogsModel(LogsModel* model);

Q_SIGNALS:
    void sourceLogsModelChanged();
};
} // namespace OrvAdmin::Ui
