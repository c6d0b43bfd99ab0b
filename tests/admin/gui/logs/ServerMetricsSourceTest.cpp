// The servers' statistics source: the core text of an answer to the letter,
// the two mixer tables of each server with their names, verdicts and
// figures, answers that change nothing (not JSON, a part missing or of the
// wrong kind), the tables before the first answer, and one server's answer
// leaving the other's cells alone. End to end, the GUI controller's source
// asks server B of the loopback test server and its answer fills B's tables.

#include "../controller/LoopbackAdminFixture.h"

#include "core/StringConvert.h"
#include "gen_model/MetricsAnswers.h"
#include "logs/ServerMetricsSource.h"
#include "models/MetricsModel.h"
#include "qtsupport/UiEnums.h"

#include "RecordingRequestClient.h"
#include "TestServer.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace smstest
{
using nlohmann::json;
using Ui::MetricsModelRole;
using Ui::MetricsSide;
using Ui::MetricsTableType;
using Ui::MetricsValidationType;
using Ui::ServerMetricsSource;

// The roles as plain ints, the type metricsData takes. SmsCells walks the int values from
// kSmsRoleValidation up to kSmsRoleValue, so its snapshots cover the roles whose enum values lie
// in that span.
constexpr int kSmsRoleValidation = static_cast<int>(MetricsModelRole::ValidationField);
constexpr int kSmsRoleName = static_cast<int>(MetricsModelRole::Name);
constexpr int kSmsRoleAvg = static_cast<int>(MetricsModelRole::Avg);
constexpr int kSmsRoleMin = static_cast<int>(MetricsModelRole::Min);
constexpr int kSmsRoleMax = static_cast<int>(MetricsModelRole::Max);
constexpr int kSmsRoleSteps = static_cast<int>(MetricsModelRole::Steps);
constexpr int kSmsRoleValue = static_cast<int>(MetricsModelRole::Value);

// The statistics' keys in the order of the table's rows: index r is the key of row r, so
// "ThreadsCount" is row 0 and "TotalTime" row 2. SmsFullMixer derives its figures from the index
// and the end to end test looks up the key of a row here, so the order must stay that of the
// table.
const std::vector<std::string>& SmsStatisticKeys()
{
    static const std::vector<std::string> kKeys = {"ThreadsCount",   "ChannelsCount",  "TotalTime",
                                                   "UpdateConnTime", "RtpXchgTime",    "MixingTime",
                                                   "InBufsClearTime", "OutBufsClearTime", "WaitTime"};
    return kKeys;
}

// Wraps a figure the way the answer carries it, as {"val": value}. It takes json rather than int
// so that cases can pass texts, fractions and numbers beyond 32 bits.
json SmsVal(const json& value)
{
    return {{"val", value}};
}

// Mind the order of the arguments: steps, min, max, avg, ratio. The core text shows steps as the
// events count and ratio as the load of the event queue.
json SmsStatistic(int steps, int min, int max, int avg, int ratio)
{
    return {{"steps", SmsVal(steps)}, {"min", SmsVal(min)}, {"max", SmsVal(max)}, {"avg", SmsVal(avg)},
            {"ratio", SmsVal(ratio)}};
}

// Puts both parts into the answer, whatever their content, because ApplyServerStatistics ignores
// an answer that lacks one of them. The dump is UTF-8 and the source takes wide text, hence the
// conversion.
std::wstring SmsAnswer(const json& core, const json& mixer)
{
    return Utf8ToWide(json{{"Core", core}, {"RtpMixer", mixer}}.dump());
}

// Every statistic with figures of its row (row r: steps 1000 + r, min r,
// max 100 + r, avg 50 + r), "available" 12, the counters 7 and 3.
json SmsFullMixer(int offset = 0)
{
    // The offset shifts every figure except the ratio, so two servers can be given answers that
    // differ in each row: with offset 30, row 0 has avg 80 instead of 50.
    json mixer = json::object();
    for (std::size_t r = 0; r < SmsStatisticKeys().size(); ++r)
    {
        const int row = static_cast<int>(r) + offset;
        mixer[SmsStatisticKeys()[r]] = SmsStatistic(1000 + row, row, 100 + row, 50 + row, 0);
    }
    // Has to follow the loop, which assigns the whole "ThreadsCount" object and would drop a
    // member added earlier.
    mixer["ThreadsCount"]["available"] = SmsVal(12 + offset);
    mixer["ConnectionsCount"] = SmsVal(7 + offset);
    mixer["SyncErrorsCount"] = SmsVal(3 + offset);
    return mixer;
}

// One server's cells of a table, every row and role, as text.
std::vector<std::string> SmsCells(const ServerMetricsSource& source, MetricsTableType table, MetricsSide side)
{
    // The cells come row by row, so two snapshots of the same table can be compared with ==. An
    // invalid cell becomes "<invalid>", which keeps it apart from a valid but empty text.
    std::vector<std::string> cells;
    for (int row = 0; row < source.metricsRowCount(table); ++row)
        for (int role = kSmsRoleValidation; role <= kSmsRoleValue; ++role)
        {
            const QVariant cell = source.metricsData(role, row, table, side);
            cells.push_back(cell.isValid() ? cell.toString().toStdString() : "<invalid>");
        }
    return cells;
}

// Listens to the source's three signals from its construction on. Tests that loop make a new one
// in each pass, so the counts start at zero and belong to one answer.
struct SmsSpies
{
    explicit SmsSpies(ServerMetricsSource& source)
        : a(&source, &ServerMetricsSource::serverACoreStatisticsChanged),
          b(&source, &ServerMetricsSource::serverBCoreStatisticsChanged),
          received(&source, &ServerMetricsSource::metricsReceived)
    {
    }
    QSignalSpy a;
    QSignalSpy b;
    QSignalSpy received;
};

class ServerMetricsSourceTest : public ::testing::Test
{
protected:
    // Declared before the source, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the client outlives the source.
    RestApi::testdouble::RecordingRequestClient client;
    ServerMetricsSource source{client};
};

// One "Core" part and the whole text the signal must carry for it. An empty text still means that
// the signal comes, with an empty argument.
struct CoreTextCase
{
    const char* what;
    json core;
    const char* text;
};

// Applies each core part to A and then to B, with an empty mixer, and compares the complete text.
// The signal must come from the answered server's side and the other side must stay silent.
TEST_F(ServerMetricsSourceTest, TheCoreTextOfAnAnswerIsFormedToTheLetter)
{
    // Steps 0, min 3, max 40, avg 12. The text lists them as avg, max, min and leaves out steps
    // and ratio, which belong to the event queue's block.
    const json fullCpu = SmsStatistic(0, 3, 40, 12, 0);
    // Here steps and ratio do appear: 1234 as "Events count" and 5 as "Load (%)".
    const json events = SmsStatistic(1234, 0, 9, 2, 5);
    const json memory = {{"private", SmsVal(100)}, {"shared", SmsVal(20)}, {"total", SmsVal(300)}};
    // A part that is absent or no object drops its whole block, while an unreadable figure inside
    // a present part keeps its line and reads 0. So 3000000000, above the 32-bit limit of
    // 2147483647, and 2.5 both give 0. The load is printed with six significant digits, which
    // turns 1234567 into 1.23457e+06.
    const std::vector<CoreTextCase> cases = {
        {"all three parts",
         {{"CPU", fullCpu}, {"EventProcessingTime", events}, {"Memory", memory}},
         "CPU load\n"
         "         Avg (%): 12\n"
         "         Max (%): 40\n"
         "         Min (%): 3\n"
         "Event queue\n"
         "         Avg event processing duration (ms): 2\n"
         "         Max event processing duration (ms): 9\n"
         "         Min event processing duration (ms): 0\n"
         "         Load (%): 5\n"
         "         Events count: 1234\n"
         "Memory\n"
         "         Private (KB): 100\n"
         "         Shared (KB): 20\n"
         "         Total (KB): 300\n"},
        {"only memory, some members without a readable val",
         {{"Memory", {{"private", SmsVal(7)}, {"shared", json::object()}, {"total", SmsVal("9")}}}},
         "Memory\n"
         "         Private (KB): 7\n"
         "         Shared (KB): 0\n"
         "         Total (KB): 0\n"},
        {"a large load in the shortest general form",
         {{"EventProcessingTime", SmsStatistic(3, -4, 2147483647, 1, 1234567)}},
         "Event queue\n"
         "         Avg event processing duration (ms): 1\n"
         "         Max event processing duration (ms): 2147483647\n"
         "         Min event processing duration (ms): -4\n"
         "         Load (%): 1.23457e+06\n"
         "         Events count: 3\n"},
        {"figures outside 32 bits, fractional or missing read as 0",
         {{"CPU", {{"avg", SmsVal(3000000000LL)}, {"max", SmsVal(2.5)}, {"min", json::object()}}}},
         "CPU load\n"
         "         Avg (%): 0\n"
         "         Max (%): 0\n"
         "         Min (%): 0\n"},
        {"parts of the wrong kind count as missing",
         {{"CPU", 5}, {"EventProcessingTime", json::array()}, {"Memory", "lots"}},
         ""},
        {"none of the parts", json::object(), ""},
    };
    // All cases run on the same source, so the later ones, down to the empty text at the end, also
    // show that no block is carried over from an earlier answer.
    for (const CoreTextCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const bool serverB : {false, true})
        {
            SmsSpies spies(source);
            source.ApplyServerStatistics(SmsAnswer(c.core, json::object()), serverB);
            // Picks the spy of the answered server; the other one is checked below to have heard
            // nothing.
            QSignalSpy& told = serverB ? spies.b : spies.a;
            // Fatal, because the next line reads the first signal and there must be one.
            ASSERT_EQ(told.count(), 1);
            EXPECT_EQ(told.at(0).at(0).toString().toStdString(), c.text);
            EXPECT_EQ((serverB ? spies.a : spies.b).count(), 0);
            // metricsReceived comes once whichever server answered, even though the mixer part is
            // empty.
            EXPECT_EQ(spies.received.count(), 1);
        }
    }
}

