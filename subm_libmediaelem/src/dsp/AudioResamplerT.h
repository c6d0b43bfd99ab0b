#pragma once
// The frame shared by the polynomial resampler engines: walks interleaved
// frames, keeps the position of the next output frame between the engine's
// two middle history nodes, and applies the io ratio (with linear ramps).
//
// At an io ratio of exactly 1 the position drifts onto the input grid and the
// resampler then passes samples through with a fixed latency; calls with at
// least twice the delay-line length on both sides copy whole blocks, keeping
// the newest input frames in a delay line instead of the channel histories.
//
// An Engine provides: ChannelState (default-constructed zeroed, with whatever
// tables it needs), the constants kDelayFrames, kDelayStart, kInitialPhase
// and kBlockPassThroughOff, and Clear, Push, PassThrough and Interpolate.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "dsp/AudioResamplerEngineBez2.h"
#include "dsp/AudioResamplerEngineBez3.h"
#include "dsp/AudioResamplerEngineBez3f.h"
#include "dsp/AudioResamplerEngineBez6.h"
#include "dsp/AudioResamplerEngineChb.h"
#include "dsp/AudioResamplerEngineLg6.h"
#include "dsp/AudioResamplerEngineLin.h"
#include "dsp/IAudioResamplerDirect.h"

