#pragma once
// The per-minute statistics of the key storage filer's writer thread: write
// queue length and the durations of whole batches, serialising, file writes
// and file deletions, in microseconds.
//
// No lock: used by the writer thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "stats/DurationStatistic.h"
#include "stats/PeriodicTrigger.h"
#include "stats/ValueStatistic.h"

class IDebugLog;

namespace Storage
{
class KeyStorageFilerStatistics
{
public:
    // On unless the log's stream "KvsFilerStatistics" is named and off; no
    // log counts as on.
    explicit KeyStorageFilerStatistics(const IDebugLog* debugLog);

    [[nodiscard]] bool IsOn() const { return m_on; }

    // At each new minute (not at the first call): writes one record with the
    // five lines when anything was counted, otherwise "STATISTICS: KvsFiler:
    // No events", and starts afresh. Nothing when off or without a log.
    void LogIfDue(IDebugLog* debugLog);
    // The same at `nowMinutes` (minutes since 1970).
    void LogIfDue(IDebugLog* debugLog, int64_t nowMinutes);

    void AddQueueLength(uint64_t length) { m_queueLength.Add(length); }
    // Steps of the writer; each takes performance-counter ticks.
    void BeginWriteTotal(int64_t tick) { m_writeTotal.Begin(tick); }
    void EndWriteTotal(int64_t tick) { m_writeTotal.End(tick); }
    void AddSerialize(int64_t startTick, int64_t endTick) { m_serialize.AddInterval(startTick, endTick); }
    void AddWriteFile(int64_t startTick, int64_t endTick) { m_writeFile.AddInterval(startTick, endTick); }
    void AddDeleteFile(int64_t startTick, int64_t endTick) { m_deleteFile.AddInterval(startTick, endTick); }

private:
    bool m_on;
    PeriodicTrigger m_trigger;
    ValueStatistic m_queueLength;
    DurationStatistic m_writeTotal;
    DurationStatistic m_serialize;
    DurationStatistic m_writeFile;
    DurationStatistic m_deleteFile;
};
} // namespace Storage
