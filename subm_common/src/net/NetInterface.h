#pragma once
// One network interface of the machine (index, name, type, flags, state,
// MTU, two hardware addresses, its addresses) and its JSON form; a list of
// these is the content of the stored network state.
//
// JSON interface object:
//     {"Index", "Name", "Flags", "Type", "State", "MTU", "EthernetAddress",
//      "BroadbandAddress", "Addresses": [address objects]}
// The reader takes the second hardware address from "EthernetBroadband",
// not from the "BroadbandAddress" that the writer writes; records written
// here therefore read back with an all-zero BroadbandAddress. Stored records
// depend on these keys, so both stay as they are.

#include "core/EnumStringMap.h"
#include "net/NetAddress.h"
#include "json/JsonValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Network
{
using HwAddress = std::array<uint8_t, 6>;

class NetInterface
{
public:
    NetInterface() = default;
    NetInterface(const NetInterface&) = default;
    NetInterface& operator=(const NetInterface&) = default;
    virtual ~NetInterface() = default;

    // Fills `object` with the interface object; the addresses in the map's
    // iteration order.
    void ToJson(JSON::Value& object) const;
    // Reads the interface object; false when its address list cannot be read
    // (the record is then not to be used). Missing members take defaults.
    [[nodiscard]] bool FromJson(const JSON::Value& object);

    int32_t Index = -1;
    std::string Name; // UTF-8
    int32_t Type = -1;
    uint32_t Flags = 0;
    int32_t State = -1;
    uint32_t MTU = 0;
    HwAddress EthernetAddress{};
    HwAddress BroadbandAddress{};
    // Keyed by the address's IP text; one entry per distinct text.
    std::unordered_map<std::string, NetAddress> Addresses;
};

// Six bytes as two lower-case hexadecimal digits each, joined by `separator`.
std::wstring HwAddrToText(const HwAddress& address, wchar_t separator = L':');
// Six fields of one or two hexadecimal digits separated by ':' or '-' (all
// separators alike) and nothing after the sixth; any other text gives six
// zero bytes.
HwAddress HwAddrFromText(std::wstring_view text);

// {-1 "Undefined", 0 "Loopback", 1 "Ethernet"}
const EnumStringMap<std::int32_t>& InterfaceTypeNames();
// {-1 "Undefined", 0 "Down", 1 "NoCarrier", 2 "Dormant", 3 "Running"}
const EnumStringMap<std::int32_t>& InterfaceStateNames();
} // namespace Network
