#include "rest_api/DeviceSpecific.h"

#include <type_traits>
#include <utility>

#include "records/RecordFields.h"
#include "records/ValueMemberSink.h"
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

using TrunkRoleTexts = EnumTexts<&TrunkRoleToStr, &TrunkRoleFromOptStr>;
using TrunkModeTexts = EnumTexts<&TrunkOperationModeToStr, &TrunkOperationModeFromOptStr>;
// A present text that names no service reads as Undefined.
using ServiceTexts = EnumTexts<&MediaServiceTypeToStr, &StrToMediaServiceType>;
} // namespace

// ---------------------------------------------------------------- SIP proxy

const RecordFields& DeviceSipProxySpecific::Fields()
{
    using F = FieldsOf<DeviceSipProxySpecific>;
    static constexpr FieldDesc kFields[] = {
        // Always set by reading: a missing key gives an empty list.
        F::Field<&DeviceSipProxySpecific::sipTransportList>(L"SipTransportList", kAlwaysSet),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool DeviceSipProxySpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceSipProxySpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceSipProxySpecific::operator==(const DeviceSipProxySpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- VX-604 / VX-607

const RecordFields& DeviceVx604Specific::Fields()
{
    using F = FieldsOf<DeviceVx604Specific>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&DeviceVx604Specific::boardInfo>(L"BoardInfo"),
        F::Field<&DeviceVx604Specific::boardInfoExtended>(L"BoardInfoExtended"),
        F::Field<&DeviceVx604Specific::screensaverConfig>(L"ScreensaverConfig", kLookupThrows),
        F::Field<&DeviceVx604Specific::channelMask>(L"ChannelMask"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool DeviceVx604Specific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceVx604Specific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceVx604Specific::operator==(const DeviceVx604Specific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- trunk

const RecordFields& DeviceTrunkSpecific::Fields()
{
    using F = FieldsOf<DeviceTrunkSpecific>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&DeviceTrunkSpecific::role, TrunkRoleTexts>(L"Role"),
        F::Enum<&DeviceTrunkSpecific::operationMode, TrunkModeTexts>(L"OperationMode"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool DeviceTrunkSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceTrunkSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceTrunkSpecific::operator==(const DeviceTrunkSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- desktop

const RecordFields& DeviceDesktopSpecific::Fields()
{
    using F = FieldsOf<DeviceDesktopSpecific>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&DeviceDesktopSpecific::layoutColumns>(L"LayoutColumns"),
        F::Field<&DeviceDesktopSpecific::layoutRows>(L"LayoutRows"),
        F::Field<&DeviceDesktopSpecific::allowChannelWiseSpeakerGain>(L"AllowChannelWiseSpeakerGain"),
        F::Field<&DeviceDesktopSpecific::allowChannelWiseMicGain>(L"AllowChannelWiseMicGain"),
        F::Field<&DeviceDesktopSpecific::allowOffPartner>(L"AllowOffPartner"),
        F::Field<&DeviceDesktopSpecific::freeChannelInactivityTimeoutSec>(L"FreeChannelInactivityTimeoutSec"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool DeviceDesktopSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceDesktopSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceDesktopSpecific::operator==(const DeviceDesktopSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- media server

const RecordFields& DeviceMerivoSpecific::Fields()
{
    using F = FieldsOf<DeviceMerivoSpecific>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&DeviceMerivoSpecific::serviceType, ServiceTexts>(L"ServiceType"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool DeviceMerivoSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceMerivoSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceMerivoSpecific::operator==(const DeviceMerivoSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- the section

void ReadDeviceSpecificSection(const JSON::Value& record, DeviceSpecific& section)
{
    detail::ReadSpecificSection(record, kKeys, kReadingOrder, kReaders, section);
}

void WriteDeviceSpecificSection(JSON::Value& record, const DeviceSpecific& section, WritePurpose purpose)
{
    ValueMemberSink sink(record);
    WriteDeviceSpecificSection(sink, section, purpose);
}

void WriteDeviceSpecificSection(MemberSink& out, const DeviceSpecific& section, WritePurpose purpose)
{
    detail::WriteSpecificSection<DeviceNoSpecificData>(out, kKeys, section, purpose);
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
