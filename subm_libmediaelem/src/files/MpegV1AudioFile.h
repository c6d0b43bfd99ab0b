#pragma once
// A file of bare MPEG audio frames (MP3, MP2) between its tags, offered as
// one coded stream of codec type MP2 or MP3, as the frames say (the name
// only selects the class). The tags are skipped: the metadata stays empty.

#include "files/MediaFile.h"
#include "files/MpegTagScanner.h"
#include "files/RiffWaveAudioFile.h"

#include <memory>

namespace media
{
class IMpeg1AudioStreamParser;

// The creator of MPEG audio files ("MP3" and "MP2" names). On success the
// result owns the file object and `file` is empty; when it declines or the
// file does not open, `file` keeps the file object.
std::shared_ptr<IMediaFile> CreateMpegV1AudioFile(std::unique_ptr<fs::IFile>& file, const std::wstring& fileName,
                                                  uint64_t sizeHint, MediaFileCreateCallback callback);

class MpegV1AudioFile final : public MediaFile
{
public:
    MpegV1AudioFile(std::unique_ptr<fs::IFile> file, const std::wstring& fileName, uint64_t sizeHint);
    ~MpegV1AudioFile() override;

    const MpegTagLayout& GetTagLayout() const { return m_tags; }

protected:
    bool ParseHeader() override;
    void RewindVideo() override {}
    void RewindAudio() override;
    bool StartAudioStream(uint64_t index) override;
    bool StartVideoStream(uint64_t) override { return true; }
    void ReadAudioData(uint64_t index, AudioBufferHandle& block) override;
    void ReadVideoData(uint64_t, VideoBufferHandle&) override {}
    bool SeekByAudio(const SamplePosition& position) override;
    bool SeekToTime(double seconds) override;
    double GetPrerollSeconds(double seconds) override;
    MediaTimestamp NormaliseVideoPosition(const MediaTimestamp& position) override;
    SamplePosition NormaliseAudioPosition(const SamplePosition& position) override;
    double NormaliseTime(double seconds) override;

private:
    uint32_t ParserSampleFreq() const;
    // The raw seek of the stream: the parser's, to a sample.
    std::function<bool(uint64_t)> ParserSeek();

    std::shared_ptr<IMpeg1AudioStreamParser> m_parser;
    uint64_t m_streamIndex = UINT64_MAX;
    MpegTagLayout m_tags;
};
} // namespace media
