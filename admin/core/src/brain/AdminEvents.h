#pragma once
// The administrator's brain events of the server's JSON-over-TCP
// connection: the VU levels of one frame (18), a front-panel button or
// joystick action to send (22), a screen region of a remote panel (23) and
// the link going down or coming up again (24).
// The data-less announcement of waiting notifications (19) is in
// ControllerId.h.

#include <cstdint>
#include <string>
#include <vector>

#include "events/EventData.h"
#include "tcp_client/JsonTcpBinaryClient.h"

namespace OrvAdmin
{
struct DeviceButtonData
{
    std::wstring DeviceId;
    std::int32_t ButtonId = 0;
    std::int32_t Direction = 0;
    std::int32_t Action = 0;
};

struct DeviceScreenData
{
    // Empty when the message names no device.
    std::wstring DeviceId;
    std::int32_t ScreenId = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int64_t AttachmentSize = 0;
    // The region's contents as the server sent them.
    std::vector<std::uint8_t> Data;
};

using MixerChannelVolumesEvent = Sync::EventData<18, std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>>;
using DeviceButtonEvent = Sync::EventData<22, DeviceButtonData>;
using DeviceScreenEvent = Sync::EventData<23, DeviceScreenData>;
using JsonTcpLinkEvent = Sync::EventData<24, OrvanelCommon::JsonTcpLinkReport>;
} // namespace OrvAdmin
