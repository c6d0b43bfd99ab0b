#pragma once
// The configuration of a debug log: read once at construction, from the
// settings file "<log name>.log_settings.json" in the application folder or
// from a DebugLogParams record. Afterwards only the log's level and records
// per minute change, and those the log keeps itself.

#include "debuglog/DebugLogParams.h"
#include "core/IDebugLog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace JSON
{
class Value;
}

namespace cmn
{
class DebugLogConfig
{
public:
    std::wstring appFolder;
    // Empty when the settings file could not be read: segment files then go
    // under the bare log name, relative to the current folder.
    std::wstring logFolder;
    std::wstring debugLogName;
    // "<application folder>/<log name>.log_settings.json".
    std::wstring settingsFilePath;
    // Why a missing settings file was not written (a symbolic link or a file
    // of another user's in its place); empty otherwise.
    std::wstring settingsRefusal;

    bool segmenting = true;
    uint64_t segmentSize = DebugLogParams::kDefaultSegmentSize;
    uint64_t totalBytesLimit = DebugLogParams::kDefaultTotalBytesLimit;
    uint32_t maxDaysKeepAlive = DebugLogParams::kDefaultMaxDaysKeepAlive;
    int32_t loggingLevel = DebugLogParams::kDefaultLoggingLevel;
    bool timeLogging = true;
    bool threadIdLogging = true;
    bool useFilesFilter = true;
    bool writeToDisk = true;
    bool stackDumpInDebug = false;
    uint32_t entriesPerMinute = DebugLogParams::kDefaultEntriesPerMinute;
    bool synchronousMode = false;
    bool sizeCheckAfterWrite = true;

    std::vector<std::function<void()>> segmentCallbacks;
    std::function<std::wstring()> beginText;
    std::function<std::wstring()> endText;

    // The "LogStates" of the settings file, in file order.
    std::vector<IDebugLog::LogStatesData> streamSettings;

    // Null arguments (or empty texts) take the executable's folder and the
    // executable's file name. A missing settings file is written with the
    // defaults; an unreadable or malformed one leaves every default in force.
    // Never throws for bad file content.
    void ConfigureFromSettingsFile(const wchar_t* appFolderArg, const wchar_t* logNameArg);
    void ConfigureFromParams(const DebugLogParams& params, const wchar_t* appFolderArg);

    // Removes one trailing separator; empty or "." gives the application
    // folder, an absolute path stays, anything else goes under the
    // application folder.
    static std::wstring MakeFolderAbsolute(std::wstring folder, const std::wstring& appFolder);
    // The default base of the log folder: this user's cache folder and a
    // folder named after the program ("<cache>/<executable name>/"), never
    // the system's shared temporary folder, where another user could plant
    // the log's files in advance. Without a cache folder (no home folder):
    // the application folder.
    static std::wstring DefaultLogFolderBase(const std::wstring& appFolder);
    // The compact JSON text of a default settings file, with `logFolderBase`
    // as its "LogFolderPath".
    static std::wstring DefaultSettingsText(const std::vector<IDebugLog::LogStatesData>& states,
                                            const std::wstring& logFolderBase);
    // Writes DefaultSettingsText as UTF-8, replacing the file; false when it
    // cannot be created or written. A symbolic link or a file of another
    // user's in its place is not written through: `refusal` then says why.
    [[nodiscard]] static bool WriteDefaultSettingsFile(const std::wstring& path,
                                                       const std::vector<IDebugLog::LogStatesData>& states,
                                                       const std::wstring& logFolderBase, std::wstring& refusal);
    // The "LogStates" member of a settings object; empty when it is missing
    // or not an array.
    static std::vector<IDebugLog::LogStatesData> ReadLogStates(const JSON::Value& settings);

private:
    void SettleNames(const wchar_t* appFolderArg, const wchar_t* logNameArg);
};
} // namespace cmn
