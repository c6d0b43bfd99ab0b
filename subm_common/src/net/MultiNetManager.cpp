#include "net/MultiNetManager.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "net/NetManager.h"

#include <limits>

namespace Network
{

namespace
{
// All sockets of one batch are created by one instance, so that one service
// thread serves them: the first on the least-loaded instance, the rest on
// the instance that took the first.
template <typename Sock>
std::vector<std::shared_ptr<Sock>> CreateBatch(INetManagerImpl* manager, size_t count,
                                               std::shared_ptr<Sock> (INetManager::*create)())
{
    std::vector<std::shared_ptr<Sock>> socks;
    if (count == 0)
        return socks;
    socks.reserve(count);
    if (manager == nullptr)
    {
        socks.push_back(nullptr);
        return socks;
    }
    socks.push_back((manager->*create)());
    if (!socks.front())
        return socks;
    for (size_t i = 1; i < count; ++i)
        socks.push_back((manager->*create)());
    return socks;
}
} // namespace

NetManagerMulti::NetManagerMulti(const wchar_t* name, bool start, uint32_t instances, bool postProcessing)
    : m_log(GetProcessDebugLog()), m_name(name != nullptr ? name : L"")
{
    m_logging = m_log && m_log->GetLoggingLevel() >= 4 && m_log->IsLogEnabled(L"NetManager");
    if (m_log)
        m_log->Log(L"NetManagerMulti \"" + m_name + L"\" created; logging is " + (m_logging ? L"ON" : L"OFF"), 0);
    const uint32_t count = instances < 2 ? 2 : instances;
    m_instances.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::wstring instanceName = m_name + L":" + std::to_wstring(i);
        auto instance = std::make_shared<NetManager>(instanceName.c_str(), false, postProcessing);
        instance->SetOwner(this);
        m_instances.push_back(std::move(instance));
    }
    if (start)
        (void)Start(); // IsStarted tells
}

NetManagerMulti::~NetManagerMulti()
{
    Stop();
    m_instances.clear();
    if (m_log)
        m_log->Log(L"NetManagerMulti \"" + m_name + L"\" destroyed", 0);
}

bool NetManagerMulti::Start()
{
    if (m_running)
        return true;
    // Every instance is started even when one fails; the answer says whether
    // all of them run.
    bool allStarted = true;
    for (const auto& instance : m_instances)
        if (instance && !instance->Start())
            allStarted = false;
    m_running = true;
    return allStarted;
}

void NetManagerMulti::Stop()
{
    if (!m_running)
        return;
    for (const auto& instance : m_instances)
        if (instance)
            instance->Stop();
    m_running = false;
}

bool NetManagerMulti::IsStarted() const
{
    return m_running;
}

INetManagerImpl* NetManagerMulti::GetLeastLoadedManager()
{
    INetManagerImpl* best = nullptr;
    uint64_t smallest = std::numeric_limits<uint64_t>::max();
    for (const auto& instance : m_instances)
    {
        if (!instance)
            continue;
        const uint64_t load = instance->GetLoad();
        if (load < smallest || best == nullptr)
        {
            smallest = load;
            best = instance.get();
        }
    }
    return best;
}

INetManagerImpl* NetManagerMulti::GetInstance(size_t index) const
{
    return index < m_instances.size() ? m_instances[index].get() : nullptr;
}

std::shared_ptr<IUdpSock> NetManagerMulti::CreateUdpSock()
{
    INetManagerImpl* manager = GetLeastLoadedManager();
    return manager != nullptr ? manager->CreateUdpSock() : nullptr;
}

std::shared_ptr<ITcpSock> NetManagerMulti::CreateTcpSock()
{
    INetManagerImpl* manager = GetLeastLoadedManager();
    return manager != nullptr ? manager->CreateTcpSock() : nullptr;
}

std::shared_ptr<ITcpSock> NetManagerMulti::CreateTcpSecureSock()
{
    INetManagerImpl* manager = GetLeastLoadedManager();
    return manager != nullptr ? manager->CreateTcpSecureSock() : nullptr;
}

std::shared_ptr<ITcpListenSock> NetManagerMulti::CreateTcpListenSock()
{
    INetManagerImpl* manager = GetLeastLoadedManager();
    return manager != nullptr ? manager->CreateTcpListenSock() : nullptr;
}

bool NetManagerMulti::IsLogging() const
{
    return m_logging;
}

size_t NetManagerMulti::GetNumSockets() const
{
    size_t total = 0;
    for (const auto& instance : m_instances)
        if (instance)
            total += instance->GetNumSockets();
    return total;
}

uint64_t NetManagerMulti::GetLoad() const
{
    uint64_t total = 0;
    for (const auto& instance : m_instances)
        if (instance)
            total += instance->GetLoad();
    return total;
}

std::vector<std::shared_ptr<IUdpSock>> NetManagerMulti::CreateUdpSocks(size_t count)
{
    return CreateBatch<IUdpSock>(count != 0 ? GetLeastLoadedManager() : nullptr, count, &INetManager::CreateUdpSock);
}

std::vector<std::shared_ptr<ITcpSock>> NetManagerMulti::CreateTcpSocks(size_t count)
{
    return CreateBatch<ITcpSock>(count != 0 ? GetLeastLoadedManager() : nullptr, count, &INetManager::CreateTcpSock);
}

std::vector<std::shared_ptr<ITcpSock>> NetManagerMulti::CreateTcpSecureSocks(size_t count)
{
    return CreateBatch<ITcpSock>(count != 0 ? GetLeastLoadedManager() : nullptr, count,
                                 &INetManager::CreateTcpSecureSock);
}

std::vector<std::shared_ptr<ITcpListenSock>> NetManagerMulti::CreateTcpListenSocks(size_t count)
{
    return CreateBatch<ITcpListenSock>(count != 0 ? GetLeastLoadedManager() : nullptr, count,
                                       &INetManager::CreateTcpListenSock);
}

} // namespace Network
