#pragma once
// A socket manager made of several managers, each with its own service
// thread; new sockets go to the least-loaded one.

#include "net/INetManager.h"

#include <memory>
#include <vector>

namespace Network
{

class INetManagerImpl;

class INetManagerMulti : public INetManager
{
public:
    // The instance that should take the next socket, or null. The pointer
    // stays valid while the multi-instance manager lives.
    virtual INetManagerImpl* GetLeastLoadedManager() = 0;

    // `count` new sockets, all served by the same instance; empty for 0.
    virtual std::vector<std::shared_ptr<IUdpSock>> CreateUdpSocks(size_t count) = 0;
    virtual std::vector<std::shared_ptr<ITcpSock>> CreateTcpSocks(size_t count) = 0;
    virtual std::vector<std::shared_ptr<ITcpSock>> CreateTcpSecureSocks(size_t count) = 0;
    virtual std::vector<std::shared_ptr<ITcpListenSock>> CreateTcpListenSocks(size_t count) = 0;
};

} // namespace Network
