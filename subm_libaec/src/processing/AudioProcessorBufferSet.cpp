#include "processing/AudioProcessorBufferSet.h"

#include <algorithm>
#include <array>

#include "buffers/AudioBuffer.h"
#include "buffers/SampleCounter.h"

namespace Media::AudioProcessing
{
namespace
{
// Each buffer holds the block at its own format's rate, so a render or
// output rate above the capture rate still fits.
media::AudioBufferHandle Allocate(const media::AudioFormat& format, size_t frames, std::vector<float*>& planes)
{
    const media::AudioFormat planar(media::CodecType::PCM32FloatP, format.GetSampleFreq(), format.GetNumChans());
    media::AudioBufferHandle handle = media::AudioBufferHandle::AllocateWithFormatCopy(planar, frames);
    planes.clear();
    if (handle && frames > 0)
    {
        handle->ZeroRange(0, frames);
        auto* base = reinterpret_cast<float*>(handle->GetData());
        for (uint32_t c = 0; c < format.GetNumChans(); ++c)
            planes.push_back(base + c * frames);
    }
    return handle;
}

size_t FramesOf(const media::AudioFormat& format, uint32_t ms)
{
    return static_cast<size_t>(format.GetSampleFreq()) * ms / 1000;
}
} // namespace

AudioProcessorBufferSet::AudioProcessorBufferSet(uint32_t blockCount, uint32_t blockMs,
                                                 const media::AudioFormat& capture, const media::AudioFormat& output,
                                                 const media::AudioFormat& render)
    : m_captureFormat(capture), m_outputFormat(output), m_renderFormat(render), m_blockCount(blockCount),
      m_blockMs(blockMs), m_captureFrames(FramesOf(capture, blockMs)), m_outputFrames(FramesOf(output, blockMs)),
      m_renderFrames(FramesOf(render, blockMs))
{
    m_capture = Allocate(capture, m_captureFrames, m_capturePlanes);
    m_output = Allocate(output, m_outputFrames, m_outputPtrs);
    m_render = Allocate(render, m_renderFrames, m_renderPlanes);
    m_capturePtrs.assign(m_capturePlanes.begin(), m_capturePlanes.end());
    m_renderPtrs.assign(m_renderPlanes.begin(), m_renderPlanes.end());
}

AudioProcessorBufferSet::~AudioProcessorBufferSet() = default;

void AudioProcessorBufferSet::Push(const float* const* capture, size_t captureCount, const float* const* render,
                                   size_t renderCount, float* const* output, size_t outputCount, uint32_t atMs,
                                   uint32_t ms)
{
    const auto copyIn = [&](const float* const* src, size_t count, std::vector<float*>& planes,
                            const media::AudioFormat& format, size_t blockFrames) {
        const size_t at = FramesOf(format, atMs), n = FramesOf(format, ms);
        if (at + n > blockFrames)
            return;
        for (size_t c = 0; c < std::min(count, planes.size()); ++c)
            if (src[c])
                std::copy_n(src[c], n, planes[c] + at);
    };
    copyIn(capture, captureCount, m_capturePlanes, m_captureFormat, m_captureFrames);
    copyIn(render, renderCount, m_renderPlanes, m_renderFormat, m_renderFrames);
    const size_t at = FramesOf(m_outputFormat, atMs), n = FramesOf(m_outputFormat, ms);
    if (at + n > m_outputFrames)
        return;
    for (size_t c = 0; c < std::min(outputCount, m_outputPtrs.size()); ++c)
        if (output[c])
            std::copy_n(m_outputPtrs[c] + at, n, output[c]);
}

namespace
{
// Plane pointers for a caller's buffer of `channels` channels: plane c of
// the block for channel c where the block has one, null (skipped) beyond.
constexpr size_t kMaxChannels = 32;

template <typename Plane>
bool PlanesFor(uint32_t channels, const std::vector<float*>& planes, size_t offset, std::array<Plane, kMaxChannels>& out)
{
    if (channels == 0 || channels > kMaxChannels)
        return false;
    for (size_t c = 0; c < channels; ++c)
        out[c] = c < planes.size() ? planes[c] + offset : nullptr;
    return true;
}
} // namespace

void AudioProcessorBufferSet::Push(media::AudioBuffer& capture, media::AudioBuffer& render,
                                   media::AudioBuffer& output, uint32_t atMs, uint32_t ms)
{
    // Positions are taken before anything advances: the output may be the
    // capture buffer itself (processing in place).
    const media::SampleCounter capturePos = capture.GetPosition(), renderPos = render.GetPosition(),
                               outputPos = output.GetPosition();
    const auto copyIn = [&](const media::AudioBuffer& src, media::SampleCounter from, std::vector<float*>& planes,
                            const media::AudioFormat& format, size_t blockFrames) {
        const size_t at = FramesOf(format, atMs), n = FramesOf(format, ms);
        std::array<void*, kMaxChannels> arrays{};
        if (at + n <= blockFrames && PlanesFor(src.GetNumChans(), planes, at, arrays))
            (void)src.ReadToChannelArrays(arrays.data(), 32, true, 0, static_cast<int64_t>(n), from);
    };
    copyIn(capture, capturePos, m_capturePlanes, m_captureFormat, m_captureFrames);
    copyIn(render, renderPos, m_renderPlanes, m_renderFormat, m_renderFrames);
    const size_t at = FramesOf(m_outputFormat, atMs), n = FramesOf(m_outputFormat, ms);
    std::array<const void*, kMaxChannels> arrays{};
    if (at + n <= m_outputFrames && PlanesFor(output.GetNumChans(), m_outputPtrs, at, arrays))
        (void)output.WriteSamples(outputPos, arrays.data(), 32, true, 0, static_cast<int64_t>(n));
    capture.SetPosition(capturePos + static_cast<int64_t>(FramesOf(m_captureFormat, ms)));
    if (&render != &capture)
        render.SetPosition(renderPos + static_cast<int64_t>(FramesOf(m_renderFormat, ms)));
    if (&output != &capture && &output != &render)
        output.SetPosition(outputPos + static_cast<int64_t>(n));
}

void AudioProcessorBufferSet::PassThrough()
{
    const size_t in = m_capturePlanes.size(), out = m_outputPtrs.size();
    const size_t frames = std::min(m_captureFrames, m_outputFrames);
    if (in == 0 || out == 0)
        return;
    if (in == out)
    {
        for (size_t c = 0; c < in; ++c)
            std::copy_n(m_capturePlanes[c], frames, m_outputPtrs[c]);
    }
    else if (out == 1)
    {
        const float scale = 1.f / static_cast<float>(in);
        for (size_t i = 0; i < frames; ++i)
        {
            float sum = 0;
            for (size_t c = 0; c < in; ++c)
                sum += m_capturePlanes[c][i];
            m_outputPtrs[0][i] = sum * scale;
        }
    }
    else if (in == 1)
    {
        for (size_t c = 0; c < out; ++c)
            std::copy_n(m_capturePlanes[0], frames, m_outputPtrs[c]);
    }
}

void AudioProcessorBufferSet::ResetPositions()
{
    for (auto* handle : {&m_capture, &m_output, &m_render})
        if (*handle)
            (*handle)->SetPosition(0);
}

bool AudioProcessorBufferSet::SameFormats(const media::AudioFormat& capture, const media::AudioFormat& output,
                                          const media::AudioFormat& render) const
{
    return m_captureFormat == capture && m_outputFormat == output && m_renderFormat == render;
}
} // namespace Media::AudioProcessing
