#pragma once
// A QML function of an object the benchmarks drive, with no argument or one,
// and its result.

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace benchsupport
{
inline QVariant CallQml(QObject* target, const char* method, const QVariant& argument = {})
{
    QVariant result;
    if (argument.isValid())
        QMetaObject::invokeMethod(target, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(target, method, Q_RETURN_ARG(QVariant, result));
    return result;
}
} // namespace benchsupport
