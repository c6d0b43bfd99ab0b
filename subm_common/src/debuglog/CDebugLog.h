#pragma once
// The process debug log: stamps each record with the time and the calling
// thread, drops what the level filter or the per-minute budget rejects, and
// queues the rest for one writer thread, which formats each record as a line,
// hands it to the sniffers and appends it to the current segment file.
// Created through CreateDebugLog (DebugLogFactory.h).

#include "debuglog/DebugLogConfig.h"
#include "debuglog/DebugLogParams.h"
#include "debuglog/DebugLogPruner.h"
#include "debuglog/DebugLogSegmentFile.h"
#include "core/IDebugLog.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CDebugLog : public IDebugLog
{
public:
    // Configured from the settings file "<log name>.log_settings.json" in the
    // application folder (written with the defaults when missing); always
    // asynchronous. Null arguments: the executable's file name and folder.
    CDebugLog(const wchar_t* logName, const wchar_t* appFolder);
    // Configured from a parameters record; no settings file is read or
    // written.
    CDebugLog(const DebugLogParams& params, const wchar_t* appFolder);
    // Stops the writer thread after it has written every queued record, and
    // waits for a running prune pass.
    ~CDebugLog() override;

    CDebugLog(const CDebugLog&) = delete;
    CDebugLog& operator=(const CDebugLog&) = delete;

    int32_t SetLoggingLevel(int32_t level) override;
    int32_t GetLoggingLevel() const override;
    uint32_t SetEntriesPerMinute(uint32_t entriesPerMinute) override;
    uint32_t GetEntriesPerMinute() const override;
    uint32_t GetMaxDaysKeepAlive() const override;

    [[nodiscard]] bool IsLogEnabled(const std::wstring& streamId) const override;
    int GetLogStreamState(const std::wstring& streamId) const override;
    void ForEachLogStream(const std::function<void(const std::wstring&)>& func) const override;
    bool SetLogStreamState(const std::wstring& streamId, bool state) override;
    bool GetStackDumpInDebug() const override;

    std::wstring GetSettingsFilePath() const override;

    void Log(std::wstring&& text, int level) override;
    void Log(std::wstring_view text, int level) override;
    void Log(std::string_view utf8Text, int level) override;
    void Log(const wchar_t* id, const wchar_t* subId, const wchar_t* msg) override;
    void Log(std::wstring&& text) override;
    void Log(std::wstring_view text) override;
    void Log(std::string_view utf8Text) override;

    // The LogDirect family writes nothing.
    void LogDirect(const std::string& utf8Text) override;
    void LogDirect(const char* utf8Text) override;
    void LogDirect(const char8_t* utf8Text) override;
    void LogDirect(const std::wstring& text) override;
    void LogDirect(const wchar_t* text, size_t length) override;
    void LogDirect(const wchar_t* text) override;
    // A direct line written at once to the open segment, bypassing the queue,
    // the sniffers, the filters and every lock (usable where taking a lock is
    // not possible).
    void WriteDirect(const char* data, size_t length) override;
    void WriteDirect(const char* text) override;

    // A sniffer runs on the writer thread (the logging thread in synchronous
    // mode) under the sniffer lock: it must not change the sniffers.
    void SetLineSniffer(IDebugLogSniffer* sniffer) override;
    IDebugLogSniffer* GetLineSniffer() const override;
    uint64_t AddSniffer(IDebugLogCallbackSniffer* sniffer) override;
    IDebugLogCallbackSniffer* GetSniffer(uint64_t handle) const override;
    void RemoveSniffer(uint64_t handle) override;

    void AddSegmentCallback(std::function<void()> callback) override;
    std::wstring RequestNewSegment() override;
    std::wstring GetCurrentLogFileName() const override;

    // The record line: with time logging the local time as
    // "%Y/%m/%d %H:%M:%S" and ".mmm", then " @ " (a time below one second
    // writes only " @ "); with thread-id logging the id as eight lower-case
    // hexadecimal digits and " @ "; then the text and CR LF.
    static std::wstring FormatRecordLine(const LogItem& item, bool timeLogging, bool threadIdLogging);

    // The clock that stamps records, in 100-nanosecond units since 1970 UTC
    // (null: the system clock). Tests replace it to cross minute boundaries of
    // the record budget without waiting.
    using TimeSource = int64_t (*)();
    void SetTimeSource(TimeSource source);

    // Width of the time and thread-id columns of a record line.
    static constexpr size_t kPrefixWidth = 37;

private:
    void Setup();
    // A record of the calling thread, stamped now.
    LogItem MakeItem(std::wstring&& text, int32_t level) const;
    void Accept(std::wstring&& text, int32_t level);
    [[nodiscard]] bool LevelPasses(int level) const { return level <= m_loggingLevel.load(std::memory_order_relaxed); }
    int64_t Now() const;
    void LogStreamCheck(std::wstring&& text) const;

    void WriterThread();
    void WriteRecord(const LogItem& item);
    // Hands the record to the line sniffer (as its line, which is returned)
    // and to the callback sniffers, under the sniffer lock.
    std::wstring SniffRecord(const LogItem& item);
    void RotationCheck();
    void Rotate();
    void OpenSegment();
    // Tells the sniffers, at level 0, of a file the log would not write
    // through (a symbolic link, another user's file).
    void ReportRefusal(std::wstring text);
    void CloseSegment();
    void WriteBanner();
    void DirectWide(const std::wstring& text);
    void SetCurrentFileName(std::wstring name);

    cmn::DebugLogConfig m_config;
    std::atomic<int32_t> m_loggingLevel{DebugLogParams::kDefaultLoggingLevel};
    std::atomic<uint32_t> m_entriesPerMinute{DebugLogParams::kDefaultEntriesPerMinute};
    std::atomic<TimeSource> m_timeSource{nullptr};

    // File state.
    cmn::DebugLogSegmentFile m_segment;
    std::atomic<bool> m_rotating{false};
    std::atomic<bool> m_newSegmentRequest{false};
    std::atomic<bool> m_stopping{false};
    cmn::DebugLogPruner m_pruner{m_config, m_stopping};

    mutable std::mutex m_callbacksMutex;
    std::vector<std::function<void()>> m_segmentCallbacks;

    mutable std::mutex m_snifferMutex;
    IDebugLogSniffer* m_lineSniffer = nullptr;
    std::vector<std::pair<uint64_t, IDebugLogCallbackSniffer*>> m_sniffers;
    uint64_t m_nextHandle = 0;

    // Queue group; in synchronous mode also held while a record is written.
    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueCondition;
    std::deque<LogItem> m_queue;
    bool m_writerRunning = false;
    bool m_stopRequest = false;
    // Record budget window: the minute (since 1970) at which it ends, and the
    // records accepted in it.
    uint64_t m_windowEnd = 0;
    uint32_t m_windowCount = 0;

    // The current segment's name; a leaf lock (taken last).
    mutable std::mutex m_nameMutex;
    std::wstring m_currentFileName;

    // Stream states and the ids the running code has asked about.
    mutable std::mutex m_streamsMutex;
    std::map<std::wstring, bool> m_streamStates;
    mutable std::set<std::wstring> m_knownIds;

    std::thread m_writer;
};
