// The log tables' workbooks read back through LibreOffice: title, column
// names, cells (durations as "[hh]:mm:ss"), the totals row after the data,
// the system log's sheet per server; the target named by a file URL or a
// plain path; an export that cannot be written whole reports its error and
// leaves the target as it was.

#include "logs/AuditModel.h"
#include "logs/LogsModel.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"

#include "../models/XlsxReadBack.h"
#include "LogTimeZone.h"
#include "TestTempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTranslator>
#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
namespace fs = std::filesystem;
using Ui::AuditModel;
using Ui::LogsModel;
using Ui::StatisticsModel;
using Ui::SystemLogModel;
using Rows = std::vector<std::vector<QString>>;

// The rows of a comma-separated text whose quoted cells may hold line
// breaks.
Rows LogCsvRows(const fs::path& csv)
{
    QFile file(QString::fromStdString(csv.string()));
    // A file that cannot be opened gives no rows at all, so a missing conversion shows up at the
    // callers' size assertions, before they index into a row.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // The text starts as one row holding one empty cell, and each line break adds another such
    // row, so rows.back().back() is valid at every character.
    Rows rows(1, std::vector<QString>(1));
    // Carried from one character to the next: while it is set, commas and line breaks belong to
    // the cell instead of ending it.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (quoted)
        {
            // Within quotes a doubled quote stands for one: "a""b" in the text gives a"b, the ++i
            // stepping over the second. A single quote closes the quoted part.
            if (c != QLatin1Char('"'))
                rows.back().back() += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                rows.back().back() += text[++i];
            else
                quoted = false;
        }
        else if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char(','))
            rows.back().emplace_back();
        else if (c == QLatin1Char('\n'))
            rows.emplace_back(1);
        else if (c != QLatin1Char('\r'))
            rows.back().back() += c;
    }
    // The break after the last line has opened a row with one empty cell, which would upset the
    // exact row counts in the tests. A line of commas alone has several cells and so stays.
    while (!rows.empty() && rows.back() == std::vector<QString>(1))
        rows.pop_back();
    return rows;
}

// Every sheet of a workbook converted, each to "<stem>-<sheet>.csv" in
// `outDir`; empty on success, else the program's output.
std::string ConvertEverySheet(const fs::path& workbook, const fs::path& outDir, const fs::path& profileDir)
{
    QProcess soffice;
    // With both channels merged, readAll() below returns error messages along with normal output.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(QString::fromStdString(profileDir.string())).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                   // The last option: every sheet, each to a file of its own.
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false,-1"),
                   QStringLiteral("--outdir"), QString::fromStdString(outDir.string()),
                   QString::fromStdString(workbook.string())});
    // A negative timeout waits without limit, so a slow first start of the program is no failure;
    // false here means it could not be started.
    if (!soffice.waitForStarted(-1))
        return "soffice did not start";
    soffice.waitForFinished(-1);
    const std::string output = soffice.readAll().toStdString();
    // The exit code has a meaning only after a normal exit, so the exit status is looked at first.
    return soffice.exitStatus() == QProcess::NormalExit && soffice.exitCode() == 0 ? std::string() : output;
}

// GoogleTest builds a new fixture for each test, so every test has a directory of its own and may
// reuse file names. The tests write workbooks through the models and check them only after the
// conversion to CSV.
class LogExportsTest : public ::testing::Test
{
protected:
    fs::path File(const char* name) const { return dir.Path() / name; }
    QString Text(const fs::path& path) const { return QString::fromStdString(path.string()); }

    // The first sheet of each workbook as rows.
    std::vector<Rows> ReadBack(const std::vector<fs::path>& workbooks) const
    {
        const fs::path out = dir.Path() / "csv";
        fs::create_directories(out);
        const std::string error = xlsxtest::ConvertToCsv(workbooks, out, dir.Path() / "profile");
        // ASSERT_EQ needs a void function, and this one returns rows. After a failed conversion it
        // therefore goes on, and a sheet whose CSV is missing comes back empty.
        EXPECT_EQ(error, "");
        std::vector<Rows> sheets;
        for (const fs::path& workbook : workbooks)
            sheets.push_back(LogCsvRows(out / workbook.stem().concat(".csv")));
        return sheets;
    }

    testsupport::TempDir dir;
};

