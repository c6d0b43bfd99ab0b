#pragma once
// One block of capture, output and render audio: 32-bit float planar buffers
// of the processors' block length, with pointer arrays to their planes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"

namespace media
{
class AudioBuffer;
}

namespace Media::AudioProcessing
{
class AudioProcessorBufferSet
{
public:
    AudioProcessorBufferSet(uint32_t blockCount, uint32_t blockMs, const media::AudioFormat& capture,
                            const media::AudioFormat& output, const media::AudioFormat& render);
    virtual ~AudioProcessorBufferSet();
    AudioProcessorBufferSet(const AudioProcessorBufferSet&) = delete;
    AudioProcessorBufferSet& operator=(const AudioProcessorBufferSet&) = delete;

    // Writes `ms` milliseconds of capture and render at `atMs` into the block
    // and reads the same span of the output into `output`. Planes the caller
    // lacks stay as they are; planes beyond the block's are ignored.
    virtual void Push(const float* const* capture, size_t captureCount, const float* const* render,
                      size_t renderCount, float* const* output, size_t outputCount, uint32_t atMs, uint32_t ms);

    // The same for audio buffers of any PCM sample type and layout: the span
    // is read from the capture and render buffers and written to `output`
    // at each buffer's own position, which then advances by the span
    // (channels the block lacks are skipped, missing ones left as they are).
    virtual void Push(media::AudioBuffer& capture, media::AudioBuffer& render, media::AudioBuffer& output,
                      uint32_t atMs, uint32_t ms);

    // Capture into output without processing: copy, down-mix to mono or
    // repeat a mono capture; other layouts leave the output as it is.
    void PassThrough();

    // Positions of the three buffers back to the block's start.
    void ResetPositions();

    bool SameFormats(const media::AudioFormat& capture, const media::AudioFormat& output,
                     const media::AudioFormat& render) const;

    const std::vector<const float*>& CapturePlanes() const { return m_capturePtrs; }
    const std::vector<const float*>& RenderPlanes() const { return m_renderPtrs; }
    const std::vector<float*>& OutputPlanes() const { return m_outputPtrs; }
    uint32_t GetBlockCount() const { return m_blockCount; }
    uint32_t GetBlockMs() const { return m_blockMs; }

private:
    media::AudioFormat m_captureFormat, m_outputFormat, m_renderFormat;
    media::AudioBufferHandle m_capture, m_output, m_render;
    std::vector<float*> m_capturePlanes, m_outputPtrs, m_renderPlanes;
    std::vector<const float*> m_capturePtrs, m_renderPtrs;
    uint32_t m_blockCount;
    uint32_t m_blockMs;
    size_t m_captureFrames, m_outputFrames, m_renderFrames;
};
} // namespace Media::AudioProcessing
