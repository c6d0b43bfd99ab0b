// The sound devices the platform offers during a General page test: fixed
// lists from a wave-audio layer that opens nothing, in place while the
// object lives. The capture list holds a name that differs from another
// only in case, before it.
#pragma once

#include "audiodevs/winmm/WaveAudio.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble::audiosection
{
inline const std::vector<std::wstring> kCaptureNames = {L"desk mic", L"Desk Mic", L"Headset Mic"};
inline const std::vector<std::wstring> kPlaybackNames = {L"Speakers", L"Headphones"};

// A wave-audio layer with fixed device lists that opens nothing.
class FixedWaveAudio final : public media::IWaveAudio
{
public:
    uint32_t GetNumDevs(media::WaveDirection direction) override
    {
        return static_cast<uint32_t>(Names(direction).size());
    }
    int GetDevCaps(media::WaveDirection direction, uint32_t number, std::wstring& name) override
    {
        const std::vector<std::wstring>& names = Names(direction);
        if (number >= names.size())
            return -ENODEV;
        name = names[number];
        return 0;
    }
    int Open(media::WaveDirection, int32_t, const media::WaveFormat&, uint32_t, uint32_t,
             std::unique_ptr<media::IWaveStream>&) override
    {
        return -ENODEV;
    }
    std::wstring GetErrorText(int code) override { return L"error " + std::to_wstring(code); }

private:
    static const std::vector<std::wstring>& Names(media::WaveDirection direction)
    {
        return direction == media::WaveDirection::Capture ? kCaptureNames : kPlaybackNames;
    }
};

// Put in place when made, the layer before it back when gone.
class ScopedFixedWaveAudio
{
public:
    ScopedFixedWaveAudio() : m_previous(media::SetWaveAudio(std::make_shared<FixedWaveAudio>())) {}
    ~ScopedFixedWaveAudio() { (void)media::SetWaveAudio(m_previous); }
    ScopedFixedWaveAudio(const ScopedFixedWaveAudio&) = delete;
    ScopedFixedWaveAudio& operator=(const ScopedFixedWaveAudio&) = delete;

private:
    std::shared_ptr<media::IWaveAudio> m_previous;
};
} // namespace OrvAdmin::testdouble::audiosection
