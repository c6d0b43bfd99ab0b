#pragma once
// The sine detector's run logs: one plain text file per abonent detector
// run in "sinus_detector_logs" below the program's base folder, with a line
// for every state change of the detector, a statistics line every hour and
// on every reload of the detector list, and a closing line when the run
// ends or its text log is switched off. The model calls the operations on
// the GUI thread; they only copy their arguments and queue a job on the
// logger's one worker thread, which does all file work in queue order.

#include "SinusDetectorAbonentState.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace RestApi
{
struct SinusDetectorAbonentState;
}

namespace os
{
class BackgroundWorker;
}

namespace OrvAdmin
{
class SinusDetectorLogger
{
public:
    SinusDetectorLogger();
    // Stops when started.
    ~SinusDetectorLogger();
    SinusDetectorLogger(const SinusDetectorLogger&) = delete;
    SinusDetectorLogger& operator=(const SinusDetectorLogger&) = delete;

    // Starts the worker and creates the log folder (a failure shows only
    // as files that do not open).
    void Start();
    // Stops the worker and closes every open file without a closing line.
    // Entries given afterwards are dropped.
    void Stop();

    // Writes the local time and `text` (when not empty) as the file's last
    // line, then closes the abonent's file.
    void CloseFile(const std::wstring& abonent_id, std::wstring&& text);
    // The record line of a state the server reported, opening the run's
    // file first when needed; a record of the state Inactive closes it.
    void LogRecord(const RestApi::SinusDetectorAbonentState& record);
    // The statistics line of a table row, opening the run's file first when
    // needed.
    void LogStatistic(const Ui::SinusDetectorAbonentState& row);

private:
    friend class SinusDetectorLoggerTestAccess;

    struct Record;
    using Row = Ui::SinusDetectorAbonentState;
    void WriteRecord(const Record& record);
    void WriteStatistic(const Row& row);
    void Close(const std::wstring& abonent_id, const std::wstring& text);
    // On the worker: opens the abonent's file of the run that started at
    // `start_time_ms` and enters it in the map; false for a start time of
    // 0 or below, an abonent id that names no file, an abonent already
    // open, or a file that does not open.
    bool OpenFile(const std::wstring& abonent_id, std::int64_t start_time_ms);
    // The current local wall-clock time as milliseconds since 1970 of its
    // calendar fields.
    std::int64_t LocalNowMs() const;

    std::atomic<bool> m_started{false};
    std::unique_ptr<os::BackgroundWorker> m_worker;
    std::map<std::wstring, std::shared_ptr<std::ofstream>> m_files;
    std::mutex m_filesMutex;
    std::wstring m_folderName = L"sinus_detector_logs";
    // The log folder, set by Start.
    std::wstring m_folder;
    // Replaces the local clock when set (tests); set before Start.
    std::function<std::int64_t()> m_localClock;
};
} // namespace OrvAdmin
