#include "dsp/AudioResamplerSoX.h"

#include <soxr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace dsp
{
namespace
{
constexpr std::uint32_t kDefaultBytes = 4;
constexpr std::uint32_t kDefaultType = SOXR_INT32_I;
constexpr std::uint32_t kSilenceBlockBytes = 4096;
// Output estimates at or above this many frames cannot be stored anyway.
constexpr double kLargestEstimate = 4503599627370496.0; // 2^52

// The libsoxr datatype and sample size of a format; false for a format that
// libsoxr does not take.
bool SampleTypeOf(std::uint32_t bits, bool isFloat, bool planar, std::uint32_t& type, std::uint32_t& bytes)
{
    std::uint32_t t = 0;
    if (isFloat && bits == 32)
        t = SOXR_FLOAT32_I;
    else if (isFloat && bits == 64)
        t = SOXR_FLOAT64_I;
    else if (!isFloat && bits == 32)
        t = SOXR_INT32_I;
    else if (!isFloat && bits == 16)
        t = SOXR_INT16_I;
    else
        return false;
    type = planar ? t + SOXR_SPLIT : t;
    bytes = bits / 8;
    return true;
}

bool IsPlanar(std::uint32_t type)
{
    return (type & SOXR_SPLIT) != 0;
}
} // namespace

std::shared_ptr<AudioResamplerSoX> AudioResamplerSoX::Create()
{
    return std::shared_ptr<AudioResamplerSoX>(new AudioResamplerSoX());
}

AudioResamplerSoX::AudioResamplerSoX()
    : m_ioSpec(std::make_unique<soxr_io_spec_t>()), m_qualitySpec(std::make_unique<soxr_quality_spec_t>()),
      m_runtimeSpec(std::make_unique<soxr_runtime_spec_t>())
{
}

AudioResamplerSoX::~AudioResamplerSoX()
{
    DeleteHandle();
}

void AudioResamplerSoX::DeleteHandle()
{
    if (m_handle != nullptr)
    {
        soxr_delete(m_handle);
        m_handle = nullptr;
    }
    m_active = ActiveLayout{};
}

void AudioResamplerSoX::Deinit()
{
    DeleteHandle();
    m_inBytes = m_outBytes = kDefaultBytes;
    m_inType = m_outType = kDefaultType;
    m_inRate = m_outRate = 0.0;
    m_inChannels = m_outChannels = 0;
    m_start = m_held = 0;
}

bool AudioResamplerSoX::SetInputFormat(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                                       bool planar)
{
    m_inBytes = kDefaultBytes;
    m_inType = kDefaultType;
    const bool ok = SampleTypeOf(bits, isFloat, planar, m_inType, m_inBytes);
    if (channels != 0)
        m_inChannels = channels;
    m_inRate = rate;
    return ok;
}

bool AudioResamplerSoX::SetOutputFormat(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                                        bool planar)
{
    m_outBytes = kDefaultBytes;
    m_outType = kDefaultType;
    const bool ok = SampleTypeOf(bits, isFloat, planar, m_outType, m_outBytes);
    if (channels != 0)
        m_outChannels = channels;
    m_outRate = rate;
    return ok;
}

bool AudioResamplerSoX::Init(std::uint64_t primingFrames, bool variableRate, double maxRatio)
{
    if (m_inChannels == 0)
        m_inChannels = 2;
    if (m_outChannels == 0)
        m_outChannels = 2;
    m_start = m_held = 0;
    // A refused Init leaves no converter behind: the old one was made for
    // another layout, and feeding it blocks of the new one would make
    // libsoxr read past them. libsoxr accepts a rate of 0 at creation (to be
    // set later) but then fails inside its first conversion, so a side
    // without a rate is refused here.
    if (m_inChannels != m_outChannels || (IsPlanar(m_outType) && m_outChannels > 1) || m_inRate <= 0.0 ||
        m_outRate <= 0.0)
    {
        DeleteHandle();
        return false;
    }
    DeleteHandle();

    m_maxRatio = maxRatio;
    m_variableRate = variableRate;
    *m_ioSpec = soxr_io_spec(static_cast<soxr_datatype_t>(m_inType), static_cast<soxr_datatype_t>(m_outType));
    *m_qualitySpec = soxr_quality_spec(SOXR_HQ, variableRate ? SOXR_VR : 0);
    *m_runtimeSpec = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    m_handle = soxr_create(m_inRate, m_outRate, m_inChannels, &error, m_ioSpec.get(), m_qualitySpec.get(),
                           m_runtimeSpec.get());
    if (m_handle == nullptr)
        return false;

    m_active.channels = m_inChannels;
    m_active.inRate = m_inRate;
    m_active.outRate = m_outRate;
    m_active.inBytes = m_inBytes;
    m_active.inFrameBytes = static_cast<std::uint64_t>(m_inChannels) * m_inBytes;
    m_active.outFrameBytes = static_cast<std::uint64_t>(m_outChannels) * m_outBytes;
    m_active.inPlanar = IsPlanar(m_inType);
    m_active.outPlanar = IsPlanar(m_outType);
    m_inPlanes.assign(m_active.inPlanar ? m_active.channels : 0, nullptr);
    m_outPlanes.assign(m_active.outPlanar ? 1 : 0, nullptr);

    if (m_variableRate)
        SetRatio(m_ratio, 0);
    m_delay = soxr_delay(m_handle);
    PushSilence(primingFrames);
    return true;
}

std::int64_t AudioResamplerSoX::GetDelay() const
{
    return static_cast<std::int64_t>(m_delay);
}

std::uint64_t AudioResamplerSoX::OutputRoom(std::uint64_t frames) const
{
    double estimate = std::floor(static_cast<double>(frames) * m_active.outRate / m_active.inRate + 1.0);
    if (m_variableRate)
        estimate = std::floor(estimate * m_maxRatio);
    if (!(estimate >= 0.0))
        estimate = 0.0; // a ratio that is no number gives no estimate
    if (!(estimate < kLargestEstimate))
        return 0;
    const auto e = static_cast<std::uint64_t>(estimate);
    return e + e / 16 + 16;
}

void AudioResamplerSoX::Compact()
{
    if (m_start == 0)
        return;
    if (m_held != 0)
        std::memmove(m_store.data(), m_store.data() + m_start, m_held);
    m_start = 0;
}

void AudioResamplerSoX::ReserveRoom(std::uint64_t frames)
{
    const std::uint64_t room = frames * m_active.outFrameBytes;
    // The held frames move to the front only when the room behind them is
    // too small, so a store read in many small pieces is not moved once per
    // piece; the store grows as if they were always at the front.
    if (m_store.size() - m_start - m_held < room)
        Compact();
    if (m_store.size() < m_held + room)
        m_store.resize(m_held + room);
}

void* AudioResamplerSoX::OutputTarget(std::uint8_t* position)
{
    if (!m_active.outPlanar)
        return position;
    m_outPlanes[0] = position;
    return m_outPlanes.data();
}

bool AudioResamplerSoX::Process(const void* input, std::uint64_t frames)
{
    if (frames == 0)
        return true;
    if (m_handle == nullptr || input == nullptr)
        return false;
    std::uint64_t room = OutputRoom(frames);
    if (room == 0)
        return false;
    ReserveRoom(room);

    const auto* in = static_cast<const std::uint8_t*>(input);
    // Planes of a planar block lie `frames` samples apart for the whole call.
    const std::uint64_t planeStride = frames * m_active.inBytes;
    std::uint64_t consumed = 0;
    std::uint64_t left = frames;
    bool ok = false;
    for (;;)
    {
        const void* source = in + consumed * m_active.inFrameBytes;
        if (m_active.inPlanar)
        {
            for (std::uint32_t c = 0; c < m_active.channels; ++c)
                m_inPlanes[c] = in + c * planeStride + consumed * m_active.inBytes;
            source = m_inPlanes.data();
        }
        size_t inDone = 0;
        size_t outDone = 0;
        const soxr_error_t error =
            soxr_process(m_handle, source, left, &inDone, OutputTarget(m_store.data() + m_start + m_held), room, &outDone);
        if (error != nullptr || outDone > room || inDone > left)
            break;
        m_held += outDone * m_active.outFrameBytes;
        if (inDone == left)
        {
            ok = true;
            break;
        }
        left -= inDone;
        room -= outDone;
        consumed += inDone;
        if (room == 0)
        {
            // libsoxr takes no more input than the room can hold at its
            // current ratio; a variable ratio below the estimate's can use
            // the room up before all input is in.
            room = OutputRoom(left);
            if (room == 0)
                break;
            ReserveRoom(room);
        }
        else if (inDone == 0 && outDone == 0)
        {
            break; // no progress with room left: libsoxr takes no more input
        }
    }
    return ok;
}

void AudioResamplerSoX::PushSilence(std::uint64_t frames)
{
    if (frames == 0 || m_handle == nullptr)
        return;
    static const std::array<std::uint8_t, kSilenceBlockBytes> kSilence{};
    const std::uint8_t* block = kSilence.data();
    std::uint64_t chunk = kSilenceBlockBytes / m_active.inFrameBytes;
    // A frame wider than the block (hundreds of channels) gets a block of
    // its own instead of a chunk of no frames.
    std::vector<std::uint8_t> wide;
    if (chunk == 0)
    {
        wide.assign(m_active.inFrameBytes, 0);
        block = wide.data();
        chunk = 1;
    }
    if (frames >= chunk)
    {
        for (std::uint64_t i = frames / chunk; i > 0; --i)
            Process(block, chunk);
        Process(block, frames % chunk);
    }
    else
    {
        Process(block, frames);
    }
}

bool AudioResamplerSoX::Flush()
{
    if (m_handle == nullptr)
        return false;
    Compact();
    const std::uint64_t freeFrames = (m_store.size() - m_held) / m_active.outFrameBytes;
    if (freeFrames == 0)
        return true;
    size_t outDone = 0;
    const soxr_error_t error =
        soxr_process(m_handle, nullptr, 0, nullptr, OutputTarget(m_store.data() + m_start + m_held), freeFrames, &outDone);
    if (error != nullptr || outDone > freeFrames)
        return false;
    m_held += outDone * m_active.outFrameBytes;
    return true;
}

std::uint64_t AudioResamplerSoX::GetNumOutputFrames() const
{
    if (m_active.outFrameBytes == 0)
        return 0;
    return m_held / m_active.outFrameBytes;
}

bool AudioResamplerSoX::ReadOutput(void* destination, std::uint64_t frames)
{
    if (m_held == 0 || frames > GetNumOutputFrames())
        return false;
    const std::uint64_t bytes = frames * m_active.outFrameBytes;
    if (bytes != 0)
        std::memcpy(destination, m_store.data() + m_start, bytes);
    return ConsumeOutput(frames);
}

const void* AudioResamplerSoX::PeekOutput(std::uint64_t frames) const
{
    if (m_held == 0 || frames > GetNumOutputFrames())
        return nullptr;
    return m_store.data() + m_start;
}

bool AudioResamplerSoX::ConsumeOutput(std::uint64_t frames)
{
    if (frames > GetNumOutputFrames())
    {
        m_start = m_held = 0;
        return false;
    }
    const std::uint64_t bytes = frames * m_active.outFrameBytes;
    m_held -= bytes;
    m_start = m_held == 0 ? 0 : m_start + bytes;
    return true;
}

void AudioResamplerSoX::Clear()
{
    if (m_handle != nullptr)
    {
        soxr_clear(m_handle);
        // libsoxr's restart falls back to the ratio of the rates; keep the
        // one that was set.
        if (m_variableRate)
            soxr_set_io_ratio(m_handle, m_ratio, 0);
    }
    m_start = m_held = 0;
}

bool AudioResamplerSoX::SetRatio(double ratio, std::uint64_t slewFrames)
{
    m_ratio = ratio;
    if (m_variableRate && m_handle != nullptr)
        soxr_set_io_ratio(m_handle, ratio, slewFrames);
    return true;
}
} // namespace dsp