// An answer is taken as a whole or not at all: it must parse as an object whose "Core" and
// "RtpMixer" are both objects. Otherwise the former cells stay and none of the three signals
// comes.
TEST_F(ServerMetricsSourceTest, AnswersWithoutBothPartsOrNotJsonChangeNothingAndSignalNothing)
{
    // Both servers get figures first, so that unchanged cells mean kept figures and not just
    // tables that were empty all along. The offset of 20 keeps B's figures apart from A's.
    source.ApplyServerStatistics(SmsAnswer(json::object(), SmsFullMixer()), false);
    source.ApplyServerStatistics(SmsAnswer(json::object(), SmsFullMixer(20)), true);
    const auto statsA = SmsCells(source, MetricsTableType::StatisticsPeriod, MetricsSide::ServerA);
    const auto countersB = SmsCells(source, MetricsTableType::CountersPeriod, MetricsSide::ServerB);
    // The fourth text needs its length of 5 spelled out: built from the literal alone, the string
    // would end at the embedded null and lose the braces. The last text shows that the keys are
    // matched with their case, and the two before it that an array or null does not pass for an
    // object.
    const std::vector<std::wstring> answers = {
        L"",
        L"{",
        L"not json",
        std::wstring(L"\x01\xff\0{}", 5),
        L"[{\"Core\": {}, \"RtpMixer\": {}}]",
        L"5",
        L"{}",
        L"{\"Core\": {\"CPU\": {}}}",
        L"{\"RtpMixer\": {}}",
        L"{\"Core\": 5, \"RtpMixer\": {}}",
        L"{\"Core\": {}, \"RtpMixer\": [1, 2]}",
        L"{\"Core\": {}, \"RtpMixer\": null}",
        L"{\"core\": {}, \"rtpmixer\": {}}",
    };
    for (const std::wstring& answer : answers)
    {
        SCOPED_TRACE(WideToUtf8(answer));
        for (const bool serverB : {false, true})
        {
            SmsSpies spies(source);
            source.ApplyServerStatistics(answer, serverB);
            // Counts are never negative, so a sum of zero means that each of the three spies heard
            // nothing.
            EXPECT_EQ(spies.a.count() + spies.b.count() + spies.received.count(), 0);
        }
        // Compared after the answer was applied for both servers, so a change made through either
        // flag would show here.
        EXPECT_EQ(SmsCells(source, MetricsTableType::StatisticsPeriod, MetricsSide::ServerA), statsA);
        EXPECT_EQ(SmsCells(source, MetricsTableType::CountersPeriod, MetricsSide::ServerB), countersB);
    }
}

