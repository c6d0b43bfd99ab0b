#include "dsp/NoiseGate.h"

#include "dsp/LevelConvert.h"

#include <cmath>

namespace dsp
{
NoiseGate::NoiseGate()
{
    m_follower.SetTimes(0.016927, 28.953, 48000);
    m_follower.Clear();
}

bool NoiseGate::Configure(const NoiseGateConfig& config)
{
    // Written so that a NaN in any field fails its test: a NaN threshold would
    // keep the gate shut for good and a NaN hold has no integer value.
    if (config.SampleFreq == 0 || !(config.ReleaseMs > 0.0) || !(config.AttackMs > 0.0) || !(config.HoldMs >= 0.0) ||
        !(config.ThresholdDb >= -130.0) || !(config.ThresholdDb <= -6.0))
        return false;

    m_sampleFreq = config.SampleFreq;
    m_follower.SetTimes(config.AttackMs, config.ReleaseMs, config.SampleFreq);
    m_threshold = DbToAmplitude(config.ThresholdDb);

    const double hold = static_cast<double>(config.SampleFreq) * config.HoldMs / 1000.0;
    if (hold >= 4294967295.0)
        m_hold = 0xFFFFFFFFu;
    else
    {
        m_hold = static_cast<uint32_t>(hold);
        if (m_hold == 0)
            m_hold = 1;
    }
    return true;
}

void NoiseGate::Reset()
{
    m_follower.Clear();
    m_holdCounter = 0;
    m_open = false;
}

bool NoiseGate::Process(double sample)
{
    const double envelope = m_follower.Process(sample);
    if (envelope > m_threshold)
    {
        if (!m_open)
        {
            m_holdCounter = m_hold;
            m_open = true;
        }
        return true;
    }
    if (!m_open)
        return false;
    if (m_holdCounter > 0)
        --m_holdCounter;
    if (m_holdCounter == 0)
        m_open = false;
    return m_open;
}
} // namespace dsp
