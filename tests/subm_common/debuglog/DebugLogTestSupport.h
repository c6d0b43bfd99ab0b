#pragma once
// Shared pieces of the debug-log tests: sniffers that collect what the log
// writes, a replaceable clock, file helpers and temporary TMPDIR and
// XDG_CACHE_HOME folders.

#include "debuglog/CDebugLog.h"
#include "debuglog/DebugLogParams.h"
#include "core/IDebugLogCallbackSniffer.h"
#include "core/IDebugLogSniffer.h"
#include "TestTempDir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace debuglogtest
{
class CollectingSniffer : public IDebugLogCallbackSniffer
{
public:
    void OnLogItem(const IDebugLog::LogItem& item) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_items.push_back(item);
    }
    std::vector<IDebugLog::LogItem> Items() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_items;
    }
    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const auto& item : Items())
            texts.push_back(item.text);
        return texts;
    }
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_items.size();
    }

private:
    mutable std::mutex m_lock;
    std::vector<IDebugLog::LogItem> m_items;
};

class LineCollector : public IDebugLogSniffer
{
public:
    void OnLine(const std::wstring& line) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lines.push_back(line);
    }
    std::vector<std::wstring> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lines;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::wstring> m_lines;
};

// A clock the test moves by hand.
inline std::atomic<int64_t> g_fakeNow{0};
inline int64_t FakeNow()
{
    return g_fakeNow.load();
}
constexpr int64_t kTicksPerSecond = 10000000;

// Parameters of a log that writes nowhere but to its sniffers.
inline DebugLogParams MemoryParams(bool synchronous)
{
    DebugLogParams params;
    params.debugLogName = L"MemoryLog";
    params.writeToDisk = false;
    params.synchronousMode = synchronous;
    return params;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Regular files of a folder, sorted by name.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Lines of a text split at CR LF (the final empty remainder dropped).
inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
        {
            if (start < text.size())
                lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// Points an environment variable that names a folder (TMPDIR,
// XDG_CACHE_HOME) at a fresh temporary folder for the life of the object,
// and puts the old value back afterwards.
class TempDirAsEnvFolder
{
public:
    explicit TempDirAsEnvFolder(const char* name) : m_name(name)
    {
        if (const char* old = std::getenv(m_name))
            m_old = old;
        setenv(m_name, m_dir.Utf8().c_str(), 1);
    }
    ~TempDirAsEnvFolder()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    TempDirAsEnvFolder(const TempDirAsEnvFolder&) = delete;
    TempDirAsEnvFolder& operator=(const TempDirAsEnvFolder&) = delete;
    const testsupport::TempDir& Dir() const { return m_dir; }

private:
    const char* m_name;
    testsupport::TempDir m_dir;
    std::optional<std::string> m_old;
};

// TMPDIR, the system's temporary folder, which the log must not use.
class TempDirAsTmpdir : public TempDirAsEnvFolder
{
public:
    TempDirAsTmpdir() : TempDirAsEnvFolder("TMPDIR") {}
};

// XDG_CACHE_HOME, the base of the log's default folder.
class TempDirAsCacheHome : public TempDirAsEnvFolder
{
public:
    TempDirAsCacheHome() : TempDirAsEnvFolder("XDG_CACHE_HOME") {}
};
} // namespace debuglogtest
