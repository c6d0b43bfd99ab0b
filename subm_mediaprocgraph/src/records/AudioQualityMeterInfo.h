#pragma once
// The analysis window of the audio quality meter ("QualityMeterInfo" of an
// abonent and of the diagnostic tests configuration): steps per analysis,
// window size, sample rate, window function and whether the analysis runs
// asynchronously.

#include <cstdint>

namespace JSON
{
class Value;
}

namespace media
{
struct AudioQualityMeterInfo
{
    std::uint32_t Steps = 16;
    std::uint32_t WindowSize = 16384;
    std::uint32_t SampleFreqHz = 48000; // Hz
    // The window function, numbered as metrics::AudioSpectrumAnalyzerWindowTypeNames
    // (and the user interface's window type); 3 is Hanning.
    std::int32_t WindowType = 3;
    bool AsyncMode = true;

    // "SampleFreqHz", "AsyncMode", "Steps", "WindowSize" (unsigned),
    // "WindowType" (its text; empty for a type without one) into the object
    // `value`.
    void ToJson(JSON::Value& value) const;
    // Every field from its member; a missing or unreadable member gives
    // SampleFreqHz 48000, AsyncMode true, Steps 8 (not the 16 of a fresh
    // record: the server writes an object without "Steps" for its 8-step
    // analysis), WindowSize 16384, WindowType Hanning; a window text without a
    // row reads as Hanning. The server sends the three counts as signed 32-bit
    // numbers (-1 reads as 4294967295); an unsigned 32-bit number, as this
    // writer writes it, reads as it stands. Returns true: nothing it reads is
    // an error.
    bool FromJson(const JSON::Value& value);

    friend bool operator==(const AudioQualityMeterInfo&, const AudioQualityMeterInfo&) = default;
};
} // namespace media
