/*
 * Opens an MP3 or MP2 file as a media file with one audio stream, delegating frame handling to a
 * stream parser. The creator constructs the object, whose constructor runs the open sequence, and
 * hands the file object back if that did not succeed. Header parsing limits the parser to the
 * bytes between the tags and records the stream index that later starts, reads and seeks are
 * checked against. Positions and times are converted at the sample rate the parser reports.
 */
#include "files/MpegV1AudioFile.h"

#include "files/IMpeg1AudioStreamParser.h"
#include "fs/IFile.h"

#include <algorithm>

namespace media
{
std::shared_ptr<IMediaFile> CreateMpegV1AudioFile(std::unique_ptr<fs::IFile>& file, const std::wstring& fileName,
                                                  uint64_t sizeHint, MediaFileCreateCallback callback)
{
    callback = nullptr; // not used; dropped before returning
    if (!file || (!HasFileExtension(L"MP3", fileName) && !HasFileExtension(L"MP2", fileName)))
        return nullptr;
    std::shared_ptr<MpegV1AudioFile> media;
    try
    {
        media = std::make_shared<MpegV1AudioFile>(std::move(file), fileName, sizeHint);
    }
    catch (...)
    {
        return nullptr;
    }
    if (!media->IsOpened())
    {
        // The file object was moved into the media object, so it is taken back before `media` is
        // destroyed; the caller can then still use it.
        file = media->ReleaseFile();
        return nullptr;
    }
    return media;
}

// Open is called from the body, not an initialiser, so the members already have their defaults and
// virtual calls reach this class's overrides.
MpegV1AudioFile::MpegV1AudioFile(std::unique_ptr<fs::IFile> file, const std::wstring& fileName, uint64_t sizeHint)
    : MediaFile(std::move(file), fileName, sizeHint)
{
    (void)Open(); // the result is the opened flag, which the creator reads
}

MpegV1AudioFile::~MpegV1AudioFile()
{
    // The parser was created with a pointer to this object; its reference is dropped while the
    // MediaFile base still exists.
    m_parser.reset();
}

bool MpegV1AudioFile::ParseHeader()
{
    // Must come first: the parser is given the start and length this scan finds, so tag bytes are
    // not taken for frames.
    if (!ScanMpegTags(*this, GetFileSize(), m_tags))
        return false;
    m_parser = CreateMpeg1AudioStreamParser(this, static_cast<int64_t>(m_tags.dataStart),
                                            static_cast<int64_t>(m_tags.dataLength));
    if (!m_parser || !m_parser->Open(Mpeg1ScanMode::EstimateOrIndex))
        return false;
    const CodecType codec = m_parser->GetCodecType();
    const uint32_t f = m_parser->GetSampleFreq();
    const uint32_t n = m_parser->GetNumChans();
    // The codec comes from the parser, so a misleading file name does not matter here. A zero rate
    // or channel count is refused before a format is built from it.
    if (n == 0 || f == 0 || (codec != CodecType::MP2 && codec != CodecType::MP3))
        return false;
    const int64_t index = AddAudioStream(std::make_shared<AudioFormat>(codec, f, n, m_parser->GetCodecParameters()));
    MediaFileAudioChannel* channel = index >= 0 ? AudioChannel(static_cast<uint64_t>(index)) : nullptr;
    if (channel == nullptr)
        return false;
    // Set only once the channel is known to exist; until then the index stays UINT64_MAX.
    m_streamIndex = static_cast<uint64_t>(index);
    channel->readPosition = SamplePosition(0, f);
    channel->length = SamplePosition(m_parser->GetTotalSamples(), f);
    return true;
}

void MpegV1AudioFile::RewindAudio()
{
    if (m_parser)
        (void)m_parser->Seek(0); // reading starts at the first frame either way
}

bool MpegV1AudioFile::StartAudioStream(uint64_t index)
{
    return index == m_streamIndex && m_parser && m_parser->Seek(0);
}

void MpegV1AudioFile::ReadAudioData(uint64_t index, AudioBufferHandle& block)
{
    MediaFileAudioChannel* channel = AudioChannel(index);
    if (!IsMediaQueueEmpty() || !IsOpen() || channel == nullptr || index != m_streamIndex || !m_parser)
        return;
    // Reached only with an empty media queue. An empty block leaves the read position as it was.
    block = m_parser->ReadFrame();
    if (block)
        channel->readPosition.count = m_parser->GetPosition();
}

uint32_t MpegV1AudioFile::ParserSampleFreq() const
{
    return m_parser ? m_parser->GetSampleFreq() : 0;
}

std::function<bool(uint64_t)> MpegV1AudioFile::ParserSeek()
{
    // The callable holds a plain `this`, so it must not outlive the object. The parser is tested
    // when the seek runs, not when the callable is made. Samples above INT64_MAX are clamped,
    // since the cast could otherwise turn them into negative positions.
    return [this](uint64_t sample)
    { return IsOpen() && m_parser && m_parser->Seek(static_cast<int64_t>(std::min<uint64_t>(sample, INT64_MAX))); };
}

bool MpegV1AudioFile::SeekByAudio(const SamplePosition& position)
{
    return SeekAudioStreamTo(m_streamIndex, ParserSampleFreq(), position, ParserSeek());
}

bool MpegV1AudioFile::SeekToTime(double seconds)
{
    return SeekAudioStreamTo(m_streamIndex, ParserSampleFreq(), seconds, ParserSeek());
}

double MpegV1AudioFile::GetPrerollSeconds(double /*seconds*/)
{
    const uint32_t f = ParserSampleFreq();
    // A nonzero rate implies that the parser exists, so it is used without another test. For
    // example, 441 samples at 44100 Hz give 0.01 s.
    return f != 0 ? static_cast<double>(m_parser->GetPrerollSamples()) / f : 0.0;
}

SamplePosition MpegV1AudioFile::NormaliseAudioPosition(const SamplePosition& position)
{
    return NormaliseToRate(position, ParserSampleFreq());
}

// There is no video stream here, so video positions use the audio sample rate too.
MediaTimestamp MpegV1AudioFile::NormaliseVideoPosition(const MediaTimestamp& position)
{
    return NormaliseToRate(position, ParserSampleFreq());
}

double MpegV1AudioFile::NormaliseTime(double seconds)
{
    return NormaliseToRate(seconds, ParserSampleFreq());
}
} // namespace media
