/*
 * Tracks the units found by discovery and hands out counted references to their links. Discover
 * merges new records into the table without losing links in use; Acquire creates a link at a
 * unit's first use, and the two managers at the first use of any unit; Release takes both down
 * again as the counts reach zero. The search itself and the dropping of links happen outside the
 * mutex, so other calls need not wait for them.
 */
#include "audiodevs/vantlink/VantlinkLinkRegistry.h"

#include "audiodevs/vantlink/AudioDeviceVantlink.h"
#include "core/PerfCounter.h"
#include "net/INetManager.h"
#include "net/NetManagerFactory.h"

namespace media
{
namespace
{
constexpr std::int64_t kDiscoveryIntervalMs = 1000;

std::shared_ptr<Network::INetManager> MakeNetManager(const wchar_t* name)
{
    return std::shared_ptr<Network::INetManager>(Network::CreateNetManager(name, true, 1, false));
}
} // namespace

VantlinkLinkRegistry::VantlinkLinkRegistry() = default;

VantlinkLinkRegistry::~VantlinkLinkRegistry()
{
    // The links go before the managers they use.
    m_table.clear();
}

void VantlinkLinkRegistry::SetAdapterLister(Vantlink::AdapterLister lister)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lister = std::move(lister);
}

void VantlinkLinkRegistry::Discover()
{
    Vantlink::AdapterLister lister;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::int64_t now = GetSteadyMilliseconds();
        if (m_discovered && now < m_lastDiscoveryMs + kDiscoveryIntervalMs)
            return;
        // Recorded before the search starts, so a concurrent call returns at once and a failed
        // search is not repeated within the interval. After a run at 5000 ms, a call at 5999
        // returns and one at 6000 searches.
        m_discovered = true;
        m_lastDiscoveryMs = now;
        lister = m_lister;
    }

    std::vector<Vantlink::DeviceInfoEx> found;
    ErrInfo err = Vantlink::FindActiveDevices(found, lister);
    std::map<std::wstring, Entry> fresh;
    if (err.IsOk())
    {
        for (const Vantlink::DeviceInfoEx& record : found)
        {
            // Keyed by unit id: if two records carry the same id, the later one replaces the info
            // of the earlier.
            Entry& entry = fresh[record.Info.UnitId];
            entry.active = true;
            entry.info = std::make_shared<Vantlink::DeviceInfoEx>(record);
        }
    }
    // A failed discovery is left unhandled, so it writes itself to the log.

    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [name, entry] : fresh)
    {
        auto old = m_table.find(name);
        if (old != m_table.end())
        {
            // A unit found again takes its new record but keeps its count and link, so the halves
            // using it and later acquirers share one link.
            entry.useCount = old->second.useCount;
            entry.link = std::move(old->second.link);
            m_table.erase(old);
        }
    }
    // What remains was not found this time. Units in use stay, marked inactive, so that Release
    // can still find them while Acquire refuses them; unused ones vanish. After a failed search
    // the whole table passes through here.
    for (auto& [name, entry] : m_table)
    {
        if (entry.useCount != 0)
        {
            entry.active = false;
            fresh.emplace(name, std::move(entry));
        }
    }
    m_table = std::move(fresh);
}

std::vector<AudioDeviceRef> VantlinkLinkRegistry::List(AudioDeviceType type)
{
    std::vector<AudioDeviceRef> list;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [name, entry] : m_table)
    {
        const std::uint32_t channels = type == AudioDeviceType::Capture ? entry.info->Info.Inputs
                                                                           : entry.info->Info.Outputs;
        if (channels != 0)
            list.push_back({entry.info->Info.UnitId, type, AudioDriverType::Vantlink});
    }
    return list;
}

VantlinkLinkRegistry::Acquired VantlinkLinkRegistry::Acquire(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_table.find(name);
    if (found == m_table.end() || !found->second.active)
        return {};
    Entry& entry = found->second;
    // The entry counts acquisitions, m_linkUsers counts units in use. Capture and playback on one
    // unit give a useCount of 2 but add only 1 to m_linkUsers.
    if (entry.useCount++ == 0)
    {
        if (m_linkUsers++ == 0)
        {
            m_jsonNetManager = MakeNetManager(L"Vantlink/JSON NetManager");
            m_rtpNetManager = MakeNetManager(L"Vantlink/RTP NetManager");
        }
        entry.link = std::make_shared<AudioDeviceVantlink>(m_jsonNetManager, m_rtpNetManager);
    }
    return {entry.link, entry.info};
}

void VantlinkLinkRegistry::Release(const std::wstring& name)
{
    std::shared_ptr<AudioDeviceVantlink> dropped;
    std::shared_ptr<Network::INetManager> json;
    std::shared_ptr<Network::INetManager> rtp;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_table.find(name);
        if (found == m_table.end())
            return;
        Entry& entry = found->second;
        if (entry.useCount == 0)
        {
            dropped = std::move(entry.link);
            entry.link.reset();
        }
        else if (--entry.useCount == 0)
        {
            dropped = std::move(entry.link);
            entry.link.reset();
            if (m_linkUsers > 0)
                --m_linkUsers;
            if (m_linkUsers == 0)
            {
                // The last unit in use has gone, so the managers go too; the next Acquire makes
                // new ones.
                json = std::move(m_jsonNetManager);
                rtp = std::move(m_rtpNetManager);
            }
        }
    }
    // Released outside the lock: a link's last reference closes its unit.
}

std::shared_ptr<Vantlink::DeviceInfoEx> VantlinkLinkRegistry::GetInfo(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_table.find(name);
    // Inactive units are answered too, with the last record known.
    return found != m_table.end() ? found->second.info : nullptr;
}
} // namespace media