// The rows exist before any figures do. The cells of a statistic without figures are invalid,
// whereas a counter already reads 0, and rows outside a table have defined results too.
TEST_F(ServerMetricsSourceTest, BeforeTheFirstAnswerTheTablesShowTheirNamesAndNoFigures)
{
    // The row counts are fixed at 9 statistics and 2 counters. The lifecycle tables are empty for
    // this source.
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::StatisticsPeriod), 9);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::CountersPeriod), 2);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::StatisticsLifecycle), 0);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::CountersLifecycle), 0);
    // In row order. The total in the first name is a figure of the answer, "available" of
    // "ThreadsCount", and reads 0 until one arrives. The four leading spaces are part of the
    // names.
    const std::vector<std::string> names = {"Number of streams per mixer, total streams: 0",
                                            "Number of devices per 1 stream",
                                            "Total mixing cycle time (µs)",
                                            "    Connection table rebuild time (µs)",
                                            "    Round-trip time with audio processing (µs)",
                                            "    Mixing time (µs)",
                                            "    Time to clear input buffers (µs)",
                                            "    Time to clear output buffers (µs)",
                                            "Downtime (µs)"};
    for (const MetricsSide side : {MetricsSide::ServerA, MetricsSide::ServerB})
    {
        SCOPED_TRACE(static_cast<int>(side));
        for (int row = 0; row < 9; ++row)
        {
            SCOPED_TRACE(row);
            const auto cell = [&](int role) { return source.metricsData(role, row, MetricsTableType::StatisticsPeriod, side); };
            EXPECT_EQ(cell(kSmsRoleName).toString().toStdString(), names[static_cast<std::size_t>(row)]);
            // The verdict is a valid cell holding None, unlike the figures below, which are
            // invalid.
            EXPECT_EQ(cell(kSmsRoleValidation), QVariant(static_cast<int>(MetricsValidationType::None)));
            for (int role : {kSmsRoleAvg, kSmsRoleMin, kSmsRoleMax, kSmsRoleSteps, kSmsRoleValue})
                EXPECT_FALSE(cell(role).isValid()) << role;
        }
        // The rows just before the first and just after the last one. The name turns into an error
        // text, the verdict stays None and a figure is invalid.
        for (int row : {-1, 9})
        {
            EXPECT_EQ(source.metricsData(kSmsRoleName, row, MetricsTableType::StatisticsPeriod, side).toString(),
                      "Name err");
            EXPECT_EQ(source.metricsData(kSmsRoleValidation, row, MetricsTableType::StatisticsPeriod, side),
                      QVariant(static_cast<int>(MetricsValidationType::None)));
            EXPECT_FALSE(source.metricsData(kSmsRoleAvg, row, MetricsTableType::StatisticsPeriod, side).isValid());
        }
        // Takes the role first and then the row, like metricsData.
        const auto counter = [&](int role, int row) {
            return source.metricsData(role, row, MetricsTableType::CountersPeriod, side);
        };
        EXPECT_EQ(counter(kSmsRoleName, 0).toString(), "Number of mixer connections");
        EXPECT_EQ(counter(kSmsRoleName, 1).toString(), "Number of synchronization errors in the mixer");
        // The counters start as the number 0, not as an invalid cell.
        EXPECT_EQ(counter(kSmsRoleValue, 0), QVariant(0));
        EXPECT_EQ(counter(kSmsRoleValue, 1), QVariant(0));
        EXPECT_EQ(counter(kSmsRoleValidation, 0), QVariant(static_cast<int>(MetricsValidationType::None)));
        // A row past the counters has a valid but empty name, unlike the statistics table with its
        // "Name err".
        EXPECT_EQ(counter(kSmsRoleName, 2), QVariant(QString()));
        EXPECT_FALSE(counter(kSmsRoleValue, 2).isValid());
        EXPECT_FALSE(counter(kSmsRoleValue, -1).isValid());
    }
    // Only the servers' sides and the two period tables have cells.
    for (const MetricsSide side : {MetricsSide::Client, MetricsSide::Server})
        for (const MetricsTableType table : {MetricsTableType::StatisticsPeriod, MetricsTableType::CountersPeriod})
            EXPECT_FALSE(source.metricsData(kSmsRoleName, 0, table, side).isValid());
    // The lifecycle tables give no name even for row 0, in keeping with their row count of 0.
    for (const MetricsTableType table : {MetricsTableType::StatisticsLifecycle, MetricsTableType::CountersLifecycle})
        EXPECT_FALSE(source.metricsData(kSmsRoleName, 0, table, MetricsSide::ServerA).isValid());
}

