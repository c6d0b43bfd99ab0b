// The log table models on the service's largest pages (seeded generator of
// the test server): the connection statistics of the largest
// configuration's 5,000 connections and an event log of 100,000 rows.
//
// - Loading a page (`setJsonData`) against parsing the same text with
//   JSON::ParseString (after the same conversion to a wide text): the cost
//   the model adds to the parse. Target: at most 1.5 times the reference.
// - Sorting the event log by time through `LogsSortModel` against std::sort
//   of the same keys: target at most 3 times. Two references: the rows'
//   display times (texts), and the numbers the proxy sorts the time by
//   (seconds since the epoch). Beside them the toolkit's proxy alone
//   (QSortFilterProxyModel straight over the model, comparing the numbers
//   by row): what sorting through any proxy costs before the proxy's own
//   comparison.
// - The event log's export against writing the same cells straight through
//   libxlsxwriter (same options, same formats): target at most 1.3 times.
//
// Run: build/bench/admin_gui_bench --benchmark_filter=LogTables
// Figures go to bench/RESULTS.md.

#include "gen_model/LogPages.h"
#include "logs/LogsModel.h"
#include "logs/LogsSortModel.h"
#include "logs/StatisticsModel.h"
#include "qtsupport/QtText.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr std::uint64_t kLogBenchSeed = 84;
constexpr std::size_t kLogBenchConnections = 5000;
constexpr std::size_t kLogBenchEvents = 100000;

const QString& StatisticsText()
{
    static const QString text =
        QString::fromStdString(testserver::gen::MakeStatisticsPage(kLogBenchSeed, kLogBenchConnections));
    return text;
}

const QString& EventLogText()
{
    static const QString text =
        QString::fromStdString(testserver::gen::MakeEventLogPage(kLogBenchSeed, kLogBenchEvents));
    return text;
}

void ParseReference(benchmark::State& state, const QString& text)
{
    for (auto _ : state)
    {
        JSON::Value value;
        const bool parsed = JSON::ParseString(QtCommon::ToStdWString(text), value);
        benchmark::DoNotOptimize(parsed);
    }
}

void BM_LogTablesStatisticsParseReference(benchmark::State& state)
{
    ParseReference(state, StatisticsText());
}
BENCHMARK(BM_LogTablesStatisticsParseReference)->Unit(benchmark::kMillisecond);

void BM_LogTablesStatisticsSetJsonData(benchmark::State& state)
{
    OrvAdmin::Ui::StatisticsModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.setJsonData(StatisticsText()));
}
BENCHMARK(BM_LogTablesStatisticsSetJsonData)->Unit(benchmark::kMillisecond);

void BM_LogTablesEventLogParseReference(benchmark::State& state)
{
    ParseReference(state, EventLogText());
}
BENCHMARK(BM_LogTablesEventLogParseReference)->Unit(benchmark::kMillisecond);

void BM_LogTablesEventLogSetJsonData(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.setJsonData(EventLogText()));
}
BENCHMARK(BM_LogTablesEventLogSetJsonData)->Unit(benchmark::kMillisecond);

void BM_LogTablesSortReference(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    (void)model.setJsonData(EventLogText());
    std::vector<QString> keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.push_back(model.data(model.index(row, 0), Qt::DisplayRole).toString());
    for (auto _ : state)
    {
        std::vector<QString> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return b < a; });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_LogTablesSortReference)->Unit(benchmark::kMillisecond);

std::vector<qint64> EventLogSortKeys(const OrvAdmin::Ui::LogsModel& model)
{
    std::vector<qint64> keys;
    for (const OrvAdmin::Ui::EventLogRecord& record : model.Records())
        keys.push_back(record.eventTimestamp.toSecsSinceEpoch());
    return keys;
}

void BM_LogTablesSortKeyReference(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    (void)model.setJsonData(EventLogText());
    const std::vector<qint64> keys = EventLogSortKeys(model);
    for (auto _ : state)
    {
        std::vector<qint64> sorted = keys;
        std::sort(sorted.begin(), sorted.end(), [](qint64 a, qint64 b) { return b < a; });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_LogTablesSortKeyReference)->Unit(benchmark::kMillisecond);

// The toolkit's proxy with the least comparison: the numbers by row.
class KeyRowProxy : public QSortFilterProxyModel
{
public:
    explicit KeyRowProxy(std::vector<qint64> keys) : m_keys(std::move(keys)) {}

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        return m_keys[static_cast<std::size_t>(left.row())] < m_keys[static_cast<std::size_t>(right.row())];
    }

private:
    std::vector<qint64> m_keys;
};

void BM_LogTablesSortToolkitProxyAlone(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    (void)model.setJsonData(EventLogText());
    KeyRowProxy proxy(EventLogSortKeys(model));
    proxy.setSourceModel(&model);
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state)
    {
        proxy.sort(0, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_LogTablesSortToolkitProxyAlone)->Unit(benchmark::kMillisecond);

void BM_LogTablesSortByTime(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    (void)model.setJsonData(EventLogText());
    OrvAdmin::Ui::LogsSortModel proxy;
    proxy.setSourceLogsModel(&model);
    const int role = static_cast<int>(OrvAdmin::Ui::LogsModelRole::EventTimestamp);
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state)
    {
        // Each round sorts the other way, so every round sorts.
        proxy.setSortParams(role, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_LogTablesSortByTime)->Unit(benchmark::kMillisecond);

// The event log's cells written straight through the library: the same
// texts (taken from the model beforehand), formats and options.
void BM_LogTablesExportReference(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    (void)model.setJsonData(EventLogText());
    std::vector<std::vector<std::string>> cells;
    for (int row = 0; row < model.rowCount(); ++row)
    {
        std::vector<std::string> texts;
        for (int column = 1; column < 8; ++column)
            texts.push_back(model.getCell(row, column).toString().toStdString());
        cells.push_back(std::move(texts));
    }
    const std::string path = (QDir::tempPath() + QStringLiteral("/log-bench-reference.xlsx")).toStdString();
    QByteArray folder = QFile::encodeName(QDir::tempPath());
    for (auto _ : state)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = folder.data();
        lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Logs");
        lxw_format* text = workbook_add_format(workbook);
        format_set_border(text, LXW_BORDER_THIN);
        format_set_text_wrap(text);
        lxw_format* time = workbook_add_format(workbook);
        format_set_num_format(time, "yyyy-mm-dd hh:mm:ss");
        lxw_row_t row = 2;
        for (const std::vector<std::string>& texts : cells)
        {
            worksheet_set_row(sheet, row, 30, nullptr);
            lxw_datetime at{2024, 1, 1, 0, 0, 0};
            worksheet_write_datetime(sheet, row, 0, &at, time);
            for (std::size_t column = 0; column < texts.size(); ++column)
                worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column + 1), texts[column].c_str(), text);
            ++row;
        }
        benchmark::DoNotOptimize(workbook_close(workbook));
    }
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(BM_LogTablesExportReference)->Unit(benchmark::kMillisecond);

void BM_LogTablesExport(benchmark::State& state)
{
    OrvAdmin::Ui::LogsModel model;
    (void)model.setJsonData(EventLogText());
    const QString path = QDir::tempPath() + QStringLiteral("/log-bench-export.xlsx");
    for (auto _ : state)
        benchmark::DoNotOptimize(model.writeXslxFile(path));
    QFile::remove(path);
}
BENCHMARK(BM_LogTablesExport)->Unit(benchmark::kMillisecond);
} // namespace
