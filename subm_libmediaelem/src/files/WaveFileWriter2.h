#pragma once
// The WAVE writer as the byte sink of an audio recording: created for a path,
// opened with the sample format, then fed raw interleaved PCM bytes, which it
// writes as whole frames. Destroying it completes the file.

#include "files/IWaveFileWriter.h"
#include "files/IWaveFileWriter2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace RIFF
{

class WaveFileWriter2 final : public IWaveFileWriter2
{
public:
    // `path` is UTF-8. Nothing touches the disk until Open.
    explicit WaveFileWriter2(std::string path);
    ~WaveFileWriter2() override;
    WaveFileWriter2(const WaveFileWriter2&) = delete;
    WaveFileWriter2& operator=(const WaveFileWriter2&) = delete;

    // Creates the file and writes its header; the format is kept only when
    // that succeeds.
    bool Open(uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample, bool isFloat) override;
    // Writes the whole frames among `size` bytes (a trailing part of a frame
    // is dropped); false before a successful Open.
    bool Write(const void* data, size_t size) override;
    bool WriteSamples(const void* frames, uint32_t numSamples) override;
    // True whenever a PCM writer exists; the flush's own outcome is not told.
    bool Flush() override;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    std::shared_ptr<IWaveFileWriter> m_writer;
    uint32_t m_sampleRate = 0;
    uint32_t m_numChans = 0;
    uint32_t m_bitsPerSample = 0;
    bool m_isFloat = false;
};

// A writer for the wide `path`, converted to UTF-8; the caller owns it.
std::unique_ptr<WaveFileWriter2> CreateWaveFileWriter(const std::wstring& path);

} // namespace RIFF
