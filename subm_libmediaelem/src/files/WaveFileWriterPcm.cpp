#include "files/WaveFileWriterPcm.h"

#include "fs/FileSystem.h"
#include "fs/FileTypes.h"
#include "fs/IFile.h"

#include <limits>
#include <utility>

namespace RIFF
{

namespace
{
// Write access, the file created anew (an existing one is emptied), other
// readers allowed.
constexpr uint32_t kWaveOpenMode = fs::kOpenWrite | fs::kOpenCreateAlways;
constexpr uint32_t kNormalAttributes = 0;

bool FormatFits(uint32_t sampleRate, uint32_t numChans, uint32_t bitsPerSample)
{
    constexpr uint64_t kMax16 = std::numeric_limits<uint16_t>::max();
    constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();
    if (numChans == 0 || bitsPerSample == 0 || numChans > kMax16)
        return false;
    const uint64_t bytesPerSample = (static_cast<uint64_t>(bitsPerSample) + 7) / 8;
    const uint64_t blockAlign = bytesPerSample * numChans;
    return blockAlign <= kMax16 && blockAlign * sampleRate <= kMax32;
}
} // namespace

WaveFileWriterPcm::WaveFileWriterPcm() = default;

WaveFileWriterPcm::~WaveFileWriterPcm()
{
    Complete();
}

void WaveFileWriterPcm::Complete()
{
    if (!m_file)
        return;
    // Nobody is left to hear of a failure here; the data stays in the file.
    UpdateHeader();
    (void)m_file->Flush();
    m_file->Close();
    m_file.reset();
    m_ready = false;
}

bool WaveFileWriterPcm::Open(const std::string& path, uint32_t sampleRate, uint32_t numChans,
                             uint32_t bitsPerSample, bool isFloat, uint32_t initialSamples)
{
    Complete();
    if (!FormatFits(sampleRate, numChans, bitsPerSample))
        return false;
    fs::FileSystemRef fileSystem;
    std::unique_ptr<fs::IFile> file(fs::GetFileSystem()->Open(path, kWaveOpenMode, kNormalAttributes));
    if (!file)
        return false;
    return Open(std::move(file), sampleRate, numChans, bitsPerSample, isFloat, initialSamples);
}

bool WaveFileWriterPcm::Open(std::unique_ptr<fs::IFile> file, uint32_t sampleRate, uint32_t numChans,
                             uint32_t bitsPerSample, bool isFloat, uint32_t initialSamples)
{
    Complete();
    if (!file || !FormatFits(sampleRate, numChans, bitsPerSample))
        return false;
    m_file = std::move(file);
    m_header = PcmWaveHeader{};
    m_headerOnDisk = false;
    const uint16_t tag = isFloat ? kWaveFormatIeeeFloat : kWaveFormatPcm;
    InitPcmWaveHeader(m_header, WaveHeaderSize(tag), static_cast<uint16_t>(numChans), sampleRate,
                      static_cast<uint16_t>((bitsPerSample + 7) / 8), tag);
    m_samplesWritten = initialSamples;
    // The file keeps the header of the initial count until it is flushed or
    // completed; a header that could not be written is tried again then.
    if (!UpdateHeader())
        return false;
    m_samplesWritten = 0;
    if (!m_file->Seek(0, fs::kSeekEnd))
        return false;
    m_ready = true;
    return true;
}

bool WaveFileWriterPcm::Write(const void* frames, uint32_t numSamples)
{
    if (!m_file || !m_ready)
        return false;
    const uint64_t blockAlign = GetBlockAlign(m_header);
    const uint64_t bytes = blockAlign * numSamples;
    const uint64_t bytesBefore = blockAlign * m_samplesWritten;
    // The header's 32-bit sizes would wrap past this point and describe a
    // file far shorter than the one on disk.
    if (bytesBefore + bytes > GetMaxDataSize(m_header))
        return false;
    if (bytes == 0)
        return true;
    uint32_t written = 0;
    if (m_file->Write(frames, static_cast<uint32_t>(bytes), written) && written == bytes)
    {
        m_samplesWritten += numSamples;
        return true;
    }
    if (written != 0)
    {
        // Drop the bytes of the frames that did not make it, so that the
        // next frames follow the last whole frame the header counts.
        if (m_file->Seek(static_cast<int64_t>(m_header.size + bytesBefore), fs::kSeekBegin))
            (void)m_file->SetEnd(); // the write has failed already
    }
    return false;
}

void WaveFileWriterPcm::Flush()
{
    if (!m_file)
        return;
    // A recording cut short after a flush keeps a header that covers the
    // frames written until then.
    if (m_ready)
        UpdateHeader();
    (void)m_file->Flush(); // the data stays in the file
}

uint16_t WaveFileWriterPcm::GetNumChans() const
{
    return RIFF::GetNumChans(m_header);
}

uint32_t WaveFileWriterPcm::GetSampleFreq() const
{
    return RIFF::GetSampleFreq(m_header);
}

uint16_t WaveFileWriterPcm::GetBitsPerSample() const
{
    return RIFF::GetBitsPerSample(m_header);
}

bool WaveFileWriterPcm::IsFloatFormat() const
{
    return GetFormatTag(m_header) == kWaveFormatIeeeFloat;
}

bool WaveFileWriterPcm::UpdateHeader()
{
    if (!m_file)
        return false;
    if (m_headerOnDisk &&
        GetDataSize(m_header) == static_cast<uint64_t>(GetBlockAlign(m_header)) * m_samplesWritten)
        return true;
    SetNumSamples(m_header, m_samplesWritten);
    m_headerOnDisk = false;
    uint64_t position = 0;
    if (!m_file->GetPosition(position))
        return false;
    uint32_t written = 0;
    const bool headerWritten = m_file->Seek(0, fs::kSeekBegin) &&
                               m_file->Write(m_header.bytes.data(), m_header.size, written) && written == m_header.size;
    // Back to the end of the data even when the header failed, so that the
    // next frames do not land inside the header.
    const bool restored = m_file->Seek(static_cast<int64_t>(position), fs::kSeekBegin);
    m_headerOnDisk = headerWritten;
    return headerWritten && restored;
}

} // namespace RIFF
