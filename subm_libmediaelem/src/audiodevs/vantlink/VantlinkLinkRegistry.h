#pragma once
// The audio system's table of discovered audio-interface units, by name:
// the last discovery record of each, the shared link of those in use and the
// two socket managers that exist while any link is in use.
//
// One lock guards the table, the link user count and the managers;
// discovery itself runs without it.

#include "audiounits/IVantlinkDevice.h"
#include "formats/AudioDeviceNames.h"
#include "audiodevs/AudioDeviceRef.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Network
{
class INetManager;
} // namespace Network

namespace media
{
class AudioDeviceVantlink;

class VantlinkLinkRegistry
{
public:
    using Acquired = std::pair<std::shared_ptr<AudioDeviceVantlink>, std::shared_ptr<Vantlink::DeviceInfoEx>>;

    VantlinkLinkRegistry();
    ~VantlinkLinkRegistry();

    // Which host addresses discovery searches (the real adapters by default).
    void SetAdapterLister(Vantlink::AdapterLister lister);
    // Runs discovery unless one ran less than a second ago.
    void Discover();
    // The units that have channels of the direction, in name order.
    std::vector<AudioDeviceRef> List(AudioDeviceType type);
    // The link and record of an active unit; two nulls otherwise.
    Acquired Acquire(const std::wstring& name);
    // Gives back one acquisition; a release without an acquisition is
    // ignored.
    void Release(const std::wstring& name);
    std::shared_ptr<Vantlink::DeviceInfoEx> GetInfo(const std::wstring& name);

private:
    struct Entry
    {
        bool active = true;
        std::uint32_t useCount = 0;
        std::shared_ptr<AudioDeviceVantlink> link;
        std::shared_ptr<Vantlink::DeviceInfoEx> info;
    };

    std::mutex m_mutex;
    std::map<std::wstring, Entry> m_table;
    std::uint32_t m_linkUsers = 0;
    std::shared_ptr<Network::INetManager> m_jsonNetManager;
    std::shared_ptr<Network::INetManager> m_rtpNetManager;
    Vantlink::AdapterLister m_lister;
    bool m_discovered = false;
    std::int64_t m_lastDiscoveryMs = 0;
};
} // namespace media
