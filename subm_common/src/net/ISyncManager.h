#pragma once
// The periodic clock of the system: ticks its targets at a fixed rate and can
// itself follow another clock as one of that clock's targets.

#include "core/ErrInfo.h"
#include "net/ISyncSource.h"
#include "net/ISyncTarget.h"
#include "net/ISyncTimeSource.h"

#include <cstdint>
#include <memory>

namespace Network
{
struct SyncParams
{
    // Clock units per second.
    uint32_t Rate = 0;
    // Clock units per tick.
    uint32_t Step = 0;
    // 1 = TimeSource below; anything else = the performance counter.
    int32_t SyncType = 0;
    std::shared_ptr<ISyncTimeSource> TimeSource;
};

class ISyncManager : public ISyncSource, public ISyncTarget
{
public:
    virtual ErrInfo Init(const SyncParams& params) = 0;
    virtual ErrInfo SetSyncFreq(uint32_t rate, uint32_t step) = 0;
    // Drive mode: 0 = the clock's own thread, 1 = the owner calls DoSync.
    virtual ErrInfo SetSyncType(int32_t driveMode) = 0;
    virtual uint32_t GetSyncFreq() = 0;
    virtual ErrInfo SetSpeed(double speed) = 0;
    virtual double GetSpeed() = 0;
    virtual ErrInfo Start() = 0;
    virtual ErrInfo Stop() = 0;
    [[nodiscard]] virtual bool IsStarted() = 0;
    virtual void DoSync() = 0;
};
} // namespace Network
