// A host for the gesture tests of panel controls: an 800 x 600 item `host`
// whose list `log` the control's signal handlers push to, so that a test
// reads every signal of a gesture in the order it came.
#pragma once

#include "QuickViewHarness.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <string>

namespace qttest
{
// The QML text of the host around `body` (the control, with handlers that
// push to `host.log`), importing the controls and the common module as
// `OrvCommonUi`.
inline QString SignalLogHostQml(const QString& body)
{
    return QStringLiteral("import QtQuick\n"
                          "import QtQuick.Controls\n"
                          "import orvanel_common.gui as OrvCommonUi\n"
                          "Item {\n"
                          "    id: host\n"
                          "    width: 800\n"
                          "    height: 600\n"
                          "    property var log: []\n") +
           body + QStringLiteral("}\n");
}

// What the log holds so far, the entries joined by spaces.
inline std::string SignalLog(QuickViewHarness& harness, QObject* host)
{
    return harness.Eval(host, QStringLiteral("host.log.join(' ')")).toString().toStdString();
}

// Adds an entry of the test's own (a mark between the steps of a gesture).
inline void AddToSignalLog(QuickViewHarness& harness, QObject* host, const QString& entry)
{
    harness.Eval(host, QStringLiteral("host.log.push('%1')").arg(entry));
}

inline void ClearSignalLog(QuickViewHarness& harness, QObject* host)
{
    harness.Eval(host, QStringLiteral("host.log = []"));
}
} // namespace qttest
