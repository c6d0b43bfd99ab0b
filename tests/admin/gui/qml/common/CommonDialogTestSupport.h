#pragma once
// What the dialog tests of `Common` share: answering a dialog as a user
// does, by its standard buttons or by keys.

#include "../../support/QmlViewHarness.h"
#include "LoggingHost.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace commondialogtest
{
// The opening of a host's text (qttest::LoggingHostHead): the imports of
// the administrator's module (and `extraImports`, lines of its own) and an
// 800 x 600 item `host` with a `log` that `take()` hands over.
inline QString LoggingHostHead(const QString& extraImports = {})
{
    return qttest::LoggingHostHead(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport admin.gui\n") +
                                   extraImports);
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
