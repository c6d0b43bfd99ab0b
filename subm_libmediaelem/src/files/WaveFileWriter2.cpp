#include "files/WaveFileWriter2.h"

#include "files/WaveFileWriterPcm.h"
#include "core/StringConvert.h"

#include <limits>
#include <utility>

namespace RIFF
{

WaveFileWriter2::WaveFileWriter2(std::string path)
    : m_path(std::move(path)), m_writer(std::make_shared<WaveFileWriterPcm>())
{
}

WaveFileWriter2::~WaveFileWriter2() = default;

bool WaveFileWriter2::Open(uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample, bool isFloat)
{
    if (!m_writer || !m_writer->Open(m_path, sampleRate, numChans, bitsPerSample, isFloat, 0))
        return false;
    m_sampleRate = sampleRate;
    m_numChans = numChans;
    m_bitsPerSample = bitsPerSample;
    m_isFloat = isFloat;
    return true;
}

bool WaveFileWriter2::Write(const void* data, size_t size)
{
    // Frames as wide as the header's block align (bits rounded up to whole
    // bytes): the PCM writer takes that many bytes per frame from `data`.
    const uint64_t frameBytes = static_cast<uint64_t>(m_numChans) * ((m_bitsPerSample + 7) / 8);
    if (frameBytes == 0)
        return false;
    const uint64_t frames = size / frameBytes;
    // More frames than one write can carry would otherwise be cut to 32 bits
    // and most of them dropped unseen.
    if (frames > std::numeric_limits<uint32_t>::max())
        return false;
    return WriteSamples(data, static_cast<uint32_t>(frames));
}

bool WaveFileWriter2::WriteSamples(const void* frames, uint32_t numSamples)
{
    return m_writer && m_writer->Write(frames, numSamples);
}

bool WaveFileWriter2::Flush()
{
    if (!m_writer)
        return false;
    m_writer->Flush();
    return true;
}

std::unique_ptr<WaveFileWriter2> CreateWaveFileWriter(const std::wstring& path)
{
    return std::make_unique<WaveFileWriter2>(WideToUtf8(path));
}

} // namespace RIFF
