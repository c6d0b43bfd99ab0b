#pragma once
// What the host knows of one audio-interface unit: its description as its
// "dev_info" gives it, the discovery record that adds the two addresses, and
// the parameter records of a device object's Init and Start.

#include "audiodevs/VantlinkTypes.h"
#include "net/SockAddr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Network
{
class IJsonUdpReceiver;
class JsonMsg;
class JsonMsgDevInfo;
struct JsonUdpConnectParams;
} // namespace Network

namespace Vantlink
{
// Units announce their input and output counts as 32-bit numbers; each one
// becomes two channel buffers and one UDP port pair on each side. A unit
// announcing more than this is refused: no real model comes near it and the
// ports of a larger count would not fit below 65536.
inline constexpr std::uint32_t kMaxUnitStreams = 64;

struct DeviceInfo
{
    DeviceType Type = DeviceType::VX922;
    std::wstring UnitId;
    std::uint32_t Hardware = 0;
    std::uint32_t Firmware = 0;
    std::uint32_t Software = 0;
    std::uint32_t AudioProtocol = 0;
    std::uint32_t ControlProtocol = 0;
    std::uint16_t RtpPort = 0; // the unit's first RTP receive port
    std::uint32_t Inputs = 0;  // unit inputs, one stereo stream each
    std::uint32_t Outputs = 0; // unit outputs, one stereo stream each
    std::uint32_t SampleFreq = 0;

    bool operator==(const DeviceInfo& other) const = default;
};

// Fills `info` from a "dev_info": the model code from "unit_type" (VX922 for
// a name outside the table), the figures as given (the low 16 bits of
// "rtp_port"), and 48000 Hz for every model but the VX922, which reports its
// frequency in "state".
void FillDeviceInfo(DeviceInfo& info, const Network::JsonMsgDevInfo& msg);

// The acknowledged connection's parameters every unit link uses (300 ms
// acknowledgement time-out, 3 attempts, 1300-byte segments, no ping), with
// the device message factory; addresses are left to the caller.
Network::JsonUdpConnectParams UnitConnectParams(Network::IJsonUdpReceiver* receiver, bool broadcast);

// One unit as discovery found it.
struct DeviceInfoEx
{
    DeviceInfo Info;
    Network::SockAddr LocalAddr; // host address and port the answer came in on
    Network::SockAddr UnitAddr;  // where the answer came from
};

struct InitParams
{
    std::wstring DeviceIp;
    std::uint16_t DevicePort = 15001;
    std::wstring LocalIp;
    std::uint16_t LocalPort = 0;
    // Every message from the unit, after the device object's own handling,
    // on the connection's worker thread.
    std::function<void(const std::shared_ptr<Network::JsonMsg>&)> OnMessage;
};

// One channel buffer per pointer: two per unit input (or output), each
// holding one period of float samples.
using BufferList = std::vector<float*>;

struct StartParams
{
    std::uint16_t RtpPort = 0; // input i arrives on RtpPort + 2 + 2i
    std::uint32_t MaxQueuePackets = 20;
    std::uint32_t MinQueuePackets = 10;
    // The owner's audio work of one period, on the RTP receiving thread.
    std::function<void(BufferList& inputs, BufferList& outputs, std::uint32_t samples)> OnProcess;
    // When set, the owner points the input buffers at its own memory first.
    std::function<void(BufferList& inputs, std::uint32_t samples)> OnInputBuffers;
    // false: the owner puts the output buffers into the list in OnProcess.
    bool AllocateOutputBuffers = true;
};

// The reception figures of one FM tuner, as the unit reports them.
struct FmQuality
{
    std::int32_t Rssi = 0;
    std::int32_t Snr = 0;
    std::int32_t Multipath = 0;
    std::int32_t Pilot = 0;
    std::int32_t Valid = 0;

    bool operator==(const FmQuality& other) const = default;
};

// The RDS texts of one FM tuner.
struct RdsData
{
    std::wstring Psrv;
    std::wstring Text;
    std::wstring Time;

    bool operator==(const RdsData& other) const = default;
};
} // namespace Vantlink
