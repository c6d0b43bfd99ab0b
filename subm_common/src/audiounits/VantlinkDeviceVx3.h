#pragma once
// The VX3 unit: the common device and nothing more; its frequency is always
// 48000 Hz.

#include "audiounits/VantlinkDeviceBase.h"

namespace Vantlink
{
class DeviceVx3 : public DeviceBase, public IDeviceVx3
{
public:
    static constexpr std::uint32_t kSamplesPerPeriod = 192;

    DeviceVx3(Network::INetManager& jsonNetManager, Network::INetManager& rtpNetManager)
        : DeviceBase(jsonNetManager, rtpNetManager)
    {
    }
    ~DeviceVx3() override { Deinit(); }

    DeviceType GetDeviceType() const override { return DeviceType::VX3; }
    std::uint32_t GetSamplesPerPeriod() const override { return kSamplesPerPeriod; }
    IDeviceVx3* AsVx3() override { return this; }
};
} // namespace Vantlink
