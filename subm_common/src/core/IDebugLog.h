#pragma once
// The process debug log as every part of the system sees it. The log behind
// it may be absent (an empty pointer from the environment); callers then write
// nothing. Every operation may be called from any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class IDebugLogSniffer;
class IDebugLogCallbackSniffer;

class IDebugLog
{
public:
    // One record of the log.
    struct LogItem
    {
        // Units of 100 nanoseconds since 1970-01-01 00:00 UTC.
        int64_t time = 0;
        // Operating-system id of the thread that logged the record.
        uint32_t threadId = 0;
        std::wstring text;
        // -1 for a record written without a level.
        int32_t level = -1;
    };

    // One entry of the log-stream settings.
    struct LogStatesData
    {
        std::wstring id;
        bool state = false;
    };

    // Joins the lines of a text that forms one record. A log may replace it,
    // e.g. to align continuation lines under the text column of its lines.
    std::wstring m_lineBreak = L"\r\n";

    virtual ~IDebugLog() = default;

    // Levels: 0 marks errors, higher numbers more detail; a record passes
    // when its level is at most the logging level. Returns the previous level.
    virtual int32_t SetLoggingLevel(int32_t level) = 0;
    virtual int32_t GetLoggingLevel() const = 0;
    // Records per minute, 0 for unlimited. Returns the previous value.
    virtual uint32_t SetEntriesPerMinute(uint32_t entriesPerMinute) = 0;
    virtual uint32_t GetEntriesPerMinute() const = 0;
    virtual uint32_t GetMaxDaysKeepAlive() const = 0;

    // Named log streams switch optional detail. A log without streams keeps
    // these answers: every stream off and not named in the settings.
    [[nodiscard]] virtual bool IsLogEnabled(const std::wstring& /*streamId*/) const { return false; }
    // 0: not named in the settings, 1: named and off, 2: named and on.
    virtual int GetLogStreamState(const std::wstring& /*streamId*/) const { return 0; }
    virtual void ForEachLogStream(const std::function<void(const std::wstring&)>& /*func*/) const {}
    // Returns the previous state.
    virtual bool SetLogStreamState(const std::wstring& /*streamId*/, bool /*state*/) { return false; }
    virtual bool GetStackDumpInDebug() const { return false; }

    virtual std::wstring GetSettingsFilePath() const = 0;

    // Records with a level; the log may move the text out of `text`.
    virtual void Log(std::wstring&& text, int level) = 0;
    virtual void Log(std::wstring_view text, int level) = 0;
    virtual void Log(std::string_view utf8Text, int level) = 0;
    // Records without a level (never filtered by level).
    virtual void Log(const wchar_t* id, const wchar_t* subId, const wchar_t* msg) = 0;
    virtual void Log(std::wstring&& text) = 0;
    virtual void Log(std::wstring_view text) = 0;
    virtual void Log(std::string_view utf8Text) = 0;

    // Lines written as they stand, bypassing the record queue.
    virtual void LogDirect(const std::string& utf8Text) = 0;
    virtual void LogDirect(const char* utf8Text) = 0;
    // The same for UTF-8 literals (u8"...").
    virtual void LogDirect(const char8_t* utf8Text) = 0;
    virtual void LogDirect(const std::wstring& text) = 0;
    virtual void LogDirect(const wchar_t* text, size_t length) = 0;
    virtual void LogDirect(const wchar_t* text) = 0;
    // Bytes written to the output as they stand.
    virtual void WriteDirect(const char* data, size_t length) = 0;
    virtual void WriteDirect(const char* text) = 0;

    // Sniffers are not owned by the log; null removes the line sniffer.
    virtual void SetLineSniffer(IDebugLogSniffer* sniffer) = 0;
    virtual IDebugLogSniffer* GetLineSniffer() const = 0;
    virtual uint64_t AddSniffer(IDebugLogCallbackSniffer* sniffer) = 0;
    virtual IDebugLogCallbackSniffer* GetSniffer(uint64_t handle) const = 0;
    virtual void RemoveSniffer(uint64_t handle) = 0;

    // Log files in segments. A log without segments keeps no callback and
    // has no file name.
    virtual void AddSegmentCallback(std::function<void()> /*callback*/) {}
    virtual std::wstring RequestNewSegment() { return {}; }
    virtual std::wstring GetCurrentLogFileName() const { return {}; }
};
