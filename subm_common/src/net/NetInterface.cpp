#include "net/NetInterface.h"

#include "core/StringConvert.h"
#include "json/JsonMembers.h"

#include <vector>

namespace Network
{
const EnumStringMap<std::int32_t>& InterfaceTypeNames()
{
    static const EnumStringMap<std::int32_t> table{{-1, L"Undefined"}, {0, L"Loopback"}, {1, L"Ethernet"}};
    return table;
}

const EnumStringMap<std::int32_t>& InterfaceStateNames()
{
    static const EnumStringMap<std::int32_t> table{
        {-1, L"Undefined"}, {0, L"Down"}, {1, L"NoCarrier"}, {2, L"Dormant"}, {3, L"Running"}};
    return table;
}

std::wstring HwAddrToText(const HwAddress& address, wchar_t separator)
{
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    text.reserve(17);
    for (size_t i = 0; i < address.size(); ++i)
    {
        if (i > 0)
            text += separator;
        text += kDigits[address[i] >> 4];
        text += kDigits[address[i] & 0x0F];
    }
    return text;
}

namespace
{
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}
} // namespace

HwAddress HwAddrFromText(std::wstring_view text)
{
    HwAddress result{};
    wchar_t separator = 0;
    size_t pos = 0;
    for (size_t field = 0; field < result.size(); ++field)
    {
        if (field > 0)
        {
            if (pos >= text.size())
                return {};
            const wchar_t c = text[pos++];
            if (field == 1)
            {
                if (c != L':' && c != L'-')
                    return {};
                separator = c;
            }
            else if (c != separator)
                return {};
        }
        int value = 0;
        size_t digits = 0;
        while (pos < text.size() && digits < 3)
        {
            const int digit = HexValue(text[pos]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++pos;
        }
        if (digits == 0 || digits > 2)
            return {};
        result[field] = static_cast<uint8_t>(value);
    }
    if (pos != text.size())
        return {};
    return result;
}

void NetInterface::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"Index").SetInt32(Index);
    object.Item(L"Name").SetString(Utf8ToWide(Name));
    object.Item(L"Flags").SetUInt32(Flags);
    object.Item(L"Type").SetString(InterfaceTypeNames().ToStr(Type));
    object.Item(L"State").SetString(InterfaceStateNames().ToStr(State));
    object.Item(L"MTU").SetUInt32(MTU);
    object.Item(L"EthernetAddress").SetString(HwAddrToText(EthernetAddress));
    object.Item(L"BroadbandAddress").SetString(HwAddrToText(BroadbandAddress));
    JSON::Value& addresses = object.Item(L"Addresses");
    addresses.MakeArray();
    size_t i = 0;
    for (const auto& entry : Addresses)
        entry.second.ToJson(addresses.Element(i++));
}

bool NetInterface::FromJson(const JSON::Value& object)
{
    Index = JSON::GetInt32Or(object, L"Index", -1);
    Name = WideToUtf8(JSON::GetWStringOr(object, L"Name", L""));
    Flags = JSON::GetUInt32Or(object, L"Flags", 0);
    Type =
        InterfaceTypeNames().FindEnum(JSON::GetWStringOr(object, L"Type", InterfaceTypeNames().ToStr(-1))).value_or(0);
    State = InterfaceStateNames()
                .FindEnum(JSON::GetWStringOr(object, L"State", InterfaceStateNames().ToStr(-1)))
                .value_or(0);
    MTU = static_cast<uint32_t>(JSON::GetInt32Or(object, L"MTU", 0));
    EthernetAddress = HwAddrFromText(JSON::GetWStringOr(object, L"EthernetAddress", L""));
    BroadbandAddress = HwAddrFromText(JSON::GetWStringOr(object, L"EthernetBroadband", L""));

    // A record without addresses has an empty list; one whose member is not
    // an array of readable address objects is not to be used.
    std::vector<NetAddress> list;
    bool ok = true;
    if (object.GetType() == JSON::Value::kObject)
    {
        if (const JSON::Value* member = object.FindItem(L"Addresses"))
            ok = ReadNetAddressList(*member, list);
    }
    Addresses.clear();
    for (NetAddress& address : list)
        Addresses.insert_or_assign(address.IpToString(), std::move(address));
    return ok;
}
} // namespace Network