TEST_F(LogExportsTest, StatisticsReadBackWithDurationsAndTotals)
{
    StatisticsModel model;
    // The answer is the number of records taken, here two; the second has no times, author or
    // abonents, to show how gaps are written.
    ASSERT_EQ(model.setJsonData(R"({"ConnectionStatistics": [
        {"ConnectionId": "c1", "Abonents": [{"Title": "A"}, {"Title": "B"}], "ExistenceTimeS": 3725,
         "IntervalExistenceTimeS": 360000, "ActiveTimeS": 6048000, "CreationAuthor": "u",
         "CreationTimestamp": "2024/03/05 07:08:09.000"},
        {"ConnectionId": "c2", "IsBlocked": true}]})"),
              2);
    const fs::path byPath = File("by-path.xlsx");
    const fs::path byUrl = File("by-url.xlsx");
    ASSERT_EQ(model.writeXslxFile(Text(byPath)), 0);
    // The name is stored as a plain path for both spellings: after the export to a file URL below,
    // it again reads back as the path.
    EXPECT_EQ(model.xlsxFileName(), Text(byPath));
    ASSERT_EQ(model.writeXslxFile(QUrl::fromLocalFile(Text(byUrl)).toString()), 0);
    EXPECT_EQ(model.xlsxFileName(), Text(byUrl));
    const std::vector<Rows> sheets = ReadBack({byPath, byUrl});
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0], sheets[1]);
    const Rows& rows = sheets[0];
    // Title, column names, two connections and the totals row make five.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], QStringLiteral("CONNECTION STATISTICS"));
    ASSERT_EQ(rows[1].size(), 12u);
    EXPECT_EQ(rows[1][0], QStringLiteral("Abonents"));
    EXPECT_EQ(rows[1][11], QStringLiteral("Connection Id"));
    // The titles are parted by a line break inside one cell, which is why LogCsvRows has to follow
    // quotes.
    EXPECT_EQ(rows[2][0], QStringLiteral("A\nB"));
    EXPECT_EQ(rows[2][4], QStringLiteral("u"));
    // 3725 s are 1 h, 2 min and 5 s. The hours do not wrap at a day: 360000 s give 100 hours and
    // 6048000 s give 1680.
    EXPECT_EQ(rows[2][7], QStringLiteral("01:02:05"));
    EXPECT_EQ(rows[2][8], QStringLiteral("100:00:00"));
    EXPECT_EQ(rows[2][9], QStringLiteral("1680:00:00"));
    EXPECT_EQ(rows[2][11], QStringLiteral("c1"));
    EXPECT_EQ(rows[3][5], QString());
    EXPECT_EQ(rows[3][10], QStringLiteral("Yes"));
    // The totals stand under their columns. Only c1 has a creation time and neither has a deletion
    // time, so one is created and none deleted; the total time is c1's active time, as c2 brings
    // none.
    EXPECT_EQ(rows[4][11], QStringLiteral("Total connections: 2"));
    EXPECT_EQ(rows[4][3], QStringLiteral("Total created: 1"));
    EXPECT_EQ(rows[4][5], QStringLiteral("Total deleted: 0"));
    EXPECT_EQ(rows[4][9], QStringLiteral("Total time: 1680:00:00"));
}

