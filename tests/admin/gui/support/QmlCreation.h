#pragma once
// What QML says when it creates a text, for the tests of what QML may make
// and name: the object (null when refused) and the errors' descriptions.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>

#include <memory>
#include <string>

namespace guitest
{
struct QmlCreation
{
    std::unique_ptr<QObject> object;
    QStringList errors;

    // The errors, a line each.
    std::string ErrorText() const { return errors.join(u'\n').toStdString(); }
};

// `qml` whole (its imports included), under `name`.qml.
inline QmlCreation CreateQml(QQmlEngine& engine, const QByteArray& qml, const QString& name = QStringLiteral("Created"))
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/%1.qml").arg(name)));
    QmlCreation result;
    // A refused type leaves the component in error; creating it anyway only
    // adds the engine's "not ready" line to the output.
    if (component.isReady())
        result.object.reset(component.create());
    for (const QQmlError& error : component.errors())
        result.errors << error.description();
    return result;
}
} // namespace guitest
