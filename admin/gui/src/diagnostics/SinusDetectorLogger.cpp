#include "diagnostics/SinusDetectorLogger.h"

#include "core/Environment.h"
#include "core/PathUtils.h"
#include "core/StringConvert.h"
#include "core/UnpackedValue.h"
#include "events/BackgroundWorker.h"
#include "fs/FileSystem.h"
#include "qtsupport/QtText.h"
#include "rest_api/SinusDetectorAbonentState.h"

#include <QtCore/QChar>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace OrvAdmin
{
// What a job keeps of a server record: the record itself stays with the
// caller on the GUI thread.
struct SinusDetectorLogger::Record
{
    std::wstring abonentId;
    std::int64_t startTimeTotalMs = 0;
    std::int64_t stateChangedTimeTotalMs = 0;
    std::int32_t state = 0;
    std::int32_t dirtySinusCounter = 0;
    std::int64_t lastProblemSamples = 0;
};

namespace
{
constexpr std::int32_t kInactive = static_cast<std::int32_t>(Ui::Diagnostic::ESinusDetectorCheckState::Inactive);
constexpr std::int32_t kStarting = static_cast<std::int32_t>(Ui::Diagnostic::ESinusDetectorCheckState::Starting);
constexpr std::int32_t kPure = static_cast<std::int32_t>(Ui::Diagnostic::ESinusDetectorCheckState::Pure);
constexpr double kSamplesPerSecond = 48000.0;

// The calendar fields of a millisecond count, taken as they are (no time
// zone). Times before 1970 are not times of a detector run: they show as
// 1970-01-01.
UnpackedValue Unpacked(std::int64_t ms)
{
    UnpackedValue value;
    value.SetFromMilliseconds(ms > 0 ? static_cast<std::uint64_t>(ms) : 0u);
    return value;
}

// YYYY/MM/DD hh:mm:ss.mmm
std::string TimeText(std::int64_t ms)
{
    const UnpackedValue v = Unpacked(ms);
    char text[64];
    std::snprintf(text, sizeof text, "%04u/%02u/%02u %02u:%02u:%02u.%03u", unsigned{v.year}, unsigned{v.month},
                  unsigned{v.day}, unsigned{v.hour}, unsigned{v.minute}, unsigned{v.second}, unsigned{v.milliseconds});
    return text;
}

std::string_view StateText(std::int32_t state)
{
    switch (state)
    {
    case 0:
        return "Inact ";
    case 1:
        return "Start ";
    case 2:
        return "Termg ";
    case 3:
        return "Dirty ";
    case 4:
        return "Sinus ";
    case 5:
        return "Discon";
    default:
        return "Undef";
    }
}

std::string_view StateMessage(std::int32_t state)
{
    switch (state)
    {
    case 0:
        return "Sinus detector module ended";
    case 1:
        return "Sinus detector module log opened";
    case 3:
    case 4:
        return "State changed";
    case 5:
        return "Device Net disconnected";
    default:
        return {};
    }
}

// An unsigned count right-aligned in at least six characters.
std::string Counter(std::int32_t count)
{
    char text[64];
    std::snprintf(text, sizeof text, "%6u", static_cast<unsigned>(count));
    return text;
}

// Six significant digits in the general notation, with a point whatever
// the process locale says.
std::string Seconds(double seconds)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, seconds, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

// 64-bit FNV-1a over the id's characters (each as four bytes, low byte
// first, so that characters no text encoding takes still count): the same
// on every machine and in every run, so a run's file keeps its name across
// restarts.
std::uint64_t StableIdHash(const std::wstring& id)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : id)
    {
        const auto code = static_cast<std::uint32_t>(c);
        for (int shift = 0; shift < 32; shift += 8)
        {
            hash ^= (code >> shift) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// The abonent id as a part of a file name: letters, digits, "-", "_" and
// "." stay (UTF-8 in the name), anything else, the path separators first,
// becomes "_", so a name never leaves the log folder. "." and ".." name a
// folder, not an abonent: none.
//
// Ids that are changed that way could meet ("a/b", "a\\b" and "a_b" all
// give "a_b") and two detectors would then write one file. A changed id
// therefore ends in "~" and the 16 hex digits of its own hash: an id kept
// as it stands has no "~", so it never meets a changed one, and two changed
// ones meet only when their whole hashes do.
std::optional<std::string> FileNamePart(const std::wstring& abonent_id)
{
    if (abonent_id == L"." || abonent_id == L"..")
        return std::nullopt;
    std::wstring part;
    part.reserve(abonent_id.size());
    for (const wchar_t c : abonent_id)
    {
        const char32_t code = static_cast<char32_t>(c);
        const bool kept = c == L'-' || c == L'_' || c == L'.' || (code <= 0x10FFFFu && QChar::isLetterOrNumber(code));
        part.push_back(kept ? c : L'_');
    }
    if (part == abonent_id)
        return WideToUtf8(part);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "~%016llx",
                  static_cast<unsigned long long>(StableIdHash(abonent_id)));
    return WideToUtf8(part) + suffix;
}

// YYYY-MM-DD_hh_mm_ss_<abonent>.txt
std::string FileName(std::int64_t start_time_ms, const std::string& abonent_part)
{
    const UnpackedValue v = Unpacked(start_time_ms);
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u_%02u_%02u_%02u_", unsigned{v.year}, unsigned{v.month},
                  unsigned{v.day}, unsigned{v.hour}, unsigned{v.minute}, unsigned{v.second});
    return text + abonent_part + ".txt";
}

// One line and its line end, on the disk at once; a failure only marks the
// stream.
void WriteLine(std::ofstream& stream, const std::string& line)
{
    stream << line << '\n';
    stream.flush();
}
} // namespace

