#include "net/Ipv4Adapter.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Network
{
namespace
{
std::string DottedText(const sockaddr* address)
{
    uint8_t bytes[4] = {};
    if (address && address->sa_family == AF_INET)
        std::memcpy(bytes, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, sizeof(bytes));
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}
} // namespace

void CollectIpv4Adapters(const ifaddrs* addresses, std::vector<Ipv4Adapter>& list)
{
    for (const ifaddrs* entry = addresses; entry; entry = entry->ifa_next)
    {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name)
            continue;
        // Operational: administratively up and with a working link.
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0 || (flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0)
            continue;
        // The mask of an address without one is that of prefix length 0.
        list.push_back({entry->ifa_name, DottedText(entry->ifa_addr), DottedText(entry->ifa_netmask)});
    }
}

bool GetIpv4Adapters(std::vector<Ipv4Adapter>& list)
{
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0)
        return false;
    std::vector<Ipv4Adapter> found;
    CollectIpv4Adapters(addresses, found);
    freeifaddrs(addresses);
    list.insert(list.end(), found.begin(), found.end());
    return true;
}
} // namespace Network
