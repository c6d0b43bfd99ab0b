#pragma once
// What the dialog tests of `Common` share: answering a dialog as a user
// does, by its standard buttons or by keys.

#include "../../support/QmlViewHarness.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace commondialogtest
{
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