// One form of the "validation" member and the verdict it must lead to in the two rows that show
// one.
struct VerdictCase
{
    const char* what;
    json validation; // null: the statistic has none
    MetricsValidationType expected;
};

// A statistic with a "validation" member reads Ok unless its val is exactly "Warning" or "Error";
// a statistic without the member reads None. Rows other than 0 and 2 stay at None whatever their
// statistic says.
TEST_F(ServerMetricsSourceTest, TheStreamCountAndTheCycleTimeShowTheVerdictOfTheirStatistic)
{
    // "Critical", the lower-case "error", the number 2 and a validation that is no object all end
    // as Ok, because the member is there but holds neither of the two exact words. The nullptr
    // becomes a json null, which the loop takes as the sign to leave the member out.
    const std::vector<VerdictCase> cases = {
        {"Ok", SmsVal("Ok"), MetricsValidationType::Ok},
        {"Warning", SmsVal("Warning"), MetricsValidationType::Warning},
        {"Error", SmsVal("Error"), MetricsValidationType::Error},
        {"another text", SmsVal("Critical"), MetricsValidationType::Ok},
        {"a text in other case", SmsVal("error"), MetricsValidationType::Ok},
        {"val no text", SmsVal(2), MetricsValidationType::Ok},
        {"no val", json::object(), MetricsValidationType::Ok},
        {"validation no object", "Error", MetricsValidationType::Ok},
        {"none", nullptr, MetricsValidationType::None},
    };
    for (const VerdictCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        json mixer = SmsFullMixer();
        // The verdict goes into all nine statistics, not just the two that show it, so the other
        // seven rows prove that theirs is ignored. Erasing a key that is not there does nothing.
        for (const std::string& key : SmsStatisticKeys())
            if (c.validation.is_null())
                mixer[key].erase("validation");
            else
                mixer[key]["validation"] = c.validation;
        source.ApplyServerStatistics(SmsAnswer(json::object(), mixer), true);
        for (int row = 0; row < 9; ++row)
        {
            // Row 0 is "ThreadsCount" and row 2 is "TotalTime".
            const MetricsValidationType expected = row == 0 || row == 2 ? c.expected : MetricsValidationType::None;
            EXPECT_EQ(source.metricsData(kSmsRoleValidation, row, MetricsTableType::StatisticsPeriod, MetricsSide::ServerB),
                      QVariant(static_cast<int>(expected)))
                << "row " << row;
        }
    }
    // A statistic that is missing or no object has no verdict either.
    json mixer = SmsFullMixer();
    // A number where an object is expected, so there is no "validation" to be read from it.
    mixer["ThreadsCount"] = 5;
    mixer["TotalTime"]["validation"] = SmsVal("Error");
    mixer.erase("TotalTime");
    source.ApplyServerStatistics(SmsAnswer(json::object(), mixer), true);
    for (int row : {0, 2})
        EXPECT_EQ(source.metricsData(kSmsRoleValidation, row, MetricsTableType::StatisticsPeriod, MetricsSide::ServerB),
                  QVariant(static_cast<int>(MetricsValidationType::None)));
}

