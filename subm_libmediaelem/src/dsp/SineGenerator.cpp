#include "dsp/SineGenerator.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <type_traits>

#include "dsp/LevelConvert.h"
#include "dsp/SampleRules.h"

namespace
{
constexpr double kHalfPi = 1.5707963267948966;

// A tone sample limited to full scale. NaN (from a level of NaN dB) gives
// silence rather than poisoning the stream.
double LimitUnit(double s)
{
    if (s != s)
        return 0.0;
    return s < -1.0 ? -1.0 : (s > 1.0 ? 1.0 : s);
}

// The generator's sample of type T for the tone value s.
template <dsp::SampleTag T> typename T::Value ToSample(double s)
{
    if constexpr (std::is_same_v<T, dsp::U8>)
    {
        // Offset before truncation: the sum is never negative, so this is the
        // floor of the scaled value (unlike the conversion layer's 8-bit rule,
        // which truncates the signed level toward zero).
        double x = s * 128.0;
        x = x != x ? 0.0 : x;
        x = x < -128.0 ? -128.0 : (x > 127.0 ? 127.0 : x);
        return static_cast<std::uint8_t>(x + 128.0);
    }
    else if constexpr (T::kFloat)
    {
        return dsp::ConvertSample<T, dsp::F64>(LimitUnit(s));
    }
    else
    {
        // Scaled by 2^(bits-1), limited, truncated toward zero.
        return dsp::ConvertSample<T, dsp::F64>(s);
    }
}

template <dsp::SampleTag T>
void Fill(AUDIO_SIN_GEN& gen, std::uint8_t* p, std::uint32_t frames, std::uint32_t channels, std::uint32_t mask)
{
    const typename T::Value silence = std::is_same_v<T, dsp::U8> ? typename T::Value{128} : typename T::Value{};
    for (std::uint32_t f = 0; f < frames; ++f)
    {
        const typename T::Value v = ToSample<T>(gen.NextSample());
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            const bool selected = c < 32 && ((mask >> c) & 1u) != 0;
            T::Store(p, selected ? v : silence);
            p += T::kBytes;
        }
    }
}
} // namespace

AUDIO_SIN_GEN::~AUDIO_SIN_GEN() = default;

void AUDIO_SIN_GEN::Init(std::uint32_t sampleRate, std::uint32_t frequency)
{
    m_step = frequency;
    std::uint32_t n = sampleRate >> 2;
    if (n == 0)
        n = 1; // rates below 4 still get a four-sample period
    if (m_table)
    {
        // Same table: keep it and the phase, so a frequency change at the
        // same rate does not jump.
        if (m_quarter == n)
            return;
        m_table.reset();
    }
    m_quarter = n;
    m_half = 2 * n;
    m_full = 4 * n;
    m_table.reset(new (std::nothrow) double[std::size_t{n} + 1]);
    if (m_table)
    {
        m_table[0] = 0.0;
        for (std::uint32_t i = 1; i < n; ++i)
            m_table[i] = std::sin(static_cast<double>(i) * kHalfPi / static_cast<double>(n));
        m_table[n] = 1.0;
    }
    m_phase = 0;
}

double AUDIO_SIN_GEN::SetLevelDb(double levelDb)
{
    m_level = dsp::DbToAmplitude(levelDb);
    return m_level;
}

double AUDIO_SIN_GEN::NextSample()
{
    if (!m_table)
        return 0.0;
    const std::uint32_t b = m_phase;
    // In 64 bits: phase + step may exceed 32 bits, and a step of many periods
    // must not cost one subtraction per period.
    m_phase = static_cast<std::uint32_t>((std::uint64_t{b} + m_step) % m_full);
    const std::uint32_t e = b < m_half ? b : b - m_half;
    const std::uint32_t i = e <= m_quarter ? e : m_half - e;
    double v = m_table[i];
    if (b >= m_half)
        v = -v;
    return v * m_level;
}

void AUDIO_SIN_GEN::Generate(void* data, std::uint32_t frames, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                             std::uint32_t channelMask)
{
    if (frames == 0 || channels == 0 || bits > 64)
        return;
    auto* p = static_cast<std::uint8_t*>(data);
    dsp::DispatchSampleType(static_cast<int>(bits), isFloat,
                            [&](auto tag) { Fill<decltype(tag)>(*this, p, frames, channels, channelMask); });
}
