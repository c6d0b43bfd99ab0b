#pragma once
// What the dialog tests of `Common` share: answering a dialog as a user
// does, by its standard buttons or by keys.

#include "../../support/QmlViewHarness.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace commondialogtest
{
// The opening of a host's text: the imports (and `extraImports`, lines of
// its own) and an 800 x 600 item `host` with a `log` of what happened, which
// `take()` hands over, joined by commas, and empties. The caller writes the
// rest of the item and its closing brace.
inline QString LoggingHostHead(const QString& extraImports = {})
{
    return QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport admin.gui\n") + extraImports +
           QStringLiteral(R"(
Item {
    id: host
    width: 800
    height: 600
    property var log: []
    function take() {
        const taken = host.log.join(",")
        host.log = []
        return taken
    }
)");
}

// Clicks the standard button `button` ("Dialog.Ok") of the dialog `dialog`
// of the host `host`. The button box places its buttons when the window
// paints next, so the window paints first: the user clicks what it shows.
inline void ClickStandardButton(guitest::QmlViewHarness& harness, QObject* host, const char* button)
{
    harness.Grab();
    const QString expression = QStringLiteral("dialog.standardButton(%1)").arg(QString::fromUtf8(button));
    harness.Click(qobject_cast<QQuickItem*>(harness.Eval(host, expression).value<QObject*>()));
}

enum class Answer
{
    OkButton,
    ReturnKey,
    CancelButton,
    EscapeKey,
};

// Answers the open dialog `dialog` of the host `host`.
inline void AnswerDialog(guitest::QmlViewHarness& harness, QObject* host, Answer answer)
{
    switch (answer)
    {
    case Answer::OkButton:
        ClickStandardButton(harness, host, "Dialog.Ok");
        break;
    case Answer::ReturnKey:
        harness.Key(Qt::Key_Return);
        break;
    case Answer::CancelButton:
        ClickStandardButton(harness, host, "Dialog.Cancel");
        break;
    case Answer::EscapeKey:
        harness.Key(Qt::Key_Escape);
        break;
    }
}
} // namespace commondialogtest
