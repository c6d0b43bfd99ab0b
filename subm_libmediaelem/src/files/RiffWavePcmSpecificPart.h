#pragma once
// PCM blocks read straight from a WAVE file's data chunk.

#include "buffers/AudioBufferHandle.h"
#include "files/RiffWaveCodecSpecificPart.h"
#include "formats/PcmSampleInfo.h"

namespace media
{
class RiffWavePcmSpecificPart final : public RiffWaveCodecSpecificPart
{
public:
    using RiffWaveCodecSpecificPart::RiffWaveCodecSpecificPart;

    bool Open() override;
    bool StartStream(uint64_t index) override;
    bool SeekSample(uint64_t n) override;
    void ReadBlock(AudioBufferHandle& block) override;
    double GetPrerollSeconds(double) override { return 0.0; }
    uint64_t GetPosition() override;
    uint32_t GetSamplesPerFrame() override { return 1; }

private:
    PcmSampleInfo m_sampleInfo;
    uint32_t m_sampleFreq = 0;
    uint32_t m_numChans = 0;
    uint64_t m_position = 0;
    uint32_t m_frameBytes = 0;
    // The data chunk's bytes that the file really holds.
    uint64_t m_dataSize = 0;
    uint64_t m_totalFrames = 0;
    // The last block handed out, read into again once its receivers let go.
    AudioBufferHandle m_spare;
};
} // namespace media