SinusDetectorLogger::SinusDetectorLogger() = default;

SinusDetectorLogger::~SinusDetectorLogger()
{
    if (m_started)
        Stop();
}

void SinusDetectorLogger::Start()
{
    if (m_started)
        return;
    m_worker = std::make_unique<os::BackgroundWorker>(L"SinusDetectorLogger::BackgroundWorker");
    m_worker->Start(1);

    {
        EnvironmentRef environment;
        m_folder = JoinPath(GetEnvironment()->GetBaseFolder(), m_folderName);
    }
    {
        fs::FileSystemRef fileSystem;
        // Mostly it exists already; when it cannot be made, the files do
        // not open and their entries are dropped.
        (void)fs::GetFileSystem()->CreateDir(m_folder);
    }
    m_started = true;
}

void SinusDetectorLogger::Stop()
{
    if (!m_started)
        return;
    m_started = false;
    // Jobs still queued find the logger stopped; once the thread is joined
    // the map is this thread's alone.
    m_worker->Stop();
    m_worker.reset();
    for (auto& [abonent_id, stream] : m_files)
        stream->close();
    m_files.clear();
}

void SinusDetectorLogger::CloseFile(const std::wstring& abonent_id, std::wstring&& text)
{
    if (!m_started || !m_worker)
        return;
    m_worker->AddJob(this, [this, abonent_id, text = std::move(text)] { Close(abonent_id, text); });
}

void SinusDetectorLogger::LogRecord(const RestApi::SinusDetectorAbonentState& record)
{
    if (!m_started || !m_worker)
        return;
    Record copy{record.AbonentId,   record.State.StartTimeTotalMs,  record.State.StateChangedTimeTotalMs,
                record.State.State, record.State.DirtySinusCounter, record.State.LastProblemSamples};
    m_worker->AddJob(this, [this, copy = std::move(copy)] { WriteRecord(copy); });
}

void SinusDetectorLogger::LogStatistic(const Ui::SinusDetectorAbonentState& row)
{
    if (!m_started || !m_worker)
        return;
    m_worker->AddJob(this, [this, row] { WriteStatistic(row); });
}

void SinusDetectorLogger::WriteRecord(const Record& record)
{
    if (!m_started)
        return;
    if (!m_files.contains(record.abonentId) && !OpenFile(record.abonentId, record.startTimeTotalMs))
        return;

    const std::int64_t time = record.state == kStarting ? record.startTimeTotalMs : record.stateChangedTimeTotalMs;
    std::string line = TimeText(time);
    line += " | ";
    line += StateText(record.state);
    line += " | ";
    line += Counter(record.dirtySinusCounter);
    line += " | ";
    line += StateMessage(record.state);
    if (record.state == kPure && record.lastProblemSamples != 0)
    {
        const auto samples = static_cast<std::uint64_t>(record.lastProblemSamples);
        line += " | duration = ";
        line += std::to_string(samples);
        line += " samples (";
        line += Seconds(static_cast<double>(samples) / kSamplesPerSecond);
        line += " seconds)";
    }
    WriteLine(*m_files.at(record.abonentId), line);

    // The run has ended: its file is complete. Closed here rather than by a
    // further job, so that nothing queued behind this record lands in it.
    if (record.state == kInactive)
        Close(record.abonentId, {});
}

void SinusDetectorLogger::WriteStatistic(const Row& row)
{
    if (!m_started)
        return;
    const std::wstring abonent_id = QtCommon::ToStdWString(row.abonentId);
    if (!m_files.contains(abonent_id) && !OpenFile(abonent_id, row.startTimeTotalMs))
        return;

    const std::int64_t now = LocalNowMs();
    std::string line = TimeText(now);
    line += " | Statistic | ";
    line += StateText(static_cast<std::int32_t>(row.state));
    line += " | ";
    line += Counter(row.dirtySinusCounter);
    line += " | ";
    line += row.InWorkTimeText(now);
    WriteLine(*m_files.at(abonent_id), line);
}

void SinusDetectorLogger::Close(const std::wstring& abonent_id, const std::wstring& text)
{
    const auto found = m_files.find(abonent_id);
    if (found == m_files.end())
        return;
    std::ofstream& stream = *found->second;
    // The closing text is a line like the others, so that an entry appended
    // later (the text log switched on again in the same run) starts a line of
    // its own.
    if (!text.empty())
        WriteLine(stream, TimeText(LocalNowMs()) + WideToUtf8(text));
    stream.close();
    m_files.erase(found);
}

bool SinusDetectorLogger::OpenFile(const std::wstring& abonent_id, std::int64_t start_time_ms)
{
    if (!m_started || start_time_ms <= 0)
        return false;
    const std::optional<std::string> name_part = FileNamePart(abonent_id);
    if (!name_part)
        return false;
    const std::string path = WideToUtf8(m_folder) + kPathSeparatorA + FileName(start_time_ms, *name_part);

    std::lock_guard lock(m_filesMutex);
    if (m_files.contains(abonent_id))
        return false;
    auto stream = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::app);
    if (!stream->is_open())
        return false;
    m_files.emplace(abonent_id, std::move(stream));
    return true;
}

std::int64_t SinusDetectorLogger::LocalNowMs() const
{
    return m_localClock ? m_localClock() : Ui::SinusDetectorAbonentState::LocalWallClockMs();
}
} // namespace OrvAdmin
