/*
 * Opens a WAVE file as a media file with one audio stream and passes the coding-specific work to a
 * part chosen by the header's format. The creator probes the header first, then constructs the
 * object, which runs the open sequence and keeps its own copy of the probed record. Once a part
 * has opened, starting, reading and seeking go through it, and positions are converted at the rate
 * of the stream's source format. Without a part these calls fail, do nothing or return their input
 * unchanged.
 */
#include "files/RiffWaveAudioFile.h"

#include "files/RiffWaveMpeg1SpecificPart.h"
#include "files/RiffWavePcmSpecificPart.h"
#include "fs/IFile.h"

namespace media
{
std::shared_ptr<IMediaFile> CreateRiffWaveAudioFile(std::unique_ptr<fs::IFile>& file, const std::wstring& fileName,
                                                    uint64_t sizeHint, MediaFileCreateCallback callback)
{
    callback = nullptr; // not used; dropped before returning
    if (!file || !HasFileExtension(L"WAV", fileName))
        return nullptr;
    RIFF::WaveFileInfo info;
    // The probe borrows the file object before it is moved, so a rejected header leaves `file`
    // with the caller.
    if (!RIFF::ProbeWaveFile(info, *file))
        return nullptr;
    std::shared_ptr<RiffWaveAudioFile> media;
    try
    {
        media = std::make_shared<RiffWaveAudioFile>(std::move(file), fileName, sizeHint, info);
    }
    catch (...)
    {
        // Construction failed before the file object moved, or the object
        // is gone with the exception: either way no media file is made.
        return nullptr;
    }
    if (!media->IsOpened())
    {
        // Takes the file object back before `media` goes away, so the caller keeps it after a
        // failed open.
        file = media->ReleaseFile();
        return nullptr;
    }
    return media;
}

// The record is copied before the body runs, because the open sequence needs it to choose the
// part.
RiffWaveAudioFile::RiffWaveAudioFile(std::unique_ptr<fs::IFile> file, const std::wstring& fileName,
                                     uint64_t sizeHint, const RIFF::WaveFileInfo& info)
    : MediaFile(std::move(file), fileName, sizeHint), m_info(info)
{
    (void)Open(); // the result is the opened flag, which the creator reads
}

RiffWaveAudioFile::~RiffWaveAudioFile()
{
    // The part was built with a reference to this object, so its reference is dropped while the
    // base is still intact.
    m_part.reset();
}

bool RiffWaveAudioFile::ParseHeader()
{
    // A null result means the format is acceptable; otherwise the text is logged as the reason for
    // refusing the file.
    if (const wchar_t* reason = RIFF::CheckWaveStreamFormat(m_info))
    {
        LogRefusal(reason);
        return false;
    }
    switch (RIFF::GetFormatKind(m_info))
    {
    case RIFF::WaveFormatKind::Pcm:
        m_part = std::make_shared<RiffWavePcmSpecificPart>(*this);
        break;
    // Layers I, II and III share one part; only the probe's format kind tells them apart here.
    case RIFF::WaveFormatKind::MpegLayer12:
    case RIFF::WaveFormatKind::MpegLayer3:
        m_part = std::make_shared<RiffWaveMpeg1SpecificPart>(*this);
        break;
    default:
        return false;
    }
    if (!m_part->Open())
    {
        // A part that failed to open is dropped, so the null tests in the other methods treat the
        // file as having none.
        m_part.reset();
        return false;
    }
    return true;
}

void RiffWaveAudioFile::RewindAudio()
{
    uint64_t at = 0;
    (void)Seek(static_cast<int64_t>(m_info.dataOffset), 0, at); // every block read seeks again
}

bool RiffWaveAudioFile::StartAudioStream(uint64_t index)
{
    return m_part && m_part->StartStream(index);
}

void RiffWaveAudioFile::ReadAudioData(uint64_t index, AudioBufferHandle& block)
{
    // Nothing is read while the media queue still holds something, or for an index other than the
    // part's own stream.
    if (!IsMediaQueueEmpty() || !m_part || index != m_part->GetStreamIndex() ||
        index >= GetStreamCount(MediaType::Audio))
        return;
    m_part->ReadBlock(block);
}

uint32_t RiffWaveAudioFile::GetAudioSampleFreq() const
{
    if (!m_part)
        return 0;
    const MediaFileAudioChannel* channel = AudioChannel(m_part->GetStreamIndex());
    // The rate comes from the stream's source format, not the WAVE header; 0 stands for a missing
    // part, channel or format.
    return channel != nullptr && channel->sourceFormat ? channel->sourceFormat->GetSampleFreq() : 0;
}

bool RiffWaveAudioFile::SeekByAudio(const SamplePosition& position)
{
    // The test of `m_part` comes first, so the callable can use the part without checking it
    // again.
    return m_part && SeekAudioStreamTo(m_part->GetStreamIndex(), GetAudioSampleFreq(), position,
                                       [this](uint64_t sample) { return m_part->SeekSample(sample); });
}

bool RiffWaveAudioFile::SeekToTime(double seconds)
{
    return m_part && SeekAudioStreamTo(m_part->GetStreamIndex(), GetAudioSampleFreq(), seconds,
                                       [this](uint64_t sample) { return m_part->SeekSample(sample); });
}

double RiffWaveAudioFile::GetPrerollSeconds(double seconds)
{
    return m_part ? m_part->GetPrerollSeconds(seconds) : 0.0;
}

SamplePosition RiffWaveAudioFile::NormaliseAudioPosition(const SamplePosition& position)
{
    return m_part ? NormaliseToRate(position, GetAudioSampleFreq()) : position;
}

MediaTimestamp RiffWaveAudioFile::NormaliseVideoPosition(const MediaTimestamp& position)
{
    // Uses the rate in the WAVE header, whereas audio positions and plain times use the stream's
    // own rate.
    return m_part ? NormaliseToRate(position, RIFF::GetSampleFreq(m_info)) : position;
}

double RiffWaveAudioFile::NormaliseTime(double seconds)
{
    return m_part ? NormaliseToRate(seconds, GetAudioSampleFreq()) : seconds;
}
} // namespace media
