#include "audiounits/VantlinkDeviceInfo.h"

#include "jsonmsg/AsioDriverJsonMsgFactory.h"
#include "jsonmsg/AsioDriverJsonMsgs.h"
#include "jsonmsg/IJsonUdpConnect.h"

namespace Vantlink
{
void FillDeviceInfo(DeviceInfo& info, const Network::JsonMsgDevInfo& msg)
{
    info.Type = DeviceTypeFromString(msg.GetUnitType());
    info.UnitId = msg.GetUnitId();
    info.Hardware = msg.GetHardware();
    info.Firmware = msg.GetFirmware();
    info.Software = msg.GetSoftware();
    info.AudioProtocol = msg.GetAudioProtocol();
    info.ControlProtocol = msg.GetControlProtocol();
    info.RtpPort = static_cast<std::uint16_t>(msg.GetRtpPort() & 0xFFFFu);
    info.Inputs = msg.GetInputs();
    info.Outputs = msg.GetOutputs();
    info.SampleFreq = info.Type != DeviceType::VX922 ? 48000u : 0u;
}

Network::JsonUdpConnectParams UnitConnectParams(Network::IJsonUdpReceiver* receiver, bool broadcast)
{
    Network::JsonUdpConnectParams params;
    params.Receiver = receiver;
    params.MsgFactory = &Network::AsioDriverJsonMsgFactory::Instance();
    params.SendGate = nullptr;
    params.Broadcast = broadcast;
    params.MaxDatagramSize = 1472;
    params.AckTimeoutMs = 300;
    params.MaxSendAttempts = 3;
    params.SegmentSize = 1300;
    params.PingEnabled = false;
    params.PingIntervalMs = 1000;
    return params;
}
} // namespace Vantlink
