#include "files/RiffWavePcmSpecificPart.h"

#include "buffers/AudioBuffer.h"
#include "files/RiffWaveAudioFile.h"
#include "formats/AudioFormat.h"

#include <algorithm>

namespace media
{
bool RiffWavePcmSpecificPart::Open()
{
    const RIFF::WaveFileInfo& info = m_owner.GetInfo();
    m_sampleFreq = RIFF::GetSampleFreq(info);
    m_numChans = RIFF::GetNumChans(info);
    m_position = 0;
    m_frameBytes = RIFF::GetFrameBytes(info);
    if (m_sampleFreq == 0 || m_numChans == 0 || m_frameBytes == 0)
        return false;
    // A data chunk may claim more bytes than the file holds (a recording cut
    // short): only what is there is read.
    const uint64_t fileSize = m_owner.GetOpenFileSize();
    const uint64_t available = fileSize > info.dataOffset ? fileSize - info.dataOffset : 0;
    m_dataSize = std::min(info.dataSize, available);
    m_totalFrames = m_dataSize / m_frameBytes;

    const uint32_t bits = RIFF::GetBitsPerSample(info);
    m_sampleInfo = PcmSampleInfo{bits, (bits + 7) / 8, RIFF::IsFloatFormat(info), false, false};
    const CodecType type = CodecTypeFromPcmSampleInfo(m_sampleInfo);
    if (!IsPcmCodecType(type))
        return false;
    const int64_t index = m_owner.AddStream(std::make_shared<AudioFormat>(type, m_sampleFreq, m_numChans));
    MediaFileAudioChannel* channel = index >= 0 ? m_owner.StreamChannel(static_cast<uint64_t>(index)) : nullptr;
    if (channel == nullptr)
        return false;
    m_streamIndex = static_cast<uint64_t>(index);
    channel->readPosition = SamplePosition(0, m_sampleFreq);
    channel->length = SamplePosition(static_cast<int64_t>(m_totalFrames), m_sampleFreq);
    return true;
}

bool RiffWavePcmSpecificPart::StartStream(uint64_t /*index*/)
{
    // Set-up puts the stream's read position at the first sample: reading
    // follows it there, whatever was read or positioned before.
    m_position = 0;
    return true;
}

uint64_t RiffWavePcmSpecificPart::GetPosition()
{
    return m_owner.IsOpen() ? m_position : 0;
}

bool RiffWavePcmSpecificPart::SeekSample(uint64_t n)
{
    if (!m_owner.IsOpen() || m_frameBytes == 0 || n >= (m_dataSize + m_frameBytes - 1) / m_frameBytes)
        return false;
    m_position = n;
    return true;
}

void RiffWavePcmSpecificPart::ReadBlock(AudioBufferHandle& block)
{
    MediaFileAudioChannel* channel = m_owner.StreamChannel(m_streamIndex);
    uint64_t n = 0; // frames of this block; 0 when there is nothing to read
    if (m_owner.IsOpen() && channel != nullptr && channel->decodedFormat)
    {
        const int64_t remaining = channel->length.count.Get() - channel->readPosition.count.Get();
        if (remaining > 0 && m_position < m_totalFrames)
        {
            const uint64_t blockLength =
                channel->bufferLength != 0 ? channel->bufferLength : m_owner.DefaultBlockLength();
            n = std::min({static_cast<uint64_t>(remaining), blockLength, m_totalFrames - m_position});
        }
    }
    // The block is read into the kept one (when its receivers let go of it)
    // and handed over by assignment: no handle is made per block.
    if (n == 0 || !AudioBufferHandle::ReuseSpares({&m_spare, 1}, channel->decodedFormat, static_cast<int64_t>(n)))
        return;
    AudioBuffer& spare = *m_spare;
    if (spare.GetData() == nullptr || spare.GetSizeBytes() != n * m_frameBytes || spare.GetSizeBytes() > UINT32_MAX)
        return;
    m_owner.BeginRead();
    uint64_t at = 0;
    uint32_t got = 0;
    const bool ok = m_owner.Seek(static_cast<int64_t>(m_owner.GetInfo().dataOffset + m_position * m_frameBytes), 0, at) &&
                    m_owner.Read(spare.GetData(), static_cast<uint32_t>(spare.GetSizeBytes()), got);
    m_owner.EndRead();
    // A file that shrank since it was opened delivers fewer bytes: the block
    // keeps the whole frames that arrived, never bytes that were not read.
    const uint64_t frames = ok ? WholeFrames(got, m_frameBytes) : 0;
    if (frames == 0 || (frames < n && !spare.Resize(static_cast<int64_t>(frames), false)))
        return;
    spare.SetPosition(channel->readPosition);
    channel->readPosition.count += static_cast<int64_t>(frames);
    m_position += frames;
    block = m_spare;
}
} // namespace media
