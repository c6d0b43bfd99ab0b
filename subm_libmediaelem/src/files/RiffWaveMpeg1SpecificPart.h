#pragma once
// MPEG frames cut from a WAVE file's data chunk by the stream parser.

#include "files/RiffWaveCodecSpecificPart.h"
#include "formats/CodecType.h"

#include <memory>

namespace media
{
class IMpeg1AudioStreamParser;

class RiffWaveMpeg1SpecificPart final : public RiffWaveCodecSpecificPart
{
public:
    // Creates the parser over the data chunk.
    explicit RiffWaveMpeg1SpecificPart(RiffWaveAudioFile& file);
    ~RiffWaveMpeg1SpecificPart() override;

    bool Open() override;
    bool StartStream(uint64_t index) override;
    bool SeekSample(uint64_t n) override;
    void ReadBlock(AudioBufferHandle& block) override;
    double GetPrerollSeconds(double seconds) override;
    uint64_t GetPosition() override;
    uint32_t GetSamplesPerFrame() override;

private:
    bool Usable() const;

    uint32_t m_sampleFreq = 0;
    uint32_t m_numChans = 0;
    std::shared_ptr<IMpeg1AudioStreamParser> m_parser;
};
} // namespace media
