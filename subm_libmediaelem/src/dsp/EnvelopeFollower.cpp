#include "dsp/EnvelopeFollower.h"

#include <algorithm>
#include <cmath>

namespace dsp
{
double TimeConstantCoefficient(double timeMs, uint32_t sampleFreq)
{
    if (timeMs <= kEnvelopeEps || sampleFreq == 0)
        return 1.0;
    const double b = std::exp(-1.0 / (timeMs * 0.001 * static_cast<double>(sampleFreq)));
    return 1.0 - std::max(b, kEnvelopeEps);
}

void EnvelopeFollower::SetTimes(double attackMs, double releaseMs, uint32_t sampleFreq)
{
    m_attack = TimeConstantCoefficient(attackMs, sampleFreq);
    m_release = TimeConstantCoefficient(releaseMs, sampleFreq);
    // 1 - 10 pi / fs puts the high-pass corner near 5 Hz. Below about 32 Hz
    // that value turns negative and, under -1, makes the filter grow without
    // bound; the pole is therefore kept at 0 or above (a plain difference
    // filter at such rates).
    const double pole =
        sampleFreq == 0 ? 0.0 : 1.0 - std::max(31.41592653589793 / static_cast<double>(sampleFreq), kEnvelopeEps);
    m_dcPole = std::max(pole, 0.0);
}

void EnvelopeFollower::Clear()
{
    m_lastInput = 0.0;
    m_filtered = 0.0;
    m_envelope = 0.0;
}

double EnvelopeFollower::Process(double sample)
{
    const double y = m_dcPole * m_filtered + sample - m_lastInput;
    m_lastInput = sample;
    m_filtered = y;
    const double d = std::fabs(y) - m_envelope;
    m_envelope += (d >= 0.0 ? m_attack : m_release) * d;
    if (m_envelope < 0.0)
        m_envelope = 0.0;
    return m_envelope;
}
} // namespace dsp
