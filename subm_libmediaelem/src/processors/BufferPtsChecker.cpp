/*
 * Checks that the presentation times of two successive buffers are in order and logs a message
 * when they are not. Each buffer is first reduced to a PtsStamp, its buffer pointers and
 * positions, and CheckTimes then picks which pair of times to compare. The checker only reports:
 * it changes no buffer, and its verdict is the same with or without a log.
 */
#include "processors/BufferPtsChecker.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "buffers/AudioBuffer.h"
#include "buffers/MediaBuffer.h"
#include "buffers/VideoBuffer.h"

namespace media
{
PtsStamp PtsStamp::Of(const MediaBuffer& buffer)
{
    PtsStamp stamp;
    if (buffer.audio)
    {
        stamp.audio = buffer.audio.Get();
        stamp.audioPosition = buffer.audio->GetSamplePosition();
    }
    if (buffer.video)
    {
        stamp.video = buffer.video.Get();
        stamp.videoPosition = buffer.video->GetPosition();
    }
    return stamp;
}

// The names are converted once here because the message is formatted from narrow strings; the
// finished text is widened again for the log.
BufferPtsChecker::BufferPtsChecker(const std::wstring& name, const std::wstring& context)
    : m_name(WideToUtf8(name)), m_context(WideToUtf8(context)), m_log(GetProcessDebugLog())
{
}

BufferPtsChecker::~BufferPtsChecker() = default;

bool BufferPtsChecker::Check(const MediaBuffer& previous, const MediaBuffer& next)
{
    return Check(PtsStamp::Of(previous), PtsStamp::Of(next));
}

bool BufferPtsChecker::CheckTimes(const PtsStamp& previous, const PtsStamp& next)
{
    const char* kind1 = nullptr;
    const char* kind2 = nullptr;
    double pts1 = 0.0;
    double pts2 = 0.0;
    bool strict = false;
    bool sameBuffer = false;

    // Audio is tried first, so when both buffers carry audio and video only the audio times are
    // compared.
    if (previous.audio && next.audio)
    {
        kind1 = kind2 = "audio";
        pts1 = previous.AudioPts();
        pts2 = next.AudioPts();
        // Buffers of one kind must advance: audio at 1.0 after audio at 1.0 fails. Across kinds
        // equal times pass, as audio and video may start together.
        strict = true;
        // This does not affect the verdict; it tells the log reader that one buffer came twice,
        // rather than two buffers with clashing times.
        sameBuffer = previous.audio == next.audio;
    }
    else if (previous.video && next.video)
    {
        kind1 = kind2 = "video";
        pts1 = previous.VideoPts();
        pts2 = next.VideoPts();
        strict = true;
        sameBuffer = previous.video == next.video;
    }
    else if (previous.audio && next.video)
    {
        kind1 = "audio";
        kind2 = "video";
        pts1 = previous.AudioPts();
        pts2 = next.VideoPts();
    }
    else if (previous.video && next.audio)
    {
        kind1 = "video";
        kind2 = "audio";
        pts1 = previous.VideoPts();
        pts2 = next.AudioPts();
    }
    else
    {
        // If either side has neither audio nor video there is nothing to compare, which counts as
        // in order.
        return true;
    }

    // Written so that a time that is not a number is never in order.
    const bool inOrder = strict ? pts2 > pts1 : pts2 >= pts1;
    if (inOrder)
        return true;

    if (m_log)
    {
        std::string message =
            FormatString("PTS checker: %s: Non-monotonic successive PTS detected: %s.PTS1=%.6f, %s.PTS2=%.6f; %s%s",
                         m_name.c_str(), kind1, pts1, kind2, pts2, sameBuffer ? "same buffer; " : "",
                         m_context.c_str());
        m_log->Log(Utf8ToWide(message));
    }
    return false;
}
} // namespace media
