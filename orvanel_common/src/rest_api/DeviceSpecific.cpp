#include "rest_api/DeviceSpecific.h"

#include <type_traits>
#include <utility>

#include "rest_api/DeviceSpecificJson.h"
#include "rest_api/RestJson.h"
#include "rest_api/SpecificSection.h"
#include "json/JsonException.h"

namespace RestApi
{
using namespace OrvanelCommon;

namespace
{
// Keys in index order; alternative 0 has none.
constexpr std::array<const wchar_t*, kDeviceSpecificCount> kKeys{
    nullptr,          L"SipProxySpecific", L"Vx604Specific", L"Vx607Specific",   L"Vx6xxSpecific",
    L"Vx612Specific", L"Vx602Specific",    L"Vx608Specific", L"Vx603BPSpecific", L"Vx610Specific",
    L"Vx616Specific", L"Vx616SSpecific",   L"Vx620Specific", L"Vx624Specific",   L"Vx601Specific",
    L"Vx603Specific", L"Vx605Specific",    L"Vx640Specific", L"Vx640TSpecific",  L"Vx632Specific",
    L"DectSpecific",  L"VirtualSpecific",  L"TrunkSpecific", L"DesktopSpecific", L"MerivoSpecific",
};

// The order in which a reader looks for the keys. It follows the index order
// but for the VX-608 key, which is looked for before the VX-602 key.
constexpr std::array<std::size_t, kDeviceSpecificCount - 1> kReadingOrder{
    1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
};

// The SIP proxy and the VX alternatives read their members directly, so
// their section must be an object.
constexpr bool MustBeObject(std::size_t index)
{
    return index >= 1 && index <= 19;
}

template <std::size_t I> void ReadAlternative(const JSON::Value& member, DeviceSpecific& section)
{
    using T = std::variant_alternative_t<I, DeviceSpecific>;
    T& alternative = section.template emplace<I>();
    if constexpr (!std::is_same_v<T, DeviceNoSpecificData> && !std::is_same_v<T, std::monostate>)
    {
        if (MustBeObject(I) && member.GetType() != JSON::Value::kObject)
            throw JSON::Exception("access object{} item for non-object object");
        alternative.FromJson(member);
    }
}

using AlternativeReader = detail::SectionReader<DeviceSpecific>;

template <std::size_t... I> constexpr std::array<AlternativeReader, sizeof...(I)> MakeReaders(std::index_sequence<I...>)
{
    return {&ReadAlternative<I>...};
}

constexpr auto kReaders = MakeReaders(std::make_index_sequence<kDeviceSpecificCount>{});

// The section objects that are rebuilt from scratch: whatever the member held
// before is dropped, and a section without any member set is still {}.
void ResetToObject(JSON::Value& value)
{
    value.Clear();
    value.MakeObject();
}
} // namespace

// ---------------------------------------------------------------- SIP proxy

bool DeviceSipProxySpecific::FromJson(const JSON::Value& value)
{
    ReadList(value, L"SipTransportList", sipTransportList.emplace(), &SipTransportInfo::ReadElement);
    return true;
}

void DeviceSipProxySpecific::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    if (sipTransportList.has_value())
        JSON::Value::SetArray<SipTransportInfo>(value, L"SipTransportList", *sipTransportList,
                                                &SipTransportInfo::WriteElement);
}

// ---------------------------------------------------------------- VX-604 / VX-607

bool DeviceVx604Specific::FromJson(const JSON::Value& value)
{
    boardInfo = ReadOptText(value, L"BoardInfo");
    ReadOptRecordList(value, L"BoardInfoExtended", boardInfoExtended);
    ReadOptNested(value, L"ScreensaverConfig", screensaverConfig);
    channelMask = ReadOptUInt32(value, L"ChannelMask");
    return true;
}

void DeviceVx604Specific::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    WriteOptText(value, L"BoardInfo", boardInfo);
    WriteOptRecordList(value, L"BoardInfoExtended", boardInfoExtended);
    WriteOptNested(value, L"ScreensaverConfig", screensaverConfig);
    WriteOptUInt32(value, L"ChannelMask", channelMask);
}

// ---------------------------------------------------------------- trunk

