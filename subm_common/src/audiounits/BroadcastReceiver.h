#pragma once
// The search of one host address for audio-interface units: a "dev_find" to
// the subnet's directed broadcast address, then the "dev_info" answers of
// the collection window (`UnitTiming::collectTime`).

#include "audiounits/VantlinkDeviceInfo.h"
#include "core/ErrInfo.h"
#include "jsonmsg/IJsonUdpManager.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Network
{
class INetManager;
} // namespace Network

namespace Vantlink
{
class BroadcastReceiver : public Network::IJsonUdpReceiver
{
public:
    // The UDP port of the units' discovery, bound locally and broadcast to.
    static constexpr int kPort = 15001;

    BroadcastReceiver(const Network::SockAddr& localAddr, const Network::SockAddr& broadcastAddr);

    // Sends one "dev_find" and collects the answers for the collection time;
    // `list` receives one record per unit (unit id and address).
    [[nodiscard]] ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& list, Network::INetManager& netManager);

    // Network::IJsonUdpReceiver
    void OnMsgSent(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg) override;
    void OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                       const Network::SockAddr& from) override;
    void OnError(Network::IJsonUdpManager* source, ErrInfo err) override;

    // The records collected so far.
    std::vector<DeviceInfoEx> GetFound() const;

private:
    const Network::SockAddr m_localAddr;
    const Network::SockAddr m_broadcastAddr;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    std::vector<DeviceInfoEx> m_found;
    std::size_t m_answers = 0;
};

// The directed broadcast address of `ip` (dotted text) in the subnet of
// `mask` (dotted text), (NOT mask) OR address, with `port`; unset when either
// text does not resolve.
Network::SockAddr DirectedBroadcast(const std::wstring& ip, const std::wstring& mask, int port);
} // namespace Vantlink
