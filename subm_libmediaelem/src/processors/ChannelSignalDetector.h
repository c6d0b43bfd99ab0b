#pragma once
// Decides, block by block, whether one audio channel carries a signal.
//
// The owner feeds one level per block (the peak magnitude of the block's
// samples, see PeakLevel). A level above the activation level switches the
// detector to "signal present" at once; it goes back to "silent" only after
// deactivationCount consecutive blocks whose level does not exceed the lower
// deactivation level. The gap between the two levels and the block count
// form the hysteresis, so a signal that hovers around one level does not
// make the state flap.
//
// The state is reported through the callback: once at the first block
// (whatever the state then is), afterwards on every change. The callback
// receives the detector's name and the new state (true = silent).
//
// No lock: one thread feeds a detector at a time, and the callback runs on
// that thread inside Process.

#include <cstdint>
#include <functional>
#include <string>

namespace media
{
// The detector's settings. The defaults are the values the RTP audio path
// uses.
struct SignalDetectorParams
{
    // Consecutive quiet blocks before the state becomes silent.
    uint32_t deactivationCount = 3000;
    // Levels in dB relative to full scale (1.0).
    float activationLevelDb = -45.0f;
    float deactivationLevelDb = -52.0f;

    // Member by member: the levels compare as floats, so a record holding a
    // not-a-number level is equal to no record, itself included.
    friend bool operator==(const SignalDetectorParams& a, const SignalDetectorParams& b) = default;
};

// Receives the detector's name and its new state (true = silent).
using SignalDetectorCallback = std::function<void(std::wstring name, bool silent)>;

// What a detector is made from: its settings, its name and the callback
// (which may be empty).
struct ChannelSignalDetectorSettings : SignalDetectorParams
{
    std::wstring name;
    SignalDetectorCallback callback;
};

class ChannelSignalDetector
{
public:
    // Converts the two levels from dB in single precision; the settings are
    // fixed from here on.
    explicit ChannelSignalDetector(const ChannelSignalDetectorSettings& settings);

    // One block with peak magnitude `level` (linear, full scale 1.0). Levels
    // compare strictly: a level equal to the activation level does not
    // activate, one equal to the deactivation level counts as quiet. A level
    // that is not a number never activates and counts as quiet.
    void Process(float level);

    // Read-only views of the state.
    bool IsSilent() const { return m_silent; }
    // The greatest level fed so far; never lowered.
    float GetPeak() const { return m_peak; }
    const std::wstring& GetName() const { return m_name; }
    uint32_t GetDeactivationCount() const { return m_deactivationCount; }
    float GetActivationLevel() const { return m_activationLevel; }
    float GetDeactivationLevel() const { return m_deactivationLevel; }

private:
    uint32_t m_deactivationCount = 3000;
    float m_activationLevel = 0.0f;
    float m_deactivationLevel = 0.0f;
    float m_peak = 0.0f;
    uint32_t m_quietBlocks = 0;
    bool m_silent = true;
    SignalDetectorCallback m_callback;
    bool m_notified = false;
    std::wstring m_name;
};

// The greatest magnitude among the `count` values of `values`, multiplied
// by `gain`; 0 when there are no values (count 0 or a null array). Values
// that are not numbers are passed over.
float PeakLevel(const float* values, uint64_t count, float gain);
} // namespace media
