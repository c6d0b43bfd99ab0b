/*
 * Holds what the emulated capture and playback devices share: the creation of their clocks, the
 * check of their settings, the attachment to a clock, and one process-wide test hook. The hook
 * bears on the check too, as it can narrow the accepted formats to 16-bit PCM.
 */
#include "audiodevs/EmulationClock.h"

#include "audiodevs/AudioDeviceInitSettings.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "formats/PcmSampleInfo.h"
#include "net/SyncManager.h"

#include <limits>
#include <mutex>

namespace media
{
std::shared_ptr<Network::ISyncManager> CreateEmulationClock()
{
    return std::make_shared<Network::SyncManager>(L"Device.AudioManager.Sync", true);
}

// Writes periodBytes only when every check passes; the first failed one sets err and ends the
// call.
void CheckEmulationSettings(const AudioDeviceInitSettings& settings, uint32_t& periodBytes, ErrInfo& err)
{
    const AudioFormat& format = settings.Format;
    if (format.GetSampleFreq() == 0)
    {
        err.SetError(std::wstring(L"SampleFrequency=0"));
        return;
    }
    if (settings.PeriodReqSizeSamples == 0)
    {
        err.SetError(std::wstring(L"Cannot init: period size is 0"));
        return;
    }
    const PcmSampleInfo& info = GetPcmSampleInfo(format.GetCodecType());
    if (!EmulationAcceptsFormat(format) || info.IsMsbFirst)
    {
        err.SetError(std::wstring(L"Cannot init: wrong audio format"));
        return;
    }
    // Multiplied in 64 bits so that an oversized period is caught below: 16-bit stereo at 480
    // frames gives 2 * 2 * 480 = 1920 bytes.
    const uint64_t bytes = uint64_t{info.Bits} / 8 * format.GetNumChans() * settings.PeriodReqSizeSamples;
    if (bytes == 0 || bytes > std::numeric_limits<uint32_t>::max())
    {
        err.SetError(std::wstring(L"Cannot init: period size out of range"));
        return;
    }
    periodBytes = static_cast<uint32_t>(bytes);
}

ErrInfo AttachToClock(Network::ISyncManager& clock, Network::ISyncTarget* target, uint32_t sampleRate,
                      uint32_t periodSize)
{
    // Ticks come sampleRate / periodSize times a second, for example 48000 / 480 = 100. On failure
    // the target stays attached until the device's Deinit.
    clock.AddTarget(target);
    return clock.SetSyncFreq(sampleRate, periodSize);
}

namespace
{
std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<const EmulationTestHook>& HookSlot()
{
    static std::shared_ptr<const EmulationTestHook> hook;
    return hook;
}
} // namespace

void SetEmulationTestHook(std::shared_ptr<const EmulationTestHook> hook)
{
    std::lock_guard lock(HookMutex());
    HookSlot() = std::move(hook);
}

std::shared_ptr<const EmulationTestHook> GetEmulationTestHook()
{
    std::lock_guard lock(HookMutex());
    // Returns a shared copy, so a hook being called stays alive when another replaces it, and the
    // lock is not held during the call.
    return HookSlot();
}

bool EmulationAcceptsFormat(const AudioFormat& format)
{
    if (!IsInterleavedPcmAudioFormat(format))
        return false;
    const auto hook = GetEmulationTestHook();
    return !(hook && hook->only16Bit) || format.GetCodecType() == CodecType::PCM16Fixed;
}
} // namespace media
