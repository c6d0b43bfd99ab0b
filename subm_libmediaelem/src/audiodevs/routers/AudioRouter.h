#pragma once
// A router holds the routes of one direction of a routing driver and the
// routing devices attached to them. It answers route lookups, keeps the
// registry of attached devices with their started flags, tells the driver
// whenever its aggregate state changes, and once per period moves samples
// between the driver's frame and its devices: a playback router mixes what
// its devices deliver into the frame (Mix), a capture router gives each
// device its channels of the frame (Distribute).
//
// What a device offers the router:
//   - const RoutingDeviceInfo& GetRoutingDeviceInfo() const: the device's own
//     copy of its route record, copied into the registry by InitDevice;
//   - playback: uint32_t PullSamples(float* buffer, uint32_t frames), the
//     frames it wrote (interleaved, the route's channels); 0 when it is not
//     started or has no source;
//   - capture: bool PushSamples(float* buffer, uint32_t frames), whether it
//     took the frames.
//
// Locks: the control lock serialises InitDevice, StartDevice, StopDevice and
// DeinitDevice and stays held while the state callback runs; the data lock
// (recursive) guards the registry and the scratch buffer, is held by the
// period thread for the whole of Mix or Distribute (devices are called under
// it), and is never held while the state callback runs: inside it the driver
// starts and stops the sound device whose thread takes the data lock. Order:
// control lock, then data lock. Route lookups and the enumeration take no
// lock, as the route table never changes after construction.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/ErrInfo.h"
#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/routers/AudioRouteTable.h"
#include "audiodevs/AudioRoutesSettings.h"
#include "audiodevs/routers/RouteChannelMap.h"
#include "audiodevs/RoutingDeviceInfo.h"
#include "dsp/SilenceFill.h"
#include "formats/AudioDeviceNames.h"

