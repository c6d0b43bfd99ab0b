#pragma once
// Pruning of a debug log's old segment files by total size and by age, run
// on a thread of its own so that the writer never waits for the disk.
//
// At most one pass runs at a time. The owner sets its stopping flag before it
// goes and then waits (WaitIdle) until no pass is running; a pass stops
// between two deletions once the flag is set, and touches neither the pruner
// nor the configuration after it has reported itself idle.

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cmn
{
class DebugLogConfig;

class DebugLogPruner
{
public:
    DebugLogPruner(const DebugLogConfig& config, const std::atomic<bool>& stopping);
    DebugLogPruner(const DebugLogPruner&) = delete;
    DebugLogPruner& operator=(const DebugLogPruner&) = delete;

    // Queues a pass; nothing when write-to-disk is off, a pass is queued or
    // running, or no thread can be started.
    void Start();
    [[nodiscard]] bool IsRunning() const { return m_running.load(std::memory_order_acquire); }
    // Returns once no pass is running (checked in 10 ms steps).
    void WaitIdle() const;
    // One pass on the calling thread; nothing when stopping or when a pass is
    // already running.
    void RunPass();

    // "^<name>(-[0-9]+)+ ([0-9]{2}_)+[0-9]{2}\.[0-9]{3}\.log$"; characters of
    // the name that mean something in a regular expression are escaped, so a
    // name such as "app.exe" matches only itself.
    static std::wstring SegmentPattern(const std::wstring& logName);

    // Pause after each deletion, so that pruning a large folder does not load
    // the disk in bursts.
    static constexpr uint32_t kDeletePauseMs = 100;

private:
    using FileList = std::vector<std::pair<std::wstring, uint64_t>>;
    static void PassEntry(void* context);
    void Pass();
    FileList ListFiles() const;
    [[nodiscard]] bool DeleteFirst(FileList& files, uint64_t* total);

    const DebugLogConfig& m_config;
    const std::atomic<bool>& m_stopping;
    // Set from the moment a pass is queued until it has ended.
    std::atomic<bool> m_running{false};
};
} // namespace cmn
