#pragma once
// A socket manager over several NetManager instances, each with its own
// service thread; every new socket goes to the instance with the smallest
// load, so that many sockets are served in parallel. A socket never moves
// between instances. The instance set is fixed at construction and read
// without a lock; Start and Stop are meant for one controlling thread.

#include "net/INetManagerMulti.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IDebugLog;

namespace Network
{

class NetManagerMulti : public INetManagerMulti
{
public:
    // At least two instances, named "<name>:0", "<name>:1", ...
    NetManagerMulti(const wchar_t* name, bool start, uint32_t instances, bool postProcessing);
    ~NetManagerMulti() override;

    // INetManager
    [[nodiscard]] bool Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override;
    std::shared_ptr<IUdpSock> CreateUdpSock() override;
    std::shared_ptr<ITcpSock> CreateTcpSock() override;
    std::shared_ptr<ITcpSock> CreateTcpSecureSock() override;
    std::shared_ptr<ITcpListenSock> CreateTcpListenSock() override;
    [[nodiscard]] bool IsLogging() const override;
    size_t GetNumSockets() const override;
    uint64_t GetLoad() const override;

    // INetManagerMulti
    INetManagerImpl* GetLeastLoadedManager() override;
    std::vector<std::shared_ptr<IUdpSock>> CreateUdpSocks(size_t count) override;
    std::vector<std::shared_ptr<ITcpSock>> CreateTcpSocks(size_t count) override;
    std::vector<std::shared_ptr<ITcpSock>> CreateTcpSecureSocks(size_t count) override;
    std::vector<std::shared_ptr<ITcpListenSock>> CreateTcpListenSocks(size_t count) override;

    size_t GetInstanceCount() const { return m_instances.size(); }
    INetManagerImpl* GetInstance(size_t index) const;

private:
    std::shared_ptr<IDebugLog> m_log;
    bool m_logging = false;
    const std::wstring m_name;
    std::vector<std::shared_ptr<INetManagerImpl>> m_instances;
    bool m_running = false;
};

} // namespace Network
