/*
 * Plays MPEG audio held in a WAVE data chunk by leaving the cutting and seeking of frames to a
 * stream parser laid over the chunk's bytes. The constructor builds the parser, Open compares what
 * it found with the WAVE header and registers the stream, and reads then copy the parser's
 * position to the owner's channel. Seeking and reading need a successful Open first, because both
 * look the channel up by the stream index it stores.
 */
#include "files/RiffWaveMpeg1SpecificPart.h"

#include "files/IMpeg1AudioStreamParser.h"
#include "files/RiffWaveAudioFile.h"
#include "formats/AudioFormat.h"

#include <algorithm>

namespace media
{
RiffWaveMpeg1SpecificPart::RiffWaveMpeg1SpecificPart(RiffWaveAudioFile& file) : RiffWaveCodecSpecificPart(file)
{
    const RIFF::WaveFileInfo& info = file.GetInfo();
    m_sampleFreq = RIFF::GetSampleFreq(info);
    m_numChans = RIFF::GetNumChans(info);
    // The frames are looked for only in the bytes the file really holds.
    const uint64_t fileSize = file.GetOpenFileSize();
    // An offset at or past the end gives 0 instead of a wrapped unsigned difference. With 1000
    // bytes in the file, offset 44 and a claimed size of 5000, the parser gets 956 bytes.
    const uint64_t available = fileSize > info.dataOffset ? fileSize - info.dataOffset : 0;
    m_parser = CreateMpeg1AudioStreamParser(&file, static_cast<int64_t>(info.dataOffset),
                                            static_cast<int64_t>(std::min(info.dataSize, available)));
}

RiffWaveMpeg1SpecificPart::~RiffWaveMpeg1SpecificPart()
{
    if (m_parser)
        m_parser->Reset();
    m_parser.reset();
}

bool RiffWaveMpeg1SpecificPart::Usable() const
{
    return m_owner.IsOpen() && m_owner.StreamChannel(m_streamIndex) != nullptr && m_parser;
}

bool RiffWaveMpeg1SpecificPart::Open()
{
    if (m_sampleFreq == 0 || m_numChans == 0 || !m_parser)
        return false;
    // The header's rate scales the position and length set below, so frames of another rate would
    // give wrong times.
    if (!m_parser->Open(Mpeg1ScanMode::EstimateOrIndex) || m_parser->GetNumChans() != m_numChans ||
        m_parser->GetSampleFreq() != m_sampleFreq)
        return false;
    // The frames say what they are: a header whose tag or layer field names
    // another layer must not send Layer III frames to a Layer II decoder.
    const CodecType codecType = m_parser->GetCodecType();
    if (codecType != CodecType::MP2 && codecType != CodecType::MP3)
        return false;
    const int64_t index = m_owner.AddStream(
        std::make_shared<AudioFormat>(codecType, m_sampleFreq, m_numChans, m_parser->GetCodecParameters()));
    MediaFileAudioChannel* channel = index >= 0 ? m_owner.StreamChannel(static_cast<uint64_t>(index)) : nullptr;
    if (channel == nullptr)
        return false;
    // Stored only once the channel is found, so a first Open that fails leaves the index at all
    // ones.
    m_streamIndex = static_cast<uint64_t>(index);
    channel->readPosition = SamplePosition(0, m_sampleFreq);
    channel->length = SamplePosition(m_parser->GetTotalSamples(), m_sampleFreq);
    return true;
}

bool RiffWaveMpeg1SpecificPart::StartStream(uint64_t /*index*/)
{
    return m_parser && m_parser->Seek(0);
}

bool RiffWaveMpeg1SpecificPart::SeekSample(uint64_t n)
{
    // The parser takes a signed position; the clamp keeps a huge `n` from turning negative.
    return Usable() && m_parser->Seek(static_cast<int64_t>(std::min<uint64_t>(n, INT64_MAX)));
}

void RiffWaveMpeg1SpecificPart::ReadBlock(AudioBufferHandle& block)
{
    if (!Usable())
        return;
    block = m_parser->ReadFrame();
    if (block)
        m_owner.StreamChannel(m_streamIndex)->readPosition.count = m_parser->GetPosition();
}

double RiffWaveMpeg1SpecificPart::GetPrerollSeconds(double /*seconds*/)
{
    if (!m_parser || m_sampleFreq == 0)
        return 0.0;
    // For example, 1152 samples at 48000 Hz give 0.024 seconds.
    return static_cast<double>(m_parser->GetPrerollSamples()) / m_sampleFreq;
}

uint64_t RiffWaveMpeg1SpecificPart::GetPosition()
{
    return Usable() ? static_cast<uint64_t>(m_parser->GetPosition().Get()) : 0;
}

uint32_t RiffWaveMpeg1SpecificPart::GetSamplesPerFrame()
{
    return Usable() ? m_parser->GetSamplesPerFrame() : 1;
}
} // namespace media
