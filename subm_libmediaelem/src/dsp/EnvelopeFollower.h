#pragma once
// Level detector of the noise gate: a one-pole high-pass filter (corner near
// 5 Hz) that removes the DC part of the input, followed by a peak envelope
// with separate attack and release steps.
//
// A plain value type: no allocation, no locking; one follower per channel.

#include <cstdint>

namespace dsp
{
// Below this a time counts as zero and a pole as 1.
inline constexpr double kEnvelopeEps = 2.220446049250313e-15;

// The step of a one-pole smoother whose time constant is `timeMs` at
// `sampleFreq` Hz: 1 - exp(-1 / samples), and 1.0 (follow at once) for a time
// of zero or no sample frequency.
double TimeConstantCoefficient(double timeMs, uint32_t sampleFreq);

class EnvelopeFollower
{
public:
    // Sets the attack and release coefficients and the high-pass pole; the
    // state is kept.
    void SetTimes(double attackMs, double releaseMs, uint32_t sampleFreq);
    // Zeroes the filter state and the envelope; the coefficients are kept.
    void Clear();
    // Feeds one sample; returns the new envelope (never negative).
    double Process(double sample);

    double AttackCoefficient() const { return m_attack; }
    double ReleaseCoefficient() const { return m_release; }
    double DcPole() const { return m_dcPole; }
    double Envelope() const { return m_envelope; }

private:
    double m_attack = 1.0;
    double m_release = 1.0;
    double m_dcPole = 0.0;
    double m_lastInput = 0.0;
    double m_filtered = 0.0;
    double m_envelope = 0.0;
};
} // namespace dsp
