#pragma once
// The Qt side of the test program: one QGuiApplication for all tests (made by
// a global test environment, on the offscreen platform the test registration
// sets) and a QML engine that finds the statically linked modules.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

class QObject;
class QQmlEngine;

namespace qttest
{
// A QML engine with "qrc:/qt/qml" on its import path.
std::unique_ptr<QQmlEngine> MakeEngine();
// Creates the object a QML text describes (owned by the caller); fails the
// test with the QML errors when it cannot.
std::unique_ptr<QObject> CreateFromQml(QQmlEngine& engine, const QString& qml);
// A QML object whose `call(method, args)` calls `method` of the module's
// singleton `singleton` with the arguments in `args`, as a view would.
std::unique_ptr<QObject> CreateSingletonCaller(QQmlEngine& engine, const QString& singleton);
// Calls `method` through such an object; `args` holds one QVariant per
// argument (wrap a list argument in a QVariant).
QVariant CallSingleton(QObject* caller, const char* method, const QVariantList& args);
// Evaluates a JavaScript expression against `scope` (may be null).
QVariant Evaluate(QQmlEngine& engine, QObject* scope, const QString& expression);
} // namespace qttest
