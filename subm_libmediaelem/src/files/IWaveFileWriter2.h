#pragma once
// A WAVE writer seen as the byte sink of a recording: opened with the sample
// format, then fed raw interleaved PCM bytes.

#include "files/IFileDestination.h"

#include <cstdint>

namespace RIFF
{

class IWaveFileWriter2 : public cmn::IFileDestination
{
public:
    virtual bool Open(uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample, bool isFloat) = 0;
    virtual bool WriteSamples(const void* frames, uint32_t numSamples) = 0;
};

} // namespace RIFF
