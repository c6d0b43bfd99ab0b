#pragma once
// Connects a receiver to the QML bridge's report of a failed request. The
// bridge shows the objects (its configuration objects live here), so the
// objects cannot see the bridge's class: the definition sits in the editor
// folder, above both.

#include <functional>

class QObject;

namespace OrvAdmin::Ui
{
class QmlBridge;

// `onFailed` gets the failed request's id, on the receiver's thread, for as
// long as `receiver` lives.
void ConnectRequestFailed(QmlBridge& bridge, QObject& receiver, std::function<void(int)> onFailed);
} // namespace OrvAdmin::Ui
