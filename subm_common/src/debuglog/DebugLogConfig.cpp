#include "debuglog/DebugLogConfig.h"

#include "core/OsUtils.h"
#include "core/PathUtils.h"
#include "core/StringConvert.h"
#include "fs/FileSystem.h"
#include "fs/IFile.h"
#include "json/JsonException.h"
#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>

namespace cmn
{
namespace
{
constexpr wchar_t kSettingsSuffix[] = L".log_settings.json";
constexpr wchar_t kLogFolderSuffix[] = L".logs";
constexpr wchar_t kTestStreamId[] = L"TestLogStreamId";

// The folder without a trailing separator, "." and ".." resolved; the root
// stays "/".
std::wstring NormalizedFolder(std::wstring folder)
{
    NormalizePath(folder);
    if (folder.size() > 1)
        RemoveTrailingPathSeparator(folder);
    return folder;
}

// The whole settings file, or an empty text when it cannot be read in full.
// The file system is used directly (not the ErrInfo-returning helpers): this
// runs while the environment constructs its debug log, where an unhandled
// error value would try to log itself.
bool ReadSettingsBytes(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    fs::FileSystemRef fileSystemRef;
    std::unique_ptr<fs::IFile> file(fs::GetFileSystem()->Open(path, fs::kOpenRead, 0));
    if (!file)
        return false;
    uint64_t size = 0;
    if (!file->GetSize(size) || size > std::numeric_limits<uint32_t>::max())
        return true;
    std::string buffer(static_cast<size_t>(size), '\0');
    size_t done = 0;
    while (done < buffer.size())
    {
        uint32_t countRead = 0;
        if (!file->Read(buffer.data() + done, static_cast<uint32_t>(buffer.size() - done), countRead) ||
            countRead == 0)
            return true; // short read: the text counts as empty
        done += countRead;
    }
    bytes = std::move(buffer);
    return true;
}
} // namespace

void DebugLogConfig::SettleNames(const wchar_t* appFolderArg, const wchar_t* logNameArg)
{
    if (appFolderArg && appFolderArg[0] != L'\0')
        appFolder = appFolderArg;
    else
        appFolder = GetParentPath(GetModulePath(true, true));
    RemoveTrailingPathSeparator(appFolder);

    if (logNameArg && logNameArg[0] != L'\0')
        debugLogName = logNameArg;
    else
        debugLogName = GetModulePath(false, true);

    settingsFilePath = appFolder + kPathSeparator + debugLogName + kSettingsSuffix;
}

std::wstring DebugLogConfig::MakeFolderAbsolute(std::wstring folder, const std::wstring& appFolder)
{
    if (!folder.empty() && folder.back() == kPathSeparator && folder.size() > 1)
        folder.pop_back();
    if (folder.empty() || folder == L".")
        return appFolder;
    if (folder.front() == kPathSeparator)
        return folder;
    return appFolder + kPathSeparator + folder;
}

std::wstring DebugLogConfig::DefaultLogFolderBase(const std::wstring& appFolder)
{
    const std::wstring cache = os::GetUserCacheFolder();
    if (cache.empty())
        return WithTrailingPathSeparator(appFolder);
    return WithTrailingPathSeparator(cache + GetModulePath(false, true));
}

std::wstring DebugLogConfig::DefaultSettingsText(const std::vector<IDebugLog::LogStatesData>& states,
                                                 const std::wstring& logFolderBase)
{
    JSON::Object root;
    root.Item(L"LogFolderPath").SetString(logFolderBase);
    root.Item(L"LogSegmentSize").SetInt64(static_cast<int64_t>(DebugLogParams::kDefaultSegmentSize));
    root.Item(L"TotalBytesLimit").SetInt64(static_cast<int64_t>(DebugLogParams::kDefaultTotalBytesLimit));
    root.Item(L"MaxDaysKeepAlive").SetUInt32(DebugLogParams::kDefaultMaxDaysKeepAlive);
    root.Item(L"LoggingLevel").SetInt32(DebugLogParams::kDefaultLoggingLevel);
    root.Item(L"TimeLogging").SetBool(true);
    root.Item(L"ThreadIdLogging").SetBool(true);
    root.Item(L"UseFilesFilter").SetBool(true);
    root.Item(L"EntriesPerMinute").SetUInt32(DebugLogParams::kDefaultEntriesPerMinute);
    root.Item(L"WriteToDisk").SetBool(true);
    JSON::Value& logStates = root.Item(L"LogStates");
    logStates.MakeArray();
    if (states.empty())
    {
        logStates.Element(size_t(0)).Item(kTestStreamId).SetBool(false);
    }
    else
    {
        for (size_t i = 0; i < states.size(); ++i)
            logStates.Element(i).Item(std::wstring_view(states[i].id)).SetBool(states[i].state);
    }
    return root.ToString();
}

bool DebugLogConfig::WriteDefaultSettingsFile(const std::wstring& path,
                                              const std::vector<IDebugLog::LogStatesData>& states,
                                              const std::wstring& logFolderBase, std::wstring& refusal)
{
    const std::string bytes = WideToUtf8(DefaultSettingsText(states, logFolderBase));
    const int fd = os::OpenOwnFileForWriting(path, true, 0644, refusal);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool written = true;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            written = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (written && ::fsync(fd) != 0)
        written = false;
    ::close(fd);
    return written;
}

std::vector<IDebugLog::LogStatesData> DebugLogConfig::ReadLogStates(const JSON::Value& settings)
{
    std::vector<IDebugLog::LogStatesData> result;
    try
    {
        if (settings.GetType() != JSON::Value::kObject)
            return result;
        const JSON::Value* states = settings.FindItem(L"LogStates");
        if (!states || states->GetType() != JSON::Value::kArray)
            return result;
        const size_t count = states->GetArraySize();
        for (size_t i = 0; i < count; ++i)
        {
            const JSON::Value& element = states->GetElement(i);
            IDebugLog::LogStatesData entry;
            if (element.GetType() == JSON::Value::kObject && element.GetObjectSize() == 1)
            {
                element.ForEachItem([&entry](const std::wstring& key, const JSON::Value& value) {
                    entry.id = key;
                    // Only literals and integers switch a stream; a real such
                    // as 1.0 (or any other kind) leaves it off.
                    const int type = value.GetType();
                    entry.state = (type == JSON::Value::kLiteral || type == JSON::Value::kInteger) && value.GetBool();
                });
            }
            else
            {
                entry.id = kTestStreamId;
                entry.state = false;
            }
            result.push_back(std::move(entry));
        }
    }
    catch (const JSON::Exception&)
    {
    }
    return result;
}

void DebugLogConfig::ConfigureFromSettingsFile(const wchar_t* appFolderArg, const wchar_t* logNameArg)
{
    SettleNames(appFolderArg, logNameArg);

    std::wstring path = settingsFilePath;
    NormalizePath(path);

    std::string bytes;
    if (!ReadSettingsBytes(path, bytes))
    {
        // A missing settings file is written with the defaults once; an
        // existing one is never rewritten.
        // A failed write shows in the read below.
        (void)WriteDefaultSettingsFile(path, {}, DefaultLogFolderBase(appFolder), settingsRefusal);
        if (!ReadSettingsBytes(path, bytes))
            return;
    }
    if (bytes.empty())
        return;

    JSON::Value settings;
    if (!JSON::ParseUtf8Text(bytes, settings))
        settings.Clear(); // a half-parsed text counts as no settings at all

    std::wstring folder = JSON::GetWStringOr(settings, L"LogFolderPath", DefaultLogFolderBase(appFolder));
    if (folder.empty() || folder.back() != kPathSeparator)
        folder += kPathSeparator;
    folder += debugLogName + kLogFolderSuffix;
    logFolder = NormalizedFolder(MakeFolderAbsolute(std::move(folder), appFolder));
    // With the folders above it that are missing (the program's cache
    // folder the first time), each readable by this user only. An existing
    // folder is fine; failures show when a segment is opened.
    (void)os::CreatePrivateFolder(logFolder);

    segmentSize = JSON::GetUInt64Or(settings, L"LogSegmentSize", DebugLogParams::kDefaultSegmentSize);
    segmenting = segmentSize != 0;
    totalBytesLimit = JSON::GetUInt64Or(settings, L"TotalBytesLimit", DebugLogParams::kDefaultTotalBytesLimit);
    maxDaysKeepAlive = JSON::GetUInt32Or(settings, L"MaxDaysKeepAlive", DebugLogParams::kDefaultMaxDaysKeepAlive);
    loggingLevel = JSON::GetInt32Or(settings, L"LoggingLevel", DebugLogParams::kDefaultLoggingLevel);
    timeLogging = JSON::GetBoolOr(settings, L"TimeLogging", true);
    threadIdLogging = JSON::GetBoolOr(settings, L"ThreadIdLogging", true);
    useFilesFilter = JSON::GetBoolOr(settings, L"UseFilesFilter", true);
    entriesPerMinute = JSON::GetUInt32Or(settings, L"EntriesPerMinute", DebugLogParams::kDefaultEntriesPerMinute);
    writeToDisk = JSON::GetBoolOr(settings, L"WriteToDisk", true);
    stackDumpInDebug = JSON::GetBoolOr(settings, L"StackDumpInDebug", false);
    streamSettings = ReadLogStates(settings);
}

void DebugLogConfig::ConfigureFromParams(const DebugLogParams& params, const wchar_t* appFolderArg)
{
    SettleNames(appFolderArg, params.debugLogName.c_str());

    logFolder = NormalizedFolder(MakeFolderAbsolute(params.logFolder, appFolder));
    segmentSize = params.segmentSize;
    segmenting = segmentSize != 0;
    totalBytesLimit = params.totalBytesLimit;
    maxDaysKeepAlive = params.maxDaysKeepAlive;
    loggingLevel = params.loggingLevel;
    timeLogging = params.timeLogging;
    threadIdLogging = params.threadIdLogging;
    useFilesFilter = params.useFilesFilter;
    entriesPerMinute = params.entriesPerMinute;
    writeToDisk = params.writeToDisk;
    stackDumpInDebug = params.stackDumpInDebug;
    if (params.segmentCallback)
        segmentCallbacks.insert(segmentCallbacks.begin(), params.segmentCallback);
    beginText = params.beginText;
    endText = params.endText;
    synchronousMode = params.synchronousMode;
    sizeCheckAfterWrite = params.sizeCheckAfterWrite;
}
} // namespace cmn
