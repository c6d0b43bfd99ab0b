#include "audiodevs/winmm/WinmmDevices.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "formats/PcmSampleInfo.h"
#include "json/JsonValue.h"

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace media
{
namespace
{
void Enumerate(WaveDirection direction, AudioDeviceType type, std::vector<AudioDeviceRef>& list)
{
    list.push_back(AudioDeviceRef{L"Default", type, AudioDriverType::Platform});
    const std::shared_ptr<IWaveAudio> layer = GetWaveAudio();
    const uint32_t count = layer->GetNumDevs(direction);
    for (uint32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        if (layer->GetDevCaps(direction, i, name) == 0)
            list.push_back(AudioDeviceRef{std::move(name), type, AudioDriverType::Platform});
    }
}

std::wstring ErrorText(WaveDirection direction, int32_t number, int code)
{
    const wchar_t* call = direction == WaveDirection::Capture ? L"waveInGetDevCaps" : L"waveOutGetDevCaps";
    const std::shared_ptr<IWaveAudio> layer = GetWaveAudio();
    std::wstring name = L"Default";
    if (number >= 0)
    {
        const int err = layer->GetDevCaps(direction, static_cast<uint32_t>(number), name);
        if (err == -ENODEV)
            return std::wstring(L"Bad device ID (for '") + call + L"')";
        if (err == -ENOMEM)
            return std::wstring(L"No memory within '") + call + L"'";
        if (err != 0)
            return std::wstring(L"Error of '") + call + L"': " + layer->GetErrorText(err) + L"; Error: " +
                   layer->GetErrorText(code);
    }
    return L"Device: '" + name + L"'; Error: " + layer->GetErrorText(code);
}
} // namespace

void EnumerateWinmmCaptureDevices(std::vector<AudioDeviceRef>& list)
{
    Enumerate(WaveDirection::Capture, AudioDeviceType::Capture, list);
}

void EnumerateWinmmPlaybackDevices(std::vector<AudioDeviceRef>& list)
{
    Enumerate(WaveDirection::Playback, AudioDeviceType::Playback, list);
}

int32_t GetWinmmDeviceId(const AudioDeviceRef& device)
{
    WaveDirection direction = WaveDirection::Capture;
    if (device.Type == AudioDeviceType::Playback)
        direction = WaveDirection::Playback;
    else if (device.Type != AudioDeviceType::Capture)
        return -1;
    const std::shared_ptr<IWaveAudio> layer = GetWaveAudio();
    const uint32_t count = layer->GetNumDevs(direction);
    for (uint32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        if (layer->GetDevCaps(direction, i, name) == 0 && name == device.Name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

std::wstring GetWinmmInErrorText(int32_t number, int code)
{
    return ErrorText(WaveDirection::Capture, number, code);
}

std::wstring GetWinmmOutErrorText(int32_t number, int code)
{
    return ErrorText(WaveDirection::Playback, number, code);
}

WaveFormat ToWaveFormat(const AudioFormat& format)
{
    if (!IsPcmAudioFormat(format))
        throw std::invalid_argument("ToWaveFormat: not a PCM audio format");
    WaveFormat wave;
    switch (format.GetCodecType())
    {
    case CodecType::PCM16Fixed:
    case CodecType::PCM16FixedP:
    case CodecType::PCM24Fixed:
    case CodecType::PCM24FixedP:
    case CodecType::PCM32Fixed:
    case CodecType::PCM32FixedP: wave.FormatTag = 1; break;
    case CodecType::PCM32Float:
    case CodecType::PCM32FloatP:
    case CodecType::PCM64Float:
    case CodecType::PCM64FloatP: wave.FormatTag = 3; break;
    default: wave.FormatTag = 0; break;
    }
    const uint32_t bits = GetPcmSampleInfo(format.GetCodecType()).Bits;
    wave.Channels = static_cast<uint16_t>(format.GetNumChans());
    wave.SamplesPerSec = format.GetSampleFreq();
    wave.BitsPerSample = static_cast<uint16_t>(bits);
    wave.BlockAlign = static_cast<uint16_t>(format.GetNumChans() * bits / 8);
    wave.AvgBytesPerSec = static_cast<uint32_t>(wave.BlockAlign) * wave.SamplesPerSec;
    wave.ExtraSize = 0;
    return wave;
}

uint32_t ProbeWinmmFormat(const std::vector<AudioFormat>& candidates, const AudioDeviceRef& device)
{
    if (device.DriverType != AudioDriverType::Platform ||
        (device.Type != AudioDeviceType::Capture && device.Type != AudioDeviceType::Playback))
        return 0xFFFFFFFFu;
    const WaveDirection direction =
        device.Type == AudioDeviceType::Capture ? WaveDirection::Capture : WaveDirection::Playback;
    const int32_t number = GetWinmmDeviceId(device);
    const std::shared_ptr<IWaveAudio> layer = GetWaveAudio();
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        int code = -EINVAL;
        if (IsPcmAudioFormat(candidates[i]))
        {
            const WaveFormat wave = ToWaveFormat(candidates[i]);
            // A trial open with a small ring: the period does not matter
            // for whether the format is taken.
            std::unique_ptr<IWaveStream> stream;
            code = layer->Open(direction, number, wave, 1024, 4, stream);
            if (code == 0)
                return static_cast<uint32_t>(i);
        }
        if (std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        {
            JSON::Value json;
            candidates[i].ToJson(json);
            log->Log(L"Tried format: " + json.ToString() + L"\nGot error code: " + std::to_wstring(code) +
                         L", description: " +
                         (direction == WaveDirection::Capture ? GetWinmmInErrorText(number, code)
                                                              : GetWinmmOutErrorText(number, code)),
                     0);
        }
    }
    return 0xFFFFFFFFu;
}

uint32_t WaveRingPeriods(uint32_t totalFrames, uint32_t periodFrames)
{
    if (periodFrames == 0)
        return 0;
    if (totalFrames == 0)
        return 1;
    return (totalFrames - 1) / periodFrames + 1;
}
} // namespace media
