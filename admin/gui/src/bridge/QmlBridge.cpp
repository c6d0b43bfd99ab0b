#include "bridge/QmlBridge.h"

#include <QtCore/QCoreApplication>

namespace OrvAdmin::Ui
{
QmlBridge::QmlBridge(QObject* parent) : QObject(parent) {}

QmlBridge::~QmlBridge() = default;

QString QmlBridge::BoolText(bool value)
{
    return value ? QCoreApplication::translate("QmlBridge", "Yes") : QCoreApplication::translate("QmlBridge", "No");
}
} // namespace OrvAdmin::Ui
