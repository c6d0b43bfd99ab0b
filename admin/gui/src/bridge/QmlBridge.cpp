#include "bridge/QmlBridge.h"

namespace OrvAdmin::Ui
{
QmlBridge::QmlBridge(QObject* parent) : QObject(parent) {}

QmlBridge::~QmlBridge() = default;
} // namespace OrvAdmin::Ui
