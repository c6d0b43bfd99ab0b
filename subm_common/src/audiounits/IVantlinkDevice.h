#pragma once
// The host-side object of one audio-interface unit as its owner sees it, the
// model interfaces, the model factory and the discovery of units on the
// host's IPv4 networks.

#include "audiounits/VantlinkDeviceInfo.h"
#include "core/ErrInfo.h"
#include "net/Ipv4Adapter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Network
{
class INetManager;
} // namespace Network

namespace Vantlink
{
class IDeviceVx922;
class IDeviceVx305;
class IDeviceVx3;

class IDevice
{
public:
    virtual ~IDevice() = default;

    [[nodiscard]] virtual ErrInfo Init(const InitParams& params) = 0;
    virtual void Deinit() = 0;
    [[nodiscard]] virtual ErrInfo Start(const StartParams& params) = 0;
    virtual void Stop() = 0;
    virtual DeviceType GetDeviceType() const = 0;
    virtual DeviceState GetState() const = 0;
    virtual std::wstring GetUnitId() const = 0;
    virtual DeviceInfo GetDeviceInfo() const = 0;
    virtual std::uint32_t GetInputs() const = 0;
    virtual std::uint32_t GetOutputs() const = 0;
    virtual std::uint32_t GetSamplesPerPeriod() const = 0;
    virtual std::uint32_t GetSampleFreq() const = 0;
    virtual IDeviceVx922* AsVx922() = 0;
    virtual IDeviceVx305* AsVx305() = 0;
    virtual IDeviceVx3* AsVx3() = 0;
};

// A unit with a switchable analog/AES input and a bypass. The operations
// block their caller while they wait for the unit (a set up to about 6 s);
// never call them from the device's own callbacks.
class IDeviceVx922
{
public:
    virtual ~IDeviceVx922() = default;
    [[nodiscard]] virtual bool SetDeviceFreq(std::uint32_t freq) = 0;
    // select: 1 the AES input is selected; gain: 1 the analog input works at
    // -10 dBu; freq: the input's sample frequency.
    [[nodiscard]] virtual bool GetInputState(std::uint32_t& select, std::uint32_t& gain, std::uint32_t& freq, bool refresh) = 0;
    [[nodiscard]] virtual bool SetInputState(std::uint32_t select, std::uint32_t gain) = 0;
    // 0 unavailable, 1 asked, 2 off, 3 on.
    [[nodiscard]] virtual bool GetBypass(std::uint32_t& bypass, bool refresh) = 0;
    [[nodiscard]] virtual bool SetBypass(bool on) = 0;
};

// A unit with one FM tuner per input. The getters fill the caller's span in
// tuner order and fail when it has not room for every tuner; SetFmFreq takes
// one frequency (kHz) per tuner and fails when fewer are given.
class IDeviceVx305
{
public:
    virtual ~IDeviceVx305() = default;
    [[nodiscard]] virtual bool GetFmFreq(std::span<std::int32_t> freq, bool refresh) = 0;
    [[nodiscard]] virtual bool SetFmFreq(std::span<const std::int32_t> freq) = 0;
    [[nodiscard]] virtual bool GetFmQuality(std::span<FmQuality> quality, bool refresh) = 0;
    [[nodiscard]] virtual bool GetRdsData(std::span<RdsData> rds, bool refresh) = 0;
};

// Marks the model without operations of its own.
class IDeviceVx3
{
public:
    virtual ~IDeviceVx3() = default;
};

// The device object of model `type` on the two socket managers (which must
// outlive it); null for a type outside the three models.
std::unique_ptr<IDevice> CreateDevice(DeviceType type, Network::INetManager& jsonNetManager,
                                      Network::INetManager& rtpNetManager);

// Lists the host's IPv4 addresses to search; false when they cannot be
// listed. The default lists the real adapters (Network::GetIpv4Adapters).
using AdapterLister = std::function<bool(std::vector<Network::Ipv4Adapter>& list)>;

// Searches every listed address at once for about two seconds and fills
// `list` with the units that answered, one record per unit and host address.
// An error holds one line per search that failed; the units of the others are
// listed all the same.
[[nodiscard]] ErrInfo FindActiveDevices(std::vector<DeviceInfoEx>& list, const AdapterLister& lister = {});
} // namespace Vantlink
