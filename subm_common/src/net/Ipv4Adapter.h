#pragma once
// The IPv4 addresses and masks of the machine's operational, non-loopback
// network adapters, as text; the device discovery starts one search per
// entry.

#include <ifaddrs.h>

#include <string>
#include <vector>

namespace Network
{
struct Ipv4Adapter
{
    std::string Name; // the interface name, UTF-8
    std::string IP;   // dotted text
    std::string Mask; // dotted text of the on-link prefix mask
};

// Appends one entry per IPv4 address of each adapter that is up and running
// and is not a loopback adapter; an adapter with several addresses gives
// several entries with the same name. False (the list as it was) when the
// system cannot list its adapters.
[[nodiscard]] bool GetIpv4Adapters(std::vector<Ipv4Adapter>& list);

// The selection behind GetIpv4Adapters, over a list as getifaddrs returns it.
void CollectIpv4Adapters(const ifaddrs* addresses, std::vector<Ipv4Adapter>& list);
} // namespace Network
