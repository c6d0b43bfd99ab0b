#pragma once
// Per-channel noise gate: opens as soon as the channel's envelope rises above
// the threshold and closes after `hold` samples at or below it, counted from
// the moment it opened (louder samples in between do not restart the count).
//
// A plain value type: no allocation, no locking, one gate per caller and
// channel. Configure does not touch the state; callers follow it with Reset.

#include <cstdint>

#include "dsp/EnvelopeFollower.h"

namespace dsp
{
struct NoiseGateConfig
{
    uint32_t SampleFreq = 48000; // Hz
    double ThresholdDb = -50.0;  // dB relative to full scale, -130 to -6
    double HoldMs = 1000.0;      // milliseconds, not negative
    double AttackMs = 0.016927;  // milliseconds, positive
    double ReleaseMs = 28.953;   // milliseconds, positive
};
// The same record under the name the encoder's parameters use.
using NoiseGateParams = NoiseGateConfig;

class NoiseGate
{
public:
    NoiseGate();

    // Checks and applies `config`; false (and nothing changed) when a field is
    // out of its range or not a number.
    bool Configure(const NoiseGateConfig& config);
    // The encoder's name for Configure.
    bool Init(const NoiseGateParams& params) { return Configure(params); }

    // Clears the follower, the hold counter and closes the gate; the
    // configuration is kept.
    void Reset();

    // Feeds one sample; true when the gate is open after it (the sample passes).
    bool Process(double sample);

    uint32_t SampleFreq() const { return m_sampleFreq; }
    const EnvelopeFollower& Follower() const { return m_follower; }
    double Threshold() const { return m_threshold; }
    uint32_t Hold() const { return m_hold; }
    uint32_t HoldCounter() const { return m_holdCounter; }
    bool IsOpen() const { return m_open; }

private:
    uint32_t m_sampleFreq = 48000;
    EnvelopeFollower m_follower;
    double m_threshold = 0.0031622776601683794; // -50 dB
    uint32_t m_hold = 48000;                    // one second at the default rate
    uint32_t m_holdCounter = 0;
    bool m_open = false;
};
} // namespace dsp
