#include "dsp/AudioResamplerSoxr.h"

#include <soxr.h>

#include <cmath>
#include <limits>

namespace dsp
{
namespace
{
constexpr std::uint64_t kHighestRecipe = 7;

bool UsableRate(double rate)
{
    return rate > 0.0 && std::isfinite(rate);
}
} // namespace

AudioResamplerSoxr::~AudioResamplerSoxr()
{
    if (m_handle != nullptr)
        soxr_delete(m_handle);
}

bool AudioResamplerSoxr::Init(double inputRate, double outputRate, std::uint64_t channels, bool variableRate,
                              std::uint64_t quality)
{
    if (m_handle != nullptr)
    {
        soxr_delete(m_handle);
        m_handle = nullptr;
    }
    // libsoxr accepts a rate or channel count of 0 at creation (to be set
    // later) and then fails inside its first conversion; refuse those here.
    if (!UsableRate(inputRate) || !UsableRate(outputRate) || channels == 0 ||
        channels > std::numeric_limits<unsigned>::max())
        return false;

    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t qualitySpec =
        soxr_quality_spec(quality <= kHighestRecipe ? quality : kHighestRecipe, variableRate ? SOXR_VR : 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    m_handle = soxr_create(inputRate, outputRate, static_cast<unsigned>(channels), &error, &io, &qualitySpec, &runtime);
    if (m_handle == nullptr)
        return false;
    m_variableRate = variableRate;
    m_ioRatio = 1.0;
    if (variableRate)
        soxr_set_io_ratio(m_handle, m_ioRatio, 0);
    return true;
}

bool AudioResamplerSoxr::Process(const float* in, std::uint64_t inFrames, std::uint64_t& inDone, float* out,
                                 std::uint64_t outFrames, std::uint64_t& outDone)
{
    inDone = 0;
    outDone = 0;
    if (m_handle == nullptr)
        return false;
    // A null input tells libsoxr that the stream has ended, which drains its
    // buffered tail at once; the empty buffer of a caller with nothing to
    // offer is no end of stream.
    static const float kNoInput = 0.0f;
    if (in == nullptr)
    {
        in = &kNoInput;
        inFrames = 0;
    }
    size_t consumed = 0;
    size_t produced = 0;
    const soxr_error_t error = soxr_process(m_handle, in, inFrames, &consumed, out, outFrames, &produced);
    inDone = consumed;
    outDone = produced;
    return error == nullptr;
}

void AudioResamplerSoxr::SetIoRatio(double ratio, std::uint64_t rampFrames)
{
    if (m_handle != nullptr)
    {
        m_ioRatio = ratio;
        soxr_set_io_ratio(m_handle, ratio, rampFrames);
    }
}

void AudioResamplerSoxr::Reset()
{
    if (m_handle == nullptr)
        return;
    soxr_clear(m_handle);
    if (m_variableRate)
        soxr_set_io_ratio(m_handle, m_ioRatio, 0);
}
} // namespace dsp
