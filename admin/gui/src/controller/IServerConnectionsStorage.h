#pragma once
// How the connection list keeps saved server connections: writes go to the
// brain thread and return at once.

#include <memory>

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
};
} // namespace OrvAdmin::Ui
