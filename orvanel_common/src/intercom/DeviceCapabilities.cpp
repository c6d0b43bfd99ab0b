#include "intercom/DeviceCapabilities.h"

#include <array>

#include "intercom/BoardTypes.h"
#include "intercom/DeviceType.h"
#include "intercom/MediaServiceType.h"

namespace OrvanelCommon
{
namespace
{
struct TypeRow
{
    std::uint8_t keysPerPage;
    std::uint8_t reservedKeys; // keys per page less slots per page
    std::uint8_t columns;
    std::uint8_t rows;
    std::uint8_t controlScreen;
    std::int8_t serviceSlot; // -2: none
    std::uint8_t gpi;
    std::uint8_t gpo;
    std::uint8_t rtpFrameMs;
    bool panel;
    bool vx612Like;
    bool headset;
};

// One row per device type, in wire number order (None to MERIVO).
constexpr std::array<TypeRow, 28> kTypes{{
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // None
    {0, 0, 0, 0, 0, -2, 4, 4, 1, false, false, false},   // VX604
    {0, 0, 0, 0, 0, -2, 4, 4, 1, false, false, false},   // VX607
    {20, 0, 0, 0, 0, -2, 0, 0, 10, false, false, false}, // Desktop
    {2, 0, 2, 1, 0, -2, 4, 4, 2, true, false, false},    // VX601
    {2, 0, 0, 0, 0, -2, 0, 0, 2, true, true, false},     // VX602
    {0, 0, 2, 0, 0, -2, 5, 4, 2, true, false, false},    // VX603
    {4, 0, 4, 1, 0, -2, 0, 0, 2, true, true, true},      // VX603BP
    {2, 0, 2, 1, 0, -2, 4, 4, 2, true, false, false},    // VX605
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // VX606
    {4, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // VX606M
    {4, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // VX606M2
    {10, 2, 2, 5, 4, 8, 4, 4, 2, true, true, true},      // VX608
    {0, 0, 1, 1, 0, -2, 1, 1, 2, true, true, false},     // VX610
    {14, 2, 2, 7, 6, 12, 4, 4, 2, true, true, true},     // VX612
    {16, 2, 4, 4, 3, 14, 4, 4, 2, true, true, true},     // VX616
    {16, 2, 4, 4, 3, -2, 4, 4, 2, true, true, true},     // VX616S
    {20, 2, 4, 5, 4, 18, 4, 4, 2, true, true, true},     // VX620
    {28, 2, 2, 14, 6, 12, 0, 0, 2, true, true, true},    // VX624
    {40, 2, 4, 10, 4, 18, 4, 4, 2, true, true, true},    // VX640
    {40, 2, 4, 10, 4, 18, 4, 4, 2, true, true, true},    // VX640T
    {40, 0, 4, 10, 4, -2, 4, 4, 2, true, true, false},   // VX632 (service slot by screen)
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // SipProxy
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // Trunk
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // Ingest
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // Virtual
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // DECT
    {0, 0, 0, 0, 0, -2, 0, 0, 1, false, false, false},   // MERIVO
}};

const TypeRow& Row(std::int32_t type)
{
    if (type < 0 || type >= static_cast<std::int32_t>(kTypes.size()))
        return kTypes[0];
    return kTypes[static_cast<std::size_t>(type)];
}

constexpr std::int32_t Num(DeviceType type)
{
    return static_cast<std::int32_t>(type);
}
} // namespace

bool IsDeviceTypeVx6xx(std::int32_t type)
{
    return Row(type).panel;
}

bool IsDeviceTypeVx6xxOrDesktop(std::int32_t type)
{
    return IsDeviceTypeVx6xx(type) || type == Num(DeviceType::Desktop);
}

bool IsDeviceTypeVx612Like(std::int32_t type)
{
    return Row(type).vx612Like;
}

bool IsDeviceTypeVx616S(std::int32_t type)
{
    return type == Num(DeviceType::VX616S);
}

bool IsDeviceTypeWithHeadset(std::int32_t type)
{
    return Row(type).headset;
}

bool IsGatewayDevice(std::int32_t type)
{
    return type == Num(DeviceType::VX604) || type == Num(DeviceType::VX607);
}

bool IsDeviceTypeVirtualOrDect(std::int32_t type)
{
    return type == Num(DeviceType::Virtual) || type == Num(DeviceType::DECT);
}

bool IsServiceDevice(std::int32_t type, std::int32_t mediaServiceType)
{
    return type == Num(DeviceType::MERIVO) &&
           (mediaServiceType == static_cast<std::int32_t>(MediaServiceType::Undefined) ||
            mediaServiceType == static_cast<std::int32_t>(MediaServiceType::Logging) ||
            mediaServiceType == static_cast<std::int32_t>(MediaServiceType::Generator));
}

std::uint32_t GetDeviceKeysPerPage(std::int32_t type)
{
    return Row(type).keysPerPage;
}

std::uint32_t GetDeviceSlotsPerPage(std::int32_t type)
{
    return static_cast<std::uint32_t>(Row(type).keysPerPage - Row(type).reservedKeys);
}

std::uint32_t GetDeviceKeyColumns(std::int32_t type)
{
    return Row(type).columns;
}

std::uint32_t GetDeviceKeyRows(std::int32_t type)
{
    return Row(type).rows;
}

std::uint32_t GetControlScreenIndexByType(std::int32_t type)
{
    return Row(type).controlScreen;
}

std::int32_t GetServiceChannelSlot(std::int32_t type, std::int32_t screen)
{
    // The VX632 has its service channel on two of its screens only.
    if (type == Num(DeviceType::VX632))
        return screen == 4 || screen == 9 ? 12 : -2;
    return Row(type).serviceSlot;
}

std::int32_t ShiftPastServiceChannelSlot(std::int32_t type, std::int32_t index)
{
    const TypeRow& row = Row(type);
    if (row.controlScreen == 0)
        return index;
    const std::int32_t threshold = (row.controlScreen + 1) * row.columns - 2;
    return index >= threshold ? index + 1 : index;
}

std::uint32_t GetVx616SAbonentSlotsPerPage(std::int32_t type)
{
    return IsDeviceTypeVx616S(type) ? 12 : 0;
}

std::uint32_t GetDeviceGpiCount(std::int32_t type)
{
    return Row(type).gpi;
}

std::uint32_t GetDeviceGpoCount(std::int32_t type)
{
    return Row(type).gpo;
}

std::vector<std::uint32_t> GetDeviceAvailableIoCounts(std::int32_t type)
{
    switch (static_cast<DeviceType>(type))
    {
    case DeviceType::Desktop:
        return {1, 2};
    case DeviceType::SipProxy:
        return {16};
    case DeviceType::Ingest:
    case DeviceType::Virtual:
        return {1, 2, 4, 6, 8, 16, 17, 24, 32};
    default:
        return {};
    }
}

std::uint32_t GetVx604BoardSlotsNum(std::int32_t boardType)
{
    switch (static_cast<Vx604BoardType>(boardType))
    {
    case Vx604BoardType::Dante:
    case Vx604BoardType::Dante_Ex:
    case Vx604BoardType::MIC:
        return 8;
    default:
        return 4;
    }
}

std::uint32_t GetDefaultRtpAudioDataLength(std::int32_t type)
{
    return Row(type).rtpFrameMs;
}
} // namespace OrvanelCommon
