#pragma once
// The view benchmarks' check that a run printed no warning (a QML binding's,
// a type error, console.warn): every warning printed while a recorder lives
// is counted and the first kept, and passed on to the handler before it.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <benchmark/benchmark.h>

namespace benchsupport
{
// Every warning printed while it lives; the first is kept.
class WarningRecorder
{
public:
    WarningRecorder() : m_previous(qInstallMessageHandler(&Record))
    {
        s_first.clear();
        s_count = 0;
        s_previous = m_previous;
    }
    ~WarningRecorder() { qInstallMessageHandler(m_previous); }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    // False, and the benchmark fails with the first warning, when there was any.
    static bool CleanOrFail(benchmark::State& state)
    {
        if (s_count == 0)
            return true;
        state.SkipWithError(
            QStringLiteral("%1 warning(s), the first: %2").arg(s_count).arg(s_first).toStdString().c_str());
        return false;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
        {
            if (s_count++ == 0)
                s_first = text;
        }
        if (s_previous)
            s_previous(type, context, text);
    }

    QtMessageHandler m_previous;
    static inline QtMessageHandler s_previous = nullptr;
    static inline QString s_first;
    static inline int s_count = 0;
};
} // namespace benchsupport