TEST_F(LogExportsTest, EventLogAuditAndSystemLogReadBack)
{
    LogsModel logs;
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [{"EventAuthor": "e1", "PartnerName": "p"}, {"EventAuthor": "e2"}]})"), 2);
    AuditModel audit;
    ASSERT_EQ(audit.setJsonData(R"({"Logs": [{"AuthorUserName": "u", "Reason": "r", "ActionType": "Logout",
        "Succeeded": true, "WorkstationId": "w"}]})"),
              1);
    SystemLogModel systemLog(nullptr);
    // Lines without a ServerRole count as server A's, so a1 and a2 go to its sheet and b1 to
    // server B's. The returned 3 covers both servers.
    ASSERT_EQ(systemLog.setJsonData(R"({"Logs": [{"Message": "a1", "ThreadId": 7}, {"Message": "b1", "ServerRole": "B"},
        {"Message": "a2"}]})"),
              3);
    const fs::path logsFile = File("logs.xlsx");
    const fs::path auditFile = File("audit.xlsx");
    const fs::path systemFile = File("system.xlsx");
    ASSERT_EQ(logs.writeXslxFile(Text(logsFile)), 0);
    ASSERT_EQ(audit.writeXslxFile(Text(auditFile)), 0);
    ASSERT_EQ(systemLog.writeXslxFile(Text(systemFile)), 0);
    const std::vector<Rows> sheets = ReadBack({logsFile, auditFile, systemFile});
    ASSERT_EQ(sheets.size(), 3u);
    const Rows& logRows = sheets[0];
    ASSERT_EQ(logRows.size(), 5u);
    EXPECT_EQ(logRows[0][0], QStringLiteral("EVENTS"));
    EXPECT_EQ(logRows[1].size(), 8u);
    EXPECT_EQ(logRows[1][7], QStringLiteral("Partner Name"));
    EXPECT_EQ(logRows[2][6], QStringLiteral("e1"));
    EXPECT_EQ(logRows[2][7], QStringLiteral("p"));
    EXPECT_EQ(logRows[4][0], QStringLiteral("Total records: 2"));
    const Rows& auditRows = sheets[1];
    ASSERT_EQ(auditRows.size(), 4u);
    EXPECT_EQ(auditRows[2][2], QStringLiteral("Logged out of the device: w"));
    EXPECT_EQ(auditRows[3][0], QStringLiteral("Total records: 1"));
    // The first sheet is server A's.
    const Rows& systemRows = sheets[2];
    // b1 lay between a1 and a2 in the page, but a2 follows a1 directly here, and the total counts
    // this sheet's lines only.
    ASSERT_EQ(systemRows.size(), 5u);
    EXPECT_EQ(systemRows[0][0], QStringLiteral("SYSTEM LOG, server: A"));
    EXPECT_EQ(systemRows[2][1], QStringLiteral("7"));
    EXPECT_EQ(systemRows[2][2], QStringLiteral("a1"));
    EXPECT_EQ(systemRows[3][2], QStringLiteral("a2"));
    EXPECT_EQ(systemRows[4][0], QStringLiteral("Total records: 2"));
    // Server B's sheet: its one line and its total right after it.
    const fs::path everySheet = dir.Path() / "sheets";
    // A folder apart from ReadBack's "csv" keeps the files named after the sheets from mixing with
    // those named after the workbook alone.
    fs::create_directories(everySheet);
    ASSERT_EQ(ConvertEverySheet(systemFile, everySheet, dir.Path() / "profile"), "");
    const Rows serverB = LogCsvRows(everySheet / "system-B.csv");
    ASSERT_EQ(serverB.size(), 4u);
    EXPECT_EQ(serverB[0][0], QStringLiteral("SYSTEM LOG, server: B"));
    EXPECT_EQ(serverB[1][3], QStringLiteral("Level"));
    EXPECT_EQ(serverB[2][2], QStringLiteral("b1"));
    EXPECT_EQ(serverB[3][0], QStringLiteral("Total records: 1"));
    // Server A's sheet must read the same whether converted as the first sheet or among all of
    // them.
    EXPECT_EQ(LogCsvRows(everySheet / "system-A.csv"), systemRows);
}

// The cells of a model's rows as its views show them, the first `columns`
// of each row.
Rows ShownCells(const LogsModel& model, int columns)
{
    Rows rows;
    for (int row = 0; row < model.rowCount(); ++row)
    {
        rows.emplace_back();
        // The limit is needed because the model also answers for a column past the eight that the
        // workbook holds. An invalid variant becomes an empty string, as an empty CSV cell does.
        for (int column = 0; column < columns; ++column)
            rows.back().push_back(model.getCell(row, column).toString());
    }
    return rows;
}

