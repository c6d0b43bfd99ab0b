#pragma once
// Checks that the presentation times of successive media buffers increase.
// Two buffers of the same kind must strictly increase; when the kind changes
// (audio then video, or the reverse) an equal time is in order. A pair out
// of order is written to the debug log, whatever its level, and reported by
// the result; the caller carries on with the buffer, the check only makes
// the fault visible.
//
// Holds the debug log taken at construction; works without one (the message
// is then dropped). One thread uses a checker at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "buffers/MediaTimestamp.h"
#include "buffers/SamplePosition.h"

class IDebugLog;

namespace media
{
class MediaBuffer;

// What the check needs of a buffer: which kinds of content it holds, their
// start positions, and which buffers they are. A source that hands out one
// buffer after another keeps this of the last one instead of a share of it
// (each share taken and dropped costs an atomic exchange per buffer). The
// buffers are only compared, never reached through it: once the buffer is
// gone, a buffer made later may have the same address. The positions are
// kept as they are and turned into seconds only where the check needs them
// (two audio positions on one time line compare as sample counts).
struct PtsStamp
{
    const void* audio = nullptr;
    const void* video = nullptr;
    SamplePosition audioPosition;
    MediaTimestamp videoPosition;

    static PtsStamp Of(const MediaBuffer& buffer);
    bool IsEmpty() const { return audio == nullptr && video == nullptr; }
    double AudioPts() const { return audioPosition.ToSeconds(); }
    double VideoPts() const { return videoPosition.ToSeconds(); }
};

class BufferPtsChecker
{
public:
    // `name` tells checkers apart in the log; `context` ends every message
    // (the media file passes its file name).
    BufferPtsChecker(const std::wstring& name, const std::wstring& context);
    BufferPtsChecker(const BufferPtsChecker&) = delete;
    BufferPtsChecker& operator=(const BufferPtsChecker&) = delete;
    virtual ~BufferPtsChecker();

    // True when `next` may follow `previous`, and when the pair has nothing
    // to compare (either buffer empty). False after logging the pair.
    bool Check(const MediaBuffer& previous, const MediaBuffer& next);
    // The same for buffers known by their stamps. Audio after audio on one
    // time line, in order (a media file's every block), is answered inline
    // on the sample counts.
    bool Check(const PtsStamp& previous, const PtsStamp& next)
    {
        const SamplePosition& a = previous.audioPosition;
        const SamplePosition& b = next.audioPosition;
        if (previous.audio && next.audio && a.sampleFreq != 0 && a.sampleFreq == b.sampleFreq &&
            IsExactCount(a.count.Get()) && IsExactCount(b.count.Get()) && b.count.Get() > a.count.Get())
            return true;
        return CheckTimes(previous, next);
    }

private:
    // Counts whose quotients by any frequency stay apart as doubles when the
    // counts differ (below 2^51 a step of one sample is more than two units
    // in the last place of the quotient): compared as integers they order as
    // their times in seconds do.
    static bool IsExactCount(int64_t count)
    {
        constexpr int64_t kExactCountLimit = int64_t{1} << 51;
        return count > -kExactCountLimit && count < kExactCountLimit;
    }
    // Check on the times in seconds.
    bool CheckTimes(const PtsStamp& previous, const PtsStamp& next);

    std::string m_name;
    std::string m_context;
    std::shared_ptr<IDebugLog> m_log;
};
} // namespace media
