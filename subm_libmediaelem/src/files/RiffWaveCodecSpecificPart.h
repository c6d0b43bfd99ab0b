#pragma once
// What a RIFF WAVE file delegates to the coding of its data chunk: PCM
// blocks read directly, or MPEG frames cut by the stream parser.

#include "buffers/AudioBufferHandle.h"

#include <cstdint>

namespace media
{
class RiffWaveAudioFile;

class RiffWaveCodecSpecificPart
{
public:
    explicit RiffWaveCodecSpecificPart(RiffWaveAudioFile& file) : m_owner(file) {}
    RiffWaveCodecSpecificPart(const RiffWaveCodecSpecificPart&) = delete;
    RiffWaveCodecSpecificPart& operator=(const RiffWaveCodecSpecificPart&) = delete;
    virtual ~RiffWaveCodecSpecificPart() = default;

    // Reads the format and adds the stream to the file.
    [[nodiscard]] virtual bool Open() = 0;
    [[nodiscard]] virtual bool StartStream(uint64_t index) = 0;
    // Positions reading at sample frame `n`.
    [[nodiscard]] virtual bool SeekSample(uint64_t n) = 0;
    // The next block of the stream into `block` (empty on entry); left
    // empty at the end.
    virtual void ReadBlock(AudioBufferHandle& block) = 0;
    virtual double GetPrerollSeconds(double seconds) = 0;
    virtual uint64_t GetPosition() = 0;
    virtual uint32_t GetSamplesPerFrame() = 0;

    uint64_t GetStreamIndex() const { return m_streamIndex; }

protected:
    RiffWaveAudioFile& m_owner;
    // All ones until the stream is added.
    uint64_t m_streamIndex = UINT64_MAX;
};
} // namespace media
