#pragma once
// Fails a test on any Qt or QML warning: while a recorder lives, every
// warning, critical or fatal message of the process is recorded (and still
// passed on to the handler before it); its destructor fails the test when it
// recorded one it was not told to expect, or when the expected one never
// came. One recorder at a time.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace qttest
{
class QmlWarningRecorder
{
public:
    QmlWarningRecorder();
    ~QmlWarningRecorder();
    QmlWarningRecorder(const QmlWarningRecorder&) = delete;
    QmlWarningRecorder& operator=(const QmlWarningRecorder&) = delete;

    // The one warning (a regular expression) the test expects; it must come.
    void ExpectWarning(const QString& pattern);
    // The warnings recorded so far, but the first match of the expected one.
    QStringList Warnings() const;

private:
    QString m_expected;
};
} // namespace qttest
