#include "controller/ControllerLog.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace OrvAdmin::Ui
{
namespace
{
// The debug log's answer for a stream its settings name and switch off.
constexpr int kStreamConfiguredOff = 1;
} // namespace

ControllerLog::ControllerLog() : ControllerLog(GetProcessDebugLog())
{
}

ControllerLog::ControllerLog(std::shared_ptr<IDebugLog> debugLog) : m_debugLog(std::move(debugLog))
{
    if (m_debugLog)
        m_streamEnabled = m_debugLog->GetLogStreamState(kName) != kStreamConfiguredOff;
}

void ControllerLog::Log(int level, const std::wstring& text) const
{
    if (level != 0 && !m_streamEnabled)
        return;
    LogAlways(level, text);
}

bool ControllerLog::Detailed() const
{
    constexpr int kDetailLevel = 5;
    return m_streamEnabled && m_debugLog && m_debugLog->GetLoggingLevel() == kDetailLevel;
}

void ControllerLog::LogAlways(int level, const std::wstring& text) const
{
    if (!m_debugLog)
        return;
    std::wstring line;
    line.reserve(text.size() + 16);
    line.append(kName).append(L": ").append(text);
    m_debugLog->Log(std::move(line), level);
}
} // namespace OrvAdmin::Ui