namespace media
{
// Reports the router's new aggregate state to the driver; an error refuses
// the change (the router then undoes it).
using AudioRouterStateCallback = std::function<ErrInfo(AudioDeviceState state)>;

template <class Device> class AudioRouter
{
public:
    // `direction` is Playback or Capture: the device type under which the
    // routes are enumerated.
    AudioRouter(AudioDeviceType direction, const std::wstring& driverName, uint32_t numChannels, uint32_t sampleRate,
                uint32_t periodSizeSamples, const AudioRoutesSettings& settings)
        : m_routes(BuildAudioRouteTable(driverName, numChannels, settings)), m_driverName(driverName),
          m_numChannels(numChannels), m_sampleRate(sampleRate), m_periodSizeSamples(periodSizeSamples),
          m_direction(direction)
    {
    }

    AudioRouter(const AudioRouter&) = delete;
    AudioRouter& operator=(const AudioRouter&) = delete;

    const std::wstring& GetDriverName() const { return m_driverName; }
    uint32_t GetNumChannels() const { return m_numChannels; }
    uint32_t GetSampleRate() const { return m_sampleRate; }
    uint32_t GetPeriodSizeSamples() const { return m_periodSizeSamples; }

    // Installed by the driver before any device attaches.
    void SetStateCallback(AudioRouterStateCallback callback) { m_stateCallback = std::move(callback); }

    // The record of the route `name` (exact comparison); "Device not found"
    // when this router has no such route.
    ErrInfo GetRoutingDeviceInfo(const std::wstring& name, RoutingDeviceInfo& info) const
    {
        ErrInfo err(ERR_HERE);
        const auto found = m_routes.find(name);
        if (found == m_routes.end())
            return err.SetError(std::wstring(L"Device not found")).SetHandled();
        info = found->second;
        return err;
    }

    // Registers the device (not started) with a copy of its route record.
    // The first device tells the driver Initialized; when the driver refuses,
    // the registration is undone and its error returned. A device that is
    // registered already gives OK and changes nothing.
    ErrInfo InitDevice(Device* device)
    {
        ErrInfo err(ERR_HERE);
        std::lock_guard<std::mutex> control(m_controlLock);
        {
            std::lock_guard<std::recursive_mutex> data(m_dataLock);
            if (m_devices.count(device) != 0)
                return err;
            const AudioDeviceState before = AggregateState();
            m_devices.emplace(device, Entry{false, device->GetRoutingDeviceInfo()});
            if (before != AudioDeviceState::Created)
                return err;
        }
        ErrInfo result = ReportState(AudioDeviceState::Initialized);
        if (!result.IsOk())
        {
            std::lock_guard<std::recursive_mutex> data(m_dataLock);
            m_devices.erase(device);
        }
        return result;
    }

    // Sets the started flag of a registered device; the first started device
    // tells the driver Started, and a refusal clears the flag again and is
    // returned. "Device not found" for a device that is not registered;
    // OK for one that is started already.
    ErrInfo StartDevice(Device* device)
    {
        ErrInfo err(ERR_HERE);
        std::lock_guard<std::mutex> control(m_controlLock);
        {
            std::lock_guard<std::recursive_mutex> data(m_dataLock);
            const auto found = m_devices.find(device);
            if (found == m_devices.end())
                return err.SetError(std::wstring(L"Device not found")).SetHandled();
            if (found->second.Started)
                return err;
            const AudioDeviceState before = AggregateState();
            found->second.Started = true;
            if (before == AudioDeviceState::Started)
                return err;
        }
        ErrInfo result = ReportState(AudioDeviceState::Started);
        if (!result.IsOk())
        {
            std::lock_guard<std::recursive_mutex> data(m_dataLock);
            const auto found = m_devices.find(device);
            if (found != m_devices.end())
                found->second.Started = false;
        }
        return result;
    }

    // Clears the started flag of a registered, started device and reports a
    // changed aggregate state (its result is dropped); otherwise nothing.
    void StopDevice(Device* device)
    {
        std::lock_guard<std::mutex> control(m_controlLock);
        AudioDeviceState before;
        AudioDeviceState after;
        {
            std::lock_guard<std::recursive_mutex> data(m_dataLock);
            const auto found = m_devices.find(device);
            if (found == m_devices.end() || !found->second.Started)
                return;
            before = AggregateState();
            found->second.Started = false;
            after = AggregateState();
        }
        if (before != after)
            ReportState(after); // the driver cannot refuse a stop; its text reaches the debug log
    }

    // Removes a registered device and reports a changed aggregate state (its
    // result is dropped); otherwise nothing.
    void DeinitDevice(Device* device)
    {
        std::lock_guard<std::mutex> control(m_controlLock);
        AudioDeviceState before;
        AudioDeviceState after;
        {
            std::lock_guard<std::recursive_mutex> data(m_dataLock);
            const auto found = m_devices.find(device);
            if (found == m_devices.end())
                return;
            before = AggregateState();
            m_devices.erase(found);
            after = AggregateState();
        }
        if (before != after)
            ReportState(after);
    }

    // Created without devices, Started when a device is started, else
    // Initialized.
    AudioDeviceState GetState() const
    {
        std::lock_guard<std::recursive_mutex> data(m_dataLock);
        return AggregateState();
    }

    // Calls `callback` once per route, in ascending order of name, with the
    // identity {route name, this router's direction, Router}.
    void EnumerateDevices(std::function<void(const AudioDeviceRef&)> callback) const
    {
        for (const auto& [name, route] : m_routes)
        {
            AudioDeviceRef ref;
            ref.Name = name;
            ref.Type = m_direction;
            ref.DriverType = AudioDriverType::Router;
            callback(ref);
        }
    }

    // Playback: mixes what every registered device delivers for one period
    // into the driver's interleaved frames (the caller clears them first).
    // A frame count other than the period size is ignored: false, no device
    // asked, nothing touched. True when any device delivered samples.
    bool Mix(float* frameBuffer, uint32_t frames)
    {
        if (frames != m_periodSizeSamples)
            return false;
        bool delivered = false;
        std::lock_guard<std::recursive_mutex> data(m_dataLock);
        for (auto& [device, entry] : m_devices)
        {
            float* scratch = GrowScratch(static_cast<size_t>(frames) * entry.Route.NumChannels);
            // A device cannot deliver more than it was asked for; more would
            // make the mix read past the scratch and write past the frame.
            const uint32_t got = std::min<uint32_t>(device->PullSamples(scratch, frames), frames);
            if (got == 0)
                continue;
            MixRouteIntoDriverFrames(frameBuffer, m_numChannels, scratch, entry.Route, got);
            delivered = true;
        }
        return delivered;
    }

    // Capture: hands every registered device its channels of one period of
    // the driver's interleaved frames; a device whose channel map does not
    // fit receives silence. A frame count other than the period size is
    // ignored: false, no device called. True when any device took samples.
    bool Distribute(const float* frameBuffer, uint32_t frames)
    {
        if (frames != m_periodSizeSamples)
            return false;
        bool accepted = false;
        std::lock_guard<std::recursive_mutex> data(m_dataLock);
        GrowScratch(static_cast<size_t>(frames) * m_numChannels);
        for (auto& [device, entry] : m_devices)
        {
            const uint32_t routeChannels = entry.Route.NumChannels;
            float* scratch = GrowScratch(static_cast<size_t>(frames) * routeChannels);
            if (routeChannels != 0)
                dsp::SilenceRange(scratch, 32, true, 0, frames, frames, routeChannels);
            MixDriverIntoRouteFrames(scratch, entry.Route, frameBuffer, m_numChannels, frames);
            if (device->PushSamples(scratch, frames))
                accepted = true;
        }
        return accepted;
    }

private:
    struct Entry
    {
        bool Started = false;
        RoutingDeviceInfo Route;
    };

    // Call with the data lock held.
    AudioDeviceState AggregateState() const
    {
        if (m_devices.empty())
            return AudioDeviceState::Created;
        for (const auto& [device, entry] : m_devices)
        {
            if (entry.Started)
                return AudioDeviceState::Started;
        }
        return AudioDeviceState::Initialized;
    }

    // Call with the control lock held and the data lock free.
    ErrInfo ReportState(AudioDeviceState state)
    {
        if (!m_stateCallback)
            return ErrInfo(ERR_HERE);
        return m_stateCallback(state);
    }

    // Call with the data lock held. The buffer only grows; new room is zero.
    float* GrowScratch(size_t floats)
    {
        if (m_scratch.size() < floats)
            m_scratch.resize(floats, 0.0f);
        return m_scratch.data();
    }

    const AudioRouteTable m_routes;
    mutable std::recursive_mutex m_dataLock;
    std::mutex m_controlLock;
    const std::wstring m_driverName;
    const uint32_t m_numChannels;
    const uint32_t m_sampleRate;
    const uint32_t m_periodSizeSamples;
    const AudioDeviceType m_direction;
    std::map<Device*, Entry> m_devices;
    AudioRouterStateCallback m_stateCallback;
    std::vector<float> m_scratch;
};
} // namespace media
