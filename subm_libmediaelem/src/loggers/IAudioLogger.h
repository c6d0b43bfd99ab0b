#pragma once
// Recording of an audio stream to files: raw bytes, RIFF WAVE or MP3, cut
// into segments of a fixed number of minutes and kept in one folder per day.
// The audio thread only copies into a block; full blocks are written by a
// background worker.

#include "core/ErrInfo.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace os
{
class BackgroundWorker;
}

namespace media
{

struct AudioLoggerSettings
{
    // What is logged; a codec type outside 1..30 means raw bytes, a PCM type
    // WAVE files, MP3 MP3 files.
    AudioFormat Format;
    // Extension of raw files with its dot; empty means ".raw".
    std::wstring RawFileExtension;
    // The log folder (its parent must exist).
    std::wstring Folder;
    // Length of one file, counted from midnight; 0 means one file per day.
    uint64_t SegmentMinutes = 5;
    // WAVE and MP3: block length in milliseconds (0 means 100); raw: the
    // block size in bytes.
    uint64_t AccumulatorMs = 0;
    // Day folders dated more than this many days before today are deleted;
    // 0 deletes nothing.
    uint64_t KeepDays = 0;
    // Local time instead of UTC for names, day folders and segments.
    bool UseLocalTime = false;
    // With a non-empty prefix: "<prefix>_<date>_<time>" files directly in
    // the folder instead of day folders.
    bool UseFileNamePrefix = false;
    std::wstring FileNamePrefix;
};

enum class AudioLogFileKind : uint32_t
{
    None = 0,
    Raw = 1,
    RiffWave = 2,
    Mp3 = 3,
};

class IAudioLogger
{
public:
    virtual ~IAudioLogger() = default;

    // Chooses the file kind and block size; refused while started.
    virtual ErrInfo Init(const AudioLoggerSettings& settings) = 0;
    // The settings of the last Init that passed its checks.
    virtual const AudioLoggerSettings& GetSettings() const = 0;
    // Queues creation of the log folder; the first full block opens a file.
    virtual ErrInfo Start() = 0;
    // Hands the partly filled block over, queues closing of the file and,
    // with `wait`, returns once every file job of the logger has run.
    virtual ErrInfo Stop(bool wait) = 0;
    virtual bool IsStarted() const = 0;
    // Raw logging: appends the bytes.
    virtual ErrInfo Log(const void* data, size_t size) = 0;
    // WAVE and MP3 logging: appends the buffer's samples, converted to the
    // file's sample format when needed.
    virtual ErrInfo Log(AudioBufferHandle buffer) = 0;
    // Queues deletion of the day folders older than the kept days.
    virtual void DeleteOldLogFolders() = 0;
};

// A new logger whose file jobs run on `worker` (none: nothing reaches the
// disk). The caller owns it.
std::unique_ptr<IAudioLogger> CreateAudioLogger(std::shared_ptr<os::BackgroundWorker> worker);

} // namespace media
