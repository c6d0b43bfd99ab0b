#pragma once
// What a device of a given type can do: its kind (panel, gateway, media
// service), the layout of its keys into channel slots, its general-purpose
// inputs and outputs, its audio channel counts and its default RTP frame
// length. Every function takes the device type as its wire number; a number
// outside the device types is answered like None.

#include <cstdint>
#include <vector>

namespace OrvanelCommon
{
// The intercom panels: VX601, VX602, VX603, VX603BP, VX605, VX608 to VX632.
bool IsDeviceTypeVx6xx(std::int32_t type);
// The panels and the desktop client: the device types that always hold
// exactly one abonent, which they show in one row with it.
bool IsDeviceTypeVx6xxOrDesktop(std::int32_t type);
// VX602, VX603BP and VX608 to VX632.
bool IsDeviceTypeVx612Like(std::int32_t type);
bool IsDeviceTypeVx616S(std::int32_t type);
bool IsDeviceTypeWithHeadset(std::int32_t type);
// VX604 and VX607.
bool IsGatewayDevice(std::int32_t type);
bool IsDeviceTypeVirtualOrDect(std::int32_t type);
// A MERIVO device offering no service, logging or a generator.
bool IsServiceDevice(std::int32_t type, std::int32_t mediaServiceType);

std::uint32_t GetDeviceKeysPerPage(std::int32_t type);
// The keys per page less those the page reserves.
std::uint32_t GetDeviceSlotsPerPage(std::int32_t type);
std::uint32_t GetDeviceKeyColumns(std::int32_t type);
std::uint32_t GetDeviceKeyRows(std::int32_t type);
// 0 for a type without a control screen.
std::uint32_t GetControlScreenIndexByType(std::int32_t type);
// The service channel's slot on the given screen; -2 when there is none.
std::int32_t GetServiceChannelSlot(std::int32_t type, std::int32_t screen);
// An abonent's channel index as a slot: at and above the service channel's
// place of a type with a control screen, one more.
std::int32_t ShiftPastServiceChannelSlot(std::int32_t type, std::int32_t index);
std::uint32_t GetVx616SAbonentSlotsPerPage(std::int32_t type);

std::uint32_t GetDeviceGpiCount(std::int32_t type);
std::uint32_t GetDeviceGpoCount(std::int32_t type);
// The channel counts that may be chosen; empty when the count is fixed.
std::vector<std::uint32_t> GetDeviceAvailableIoCounts(std::int32_t type);
// Channel slots of one VX604 audio board (board type numbers of
// Vx604BoardType).
std::uint32_t GetVx604BoardSlotsNum(std::int32_t boardType);
// Milliseconds; 1 for a number outside the device types.
std::uint32_t GetDefaultRtpAudioDataLength(std::int32_t type);
} // namespace OrvanelCommon
