#pragma once
// The four log models the Logging tab's pages read (`_statistics_model`,
// `_logs_model`, `_audit_model`, `_system_log_model`), owned by a test and
// published to the engine of a view that makes the tab or its pages.

#include "controller/IQmlBridgeCalls.h"
#include "logs/AuditModel.h"
#include "logs/LogsModel.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <initializer_list>

namespace guitest
{
struct LoggingModels
{
    explicit LoggingModels(OrvAdmin::Ui::IQmlBridgeCalls* bridge) : systemLog(bridge)
    {
        for (QObject* model : std::initializer_list<QObject*>{&statistics, &logs, &audit, &systemLog})
            QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    }

    void PublishIn(QQmlContext& context)
    {
        context.setContextProperty(QStringLiteral("_statistics_model"), &statistics);
        context.setContextProperty(QStringLiteral("_logs_model"), &logs);
        context.setContextProperty(QStringLiteral("_audit_model"), &audit);
        context.setContextProperty(QStringLiteral("_system_log_model"), &systemLog);
    }

    OrvAdmin::Ui::StatisticsModel statistics;
    OrvAdmin::Ui::LogsModel logs;
    OrvAdmin::Ui::AuditModel audit;
    OrvAdmin::Ui::SystemLogModel systemLog;
};
} // namespace guitest
