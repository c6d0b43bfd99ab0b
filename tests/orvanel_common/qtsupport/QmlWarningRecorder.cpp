/*
 * Routes the process's Qt messages into one shared, mutex-guarded record. The constructor empties
 * the record and installs the handler, which stores and forwards messages; the destructor puts the
 * former handler back before it judges what was stored. The expected pattern is applied on
 * reading, so it may be declared after its warning has come.
 */
#include "QmlWarningRecorder.h"

#include <QtCore/QRegularExpression>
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

// A message handler is a plain function pointer without user data, so its state has to be
// reachable from a static.
QmlWarningRecord& QmlWarningRecordOfProcess()
{
    static QmlWarningRecord record;
    return record;
}

void QmlWarningRecorderHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QmlWarningRecord& record = QmlWarningRecordOfProcess();
    // Copied under the lock but called after it: a former handler that logs again would otherwise
    // lock the same non-recursive mutex twice.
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
    QStringList all;
    {
        const std::lock_guard lock(record.mutex);
        qInstallMessageHandler(record.previous);
        record.previous = nullptr;
        record.active = false;
        all = record.warnings;
    }
    // Warnings() takes the mutex itself, so the block above must have released it.
    const QStringList unexpected = Warnings();
    EXPECT_TRUE(unexpected.isEmpty()) << "Qt or QML warnings:\n" << unexpected.join(QLatin1Char('\n')).toStdString();
    if (!m_expected.isEmpty())
    {
        // With 3 recorded and one matched, 2 + 1 equals 3; with no match, 3 + 1 does not.
        EXPECT_EQ(unexpected.size() + 1, all.size()) << "the expected warning never came: " << m_expected.toStdString();
    }
}

void QmlWarningRecorder::ExpectWarning(const QString& pattern)
{
    EXPECT_TRUE(m_expected.isEmpty()) << "one expected warning per test";
    m_expected = pattern;
}

QStringList QmlWarningRecorder::Warnings() const
{
    QmlWarningRecord& record = QmlWarningRecordOfProcess();
    QStringList warnings;
    {
        const std::lock_guard lock(record.mutex);
        warnings = record.warnings;
    }
    if (!m_expected.isEmpty())
    {
        const QRegularExpression expected(m_expected);
        for (qsizetype i = 0; i < warnings.size(); ++i)
        {
            if (expected.match(warnings.at(i)).hasMatch())
            {
                // One match is taken out, so a second message fitting the pattern still counts as
                // unexpected.
                warnings.removeAt(i);
                break;
            }
        }
    }
    return warnings;
}
} // namespace qttest
