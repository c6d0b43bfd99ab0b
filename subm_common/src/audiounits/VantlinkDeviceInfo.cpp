#include "audiounits/VantlinkDeviceInfo.h"

#include "jsonmsg/AsioDriverJsonMsgs.h"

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
} // namespace Vantlink
