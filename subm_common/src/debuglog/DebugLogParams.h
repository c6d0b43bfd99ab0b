#pragma once
// The parameters record that configures a debug log without a settings file
// (the settings storage's operation log is created this way). A default-built
// record carries the same defaults as a missing settings file.

#include <cstdint>
#include <functional>
#include <string>

struct DebugLogParams
{
    static constexpr uint64_t kDefaultSegmentSize = 1048576;
    static constexpr uint64_t kDefaultTotalBytesLimit = 31457280;
    static constexpr uint32_t kDefaultMaxDaysKeepAlive = 30;
    static constexpr int32_t kDefaultLoggingLevel = 2;
    static constexpr uint32_t kDefaultEntriesPerMinute = 10000;

    // Taken as it is (made absolute against the application folder); no
    // ".logs" sub-folder is added and the folder is not created.
    std::wstring logFolder;
    // Empty: the executable's file name.
    std::wstring debugLogName;
    // Bytes after which a new segment starts; 0: one file, appended to.
    uint64_t segmentSize = kDefaultSegmentSize;
    // Size limit of all segments; 0: no pruning by size.
    uint64_t totalBytesLimit = kDefaultTotalBytesLimit;
    // Age limit in days; 0: no pruning by age.
    uint32_t maxDaysKeepAlive = kDefaultMaxDaysKeepAlive;
    int32_t loggingLevel = kDefaultLoggingLevel;
    bool timeLogging = true;
    bool threadIdLogging = true;
    // Pruning considers only files named like segments of this log.
    bool useFilesFilter = true;
    // Records per minute; 0: unlimited.
    uint32_t entriesPerMinute = kDefaultEntriesPerMinute;
    bool writeToDisk = true;
    bool stackDumpInDebug = false;
    // Called after each segment is opened (the first of the log's segment
    // callbacks when set).
    std::function<void()> segmentCallback;
    // Texts written as direct lines after the banner of each segment and
    // before its closing line.
    std::function<std::wstring()> beginText;
    std::function<std::wstring()> endText;
    // No writer thread: the logging thread writes each record itself.
    bool synchronousMode = false;
    // Synchronous mode only: check the segment size after the write (true)
    // or before it (false). Asynchronous logs always check after the write.
    bool sizeCheckAfterWrite = true;
};
