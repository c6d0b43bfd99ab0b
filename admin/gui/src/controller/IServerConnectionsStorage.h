#pragma once
// How the connection list keeps saved server connections: writes go to the
// brain thread, in call order, and return at once.

#include <memory>

#include <QtCore/QString>

#include "config/ServerConnection.h"

namespace OrvAdmin::Ui
{
struct ServerConnection;

class IServerConnectionsStorage
{
public:
    virtual ~IServerConnectionsStorage() = default;
    // Updates (or creates) the stored connection under the record's id with
    // its edited fields.
    virtual void StoreServerConnection(std::shared_ptr<ServerConnection> connection) = 0;
    // Stores a copy of the whole value under its own id; a value without an
    // id is not stored.
    virtual void StoreServerConnection(std::shared_ptr<ServerConnectionValue> value) = 0;
    // Removes the connection stored under `id`, if any.
    virtual void RemoveServerConnection(QString id) = 0;
};
} // namespace OrvAdmin::Ui
