#pragma once
// One address of a network interface (address, broadcast address, family,
// scope, flags, prefix length) and its JSON form, as kept in the stored
// network state.
//
// JSON address object:
//     {"IP": text, "Broadcast": text, "Scope": name, "Family": name,
//      "Flags": number, "PrefixLength": number}
// Family and scope travel as the names of their tables (AddressFamilyNames,
// AddressScopeNames): a value outside a table is written as the empty text,
// a name outside it reads as 0.

#include "core/EnumStringMap.h"
#include "json/JsonValue.h"

#include <boost/asio/ip/address.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Network
{
class NetAddress
{
public:
    NetAddress() = default;
    NetAddress(const NetAddress&) = default;
    NetAddress& operator=(const NetAddress&) = default;
    virtual ~NetAddress() = default;

    // Fills `object` with the address object.
    void ToJson(JSON::Value& object) const;
    // Reads the address object. A missing or unreadable "IP" or "Broadcast"
    // text throws boost::system::system_error (ReadNetAddressList turns that
    // into false); other missing members take their defaults.
    [[nodiscard]] bool FromJson(const JSON::Value& object);

    // `IP` in its text form.
    std::string IpToString() const;

    boost::asio::ip::address IP{boost::asio::ip::address_v4()};
    boost::asio::ip::address Broadcast{boost::asio::ip::address_v4()};
    int32_t Family = 0;
    int32_t Scope = 0;
    uint32_t Flags = 0;
    uint8_t PrefixLength = 0;
};

// Clears `list` and reads every element of `array` into it. Stops with false
// at the first element that cannot be read (the ones read before it stay);
// an `array` that is not an array reads as false too.
[[nodiscard]] bool ReadNetAddressList(const JSON::Value& array, std::vector<NetAddress>& list);

// Text of an IP address value. IPv6 scope ids are written as numbers
// ("fe80::1%3"), so that a record reads back alike on every machine.
std::string IpAddressToText(const boost::asio::ip::address& address);

// {0 "Unspecified", 1 "V4", 2 "V6"}
const EnumStringMap<std::int32_t>& AddressFamilyNames();
// {0 "Abonent", 1 "Host", 2 "Link", 3 "Global"}
const EnumStringMap<std::int32_t>& AddressScopeNames();
} // namespace Network
