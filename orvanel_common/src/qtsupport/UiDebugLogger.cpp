#include "qtsupport/UiDebugLogger.h"

#include "qtsupport/QtText.h"
#include "core/Environment.h"
#include "debuglog/CDebugLog.h"
#include "fs/BinaryFiles.h"
#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QMetaObject>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace QtCommon
{
namespace
{
constexpr wchar_t kLoggingLevelKey[] = L"LoggingLevel";
constexpr wchar_t kLogStatesKey[] = L"LogStates";
constexpr int kDefaultLogLevel = 2;

// The line as the log file shows it (time stamp and thread id on), without
// the line end: the view and the clipboard join lines themselves.
QString FormatLine(const IDebugLog::LogItem& item)
{
    std::wstring line = CDebugLog::FormatRecordLine(item, true, true);
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
        line.pop_back();
    return ToQString(line);
}

void CopyToClipboard(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(lines.join(u'\n'), QClipboard::Clipboard);
}
} // namespace

UiDebugLogger::UiDebugLogger()
{
    m_filterModel.setSourceModel(&m_recordModel);
    m_filterModel.setFilterCaseSensitivity(Qt::CaseInsensitive);

    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        m_settingsPath = log->GetSettingsFilePath();
    auto settings = std::make_unique<JSON::Value>();
    if (m_settingsPath.empty() || !JSON::ParseFile(m_settingsPath, *settings))
        return;
    m_settings = std::move(settings);
    m_logLevel = JSON::GetInt32Or(*m_settings, kLoggingLevelKey, kDefaultLogLevel);
    const JSON::Value* states = m_settings->FindItem(kLogStatesKey);
    if (!states || states->GetType() != JSON::Value::kArray)
        return;
    for (std::size_t i = 0; i < states->GetArraySize(); ++i)
    {
        const JSON::Value& entry = states->GetElement(i);
        if (entry.GetType() != JSON::Value::kObject || entry.GetObjectSize() != 1)
            continue;
        entry.ForEachItem([this](const std::wstring& id, const JSON::Value& enabled) {
            if (id.empty() || enabled.GetType() != JSON::Value::kLiteral)
                return;
            m_logStates.append(QVariantMap{{QStringLiteral("id"), ToQString(id)},
                                           {QStringLiteral("enabled"), enabled.GetBool()}});
        });
    }
}

UiDebugLogger::~UiDebugLogger()
{
    // After this no logging thread reaches the object; lines already posted
    // to it are dropped with it.
    if (m_sniffer)
        m_sniffer->StopForwarding();
    m_sniffer.reset();
}

void UiDebugLogger::init(std::unique_ptr<UiDebugLogSniffer> sniffer)
{
    if (m_sniffer)
        m_sniffer->StopForwarding();
    m_sniffer = std::move(sniffer);
    if (!m_sniffer)
        return;
    // The callback runs under the debug log's sniffer lock: it only formats
    // and posts, so a line logged while the model changes (a QML warning from
    // a view bound to it) never waits for that lock.
    std::deque<IDebugLog::LogItem> buffered =
        m_sniffer->TakeBufferAndForward([this](const IDebugLog::LogItem& item) { QueueLine(FormatLine(item)); });
    // The model is filled after the sniffer's lock is released, for the same
    // reason; later lines are queued behind this batch.
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(buffered.size()));
    for (const IDebugLog::LogItem& item : buffered)
        lines.append(FormatLine(item));
    if (lines.size() > kMaxRows)
        lines.erase(lines.begin(), lines.end() - kMaxRows);
    m_recordModel.setStringList(lines);
}

void UiDebugLogger::QueueLine(QString line)
{
    std::lock_guard<std::mutex> lock(m_pendingLock);
    const bool first = m_pending.isEmpty();
    if (m_pending.size() >= kMaxRows)
        m_pending.removeFirst();
    m_pending.append(std::move(line));
    // One queued call per batch: it takes every line gathered until it
    // runs. It is posted under the lock that the call takes before it uses
    // the lines, and by name, so that Qt itself makes the call's event: an
    // event made here would be read on the GUI thread (by an application
    // event filter) before any lock that tools which cannot see into Qt's
    // own locks (ThreadSanitizer) know of.
    if (first)
        QMetaObject::invokeMethod(this, "AppendPendingLines", Qt::QueuedConnection);
}

