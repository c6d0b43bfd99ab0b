#include "dsp/ResamplerX4.h"

namespace dsp
{
namespace
{
constexpr unsigned kMask = ResamplerX4::kHistory - 1;
static_assert((ResamplerX4::kHistory & kMask) == 0, "the ring index wraps with a mask");
static_assert(ResamplerX4::kTaps <= ResamplerX4::kHistory);

// The taps as doubles; dividing by 8192 is exact, so the products equal the
// integer taps scaled afterwards.
struct ScaledTaps
{
    double taps[ResamplerX4::kPhases][ResamplerX4::kTaps];
};

constexpr ScaledTaps MakeScaledTaps()
{
    ScaledTaps s{};
    for (unsigned p = 0; p < ResamplerX4::kPhases; ++p)
        for (unsigned k = 0; k < ResamplerX4::kTaps; ++k)
            s.taps[p][k] = static_cast<double>(ResamplerX4::kTapTable[p][k]) / 8192.0;
    return s;
}

constexpr ScaledTaps kScaled = MakeScaledTaps();
} // namespace

ResamplerX4::ResamplerX4() = default;

void ResamplerX4::Reset()
{
    m_history.fill(0.0);
    m_writePos = 0;
}

void ResamplerX4::Process(double output[kPhases], double input)
{
    m_history[m_writePos] = input;
    m_writePos = (m_writePos + 1) & kMask;
    for (unsigned p = 0; p < kPhases; ++p)
    {
        double sum = 0.0;
        for (unsigned k = 0; k < kTaps; ++k)
            sum += m_history[(m_writePos - 1 - k) & kMask] * kScaled.taps[p][k];
        output[p] = static_cast<double>(static_cast<float>(sum));
    }
}

} // namespace dsp
