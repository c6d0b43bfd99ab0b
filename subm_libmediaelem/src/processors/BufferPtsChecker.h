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

#include <memory>
#include <string>

class IDebugLog;

namespace media
{
class MediaBuffer;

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

private:
    std::string m_name;
    std::string m_context;
    std::shared_ptr<IDebugLog> m_log;
};
} // namespace media
