#include "net/NetAddress.h"

#include "core/StringConvert.h"
#include "json/JsonMembers.h"

#include <exception>

namespace Network
{
const EnumStringMap<std::int32_t>& AddressFamilyNames()
{
    static const EnumStringMap<std::int32_t> table{{0, L"Unspecified"}, {1, L"V4"}, {2, L"V6"}};
    return table;
}

const EnumStringMap<std::int32_t>& AddressScopeNames()
{
    static const EnumStringMap<std::int32_t> table{{0, L"Abonent"}, {1, L"Host"}, {2, L"Link"}, {3, L"Global"}};
    return table;
}

std::string IpAddressToText(const boost::asio::ip::address& address)
{
    if (address.is_v6())
    {
        boost::asio::ip::address_v6 v6 = address.to_v6();
        const unsigned long scope = v6.scope_id();
        if (scope != 0)
        {
            // The library would print a link-local scope as an interface
            // name of this machine; the number is what every machine reads.
            v6.scope_id(0);
            return v6.to_string() + "%" + std::to_string(scope);
        }
    }
    return address.to_string();
}

void NetAddress::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"IP").SetString(Utf8ToWide(IpAddressToText(IP)));
    object.Item(L"Broadcast").SetString(Utf8ToWide(IpAddressToText(Broadcast)));
    object.Item(L"Scope").SetString(AddressScopeNames().ToStr(Scope));
    object.Item(L"Family").SetString(AddressFamilyNames().ToStr(Family));
    object.Item(L"Flags").SetUInt32(Flags);
    object.Item(L"PrefixLength").SetInt32(PrefixLength);
}

bool NetAddress::FromJson(const JSON::Value& object)
{
    // make_address throws on a text it cannot parse, the empty text of a
    // missing member included.
    IP = boost::asio::ip::make_address(WideToUtf8(JSON::GetWStringOr(object, L"IP", L"")));
    Broadcast = boost::asio::ip::make_address(WideToUtf8(JSON::GetWStringOr(object, L"Broadcast", L"")));
    Scope =
        AddressScopeNames().FindEnum(JSON::GetWStringOr(object, L"Scope", AddressScopeNames().ToStr(0))).value_or(0);
    Family =
        AddressFamilyNames().FindEnum(JSON::GetWStringOr(object, L"Family", AddressFamilyNames().ToStr(0))).value_or(0);
    Flags = JSON::GetUInt32Or(object, L"Flags", 0);
    PrefixLength = static_cast<uint8_t>(JSON::GetUInt32Or(object, L"PrefixLength", 0));
    return true;
}

std::string NetAddress::IpToString() const
{
    return IpAddressToText(IP);
}

bool ReadNetAddressList(const JSON::Value& array, std::vector<NetAddress>& list)
{
    list.clear();
    if (array.GetType() != JSON::Value::kArray)
        return false;
    const size_t count = array.GetArraySize();
    for (size_t i = 0; i < count; ++i)
    {
        list.emplace_back();
        try
        {
            if (!list.back().FromJson(array.GetElement(i)))
                return false;
        }
        catch (const std::exception&)
        {
            // Only the entries read completely stay.
            list.pop_back();
            return false;
        }
    }
    return true;
}
} // namespace Network
