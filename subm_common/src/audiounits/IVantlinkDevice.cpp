#include "audiounits/IVantlinkDevice.h"

#include "audiounits/BroadcastReceiver.h"
#include "audiounits/VantlinkDeviceVx3.h"
#include "audiounits/VantlinkDeviceVx305.h"
#include "audiounits/VantlinkDeviceVx922.h"
#include "core/StringConvert.h"
#include "net/INetManager.h"
#include "net/NetManagerFactory.h"

#include <new>
#include <system_error>
#include <thread>

namespace Vantlink
{
std::unique_ptr<IDevice> CreateDevice(DeviceType type, Network::INetManager& jsonNetManager,
                                      Network::INetManager& rtpNetManager)
{
    switch (type)
    {
    case DeviceType::VX922:
        return std::unique_ptr<IDevice>(new (std::nothrow) DeviceVx922(jsonNetManager, rtpNetManager));
    case DeviceType::VX305:
        return std::unique_ptr<IDevice>(new (std::nothrow) DeviceVx305(jsonNetManager, rtpNetManager));
    case DeviceType::VX3:
        return std::unique_ptr<IDevice>(new (std::nothrow) DeviceVx3(jsonNetManager, rtpNetManager));
    }
    return nullptr;
}

namespace
{
struct Search
{
    explicit Search(ErrInfo initial) : result(std::move(initial)) {}

    ErrInfo result;
    std::vector<DeviceInfoEx> found;
    std::thread thread;
};
} // namespace

ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& list, const AdapterLister& lister)
{
    ErrInfo err(ERR_HERE);
    list.clear();

    std::vector<Network::Ipv4Adapter> adapters;
    const bool listed = lister ? lister(adapters) : Network::GetIpv4Adapters(adapters);
    if (!listed)
        return err.SetError(L"Error enumerating network interfaces (sensing Vantlink devices)").SetHandled();

    std::unique_ptr<Network::INetManager> netManager(
        Network::CreateNetManager(L"BroadcastReceiver NetManager", true, 1, false));
    if (!netManager)
        return err.SetError(L"Can not create UdpNetMan").SetHandled();

    // All records first: the threads hold references into the list.
    std::vector<Search> searches;
    searches.reserve(adapters.size());
    for (size_t i = 0; i < adapters.size(); ++i)
        searches.emplace_back(ErrInfo(ERR_HERE));
    for (size_t i = 0; i < adapters.size(); ++i)
    {
        const std::wstring ip = Utf8ToWide(adapters[i].IP);
        Network::SockAddr localAddr;
        (void)localAddr.Set(ip, BroadcastReceiver::kPort); // an unresolved text leaves it unset: the bind then fails
        const Network::SockAddr broadcastAddr =
            DirectedBroadcast(ip, Utf8ToWide(adapters[i].Mask), BroadcastReceiver::kPort);
        Search& search = searches[i];
        try
        {
            search.thread = std::thread([&search, localAddr, broadcastAddr, manager = netManager.get()] {
                BroadcastReceiver receiver(localAddr, broadcastAddr);
                search.result = receiver.FindActiveDevices(search.found, *manager);
            });
        }
        catch (const std::system_error& error)
        {
            search.result.SetError(std::string("Can not start the search thread: ") + error.what()).SetHandled();
        }
    }
    for (Search& search : searches)
    {
        if (search.thread.joinable())
            search.thread.join();
    }
    netManager->Stop();

    for (Search& search : searches)
    {
        if (search.result.IsOk())
            list.insert(list.end(), search.found.begin(), search.found.end());
        else
        {
            search.result.SetHandled();
            err.AddText(search.result.GetText());
        }
    }
    if (!err.IsOk())
        err.SetHandled();
    return err;
}
} // namespace Vantlink
