#pragma once
// What the GUI controller asks of the saved server connections model. GUI thread only.

#include <memory>

#include "config/ServerConnection.h"

namespace OrvAdmin::Ui
{
class IServerConnectionsModelCalls
{
public:
    virtual ~IServerConnectionsModelCalls() = default;
    // One row more, at the end, for a stored connection (never null).
    virtual void AppendConnection(std::shared_ptr<const ServerConnectionValue> connection) = 0;
};
} // namespace OrvAdmin::Ui
