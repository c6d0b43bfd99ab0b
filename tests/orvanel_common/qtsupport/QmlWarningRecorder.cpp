#include "QmlWarningRecorder.h"

#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

#include <mutex>

namespace qttest
{
namespace
{
struct QmlWarningRecord
{
    std::mutex mutex;
    QStringList warnings;
    QtMessageHandler previous = nullptr;
    bool active = false;
};

QmlWarningRecord& QmlWarningRecordOfProcess()
{
    static QmlWarningRecord record;
    return record;
}

void QmlWarningRecorderHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QmlWarningRecord& record = QmlWarningRecordOfProcess();
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(record.mutex);
        if (type != QtDebugMsg && type != QtInfoMsg)
            record.warnings << message;
        previous = record.previous;
    }
    if (previous)
        previous(type, context, message);
}
} // namespace

QmlWarningRecorder::QmlWarningRecorder()
{
    QmlWarningRecord& record = QmlWarningRecordOfProcess();
    const std::lock_guard lock(record.mutex);
    EXPECT_FALSE(record.active) << "one warning recorder at a time";
    record.active = true;
    record.warnings.clear();
    record.previous = qInstallMessageHandler(&QmlWarningRecorderHandler);
}

QmlWarningRecorder::~QmlWarningRecorder()
{
    QmlWarningRecord& record = QmlWarningRecordOfProcess();
    const std::lock_guard lock(record.mutex);
    qInstallMessageHandler(record.previous);
    record.previous = nullptr;
    record.active = false;
    EXPECT_TRUE(record.warnings.isEmpty()) << record.warnings.join(QLatin1Char('\n')).toStdString();
}

QStringList QmlWarningRecorder::Warnings() const
{
    QmlWarningRecord& record = QmlWarningRecordOfProcess();
    const std::lock_guard lock(record.mutex);
    return record.warnings;
}
} // namespace qttest
