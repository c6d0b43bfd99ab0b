/*
 * Holds what the statistics objects share: their names and labels, the registry they use, and the
 * way texts and refusals reach the process debug log. Logging is skipped when there is no such
 * log.
 */
#include "rtp/IRtpAudioStatsData.h"

#include <sstream>
#include <utility>

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "rtp/RtpPerfTime.h"

namespace Network
{
// The registry is kept by reference and must outlive this object. CreateMetrics is pure virtual
// here, so it has to be called after construction.
IRtpAudioStatsData::IRtpAudioStatsData(std::string componentLabelValue, std::wstring displayName,
                                       metrics::Registry& registry, metrics::Labels constantLabels)
    : m_componentLabelName(metrics::comp_id),
      m_componentLabelValue(std::move(componentLabelValue)),
      m_registry(registry),
      m_constantLabels(std::move(constantLabels)),
      m_displayName(std::move(displayName)),
      m_createError(ERR_HERE)
{
}

IRtpAudioStatsData::~IRtpAudioStatsData() = default;

void IRtpAudioStatsData::Refused(const wchar_t* exceptionPrefix, const char* what)
{
    const std::wstring text = Utf8ToWide(what != nullptr ? what : "");
    // The prefix becomes part of the format string and must hold no percent sign; the exception
    // text is an argument and may.
    if (std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(FormatWString(std::wstring(exceptionPrefix) + L" exception: %ls", text.c_str()), 0);
    // The first refusal says why the object runs without (some of) its
    // metrics; it has been logged, so it is handled.
    if (m_createError.IsOk())
        m_createError.SetError(text).SetHandled();
}

void IRtpAudioStatsData::LogStats()
{
    std::wostringstream stream;
    // Runs even without a log, so any effect WriteStats has on the figures happens either way.
    WriteStats(stream);
    if (std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(stream.str());
}

std::wstring IRtpAudioStatsData::ContinuationBreak()
{
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    return log ? log->m_lineBreak : std::wstring(L"\r\n");
}

long long IRtpAudioStatsData::Now()
{
    return static_cast<long long>(GetPerfTimeUs());
}
} // namespace Network
