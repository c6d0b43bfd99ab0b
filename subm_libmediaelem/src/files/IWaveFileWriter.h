#pragma once
// A writer of interleaved PCM sample frames into a RIFF WAVE file.

#include <cstdint>
#include <string>

namespace RIFF
{

class IWaveFileWriter
{
public:
    // Completes the header with the final sizes and closes the file.
    virtual ~IWaveFileWriter() = default;
    // Creates (or empties) the file at the UTF-8 `path` and writes the
    // header; the writer then appends behind it.
    virtual bool Open(const std::string& path, uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample,
                      bool isFloat, uint32_t initialSamples) = 0;
    // Writes `numSamples` whole frames of the header's block align each.
    virtual bool Write(const void* frames, uint32_t numSamples) = 0;
    virtual void Flush() = 0;
    virtual uint16_t GetNumChans() const = 0;
    virtual uint32_t GetSampleFreq() const = 0;
    virtual uint16_t GetBitsPerSample() const = 0;
    virtual bool IsFloatFormat() const = 0;
};

} // namespace RIFF
