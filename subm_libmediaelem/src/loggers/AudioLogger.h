#pragma once
// The audio logger: copies audio into blocks on the caller's (audio) thread
// and hands every full block to a background worker, which opens the files,
// encodes and writes. No lock: Log must not overlap Init, Start, Stop or
// destruction, nor run on two threads at once.

#include "core/UnpackedValue.h"
#include "loggers/IAudioLogger.h"
#include "files/IFileDestination.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MPEG
{
class Encoder;
}

namespace media
{

class AudioLogger final : public IAudioLogger
{
public:
    // The wall clock, local (true) or UTC (false). Injectable so that day and
    // segment changes can be driven without waiting for real time.
    using Clock = std::function<UnpackedValue(bool useLocalTime)>;
    using DestinationFactory = std::function<std::unique_ptr<cmn::IFileDestination>(const std::wstring& path)>;

    // File jobs are queued on `worker` under the writer context as key; the
    // old-folder deletion under the logger's own address. Without `clock`
    // the system clock is read.
    explicit AudioLogger(std::shared_ptr<os::BackgroundWorker> worker, Clock clock = {});
    // Stops without waiting; queued jobs still run and close the last file.
    ~AudioLogger() override;
    AudioLogger(const AudioLogger&) = delete;
    AudioLogger& operator=(const AudioLogger&) = delete;

    ErrInfo Init(const AudioLoggerSettings& settings) override;
    const AudioLoggerSettings& GetSettings() const override { return m_settings; }
    ErrInfo Start() override;
    ErrInfo Stop(bool wait) override;
    bool IsStarted() const override { return m_started.load(); }
    ErrInfo Log(const void* data, size_t size) override;
    ErrInfo Log(AudioBufferHandle buffer) override;
    void DeleteOldLogFolders() override;

    AudioLogFileKind GetFileKind() const { return m_kind; }
    // Bytes per block handed to the worker.
    uint64_t GetBlockSize() const { return m_blockSize; }

    static UnpackedValue SystemClock(bool useLocalTime);

private:
    // The open file; only jobs read or change it.
    struct DestinationHolder
    {
        std::unique_ptr<cmn::IFileDestination> destination;
    };

    // What the jobs share; they capture copies of these references.
    struct WriterContext
    {
        std::shared_ptr<os::BackgroundWorker> worker;
        AudioLoggerSettings settings;
        DestinationFactory destinationFactory;
        std::shared_ptr<DestinationHolder> destinationHolder = std::make_shared<DestinationHolder>();
        std::shared_ptr<std::wstring> dayFolder = std::make_shared<std::wstring>();
        std::shared_ptr<MPEG::Encoder> encoder;
        // Bytes of one interleaved float frame fed to the encoder.
        uint32_t encoderFrameBytes = 0;
    };

    struct OpenFileRequest
    {
        std::shared_ptr<const std::wstring> folder;
        UnpackedValue now;
        bool usePrefix = false;
        std::wstring prefix;
        std::wstring extension;
    };

    bool SetupWriter(AudioLogFileKind kind);
    ErrInfo implWriteLog(const void* data, size_t size);
    void OnBlockFull();
    void QueueOpenFile(const UnpackedValue& now);
    void QueueWriteBlock(std::vector<uint8_t>&& block, uint64_t fillLevel);
    void QueueClose();

    static void OpenFile(const OpenFileRequest& request, const DestinationFactory& factory,
                         DestinationHolder& holder, std::wstring& dayFolder);
    // The path without extension, or empty when there is no folder to use.
    static std::wstring OpenDatedFile(const OpenFileRequest& request, std::wstring& dayFolder);
    static std::wstring OpenPrefixedFile(const OpenFileRequest& request);
    static void WriteBlock(const std::vector<uint8_t>& block, uint64_t fillLevel, MPEG::Encoder* encoder,
                           uint32_t encoderFrameBytes, DestinationHolder& holder);
    static void CloseFile(MPEG::Encoder* encoder, DestinationHolder& holder);
    static void DeleteOldDayFolders(const std::wstring& folder, int64_t threshold);

    AudioLogFileKind m_kind = AudioLogFileKind::None;
    std::shared_ptr<os::BackgroundWorker> m_worker;
    Clock m_clock;
    AudioLoggerSettings m_settings;
    uint64_t m_blockSize = 0;
    std::shared_ptr<AudioFormat> m_writerFormat;
    AudioBufferHandle m_conversionBuffer;
    std::shared_ptr<const std::wstring> m_logFolder;
    UnpackedValue m_fileDate;
    uint64_t m_fileSegment = 0;
    std::vector<uint8_t> m_block;
    uint64_t m_fillLevel = 0;
    WriterContext m_writer;
    std::atomic<bool> m_started{false};
};

} // namespace media
