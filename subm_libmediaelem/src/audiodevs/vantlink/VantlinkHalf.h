#pragma once
// What the capture and the playback half of a Vantlink unit share.
//
// Init: the settings are checked, the unit is acquired from the audio
// system, the half registers with the unit's link under the link's mutex
// (`attach`, which checks the direction's channel count and calls the
// link's InitCapture or InitPlayback), and the half's stream format is built
// from the channels the link offers in that direction. On a failure the
// acquisition is given back and the half stays as it was.

#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/vantlink/AudioDeviceVantlink.h"
#include "audiodevs/vantlink/VantlinkStreamFormat.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace media
{
// The half's own members that a successful Init sets.
struct VantlinkHalfState
{
    std::shared_ptr<AudioDeviceVantlink>& link;
    std::wstring& name;
    VantlinkStreamFormat& format;
    AudioDeviceState& state;
};

// attach(link, settings, info) -> ErrInfo, called with the link's mutex held;
// channels(link) -> the link's channel count in the half's direction.
template <class Attach, class Channels>
ErrInfo InitVantlinkHalf(IAudioSystemInternal& system, const AudioDeviceInitSettings& settings, VantlinkHalfState half,
                         Attach attach, Channels channels)
{
    ErrInfo err(ERR_HERE);
    const AudioDeviceInitSettingsVantlink* vantlink = settings.AsVantlink();
    if (vantlink == nullptr)
        return err.SetError(L"Invalid init settings struct, must be AudioDeviceInitSettingsVantlink").SetHandled();
    if (half.link)
        return err.SetError(L"Vantlink device already initialized").SetHandled();
    auto [link, info] = system.AcquireVantlinkDevice(vantlink->Name);
    if (!link || !info)
        return err.SetError(L"Invalid Vantlink device Name: " + vantlink->Name + L" (cannot find device info)")
            .SetHandled();

    std::unique_lock<std::mutex> lock(link->GetMutex());
    err = attach(*link, *vantlink, *info);
    if (!err.IsOk())
    {
        lock.unlock();
        system.ReleaseVantlinkDevice(vantlink->Name);
        return err;
    }
    half.name = vantlink->Name;
    half.link = link;
    half.format.SampleFreq = vantlink->Format.GetSampleFreq();
    half.format.CodecType = static_cast<std::uint32_t>(vantlink->Format.GetCodecType());
    half.format.NumChans = vantlink->Format.GetNumChans();
    if (!half.format.BuildChannelMask(channels(*link), vantlink->Channels))
        half.format.ChannelMask = 0;
    half.state = AudioDeviceState::Initialized;
    return err;
}

// Start: the half's state and format are checked under the link's mutex
// (`lock`, taken here) and the link starts the half's direction (`start`,
// the link's StartCapture or StartPlayback). When that hands back the unit
// to start, the unit starts without the mutex (see StartLink) while the half
// stays Initialized, so blocks pass it by. On success `lock` holds the
// mutex again for the half to finish its start; `direction` ("capture",
// "playback") names the half in the errors.
template <class StartDirection>
ErrInfo StartVantlinkHalf(AudioDeviceVantlink& link, AudioDeviceState state, const VantlinkStreamFormat& format,
                          const wchar_t* direction, StartDirection start, std::unique_lock<std::mutex>& lock)
{
    ErrInfo err(ERR_HERE);
    lock = std::unique_lock<std::mutex>(link.GetMutex());
    if (state != AudioDeviceState::Initialized)
        return err.SetError(std::wstring(L"Vantlink ") + direction + L" device not initialized").SetHandled();
    if (link.GetSampleFreq() != format.SampleFreq)
        return err.SetError(L"Vantlink device does not support requested sample frequency").SetHandled();
    if (format.ChannelMask == 0)
        return err.SetError(std::wstring(L"Number of channels mismatch for ") + direction + L" on Vantlink device")
            .SetHandled();
    std::shared_ptr<Vantlink::IDevice> unit;
    err = start(unit);
    if (!err.IsOk() || !unit)
        return err;
    lock.unlock();
    err = link.StartLink(unit);
    if (err.IsOk())
        lock.lock();
    return err;
}
} // namespace media