bool DeviceTrunkSpecific::FromJson(const JSON::Value& value)
{
    role = TrunkRoleFromOptStr(ReadOptText(value, L"Role"));
    operationMode = TrunkOperationModeFromOptStr(ReadOptText(value, L"OperationMode"));
    return true;
}

void DeviceTrunkSpecific::ToJson(JSON::Value& value) const
{
    ResetToObject(value);
    WriteOptEnumText(value, L"Role", role, &TrunkRoleToStr);
    WriteOptEnumText(value, L"OperationMode", operationMode, &TrunkOperationModeToStr);
}

// ---------------------------------------------------------------- desktop

bool DeviceDesktopSpecific::FromJson(const JSON::Value& value)
{
    layoutColumns = ReadOptUInt32(value, L"LayoutColumns");
    layoutRows = ReadOptUInt32(value, L"LayoutRows");
    allowChannelWiseSpeakerGain = ReadOptBool(value, L"AllowChannelWiseSpeakerGain");
    allowChannelWiseMicGain = ReadOptBool(value, L"AllowChannelWiseMicGain");
    allowOffPartner = ReadOptBool(value, L"AllowOffPartner");
    freeChannelInactivityTimeoutSec = ReadOptUInt32(value, L"FreeChannelInactivityTimeoutSec");
    return true;
}

void DeviceDesktopSpecific::ToJson(JSON::Value& value) const
{
    ResetToObject(value);
    WriteOptUInt32(value, L"LayoutColumns", layoutColumns);
    WriteOptUInt32(value, L"LayoutRows", layoutRows);
    WriteOptBool(value, L"AllowChannelWiseSpeakerGain", allowChannelWiseSpeakerGain);
    WriteOptBool(value, L"AllowChannelWiseMicGain", allowChannelWiseMicGain);
    WriteOptBool(value, L"AllowOffPartner", allowOffPartner);
    WriteOptUInt32(value, L"FreeChannelInactivityTimeoutSec", freeChannelInactivityTimeoutSec);
}

// ---------------------------------------------------------------- media server

namespace
{
std::optional<MediaServiceType> MediaServiceTypeFromText(std::wstring_view text)
{
    return StrToMediaServiceType(text);
}
} // namespace

bool DeviceMerivoSpecific::FromJson(const JSON::Value& value)
{
    serviceType = ReadOptEnumText(value, L"ServiceType", &MediaServiceTypeFromText);
    return true;
}

void DeviceMerivoSpecific::ToJson(JSON::Value& value) const
{
    ResetToObject(value);
    WriteOptEnumText(value, L"ServiceType", serviceType, &MediaServiceTypeToStr);
}

// ---------------------------------------------------------------- the section

void ReadDeviceSpecificSection(const JSON::Value& record, DeviceSpecific& section)
{
    detail::ReadSpecificSection(record, kKeys, kReadingOrder, kReaders, section);
}

void WriteDeviceSpecificSection(JSON::Value& record, const DeviceSpecific& section)
{
    detail::WriteSpecificSection<DeviceNoSpecificData>(record, kKeys, section);
}

namespace
{
template <class Base, class Section> auto FindPart(Section& section)
{
    using Result = std::conditional_t<std::is_const_v<Section>, const Base*, Base*>;
    return std::visit(
        [](auto& alternative) -> Result
        {
            using T = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_base_of_v<Base, T>)
                return &alternative;
            else
                return nullptr;
        },
        section);
}
} // namespace

const DeviceVx6xxPanelSpecific* GetPanelSpecificData(const DeviceSpecific& section)
{
    return FindPart<DeviceVx6xxPanelSpecific>(section);
}

DeviceVx6xxPanelSpecific* GetPanelSpecificData(DeviceSpecific& section)
{
    return FindPart<DeviceVx6xxPanelSpecific>(section);
}

const DeviceVx6xxSpecific* GetBoardSpecificData(const DeviceSpecific& section)
{
    return FindPart<DeviceVx6xxSpecific>(section);
}

DeviceVx6xxSpecific* GetBoardSpecificData(DeviceSpecific& section)
{
    return FindPart<DeviceVx6xxSpecific>(section);
}
} // namespace RestApi