// The event log's workbook holds the cells its view shows: local times in
// summer, in winter and in the repeated hour, buttons, free slots and event
// texts, in English and in Russian.
TEST_F(LogExportsTest, EventLogCellsAreTheViewsCells)
{
    // Set before the model renders its times, since the expected cells are Berlin's local times.
    const LogTimeZone zone("Europe/Berlin");
    LogsModel logs;
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [
        {"EventTimestamp": "2024/07/01 12:00:00.000", "Abonent": {"Id": "i1", "Title": "A1"}, "Connection": {"Id": "k1"},
         "VariableType": "GPO3", "VariableValue": "1", "EventAuthor": "u", "PartnerName": "p"},
        {"EventTimestamp": "2024/10/27 00:30:00.000", "VariableType": "AbonentLifetime", "VariableValue": "1",
         "Abonent": {"Title": "A2"}},
        {"EventTimestamp": "2024/10/27 01:10:00.000", "VariableType": "InConnectionAbonentSlot",
         "ActualAbonentDeviceType": "VX612", "ConnectionSlot": {"SlotType": "Slot", "Slots": [0, 25]}},
        {"EventTimestamp": "2024/12/01 08:00:00.000", "VariableType": "InConnectionAbonentLifetime",
         "VariableValue": "0", "ActualAbonentDeviceType": "VX608", "ConnectionSlot": {"SlotType": "Temporary"}},
        {"EventTimestamp": "-", "VariableType": "DeviceEnabled", "VariableValue": "1"}]})"),
              5);
    const fs::path english = File("english.xlsx");
    const fs::path russian = File("russian.xlsx");
    const Rows englishCells = ShownCells(logs, 8);
    ASSERT_EQ(logs.writeXslxFile(Text(english)), 0);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    // Cells and workbook must both be made while the translator is installed, or the comparison
    // would mix languages.
    const Rows russianCells = ShownCells(logs, 8);
    // The result is kept and asserted only after the translator is removed, so a failure cannot
    // end the test with Russian still installed.
    const int written = logs.writeXslxFile(Text(russian));
    QCoreApplication::removeTranslator(&translator);
    ASSERT_EQ(written, 0);
    // What the views show, that the comparison below stands on.
    EXPECT_EQ(englishCells[0][0], QStringLiteral("2024-07-01 14:00:00"));
    // Both events fall in the repeated hour: 00:30 UTC is still at +2 and shows 02:30, while 01:10
    // UTC is at +1 and shows 02:10, earlier on the clock though later in time.
    EXPECT_EQ(englishCells[1][0], QStringLiteral("2024-10-27 02:30:00"));
    EXPECT_EQ(englishCells[2][0], QStringLiteral("2024-10-27 02:10:00"));
    EXPECT_EQ(englishCells[4][0], QString());
    // Slots count from 0 and this device has 12 buttons a page: slot 0 is page 1, button 1, and
    // slot 25 = 2 * 12 + 1 is page 3, button 2.
    EXPECT_EQ(englishCells[2][5], QStringLiteral("Page 1, button 1; Page 3, button 2"));
    EXPECT_EQ(englishCells[1][5], QStringLiteral("Abonent A2 is created"));
    EXPECT_TRUE(englishCells[3][3].startsWith(QStringLiteral("Page "))) << englishCells[3][3].toStdString();
    // Without these checks a translation that changed nothing would still pass the comparison
    // below.
    EXPECT_NE(russianCells[0][5], englishCells[0][5]);
    EXPECT_NE(russianCells[2][5], englishCells[2][5]);
    EXPECT_NE(russianCells[3][5], englishCells[3][5]);
    const std::vector<Rows> sheets = ReadBack({english, russian});
    ASSERT_EQ(sheets.size(), 2u);
    for (const auto& [sheet, cells] : {std::pair{&sheets[0], &englishCells}, std::pair{&sheets[1], &russianCells}})
    {
        // The three further rows are the title, the column names and the totals, so the data
        // starts at sheet row 2.
        ASSERT_EQ(sheet->size(), cells->size() + 3);
        for (std::size_t row = 0; row < cells->size(); ++row)
            EXPECT_EQ((*sheet)[row + 2], (*cells)[row]) << row;
    }
}

TEST_F(LogExportsTest, FailedExportsReportAndKeepTheTarget)
{
    StatisticsModel model;
    // An xlsx cell holds at most 32767 characters, so this id makes the export fail while the
    // workbook is being filled.
    const std::string tooLong(40000, 'x');
    ASSERT_EQ(model.setJsonData(QStringLiteral(R"({"ConnectionStatistics": [{"ConnectionId": "%1"}]})")
                                    .arg(QString::fromStdString(tooLong))),
              1);
    const fs::path target = File("kept.xlsx");
    // The temporary stream closes at the end of the statement, so "old" is on disk before the
    // export starts.
    std::ofstream(target) << "old";
    EXPECT_EQ(model.writeXslxFile(Text(target)), LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
    std::ifstream in(target);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "old");
    // No temporary workbook is left beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "kept.xlsx");
    // The spy starts after the first failure and so counts only signals of the export below. With
    // the long id replaced by an empty table, the missing folder is what remains to make that
    // export fail.
    QSignalSpy named(&model, &StatisticsModel::xlsxFileNameChanged);
    ASSERT_EQ(model.setJsonData(R"({"ConnectionStatistics": []})"), 0);
    EXPECT_NE(model.writeXslxFile(Text(dir.Path() / "no-such-folder" / "out.xlsx")), 0);
    EXPECT_EQ(named.count(), 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
