#pragma once
// Keeps the process's usage counters and writes them periodically to the
// debug log. Handed out by the environment.

namespace cmn
{
class IUsageCounterManager
{
public:
    virtual ~IUsageCounterManager() {}
};
} // namespace cmn
