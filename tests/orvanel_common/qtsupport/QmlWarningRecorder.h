#pragma once
// Fails a test on any Qt or QML warning: while a recorder lives, every
// warning, critical or fatal message of the process is recorded (and still
// passed on to the handler before it); its destructor fails the test when it
// recorded one. One recorder at a time.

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

    QStringList Warnings() const;
};
} // namespace qttest
