#pragma once
// The process environment object behind IEnvironment. Created through
// GetEnvironment/InitEnvironment (Environment.h), never directly by users.

#include "core/IEnvironment.h"

#include <memory>
#include <mutex>
#include <string>

class EnvironmentCommon : public IEnvironment
{
public:
    // `baseFolder` null: the folder of the running executable, without a
    // trailing separator. Creates the debug log, the usage-counter manager and
    // the stack-trace logger, whose crash handlers it installs.
    explicit EnvironmentCommon(const wchar_t* baseFolder);
    ~EnvironmentCommon() override;

    EnvironmentCommon(const EnvironmentCommon&) = delete;
    EnvironmentCommon& operator=(const EnvironmentCommon&) = delete;

    std::shared_ptr<IDebugLog> GetDebugLog() const override;
    std::shared_ptr<IStackTraceLogger> GetStackTraceLogger() const override;
    std::shared_ptr<cmn::IUsageCounterManager> GetUsageCounterManager() const override;
    const std::wstring& GetBaseFolder() const override;

    // Replaces the process debug log (an empty pointer detaches it); used by
    // tests to observe what is logged. Callers that already hold the previous
    // log keep it alive through their shared pointers.
    void SetDebugLog(std::shared_ptr<IDebugLog> debugLog);

private:
    // Guards the debug-log pointer, which SetDebugLog may replace while other
    // threads read it.
    mutable std::mutex m_debugLogLock;
    std::shared_ptr<IDebugLog> m_debugLog;
    std::shared_ptr<IStackTraceLogger> m_stackTraceLogger;
    std::shared_ptr<cmn::IUsageCounterManager> m_usageCounterManager;
    std::wstring m_baseFolder;
};