void UiDebugLogger::AppendPendingLines()
{
    QStringList lines;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        lines.swap(m_pending);
    }
    AppendLines(std::move(lines));
}

void UiDebugLogger::AppendLines(QStringList lines)
{
    if (lines.isEmpty())
        return;
    if (lines.size() > kMaxRows)
        lines.erase(lines.begin(), lines.end() - kMaxRows);
    const int rows = m_recordModel.rowCount();
    const int excess = rows + static_cast<int>(lines.size()) - kMaxRows;
    if (excess > 0)
        m_recordModel.removeRows(0, std::min(excess, rows));
    const int first = m_recordModel.rowCount();
    m_recordModel.insertRows(first, static_cast<int>(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        m_recordModel.setData(m_recordModel.index(first + i), lines[i], Qt::EditRole);
}

QAbstractItemModel* UiDebugLogger::debugLogFilterModel() const
{
    return const_cast<QSortFilterProxyModel*>(&m_filterModel);
}

void UiDebugLogger::setDebugLogFilterString(const QString& filterString)
{
    if (filterString == m_filterString)
        return;
    m_filterString = filterString;
    m_filterModel.setFilterFixedString(filterString);
    Q_EMIT debugLogFilterStringChanged();
}

void UiDebugLogger::clearDebugLogRecords()
{
    m_recordModel.setStringList({});
}

bool UiDebugLogger::canEditDebugLogSettings() const
{
    return m_settings && !m_settingsPath.empty();
}

bool UiDebugLogger::setDebugLogStates(const QVariantList& states)
{
    if (states == m_logStates)
        return canEditDebugLogSettings();
    m_logStates = states;
    if (!canEditDebugLogSettings())
        return false;
    JSON::Value& array = m_settings->Item(kLogStatesKey);
    array.Clear();
    array.MakeArray();
    std::size_t count = 0;
    for (const QVariant& state : states)
    {
        const QVariantMap map = state.toMap();
        const QString id = map.value(QStringLiteral("id")).toString();
        if (map.isEmpty() || id.isEmpty())
            continue;
        array.Element(count++).Item(ToStdWString(id)).SetBool(map.value(QStringLiteral("enabled")).toBool());
    }
    return WriteSettings();
}

bool UiDebugLogger::setDebugLogLevel(int level)
{
    if (level == m_logLevel)
        return canEditDebugLogSettings();
    m_logLevel = level;
    if (!canEditDebugLogSettings())
        return false;
    m_settings->Item(kLoggingLevelKey).SetInt32(level);
    return WriteSettings();
}

bool UiDebugLogger::WriteSettings()
{
    // Written beside the file and renamed over it, so a failed write leaves
    // the old settings whole. A failure reaches the debug log through the
    // unhandled error value and the caller through the result.
    const std::wstring temporary = m_settingsPath + L".tmp";
    const ErrInfo written = fs::WriteToFile(temporary, m_settings->ToUtf8String());
    if (!written.IsOk())
        return false;
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporary), std::filesystem::path(m_settingsPath), ec);
    if (ec)
    {
        // Dropped unhandled: it writes itself to the debug log.
        ErrInfo err(ERR_HERE);
        err.SetSysError(ec.value(), L"rename error: file \"" + m_settingsPath + L"\"");
        std::filesystem::remove(std::filesystem::path(temporary), ec);
        return false;
    }
    return true;
}

void UiDebugLogger::copyDebugAllLogRecordsToClipboard()
{
    CopyToClipboard(m_recordModel.stringList());
}

void UiDebugLogger::copyDebugLogRecordsToClipboard(int from, int to)
{
    const int rows = m_filterModel.rowCount();
    const int first = std::max(from, 0);
    const int last = std::min(to, rows - 1);
    QStringList lines;
    for (int row = first; row <= last; ++row)
        lines.append(m_filterModel.index(row, 0).data(Qt::DisplayRole).toString());
    CopyToClipboard(lines);
}

QStringList UiDebugLogger::getAllDebugLogStreamIds() const
{
    QStringList ids;
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->ForEachLogStream([&ids](const std::wstring& id) { ids.append(ToQString(id)); });
    return ids;
}
} // namespace QtCommon