// Starts from a full mixer and spoils single members, then checks that a spoiled figure affects
// its own cell, while a missing statistic empties the figures of its row.
TEST_F(ServerMetricsSourceTest, TheTablesShowTheFiguresOfTheMixerAsTextsAndTheCountersAsNumbers)
{
    json mixer = SmsFullMixer();
    mixer["ChannelsCount"] = "busy";                // no object: as missing
    mixer.erase("WaitTime");                        // missing
    mixer["MixingTime"]["avg"] = SmsVal(1.5);       // not an integer: 0
    // The lowest 32-bit value, which is still in range and must come through unchanged.
    mixer["TotalTime"]["max"] = SmsVal(-2147483648LL);
    mixer["SyncErrorsCount"] = SmsVal(4294967296LL); // outside 32 bits: 0
    source.ApplyServerStatistics(SmsAnswer(json::object(), mixer), false);

    const auto stat = [&](int role, int row) {
        return source.metricsData(role, row, MetricsTableType::StatisticsPeriod, MetricsSide::ServerA);
    };
    // The 12 is "available" of "ThreadsCount", now in place of the initial 0.
    EXPECT_EQ(stat(kSmsRoleName, 0).toString(), "Number of streams per mixer, total streams: 12");
    // Leaves out rows 1 and 8, whose statistics are missing, and row 5, whose average was spoiled;
    // all three are checked further down.
    for (int row : {0, 2, 3, 4, 6, 7})
    {
        SCOPED_TRACE(row);
        // The figures are expected as texts built from the row number: row 3 gives steps "1003",
        // min "3", avg "53" and max "103".
        EXPECT_EQ(stat(kSmsRoleSteps, row), QVariant(QString::number(1000 + row)));
        EXPECT_EQ(stat(kSmsRoleMin, row), QVariant(QString::number(row)));
        EXPECT_EQ(stat(kSmsRoleAvg, row), QVariant(QString::number(50 + row)));
        // Row 2 is "TotalTime", whose maximum was replaced above.
        if (row != 2)
        {
            EXPECT_EQ(stat(kSmsRoleMax, row), QVariant(QString::number(100 + row)));
        }
        // Roles that a statistics row does not answer; they must be invalid rather than fall back
        // to some figure.
        for (int role : {kSmsRoleValue, static_cast<int>(MetricsModelRole::VisualType), static_cast<int>(Qt::DisplayRole)})
            EXPECT_FALSE(stat(role, row).isValid()) << role;
    }
    EXPECT_EQ(stat(kSmsRoleMax, 2), QVariant(QStringLiteral("-2147483648")));
    // The average of 1.5 is not cut down to 1 but reads as 0.
    EXPECT_EQ(stat(kSmsRoleAvg, 5), QVariant(QStringLiteral("0")));
    // A missing statistic leaves its figures invalid, which differs from the "0" of a figure that
    // is there but cannot be read.
    for (int row : {1, 8})
        for (int role : {kSmsRoleAvg, kSmsRoleMin, kSmsRoleMax, kSmsRoleSteps})
            EXPECT_FALSE(stat(role, row).isValid()) << row << " " << role;
    EXPECT_EQ(stat(kSmsRoleName, 1).toString(), "Number of devices per 1 stream") << "a row keeps its name";

    const auto counter = [&](int role, int row) {
        return source.metricsData(role, row, MetricsTableType::CountersPeriod, MetricsSide::ServerA);
    };
    // The counters are numbers, not texts: 7 comes from the answer, and the 0 in the next row
    // stands for a value beyond 32 bits.
    EXPECT_EQ(counter(kSmsRoleValue, 0), QVariant(7));
    EXPECT_EQ(counter(kSmsRoleValue, 1), QVariant(0));
    EXPECT_EQ(counter(Qt::DisplayRole, 0), QVariant(7)) << "every role but the verdict and the name";
}

