#pragma once
// Attached to the process debug log from the start of the program: keeps the
// records written before the user interface exists and, once the debug-log
// view model took it over, hands each new record to that model.

#include "core/IDebugLog.h"
#include "core/IDebugLogCallbackSniffer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace QtCommon
{
class UiDebugLogSniffer : public IDebugLogCallbackSniffer
{
public:
    using Callback = std::function<void(const IDebugLog::LogItem&)>;

    // The buffer keeps the newest records only: a long start-up cannot grow
    // it without bound.
    static constexpr std::size_t kMaxBufferedItems = 10000;

    // Adds itself to the process debug log when there is one.
    UiDebugLogSniffer();
    // Removes itself from the debug log, then drops the callback and buffer.
    ~UiDebugLogSniffer() override;
    UiDebugLogSniffer(const UiDebugLogSniffer&) = delete;
    UiDebugLogSniffer& operator=(const UiDebugLogSniffer&) = delete;

    // Runs on the thread that writes the record, under the debug log's
    // sniffer lock and this sniffer's lock: the callback must only post.
    void OnLogItem(const IDebugLog::LogItem& item) override;

    // While on, every received record is also kept (oldest dropped first).
    void SetBuffering(bool buffering);

    // Atomically: buffering off, the buffered records handed out (oldest
    // first, the buffer left empty) and `callback` installed for every later
    // record, so no record is lost or delivered twice.
    std::deque<IDebugLog::LogItem> TakeBufferAndForward(Callback callback);
    // Drops the callback; when this returns no call of it is running.
    void StopForwarding();

private:
    std::mutex m_lock;
    bool m_buffering = false;
    std::deque<IDebugLog::LogItem> m_buffer;
    Callback m_callback;
    std::uint64_t m_handle = 0;
    bool m_registered = false;
};
} // namespace QtCommon
