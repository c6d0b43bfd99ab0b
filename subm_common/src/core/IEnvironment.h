#pragma once
// The process environment: hands out the process-wide services. Reach it with
// GetEnvironment() while holding an environment reference (Environment.h);
// keep the returned shared pointers, not the environment itself.

#include <memory>
#include <string>

class IDebugLog;
class IStackTraceLogger;
namespace cmn
{
class IUsageCounterManager;
}

class IEnvironment
{
public:
    virtual ~IEnvironment() {}
    // May be empty: callers then write nothing.
    virtual std::shared_ptr<IDebugLog> GetDebugLog() const = 0;
    virtual std::shared_ptr<IStackTraceLogger> GetStackTraceLogger() const = 0;
    virtual std::shared_ptr<cmn::IUsageCounterManager> GetUsageCounterManager() const = 0;
    virtual const std::wstring& GetBaseFolder() const = 0;
};