namespace dsp
{

template <class Engine> class AudioResamplerT final : public IAudioResamplerDirect
{
public:
    using ChannelState = typename Engine::ChannelState;

    AudioResamplerT() = default;
    ~AudioResamplerT() override = default;

    AudioResamplerT(const AudioResamplerT&) = delete;
    AudioResamplerT& operator=(const AudioResamplerT&) = delete;

    bool Init(double inputRate, double outputRate, std::uint64_t channels, bool variableRate,
              std::uint64_t quality) override
    {
        // The ratio comes from SetIoRatio alone.
        static_cast<void>(inputRate);
        static_cast<void>(outputRate);
        static_cast<void>(quality);

        m_channelStates.resize(channels);
        m_channelCount = channels;
        m_activeStates = std::span<ChannelState>(m_channelStates.data(), channels);
        m_delayFrames = Engine::kDelayFrames;
        m_delayStart = Engine::kDelayStart;
        m_phase = Engine::kInitialPhase;
        m_delayLine.assign(channels * m_delayFrames, 0.0f);
        m_delayLineValid = false;
        m_passThrough = false;
        m_blockPassThroughOff = Engine::kBlockPassThroughOff;
        for (ChannelState& s : m_activeStates)
            Engine::Clear(s);
        return variableRate;
    }

    bool Process(const float* in, std::uint64_t inFrames, std::uint64_t& inDone, float* out, std::uint64_t outFrames,
                 std::uint64_t& outDone) override
    {
        const std::uint64_t channels = m_channelCount;
        if (!m_blockPassThroughOff)
        {
            const std::uint64_t n = std::min(inFrames, outFrames);
            const std::uint64_t d = m_delayFrames;
            if (m_passThrough && n >= 2 * d)
            {
                BlockPassThrough(in, out, n);
                inDone = n;
                outDone = n;
                return true;
            }
            FlushDelayLine();
        }

        std::uint64_t consumed = 0;
        std::uint64_t produced = 0;
        if (inFrames > 0)
        {
            do
            {
                if (produced == outFrames)
                    break;
                float* o = out + produced * channels;
                if (m_passThrough)
                {
                    const float* i = in + consumed * channels;
                    for (std::uint64_t c = 0; c < channels; ++c)
                    {
                        Engine::Push(m_activeStates[c], i[c]);
                        o[c] = Engine::PassThrough(m_activeStates[c]);
                    }
                    ++consumed;
                    ++produced;
                }
                else if (m_phase < 1.0)
                {
                    WriteInterpolated(o);
                    ++produced;
                }
                else
                {
                    const double old = m_phase;
                    m_phase -= 1.0;
                    const float* i = in + consumed * channels;
                    for (std::uint64_t c = 0; c < channels; ++c)
                        Engine::Push(m_activeStates[c], i[c]);
                    ++consumed;
                    if (!(old >= 2.0))
                    {
                        WriteInterpolated(o);
                        ++produced;
                    }
                }
            } while (consumed < inFrames);
        }
        inDone = consumed;
        outDone = produced;
        return true;
    }

    void SetIoRatio(double ratio, std::uint64_t rampFrames) override
    {
        m_targetIoRatio = ratio;
        if (rampFrames > 0)
        {
            m_ioRatioStep = (ratio - m_ioRatio) / static_cast<double>(rampFrames);
            if (m_ioRatioStep != 0.0)
            {
                LeavePassThrough();
                return;
            }
        }
        m_ioRatioStep = 0.0;
        m_ioRatio = ratio;
        if (ratio != 1.0)
            LeavePassThrough();
    }

    void Reset() override
    {
        m_phase = Engine::kInitialPhase;
        for (ChannelState& s : m_activeStates)
            Engine::Clear(s);
    }

    double GetPhase() const { return m_phase; }
    double GetIoRatio() const { return m_ioRatio; }
    bool IsPassThrough() const { return m_passThrough; }

private:
    void WriteInterpolated(float* o)
    {
        for (std::uint64_t c = 0; c < m_channelCount; ++c)
            o[c] = Engine::Interpolate(m_activeStates[c], m_phase);
        UpdatePhaseAndRatio();
    }

    void UpdatePhaseAndRatio()
    {
        m_phase += m_ioRatio;
        if (m_ioRatioStep != 0.0)
        {
            m_ioRatio += m_ioRatioStep;
            if ((m_ioRatioStep > 0.0 && m_ioRatio >= m_targetIoRatio) ||
                (m_ioRatioStep < 0.0 && m_ioRatio <= m_targetIoRatio))
            {
                m_ioRatio = m_targetIoRatio;
                m_ioRatioStep = 0.0;
            }
        }
        else if (m_ioRatio == 1.0)
        {
            // Drift onto the input grid at 0.00001 frame per output frame, in
            // the nearer direction; at 1.0 exactly, pass samples through.
            if (m_phase < 1.5)
            {
                m_phase -= 0.00001;
                if (m_phase <= 1.0)
                {
                    m_phase = 1.0;
                    m_passThrough = true;
                    m_delayLineValid = false;
                }
            }
            else
            {
                m_phase += 0.00001;
            }
        }
    }

    // Copies n frames through, the delay line's pending frames first; the
    // last kDelayFrames input frames become the delay line.
    void BlockPassThrough(const float* in, float* out, std::uint64_t n)
    {
        const std::uint64_t channels = m_channelCount;
        const std::uint64_t d = m_delayFrames;
        const std::uint64_t s = m_delayStart;
        const std::uint64_t pending = d - s;
        if (m_delayLineValid)
        {
            CopyFrames(out, m_delayLine.data() + s * channels, pending);
        }
        else
        {
            // The newest input frames still sit inside the histories: drain
            // them by pushing silence.
            for (std::uint64_t f = 0; f < pending; ++f)
                for (std::uint64_t c = 0; c < channels; ++c)
                {
                    Engine::Push(m_activeStates[c], 0.0f);
                    out[f * channels + c] = Engine::PassThrough(m_activeStates[c]);
                }
        }
        CopyFrames(out + pending * channels, in, n - pending);
        CopyFrames(m_delayLine.data(), in + (n - d) * channels, d);
        m_delayLineValid = true;
    }

    // Brings the histories up to the newest input when it sits in the delay
    // line.
    void FlushDelayLine()
    {
        if (!m_delayLineValid)
            return;
        const std::uint64_t channels = m_channelCount;
        for (std::uint64_t f = 0; f < m_delayFrames; ++f)
            for (std::uint64_t c = 0; c < channels; ++c)
                Engine::Push(m_activeStates[c], m_delayLine[f * channels + c]);
        m_delayLineValid = false;
    }

    // Interpolation goes on from the newest input: a delay line still holding
    // it is pushed into the histories before pass-through ends.
    void LeavePassThrough()
    {
        if (!m_passThrough)
            return;
        FlushDelayLine();
        m_passThrough = false;
    }

    void CopyFrames(float* dst, const float* src, std::uint64_t frames) const
    {
        if (frames > 0 && m_channelCount > 0)
            std::memcpy(dst, src, frames * m_channelCount * sizeof(float));
    }

    std::vector<ChannelState> m_channelStates;
    std::span<ChannelState> m_activeStates;
    std::uint64_t m_channelCount = 0;
    double m_phase = 0.0;
    double m_ioRatio = 1.0;
    double m_targetIoRatio = 1.0;
    double m_ioRatioStep = 0.0;
    bool m_passThrough = false;
    std::vector<float> m_delayLine;
    bool m_delayLineValid = false;
    std::uint64_t m_delayFrames = 0;
    std::uint64_t m_delayStart = 0;
    bool m_blockPassThroughOff = false;
};

using AudioResamplerLin = AudioResamplerT<AudioResamplerEngineLin>;
using AudioResamplerBez2 = AudioResamplerT<AudioResamplerEngineBez2>;
using AudioResamplerBez3 = AudioResamplerT<AudioResamplerEngineBez3>;
using AudioResamplerChb44 = AudioResamplerT<AudioResamplerEngineChb<4, 4>>;
using AudioResamplerBez3f = AudioResamplerT<AudioResamplerEngineBez3f>;
using AudioResamplerBez6 = AudioResamplerT<AudioResamplerEngineBez6>;
using AudioResamplerLg6 = AudioResamplerT<AudioResamplerEngineLg6>;

extern template class AudioResamplerT<AudioResamplerEngineLin>;
extern template class AudioResamplerT<AudioResamplerEngineBez2>;
extern template class AudioResamplerT<AudioResamplerEngineBez3>;
extern template class AudioResamplerT<AudioResamplerEngineChb<4, 4>>;
extern template class AudioResamplerT<AudioResamplerEngineBez3f>;
extern template class AudioResamplerT<AudioResamplerEngineBez6>;
extern template class AudioResamplerT<AudioResamplerEngineLg6>;

} // namespace dsp