// The two servers' cells are stored apart, but a table model resets on an answer for either
// server. A reset of A's table therefore does not mean that A's figures changed.
TEST_F(ServerMetricsSourceTest, AnAnswerForBLeavesTheCellsOfAAloneButEveryTableResets)
{
    source.ApplyServerStatistics(SmsAnswer(json::object(), SmsFullMixer()), false);
    const auto statsA = SmsCells(source, MetricsTableType::StatisticsPeriod, MetricsSide::ServerA);
    const auto countersA = SmsCells(source, MetricsTableType::CountersPeriod, MetricsSide::ServerA);
    // Taken before B has had an answer, so this is B's empty state.
    const auto emptyB = SmsCells(source, MetricsTableType::StatisticsPeriod, MetricsSide::ServerB);
    EXPECT_NE(statsA, emptyB) << "A's answer did not reach B";

    Ui::MetricsModel tableA;
    tableA.setMetricsSource(&source);
    tableA.setMetricsSide(MetricsSide::ServerA);
    // Checks the model's behaviour while the reset runs and aborts on a breach. Declared after the
    // table, so it is destroyed before the model it watches.
    QAbstractItemModelTester tester(&tableA, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Set up after the table got its source and side, so that resets caused by those calls are not
    // counted.
    QSignalSpy resets(&tableA, &QAbstractItemModel::modelReset);
    SmsSpies spies(source);
    // The offset of 30 makes B's row 0 average 80, while A's stays 50. The last two checks tell
    // the servers apart by these figures.
    source.ApplyServerStatistics(SmsAnswer(json::object(), SmsFullMixer(30)), true);

    EXPECT_EQ(spies.b.count(), 1);
    EXPECT_EQ(spies.a.count(), 0);
    EXPECT_EQ(spies.received.count(), 1);
    EXPECT_EQ(resets.count(), 1) << "one announcement serves both servers' tables";
    EXPECT_EQ(SmsCells(source, MetricsTableType::StatisticsPeriod, MetricsSide::ServerA), statsA);
    EXPECT_EQ(SmsCells(source, MetricsTableType::CountersPeriod, MetricsSide::ServerA), countersA);
    EXPECT_EQ(source.metricsData(kSmsRoleAvg, 0, MetricsTableType::StatisticsPeriod, MetricsSide::ServerB),
              QVariant(QStringLiteral("80")));
    EXPECT_EQ(tableA.data(tableA.index(0, 2)), QVariant(QStringLiteral("50"))) << "A's table still reads A";
}

// Checks what reaches the request client and that Qt's casts find the metrics interface on the
// source.
TEST_F(ServerMetricsSourceTest, AsksTheServerOfTheRoleAndIsAMetricsSourceToQml)
{
    // B is asked first, so the arguments "1" and then "0" show both the mapping of the role and
    // the order of sending.
    source.getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole::B);
    source.getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole::A);
    const auto requests = client.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].name, L"GetServerStatistics");
    EXPECT_EQ(requests[0].args, std::vector<std::wstring>{L"1"});
    EXPECT_EQ(requests[1].args, std::vector<std::wstring>{L"0"});
    EXPECT_EQ(source.parent(), nullptr);
    // The cast by interface id must give the address of the IMetricsSource base, which need not
    // equal the address of the object itself. qobject_cast on the interface relies on this.
    EXPECT_EQ(source.qt_metacast(OrvAdmin_Ui_IMetricsSource_iid), static_cast<Ui::IMetricsSource*>(&source));
    EXPECT_EQ(qobject_cast<Ui::IMetricsSource*>(&source), &source);
}

