#pragma once
// The VX922 unit: an input switchable between analog (at -10 dBu or +4 dBu)
// and digital AES, a device-wide sample frequency and a bypass.

#include "audiounits/VantlinkDeviceBase.h"

namespace Vantlink
{
class DeviceVx922 : public DeviceBase, public IDeviceVx922
{
public:
    static constexpr std::uint32_t kSamplesPerPeriod = 192;

    DeviceVx922(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager);
    ~DeviceVx922() override;

    DeviceType GetDeviceType() const override { return DeviceType::VX922; }
    std::uint32_t GetSamplesPerPeriod() const override { return kSamplesPerPeriod; }
    IDeviceVx922* AsVx922() override { return this; }

    void OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                       const Network::SockAddr& from) override;

    // IDeviceVx922
    [[nodiscard]] bool SetDeviceFreq(std::uint32_t freq) override;
    [[nodiscard]] bool GetInputState(std::uint32_t& select, std::uint32_t& gain, std::uint32_t& freq, bool refresh) override;
    [[nodiscard]] bool SetInputState(std::uint32_t select, std::uint32_t gain) override;
    [[nodiscard]] bool GetBypass(std::uint32_t& bypass, bool refresh) override;
    // Refused (false, nothing sent) while the unit's control protocol is
    // below 2: such units have no bypass to read back.
    [[nodiscard]] bool SetBypass(bool on) override;

    // Ask and, with `wait`, wait for the answer.
    [[nodiscard]] ErrInfo SendMsgGetBypass(bool wait);
    [[nodiscard]] ErrInfo SendMsgGetState(bool wait);

protected:
    void OnConnected() override;
    void OnDisconnected() override;
    void OnState(const Network::JsonMsgState& msg, const Network::SockAddr& from) override;

private:
    // Guarded by the state lock.
    std::uint32_t m_digital = 0;
    std::uint32_t m_inputFreq = 48000;
    std::uint32_t m_minus10dBu = 0;
    std::uint32_t m_bypass = 0;
    std::uint32_t m_bypassStamp = 0;
    std::uint32_t m_stateStamp = 0;
};
} // namespace Vantlink
