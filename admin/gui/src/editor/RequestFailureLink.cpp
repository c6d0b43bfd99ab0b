/*
 * Passes the id of each failed bridge request to a callback, leaving out the signal's two texts.
 */
#include "objects/RequestFailureLink.h"

#include "bridge/QmlBridge.h"

#include <utility>

namespace OrvAdmin::Ui
{
void ConnectRequestFailed(QmlBridge& bridge, QObject& receiver, std::function<void(int)> onFailed)
{
    // With the receiver as context, the connection ends when it is destroyed.
    QObject::connect(&bridge, &QmlBridge::requestFailed, &receiver,
                     [onFailed = std::move(onFailed)](int requestId, const QString&, const QString&) {
                         onFailed(requestId);
                     });
}
} // namespace OrvAdmin::Ui
