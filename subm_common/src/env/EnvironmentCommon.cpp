#include "env/EnvironmentCommon.h"

#include "debuglog/CDebugLog.h"
#include "debuglog/DebugLogFactory.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "os/IStackTraceLogger.h"
#include "core/IUsageCounterManager.h"
#include "os/StackTraceLogger.h"
#include "core/StringConvert.h"
#include "env/UsageCounterManager.h"

#include <unistd.h>

#include <string>

namespace
{
// The folder that holds the running executable, without a trailing
// separator; empty when the executable's path cannot be read.
std::wstring GetExecutableFolder()
{
    std::string path(4096, '\0');
    for (;;)
    {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        if (static_cast<size_t>(length) < path.size())
        {
            path.resize(static_cast<size_t>(length));
            break;
        }
        // Possibly truncated: try again with a larger buffer.
        path.resize(path.size() * 2);
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The executable in the root folder: keep the root itself.
    path.resize(slash == 0 ? 1 : slash);
    return Utf8ToWide(path);
}
} // namespace

IEnvironment* CreateEnvironment(const wchar_t* baseFolder)
{
    return new EnvironmentCommon(baseFolder);
}

EnvironmentCommon::EnvironmentCommon(const wchar_t* baseFolder)
    : m_baseFolder(baseFolder != nullptr ? std::wstring(baseFolder) : GetExecutableFolder())
{
    // The log gets the caller's folder as given: without one it takes its own
    // default application folder and name, not the computed base folder.
    m_debugLog = CreateDebugLog(nullptr, baseFolder);
    m_usageCounterManager = cmn::CreateUsageCounterManager();
    auto stackTraceLogger = std::make_shared<StackTraceLogger>();
    stackTraceLogger->Install();
    m_stackTraceLogger = std::move(stackTraceLogger);
}

EnvironmentCommon::~EnvironmentCommon()
{
    // Released in this order on purpose: the services that write to the
    // debug log go before the log itself.
    m_stackTraceLogger.reset();
    m_usageCounterManager.reset();
    std::shared_ptr<IDebugLog> debugLog;
    {
        std::lock_guard<std::mutex> lock(m_debugLogLock);
        debugLog.swap(m_debugLog);
    }
    debugLog.reset();
}

std::shared_ptr<IDebugLog> EnvironmentCommon::GetDebugLog() const
{
    std::lock_guard<std::mutex> lock(m_debugLogLock);
    return m_debugLog;
}

std::shared_ptr<IStackTraceLogger> EnvironmentCommon::GetStackTraceLogger() const
{
    return m_stackTraceLogger;
}

std::shared_ptr<cmn::IUsageCounterManager> EnvironmentCommon::GetUsageCounterManager() const
{
    return m_usageCounterManager;
}

const std::wstring& EnvironmentCommon::GetBaseFolder() const
{
    return m_baseFolder;
}

void EnvironmentCommon::SetDebugLog(std::shared_ptr<IDebugLog> debugLog)
{
    // The previous log is released outside the lock: its destruction may log.
    {
        std::lock_guard<std::mutex> lock(m_debugLogLock);
        m_debugLog.swap(debugLog);
    }
}