// End to end through the GUI controller's own source.
class ServerMetricsSourceServerTest : public LoopbackAdminFixture
{
protected:
    ServerMetricsSourceServerTest() : LoopbackAdminFixture("metrics-admin", "metrics-pw") {}

    void SetUp() override
    {
        // Set to null before StartOnServer; the test then takes its source from the controller and
        // not from a recording receiver.
        recording.receivers.serverMetrics = nullptr;
        // A fatal failure inside a helper leaves that helper and nothing more. The macro also ends
        // SetUp here, so no login is tried without a started server.
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-metrics"));
    }
    // Runs even when SetUp failed, since GoogleTest calls TearDown after a fatal failure there
    // too.
    void TearDown() override { EndBrain(); }
};

// Sends a real request over the loopback connection and compares the tables with what the test
// server's generator yields for the same seed.
TEST_F(ServerMetricsSourceServerTest, TheAnswerOfServerBFillsTheTablesOfB)
{
    ServerMetricsSource* source = controller->ServerMetrics();
    ASSERT_NE(source, nullptr);
    // B answers only while it is active.
    m_server.Control({{"cmd", "set_redundancy"}, {"server", "B"}, {"ServerState", "Active"}});

    // This model keeps its initial table type and is expected to show the 9 statistics; the second
    // one is switched to the counters.
    Ui::MetricsModel statsB;
    statsB.setMetricsSource(source);
    statsB.setMetricsSide(MetricsSide::ServerB);
    Ui::MetricsModel countersB;
    countersB.setMetricsSource(source);
    countersB.setTableType(MetricsTableType::CountersPeriod);
    countersB.setMetricsSide(MetricsSide::ServerB);
    // The spies must be in place before the request, or an early answer could be missed.
    SmsSpies spies(*source);
    source->getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole::B);
    // The answer arrives through the event loop, so the loop is run until B's signal comes or the
    // time is up. A timeout reports the last failed request from the log, if there was one. Fatal,
    // because the signal's text is read below.
    ASSERT_TRUE(PumpUntil([&] { return spies.b.count() > 0; }, kServerWait))
        << (recording.log->TextsStartingWith("bridge.requestFailed(").empty()
                ? std::string("no answer")
                : recording.log->TextsStartingWith("bridge.requestFailed(").back());

    // Recomputed from the default seed and server index 1, which stands for B. The check after it
    // makes sure that index 0 gives another answer, so that A's data could not pass for B's.
    const json expected = testserver::gen::ServerStatisticsAnswer(testsupport::TestServerOptions().seed, 1);
    ASSERT_NE(expected, testserver::gen::ServerStatisticsAnswer(testsupport::TestServerOptions().seed, 0));
    // The expected answer is const, and reading a key from a const json requires the key to exist.
    // The same goes for the reads below.
    const json& cpu = expected["Core"]["CPU"];
    const std::string text = spies.b.at(0).at(0).toString().toStdString();
    // rfind with position 0 tests whether the text starts with these lines, so the processor block
    // must come first.
    EXPECT_EQ(text.rfind("CPU load\n         Avg (%): " + std::to_string(cpu["avg"]["val"].get<int>()) + "\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("         Total (KB): " + std::to_string(expected["Core"]["Memory"]["total"]["val"].get<int>())),
              std::string::npos)
        << text;
    EXPECT_EQ(spies.a.count(), 0);

    // Fatal, since the loop below relies on the nine rows.
    ASSERT_EQ(statsB.rowCount(), 9);
    const json& mixer = expected["RtpMixer"];
    for (int row = 0; row < 9; ++row)
    {
        // The key's index is the row, as laid down in SmsStatisticKeys.
        const json& statistic = mixer[SmsStatisticKeys()[static_cast<std::size_t>(row)]];
        SCOPED_TRACE(statistic.dump());
        // Columns: verdict, name, avg, min, max, steps.
        EXPECT_EQ(statsB.data(statsB.index(row, 2)).toString().toStdString(),
                  std::to_string(statistic["avg"]["val"].get<int>()));
        EXPECT_EQ(statsB.data(statsB.index(row, 3)).toString().toStdString(),
                  std::to_string(statistic["min"]["val"].get<int>()));
        EXPECT_EQ(statsB.data(statsB.index(row, 4)).toString().toStdString(),
                  std::to_string(statistic["max"]["val"].get<int>()));
        EXPECT_EQ(statsB.data(statsB.index(row, 5)).toString().toStdString(),
                  std::to_string(statistic["steps"]["val"].get<int>()));
    }
    // The name in column 1 carries the total of streams taken from the answer.
    EXPECT_EQ(statsB.data(statsB.index(0, 1)).toString().toStdString(),
              "Number of streams per mixer, total streams: " +
                  std::to_string(mixer["ThreadsCount"]["available"]["val"].get<int>()));
    // In the counters table the value stands in column 1, and it is compared as a number.
    EXPECT_EQ(countersB.data(countersB.index(0, 1)), QVariant(mixer["ConnectionsCount"]["val"].get<int>()));
    EXPECT_EQ(countersB.data(countersB.index(1, 1)), QVariant(mixer["SyncErrorsCount"]["val"].get<int>()));
    // The average is still invalid on A's side, as it was before any answer.
    EXPECT_FALSE(source->metricsData(kSmsRoleAvg, 0, MetricsTableType::StatisticsPeriod, MetricsSide::ServerA).isValid())
        << "A's tables wait for A's answer";
}
} // namespace smstest
} // namespace OrvAdmin::testdouble
