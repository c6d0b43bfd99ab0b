#pragma once
// The run-time state of one device as the server reports it: its links to
// the two servers over both networks, its addresses, its general-purpose
// inputs and its RTP streams. Inside a device of the device list these
// members stand in the device's own JSON object; the device state and
// device creation notifications carry it as their payload.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intercom/DeviceConnectionState.h"
#include "rest_api/GpioData.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DeviceState
{
    using LinkState = OrvanelCommon::DeviceConnectionState;

    // Overall link state and the links to server A and B over networks 1/2.
    LinkState state = LinkState::Disconnected;
    LinkState connectionStateA1 = LinkState::Disconnected;
    LinkState connectionStateA2 = LinkState::Disconnected;
    LinkState connectionStateB1 = LinkState::Disconnected;
    LinkState connectionStateB2 = LinkState::Disconnected;
    std::wstring ipAddr;
    std::wstring ipAddr2;
    std::wstring clientRtpAddr;
    std::wstring clientRtpAddr2;
    std::uint32_t serverRtpPort = 0;
    std::optional<std::wstring> macAddr;
    std::optional<std::wstring> macAddr2;
    std::wstring deviceId;
    std::optional<std::vector<GPIData>> gpi;
    // State numbers of the RTP streams on the client and the server side;
    // their meaning is the server's.
    std::optional<std::int32_t> rtpStreamStateClientSide;
    std::optional<std::int32_t> rtpStreamStateServerSide;
    std::optional<std::uint64_t> deviceConnectionTime;
    std::optional<std::uint64_t> deviceDisconnectTime;
    std::optional<std::wstring> errorMsg;

    // Lenient. The link states know only "Connected"; every other text, a
    // missing key or another JSON type gives Disconnected. A missing or
    // unreadable "ServerRtpPort" keeps the port the record held. A missing
    // "RtpStreamState" keeps both stream states; a present one sets both
    // (0 where a side is missing or unreadable). Throws JSON::Exception when
    // `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // Every plain member always, optional ones when set; "RtpStreamState"
    // always, as {} when neither side is set. A link state other than
    // Disconnected and Connected is written as "NotConfigured".
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceState& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
