#pragma once
// Writes interleaved PCM frames into a RIFF WAVE file with the header of
// PcmWaveHeader.h (44 bytes; 58 with the fact chunk of float samples). The
// header's sizes are rewritten when the writer is flushed and when it is
// destroyed, so they cover every frame whose write succeeded.
// One object is used by one thread at a time.

#include "files/IWaveFileWriter.h"
#include "files/PcmWaveHeader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fs
{
class IFile;
}

namespace RIFF
{

class WaveFileWriterPcm final : public IWaveFileWriter
{
public:
    WaveFileWriterPcm();
    ~WaveFileWriterPcm() override;
    WaveFileWriterPcm(const WaveFileWriterPcm&) = delete;
    WaveFileWriterPcm& operator=(const WaveFileWriterPcm&) = delete;

    // False for a format the header cannot describe (no channels, no bits,
    // more than 65535 channels, a block align above 65535 bytes or a byte rate
    // above 32 bits), when the file cannot be created, or when the header
    // cannot be written. A file held from an earlier Open is completed first.
    bool Open(const std::string& path, uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample,
              bool isFloat, uint32_t initialSamples) override;
    // The same on a file the caller opened for writing (empty, position 0).
    bool Open(std::unique_ptr<fs::IFile> file, uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample,
              bool isFloat, uint32_t initialSamples);

    // False without a successful Open, and for frames that would take the
    // data past the largest size the header can describe (nothing is written
    // then). A short or failed write counts no frame and moves the file back
    // to the end of the last whole frame, so later frames stay aligned.
    bool Write(const void* frames, uint32_t numSamples) override;
    // Rewrites the header's sizes when they changed, then flushes the file.
    void Flush() override;

    uint16_t GetNumChans() const override;
    uint32_t GetSampleFreq() const override;
    uint16_t GetBitsPerSample() const override;
    bool IsFloatFormat() const override;

    // Writes the header with the sizes of the frames written so far, unless
    // the file already holds exactly that header; the file position is kept.
    bool UpdateHeader();

    // Sample frames written since Open.
    uint32_t GetSamplesWritten() const { return m_samplesWritten; }

private:
    // Header update, flush and close of a held file.
    void Complete();

    std::unique_ptr<fs::IFile> m_file;
    uint32_t m_samplesWritten = 0;
    PcmWaveHeader m_header;
    // The file holds m_header as it stands.
    bool m_headerOnDisk = false;
    // Open went through: the write position stands behind the header.
    bool m_ready = false;
};

} // namespace RIFF
