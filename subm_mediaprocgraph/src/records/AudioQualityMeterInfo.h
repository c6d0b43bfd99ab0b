#pragma once
// The analysis window of the audio quality meter ("QualityMeterInfo" of an
// abonent and of the diagnostic tests configuration): steps per analysis,
// window size, sample rate, window function and whether the analysis runs
// asynchronously. The meter that runs with these settings reports each
// measurement through the record's handler, which is no part of the JSON
// form.

#include <cstdint>
#include <functional>
#include <utility>

namespace JSON
{
class Value;
}

namespace media
{
struct AudioQualityMeterInfo
{
    // One measurement of the meter: total harmonic distortion plus noise and
    // the signal-to-noise figure of the analysed window.
    using MeasuredHandler = std::function<void(double thdn, double sn)>;

    AudioQualityMeterInfo() = default;
    AudioQualityMeterInfo(std::uint32_t steps, std::uint32_t windowSize, std::uint32_t sampleFreqHz,
                          std::int32_t windowType, bool asyncMode)
        : Steps(steps), WindowSize(windowSize), SampleFreqHz(sampleFreqHz), WindowType(windowType),
          AsyncMode(asyncMode)
    {
    }
    AudioQualityMeterInfo(const AudioQualityMeterInfo&) = default;
    AudioQualityMeterInfo(AudioQualityMeterInfo&&) = default;
    AudioQualityMeterInfo& operator=(const AudioQualityMeterInfo&) = default;
    AudioQualityMeterInfo& operator=(AudioQualityMeterInfo&&) = default;
    virtual ~AudioQualityMeterInfo() = default;

    // Replaces the handler; an empty one makes the meter report nothing.
    // Virtual, so that a meter's own settings class can take the handler
    // over (wrap it, forward it to its worker).
    virtual void SetMeasuredHandler(MeasuredHandler handler) { OnMeasured = std::move(handler); }

    std::uint32_t Steps = 16;
    std::uint32_t WindowSize = 16384;
    std::uint32_t SampleFreqHz = 48000; // Hz
    // The window function, numbered as metrics::AudioSpectrumAnalyzerWindowTypeNames
    // (and the user interface's window type); 3 is Hanning.
    std::int32_t WindowType = 3;
    bool AsyncMode = true;
    // Empty until set; copied with the record, kept by FromJson.
    MeasuredHandler OnMeasured;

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

    // The settings only: a handler cannot be compared, and it is not part of
    // what the record stores or sends.
    friend bool operator==(const AudioQualityMeterInfo& a, const AudioQualityMeterInfo& b)
    {
        return a.Steps == b.Steps && a.WindowSize == b.WindowSize && a.SampleFreqHz == b.SampleFreqHz &&
               a.WindowType == b.WindowType && a.AsyncMode == b.AsyncMode;
    }
};
} // namespace media
