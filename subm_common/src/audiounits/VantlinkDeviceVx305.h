#pragma once
// The VX305 unit: one FM tuner per input, with frequencies to set and read,
// reception figures and RDS texts.

#include "audiounits/VantlinkDeviceBase.h"

#include <vector>

namespace Vantlink
{
class DeviceVx305 : public DeviceBase, public IDeviceVx305
{
public:
    static constexpr std::uint32_t kSamplesPerPeriod = 192;
    // What a tuner is set to until the unit reports otherwise: 100.5 MHz.
    static constexpr std::int32_t kDefaultFmFreq = 100500;

    DeviceVx305(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager);
    ~DeviceVx305() override;

    DeviceType GetDeviceType() const override { return DeviceType::VX305; }
    std::uint32_t GetSamplesPerPeriod() const override { return kSamplesPerPeriod; }
    IDeviceVx305* AsVx305() override { return this; }

    void OnMsgReceived(Network::IJsonUdpManager* source, const std::shared_ptr<Network::JsonMsg>& msg,
                       const Network::SockAddr& from) override;

    // IDeviceVx305
    [[nodiscard]] bool GetFmFreq(std::span<std::int32_t> freq, bool refresh) override;
    [[nodiscard]] bool SetFmFreq(std::span<const std::int32_t> freq) override;
    [[nodiscard]] bool GetFmQuality(std::span<FmQuality> quality, bool refresh) override;
    [[nodiscard]] bool GetRdsData(std::span<RdsData> rds, bool refresh) override;

    [[nodiscard]] ErrInfo SendMsgGetFmFreq(bool wait);
    [[nodiscard]] ErrInfo SendMsgGetFmQuality(bool wait);
    [[nodiscard]] ErrInfo SendMsgGetRdsData(bool wait);

protected:
    void OnConnected() override;
    void OnDisconnected() override;

private:
    void ClearTuners();

    // Guarded by the state lock; one entry per tuner.
    std::vector<std::int32_t> m_freq;
    std::vector<FmQuality> m_quality;
    std::vector<RdsData> m_rds;
    std::uint32_t m_freqStamp = 0;
    std::uint32_t m_qualityStamp = 0;
    std::uint32_t m_rdsStamp = 0;
};
} // namespace Vantlink
