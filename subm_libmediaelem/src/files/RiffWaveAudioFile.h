#pragma once
// A RIFF WAVE file whose data chunk holds interleaved PCM or MPEG audio
// (Layer I, II or III), offered as one audio stream. The header record is
// the one the probe found (WaveFileInfo.h); the coding of the data is left
// to a codec-specific part.

#include "files/MediaFile.h"
#include "files/WaveFileInfo.h"

#include <functional>
#include <memory>

namespace media
{
class RiffWaveCodecSpecificPart;

// Not used by the creators of this system; part of the creator signature.
using MediaFileCreateCallback = std::function<void()>;

// The creator of WAVE files ("WAV" names whose header the probe accepts).
// On success the result owns the file object and `file` is empty; when it
// declines or the file does not open, `file` keeps the file object.
std::shared_ptr<IMediaFile> CreateRiffWaveAudioFile(std::unique_ptr<fs::IFile>& file, const std::wstring& fileName,
                                                    uint64_t sizeHint, MediaFileCreateCallback callback);

class RiffWaveAudioFile final : public MediaFile
{
public:
    // Runs the open sequence; see IsOpened.
    RiffWaveAudioFile(std::unique_ptr<fs::IFile> file, const std::wstring& fileName, uint64_t sizeHint,
                      const RIFF::WaveFileInfo& info);
    ~RiffWaveAudioFile() override;

    // For the codec-specific parts.
    const RIFF::WaveFileInfo& GetInfo() const { return m_info; }
    MediaFileAudioChannel* StreamChannel(uint64_t index) const { return AudioChannel(index); }
    int64_t AddStream(std::shared_ptr<AudioFormat> format) { return AddAudioStream(std::move(format)); }
    uint64_t DefaultBlockLength() const { return GetDefaultBufferLength(); }
    uint64_t GetOpenFileSize() const { return GetFileSize(); }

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
    uint32_t GetAudioSampleFreq() const;

    RIFF::WaveFileInfo m_info;
    std::shared_ptr<RiffWaveCodecSpecificPart> m_part;
};
} // namespace media
