#pragma once
// A debug log for tests that records what is written to it, and a guard that
// attaches it to the process environment for the span of a test.

#include "core/Environment.h"
#include "env/EnvironmentCommon.h"
#include "core/IDebugLog.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace envtest
{
// Overrides only the operations the interface leaves open, so the interface's
// own answers stay visible.
class RecordingDebugLog : public IDebugLog
{
public:
    struct Record
    {
        std::wstring text;
        int level = -1;
        // Written through Log(std::wstring&&) without a level.
        bool takenOverWithoutLevel = false;
    };

    std::vector<Record> Records() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_records;
    }

    int32_t SetLoggingLevel(int32_t level) override { return Exchange(m_level, level); }
    int32_t GetLoggingLevel() const override { return m_level; }
    uint32_t SetEntriesPerMinute(uint32_t value) override { return Exchange(m_entriesPerMinute, value); }
    uint32_t GetEntriesPerMinute() const override { return m_entriesPerMinute; }
    uint32_t GetMaxDaysKeepAlive() const override { return 0; }
    std::wstring GetSettingsFilePath() const override { return {}; }

    void Log(std::wstring&& text, int level) override { Add(std::move(text), level, false); }
    void Log(std::wstring_view text, int level) override { Add(std::wstring(text), level, false); }
    void Log(std::string_view, int level) override { Add(L"<utf8>", level, false); }
    void Log(const wchar_t* id, const wchar_t* subId, const wchar_t* msg) override
    {
        Add(std::wstring(id) + L"/" + subId + L"/" + msg, -1, false);
    }
    void Log(std::wstring&& text) override { Add(std::move(text), -1, true); }
    void Log(std::wstring_view text) override { Add(std::wstring(text), -1, false); }
    void Log(std::string_view) override { Add(L"<utf8>", -1, false); }

    void LogDirect(const std::string&) override {}
    void LogDirect(const char*) override {}
    void LogDirect(const char8_t*) override {}
    void LogDirect(const std::wstring&) override {}
    void LogDirect(const wchar_t*, size_t) override {}
    void LogDirect(const wchar_t*) override {}
    void WriteDirect(const char*, size_t) override {}
    void WriteDirect(const char*) override {}

    void SetLineSniffer(IDebugLogSniffer* sniffer) override { m_lineSniffer = sniffer; }
    IDebugLogSniffer* GetLineSniffer() const override { return m_lineSniffer; }
    uint64_t AddSniffer(IDebugLogCallbackSniffer*) override { return 0; }
    IDebugLogCallbackSniffer* GetSniffer(uint64_t) const override { return nullptr; }
    void RemoveSniffer(uint64_t) override {}

private:
    template <typename T>
    static T Exchange(T& target, T value)
    {
        T previous = target;
        target = value;
        return previous;
    }

    void Add(std::wstring text, int level, bool takenOverWithoutLevel)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_records.push_back({std::move(text), level, takenOverWithoutLevel});
    }

    mutable std::mutex m_lock;
    std::vector<Record> m_records;
    int32_t m_level = 0;
    uint32_t m_entriesPerMinute = 0;
    IDebugLogSniffer* m_lineSniffer = nullptr;
};

// Attaches `log` (which may be empty) as the process debug log and restores
// the previous one at the end. Holds an environment reference meanwhile; the
// environment is created when none exists yet and then stays, as it does
// after any first use in the process.
class ScopedProcessDebugLog
{
public:
    explicit ScopedProcessDebugLog(std::shared_ptr<IDebugLog> log)
        : m_environment(dynamic_cast<EnvironmentCommon*>(GetEnvironment()))
    {
        m_previous = m_environment->GetDebugLog();
        m_environment->SetDebugLog(std::move(log));
    }
    ~ScopedProcessDebugLog() { m_environment->SetDebugLog(std::move(m_previous)); }
    ScopedProcessDebugLog(const ScopedProcessDebugLog&) = delete;
    ScopedProcessDebugLog& operator=(const ScopedProcessDebugLog&) = delete;

private:
    EnvironmentRef m_ref;
    EnvironmentCommon* m_environment;
    std::shared_ptr<IDebugLog> m_previous;
};
} // namespace envtest
