// The log tables' sort proxies as the views make them, in QML over the
// models' context properties: the row access follows sorting and the text
// filter, the statistics' durations sort by their seconds, and the
// system-log proxy filters by server role and level. The
// proxies run under QAbstractItemModelTester while pages load, append, sort
// and filter, and while the view clears their source and sets it again; any
// QML warning fails the test.

#include "logs/AuditModel.h"
#include "logs/AuditSortModel.h"
#include "logs/LogsModel.h"
#include "logs/LogsSortModel.h"
#include "logs/StatisticsModel.h"
#include "logs/StatisticsSortModel.h"
#include "logs/SystemLogModel.h"
#include "logs/SystemLogSortModel.h"

#include "LogTimeZone.h"
#include "QmlWarningRecorder.h"
#include "QtTestApp.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{

// Each test makes its proxies with Make(), then loads pages straight into the fixture's models and
// checks what the proxies show. The models exist before the engine and outlive it, because the
// engine's root context holds plain pointers to them. The members' declaration order keeps this:
// they are destroyed from the last to the first.
class LogSortModelsQmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine = qttest::MakeEngine();
        QQmlContext* context = m_engine->rootContext();
        // The context borrows the model and does not own it. The names set here are the ones the
        // tests hand to Make() as the source, so a name changed here must be changed in those
        // calls too.
        context->setContextProperty(QStringLiteral("_statistics_model"), &statistics);
        context->setContextProperty(QStringLiteral("_logs_model"), &logs);
        context->setContextProperty(QStringLiteral("_audit_model"), &audit);
        context->setContextProperty(QStringLiteral("_system_log_model"), &systemLog);
    }

    // Builds a one-object QML text and returns the object as Proxy. With "LogsSortModel",
    // "sourceLogsModel" and "_logs_model" the text is an import line followed by LogsSortModel {
    // sourceLogsModel: _logs_model }. The result is null when the created object is no Proxy, so
    // callers assert on it before use.
    template <class Proxy> std::unique_ptr<Proxy> Make(const char* type, const char* property, const char* source)
    {
        std::unique_ptr<QObject> object = qttest::CreateFromQml(
            *m_engine, QStringLiteral("import admin.gui\n%1 { %2: %3 }")
                           .arg(QLatin1String(type), QLatin1String(property), QLatin1String(source)));
        // Proxy may also be a base class of the created type, which lets one loop handle all four
        // proxies as BaseSortFilterProxyModel.
        auto* proxy = qobject_cast<Proxy*>(object.get());
        if (proxy == nullptr)
            return nullptr;
        (void)object.release();
        // The tester starts on a proxy that already has its source and then checks it at every
        // change the test causes. With Fatal, a broken model rule ends the whole test program
        // through qFatal, not just the one test.
        m_testers.push_back(
            std::make_unique<QAbstractItemModelTester>(proxy, QAbstractItemModelTester::FailureReportingMode::Fatal));
        return std::unique_ptr<Proxy>(proxy);
    }

    // Declared first, so it is there before the engine is made and is destroyed after the engine
    // and the models.
    qttest::QmlWarningRecorder warnings;
    Ui::StatisticsModel statistics;
    Ui::LogsModel logs;
    Ui::AuditModel audit;
    // The constructor argument is the bridge that takes the model's log messages. There is none
    // here, so the pages these tests load carry no "Messages".
    Ui::SystemLogModel systemLog{nullptr};
    // Declared after the models, so that it is destroyed before the objects its context points to.
    std::unique_ptr<QQmlEngine> m_engine;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;

    // Runs after the test body, whose local proxies are gone by then. The testers follow while the
    // engine and the models still exist.
    void TearDown() override { m_testers.clear(); }
};

TEST_F(LogSortModelsQmlTest, RowAccessFollowsSortingAndTheTextFilter)
{
    auto proxy = Make<Ui::StatisticsSortModel>("StatisticsSortModel", "sourceStatisticsModel", "_statistics_model");
    ASSERT_NE(proxy, nullptr);
    // QList compares element by element, so the order of the roles counts as well as which roles
    // are listed.
    EXPECT_EQ(proxy->sortDisabledRoles(), (QList<int>{259, 267}));
    // Without rows no column maps.
    EXPECT_EQ(proxy->getCell(0, 0).toString(), QString());
    // The rows come as b, c, a, so an ascending sort by id has to move every one of them: b from 0
    // to 1, c from 1 to 2, a from 2 to 0.
    ASSERT_EQ(statistics.setJsonData(R"({"ConnectionStatistics": [
        {"ConnectionId": "b", "Abonents": [{"Title": "x"}, {"Title": "y"}]},
        {"ConnectionId": "c"},
        {"ConnectionId": "a", "Abonents": [{"Title": "z"}]}]})"),
              3);
    EXPECT_EQ(proxy->count(), 3);
    // The sort column is named by the model's role number, not by its position in the view.
    proxy->setSortParams(static_cast<int>(Ui::StatisticsModelRole::ConnectionId), Qt::AscendingOrder);
    const int idColumn = 11;
    // Each id with its row's height: one abonent gives 24, two give 36, and a row without list
    // texts gives -1, which means no height of its own.
    const std::vector<std::pair<QString, int>> sorted{{"a", 24}, {"b", 36}, {"c", -1}};
    // The rows are the proxy's. Row 0 is "a", the model's row 2; a row number passed on to the
    // model unmapped would give the height of "b", 36 instead of 24.
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(proxy->getCell(row, idColumn).toString(), sorted[row].first) << row;
        EXPECT_EQ(proxy->getRowHeight(row), sorted[row].second) << row;
        // The connection id is the last column, so it ends the tab-separated record.
        EXPECT_TRUE(proxy->getRecord(row).toString().endsWith(QLatin1Char('\t') + sorted[row].first)) << row;
    }
    // One record comes back for each index, in the order the indexes are given. The row alone
    // decides: row 0 is asked for through columns 3 and 0 and comes back twice with the same text.
    const QStringList records =
        proxy->getRecords({proxy->index(2, 0), proxy->index(0, 3), proxy->index(0, 0)}).toStringList();
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(records[0].endsWith(QStringLiteral("\tc")));
    EXPECT_EQ(records[1], records[2]);
    // The filter leaves the sort in force but renumbers the rows: row 0 was "a" a moment ago and
    // is now "b".
    proxy->setFilterText(QStringLiteral("b"));
    ASSERT_EQ(proxy->count(), 1);
    EXPECT_TRUE(proxy->getRecord(0).toString().endsWith(QStringLiteral("\tb")));
    proxy->setFilterText(QStringLiteral("nothing-matches"));
    EXPECT_EQ(proxy->count(), 0);
    // Row 0 exists in the model but not in the filtered proxy, so the row access has to answer as
    // it does for a row out of range.
    EXPECT_EQ(proxy->getCell(0, 0).toString(), QString());
    EXPECT_EQ(proxy->getRowHeight(0), -1);
}

// The text filter finds a row by any one text of a list cell (a
// connection's abonents, an event's buttons), not only when the list holds
// one text.
TEST_F(LogSortModelsQmlTest, TheTextFilterFindsAnyTextOfAListCell)
{
    auto statisticsProxy =
        Make<Ui::StatisticsSortModel>("StatisticsSortModel", "sourceStatisticsModel", "_statistics_model");
    auto logsProxy = Make<Ui::LogsSortModel>("LogsSortModel", "sourceLogsModel", "_logs_model");
    ASSERT_NE(statisticsProxy, nullptr);
    ASSERT_NE(logsProxy, nullptr);
    // "Quill" is the second text of its cell and "Tarn" the first, so both places in a list are
    // tried. The row without abonents must match none of the filters.
    ASSERT_EQ(statistics.setJsonData(R"({"ConnectionStatistics": [
        {"ConnectionId": "pair", "Abonents": [{"Title": "Tarn"}, {"Title": "Quill"}]},
        {"ConnectionId": "single", "Abonents": [{"Title": "Ostrel"}]},
        {"ConnectionId": "none"}]})"),
              3);
    // The slots count from 0, twelve to a page on this device type: 0 is button 1 and 11 is button
    // 12 of page 1. The second row has no slot and so no button text to find.
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [
        {"EventAuthor": "first", "ActualAbonentDeviceType": "VX612",
         "ConnectionSlot": {"SlotType": "Slot", "Slots": [0, 11]}},
        {"EventAuthor": "second"}]})"),
              2);
    // The proxies are held by their common base, so one table serves both kinds. The pointers are
    // borrowed from the unique_ptrs above, which outlive the cases.
    struct Case
    {
        Ui::LogTableSortModel* proxy;
        const char* filter;
        int column; // whose texts name the rows shown
        // Written in ascending order, because the loop sorts what it reads before it compares.
        QStringList shown;
    };
    const int statisticsId = 11;
    const int logsAuthor = 6;
    // A semicolon separates alternatives: "Quill;Ostrel" shows the rows that hold either text,
    // though no cell contains that string as a whole. "button" occurs in both texts of one cell,
    // and the row is still shown once.
    const std::vector<Case> cases{
        {statisticsProxy.get(), "Quill", statisticsId, {"pair"}},
        {statisticsProxy.get(), "Tarn", statisticsId, {"pair"}},
        {statisticsProxy.get(), "Ostrel", statisticsId, {"single"}},
        {statisticsProxy.get(), "Quill;Ostrel", statisticsId, {"pair", "single"}},
        {statisticsProxy.get(), "Wend", statisticsId, {}},
        // "Page 1, button 1" and "Page 1, button 12".
        {logsProxy.get(), "button", logsAuthor, {"first"}},
        {logsProxy.get(), "12", logsAuthor, {"first"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        // Each text replaces the one before on that proxy, so the cases need no reset between
        // them.
        c.proxy->setFilterText(QString::fromUtf8(c.filter));
        QStringList shown;
        for (int row = 0; row < c.proxy->count(); ++row)
            shown.append(c.proxy->getCell(row, c.column).toString());
        // No sort has been set on these proxies and row order is not what is tested here, so it is
        // taken out of the comparison.
        shown.sort();
        EXPECT_EQ(shown, c.shown);
    }
}

// A duration's text has as many hour digits as it needs: the durations
// sort by their seconds, so 100 hours comes after 99 either way.
TEST_F(LogSortModelsQmlTest, DurationsSortByTheirSeconds)
{
    auto proxy = Make<Ui::StatisticsSortModel>("StatisticsSortModel", "sourceStatisticsModel", "_statistics_model");
    ASSERT_NE(proxy, nullptr);
    // The ids name the existence time: 356400 s is 99 hours, 360000 s is 100 and 36000 s is 10.
    // The other two columns hold the same four values on different rows, so a sort that used the
    // wrong duration column would give a different order of ids.
    ASSERT_EQ(statistics.setJsonData(R"({"ConnectionStatistics": [
        {"ConnectionId": "99h", "ExistenceTimeS": 356400, "IntervalExistenceTimeS": 5, "ActiveTimeS": 36000},
        {"ConnectionId": "5s", "ExistenceTimeS": 5, "IntervalExistenceTimeS": 360000, "ActiveTimeS": 356400},
        {"ConnectionId": "100h", "ExistenceTimeS": 360000, "IntervalExistenceTimeS": 36000, "ActiveTimeS": 5},
        {"ConnectionId": "10h", "ExistenceTimeS": 36000, "IntervalExistenceTimeS": 356400, "ActiveTimeS": 360000}]})"),
              4);
    const int idColumn = 11;
    // The role selects the sort, while the column number only labels the trace. The rows are
    // recognised by their ids.
    struct Case
    {
        Ui::StatisticsModelRole role;
        int column;
        QStringList ascending; // connection ids
    };
    // For the interval column the seconds are 5 for "99h", 36000 for "100h", 356400 for "10h" and
    // 360000 for "5s", which gives the order listed. Compared as texts, "100:00:00" would come
    // before "99:00:00", since 1 is less than 9.
    for (const Case& c : {Case{Ui::StatisticsModelRole::ExistenceTimeS, 7, {"5s", "10h", "99h", "100h"}},
                          Case{Ui::StatisticsModelRole::IntervalExistenceTimeS, 8, {"99h", "100h", "10h", "5s"}},
                          Case{Ui::StatisticsModelRole::ActiveTimeS, 9, {"100h", "99h", "5s", "10h"}}})
    {
        SCOPED_TRACE(c.column);
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
        {
            proxy->setSortParams(static_cast<int>(c.role), order);
            QStringList ids;
            for (int row = 0; row < proxy->count(); ++row)
                ids << proxy->getCell(row, idColumn).toString();
            QStringList expected = c.ascending;
            // No two rows share a duration within a column, so the descending order is exactly the
            // ascending one reversed.
            if (order == Qt::DescendingOrder)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(ids, expected) << (order == Qt::AscendingOrder ? "ascending" : "descending");
        }
    }
    // Descending puts the 360000 s row first, and its cell has to show the formatted text, not the
    // seconds it was sorted by.
    proxy->setSortParams(static_cast<int>(Ui::StatisticsModelRole::ExistenceTimeS), Qt::DescendingOrder);
    EXPECT_EQ(proxy->getCell(0, 7).toString(), QStringLiteral("100:00:00")) << "the texts stay as they were";
}

TEST_F(LogSortModelsQmlTest, EventLogAndAuditProxiesShowTheirModels)
{
    auto logsProxy = Make<Ui::LogsSortModel>("LogsSortModel", "sourceLogsModel", "_logs_model");
    auto auditProxy = Make<Ui::AuditSortModel>("AuditSortModel", "sourceAuditModel", "_audit_model");
    ASSERT_NE(logsProxy, nullptr);
    ASSERT_NE(auditProxy, nullptr);
    EXPECT_EQ(logsProxy->sortDisabledRoles(), (QList<int>{262, 260, 263}));
    EXPECT_EQ(auditProxy->sortDisabledRoles(), (QList<int>{260}));
    // The later event comes first in the page, so the ascending sort has to swap the rows. The
    // descending check then shows that the direction is taken up again on the same role.
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [
        {"EventTimestamp": "2024/03/05 07:08:11.000", "EventAuthor": "late"},
        {"EventTimestamp": "2024/03/05 07:08:09.000", "EventAuthor": "early"}]})"),
              2);
    EXPECT_EQ(logsProxy->columnCount(), 8);
    logsProxy->setSortParams(static_cast<int>(Ui::LogsModelRole::EventTimestamp), Qt::AscendingOrder);
    EXPECT_EQ(logsProxy->getCell(0, 6).toString(), QStringLiteral("early"));
    logsProxy->setSortParams(static_cast<int>(Ui::LogsModelRole::EventTimestamp), Qt::DescendingOrder);
    EXPECT_EQ(logsProxy->getCell(0, 6).toString(), QStringLiteral("late"));
    // The audit proxy was bound while its model was empty and has to pick the row up from the
    // model's own signals.
    ASSERT_EQ(audit.setJsonData(R"({"Logs": [{"AuthorUserName": "u", "Reason": "r"}]})"), 1);
    EXPECT_EQ(auditProxy->count(), 1);
    EXPECT_EQ(auditProxy->getCell(0, 3).toString(), QStringLiteral("r"));
    EXPECT_EQ(auditProxy->getRowHeight(0), 23);
}

// A proxy whose source the view clears shows no rows and follows the model
// no more (a page loaded meanwhile does not reach it), and answers the row
// access neutrally; the source set again shows the model's rows.
TEST_F(LogSortModelsQmlTest, AClearedSourceLeavesTheProxyWithoutRows)
{
    // The strings are the three arguments of Make(). load runs twice for each case and replaces
    // the page each time, so it gives the same count on both calls.
    struct Case
    {
        const char* type;
        const char* property;
        const char* source;
        std::function<int()> load; // the rows the model then holds
    };
    const Case cases[] = {
        {"AuditSortModel", "sourceAuditModel", "_audit_model",
         [this] { return audit.setJsonData(R"({"Logs": [{"Reason": "a"}, {"Reason": "b"}]})"); }},
        {"LogsSortModel", "sourceLogsModel", "_logs_model",
         [this] { return logs.setJsonData(R"({"Logs": [{"EventAuthor": "a"}, {"EventAuthor": "b"}]})"); }},
        {"StatisticsSortModel", "sourceStatisticsModel", "_statistics_model",
         [this] { return statistics.setJsonData(R"({"ConnectionStatistics": [{"ConnectionId": "a"}]})"); }},
        {"SystemLogSortModel", "sourceSystemLogModel", "_system_log_model",
         [this] { return systemLog.setJsonData(R"({"Logs": [{"Message": "a"}, {"Message": "b"}]})"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // The common base gives the loop count, columns and source for every proxy type. What only
        // some types offer is asked for by a cast further down.
        auto proxy = Make<Ui::BaseSortFilterProxyModel>(c.type, c.property, c.source);
        ASSERT_NE(proxy, nullptr);
        const int rows = c.load();
        ASSERT_GT(rows, 0);
        // For the system log this also needs the filters a new proxy starts with to let through
        // lines that name neither a role nor a level.
        ASSERT_EQ(proxy->count(), rows);
        const int columns = proxy->columnCount();
        ASSERT_GT(columns, 0);
        // Null for a proxy without the row access; the checks that need it are skipped then.
        auto* rowAccess = qobject_cast<Ui::LogTableSortModel*>(proxy.get());
        // Made after the load, so it counts only what clearing the source and later steps emit.
        QSignalSpy counted(proxy.get(), &Ui::BaseSortFilterProxyModel::countChanged);
        const QString property = QString::fromLatin1(c.property);

        // The source is cleared by a QML assignment, as a view does it. The value of an assignment
        // in JavaScript is the value assigned, hence the null result.
        EXPECT_TRUE(qttest::Evaluate(*m_engine, proxy.get(), property + QStringLiteral(" = null")).isNull());
        EXPECT_EQ(proxy->property(c.property).value<QObject*>(), nullptr);
        EXPECT_EQ(proxy->sourceBaseItemModel(), nullptr);
        EXPECT_EQ(proxy->count(), 0);
        EXPECT_EQ(proxy->rowCount(), 0);
        EXPECT_EQ(proxy->columnCount(), 0);
        // At least one signal is asked for, not exactly one, so the proxy may announce the change
        // in several steps.
        EXPECT_GE(counted.size(), 1) << "the view's count follows";
        if (rowAccess != nullptr)
        {
            EXPECT_FALSE(rowAccess->getRecord(0).isValid());
            EXPECT_FALSE(rowAccess->getCell(0, 0).isValid());
            EXPECT_EQ(rowAccess->getRowHeight(0), -1);
            // An index for a row that is not there has to add no record at all, rather than a
            // blank one.
            EXPECT_EQ(rowAccess->getRecords({rowAccess->index(0, 0)}).toStringList(), QStringList());
        }
        // The model still takes the page and returns its rows; only the proxy must stay empty.
        EXPECT_EQ(c.load(), rows);
        EXPECT_EQ(proxy->count(), 0) << "a page loaded meanwhile";

        // The bare name is looked up in the engine's root context, where SetUp put the model.
        qttest::Evaluate(*m_engine, proxy.get(), property + QStringLiteral(" = ") + QString::fromLatin1(c.source));
        EXPECT_EQ(proxy->count(), rows);
        // The columns were gone with the source and must come back in the same number.
        EXPECT_EQ(proxy->columnCount(), columns);
        if (rowAccess != nullptr)
        {
            EXPECT_TRUE(rowAccess->getRecord(0).isValid());
        }
    }
}

// The authors of the proxy's rows in its order, read from the model's rows
// the proxy maps to (whatever the proxy's columns).
QStringList ProxyAuthors(const Ui::LogsSortModel& proxy, const Ui::LogsModel& logs)
{
    // logs has to be the model the proxy shows, since the mapped row number is used in it
    // directly. Column 6 is the model's own author column, whatever the proxy hides or moves.
    QStringList authors;
    for (int row = 0; row < proxy.rowCount(); ++row)
        authors.append(logs.getCell(proxy.mapToSourceDataModel(proxy.index(row, 0)).row(), 6).toString());
    return authors;
}

// The steps run one after another on the same proxy, so each sorts from the order the step before
// left behind.
struct EventLogSortStep
{
    const char* name;
    Qt::SortOrder order;
    QStringList authors;
};

// By time: equal times keep their order, rows without a time come last
// either way; a new page, a moved or a hidden column sort again by time.
TEST_F(LogSortModelsQmlTest, EventLogSortsByTime)
{
    auto proxy = Make<Ui::LogsSortModel>("LogsSortModel", "sourceLogsModel", "_logs_model");
    ASSERT_NE(proxy, nullptr);
    // "a" and "c" lie half a second apart, and "-" and a missing member both mean no time. The
    // rows are loaded unsorted, with one of the timeless rows in the middle.
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [
        {"EventTimestamp": "2024/03/05 07:08:10.000", "EventAuthor": "a"},
        {"EventTimestamp": "-", "EventAuthor": "e1"},
        {"EventTimestamp": "2024/03/05 07:08:09.000", "EventAuthor": "b"},
        {"EventTimestamp": "2024/03/05 07:08:10.500", "EventAuthor": "c"},
        {"EventTimestamp": "2024/03/05 07:08:11.000", "EventAuthor": "d"},
        {"EventAuthor": "e2"}]})"),
              6);
    const int timeRole = static_cast<int>(Ui::LogsModelRole::EventTimestamp);
    // "a" stays before "c" in both directions: 10.000 and 10.500 count as the same second and keep
    // the page's order. Descending is therefore not ascending reversed, which would give "c"
    // before "a" and put "e2" and "e1" at the top.
    const std::vector<EventLogSortStep> steps{
        {"ascending", Qt::AscendingOrder, {"b", "a", "c", "d", "e1", "e2"}},
        {"descending", Qt::DescendingOrder, {"d", "a", "c", "b", "e1", "e2"}},
        {"ascending again", Qt::AscendingOrder, {"b", "a", "c", "d", "e1", "e2"}},
    };
    for (const EventLogSortStep& step : steps)
    {
        SCOPED_TRACE(step.name);
        proxy->setSortParams(timeRole, step.order);
        EXPECT_EQ(ProxyAuthors(*proxy, logs), step.authors);
    }
    // The time last, then the abonent hidden: the layer's columns change.
    QList<int> order = proxy->columnsOrder();
    // Moving the time's role to the end changes the column's position but not its role, so the
    // ascending sort must still find it.
    order.removeAll(timeRole);
    order.append(timeRole);
    proxy->setColumnsOrder(order);
    EXPECT_EQ(ProxyAuthors(*proxy, logs), steps.back().authors);
    // The filter takes the roles that stay visible, so hiding a column means leaving its role out
    // of the set.
    QSet<int> shown(order.cbegin(), order.cend());
    shown.remove(static_cast<int>(Ui::LogsModelRole::EventAbonent));
    proxy->setColumnsFilter(shown);
    EXPECT_EQ(ProxyAuthors(*proxy, logs), steps.back().authors);
    // A sort asked for after the columns changed has to reach the time column at its new place.
    proxy->setSortParams(timeRole, Qt::DescendingOrder);
    EXPECT_EQ(ProxyAuthors(*proxy, logs), (QStringList{"d", "a", "c", "b", "e1", "e2"}));
    // A new page is sorted as it comes.
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [
        {"EventTimestamp": "2024/03/05 07:08:12.000", "EventAuthor": "x"},
        {"EventAuthor": "z"},
        {"EventTimestamp": "2024/03/05 07:08:13.000", "EventAuthor": "y"}]})"),
              3);
    // The descending order set before the load still applies: 13 s, then 12 s, then the row
    // without a time.
    EXPECT_EQ(ProxyAuthors(*proxy, logs), (QStringList{"y", "x", "z"}));
    // Another column sorts by its texts.
    proxy->setSortParams(static_cast<int>(Ui::LogsModelRole::EventAuthor), Qt::AscendingOrder);
    EXPECT_EQ(ProxyAuthors(*proxy, logs), (QStringList{"x", "y", "z"}));
}

// In the hour the change to winter time repeats, the events keep the order
// they happened in, although the later one shows the smaller local time.
TEST_F(LogSortModelsQmlTest, EventLogSortsRepeatedLocalHourByInstant)
{
    // Set before the page is loaded and kept to the end of the test, as the cells show times in
    // the local zone.
    const LogTimeZone zone("Europe/Berlin");
    auto proxy = Make<Ui::LogsSortModel>("LogsSortModel", "sourceLogsModel", "_logs_model");
    ASSERT_NE(proxy, nullptr);
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [
        {"EventTimestamp": "2024/10/27 01:10:00.000", "EventAuthor": "later"},
        {"EventTimestamp": "2024/10/27 00:30:00.000", "EventAuthor": "earlier"}]})"),
              2);
    // Pins down what makes the case hard. 00:30 UTC is 02:30 in summer time and 01:10 UTC is 02:10
    // in winter time, so the texts are in the opposite order to the events.
    ASSERT_EQ(logs.getCell(0, 0).toString(), QStringLiteral("2024-10-27 02:10:00"));
    ASSERT_EQ(logs.getCell(1, 0).toString(), QStringLiteral("2024-10-27 02:30:00"));
    const int timeRole = static_cast<int>(Ui::LogsModelRole::EventTimestamp);
    // "earlier" comes first although its cell reads 02:30 and the other 02:10: the sort compares
    // instants, not the texts shown.
    proxy->setSortParams(timeRole, Qt::AscendingOrder);
    EXPECT_EQ(ProxyAuthors(*proxy, logs), (QStringList{"earlier", "later"}));
    proxy->setSortParams(timeRole, Qt::DescendingOrder);
    EXPECT_EQ(ProxyAuthors(*proxy, logs), (QStringList{"later", "earlier"}));
}

// Each case gives a value for all three filters, so none depends on the case before. The messages
// are listed in ascending order.
struct SystemLogFilterCase
{
    const char* name;
    OrvanelCommon::Ui::ServerRedundancyRole role;
    OrvanelCommon::Ui::DbgLevel level;
    bool showNoLevel;
    QStringList messages;
};

TEST_F(LogSortModelsQmlTest, SystemLogFilters)
{
    using OrvanelCommon::Ui::DbgLevel;
    using OrvanelCommon::Ui::ServerRedundancyRole;
    auto proxy = Make<Ui::SystemLogSortModel>("SystemLogSortModel", "sourceSystemLogModel", "_system_log_model");
    ASSERT_NE(proxy, nullptr);
    // The prefix of a message tells its server and the rest its level, with n for none. Lines that
    // name no ServerRole belong to A.
    ASSERT_EQ(systemLog.setJsonData(R"({"Logs": [
        {"Message": "a0", "Level": 0}, {"Message": "a2", "Level": 2}, {"Message": "a3", "Level": 3},
        {"Message": "a5", "Level": 5}, {"Message": "an"},
        {"Message": "b1", "Level": 1, "ServerRole": "B"}, {"Message": "bn", "ServerRole": "B"}]})"),
              7);
    // The level is an upper bound: ConnStatus lets levels 0 and 2 through and stops 3 and 5. Lines
    // without a level follow their own switch, so "an" stays under any bound while the switch is
    // on and is hidden even under Everything when it is off.
    const std::vector<SystemLogFilterCase> cases{
        {"everything of A", ServerRedundancyRole::A, DbgLevel::Everything, true, {"a0", "a2", "a3", "a5", "an"}},
        {"up to 2", ServerRedundancyRole::A, DbgLevel::ConnStatus, true, {"a0", "a2", "an"}},
        {"up to 2 without no-level", ServerRedundancyRole::A, DbgLevel::ConnStatus, false, {"a0", "a2"}},
        {"no level only", ServerRedundancyRole::A, DbgLevel::NoLevel, true, {"an"}},
        {"server B", ServerRedundancyRole::B, DbgLevel::Everything, true, {"b1", "bn"}},
        {"server B without no-level", ServerRedundancyRole::B, DbgLevel::Everything, false, {"b1"}},
    };
    for (const SystemLogFilterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        proxy->setServerRoleFilter(c.role);
        proxy->setLogLevelFilter(c.level);
        proxy->setShowNoLevelFilter(c.showNoLevel);
        QStringList shown;
        // Column 2 holds the message.
        for (int row = 0; row < proxy->rowCount(); ++row)
            shown.append(proxy->data(proxy->index(row, 2), Qt::DisplayRole).toString());
        shown.sort();
        EXPECT_EQ(shown, c.messages);
    }
    // New lines are filtered as they come.
    proxy->setServerRoleFilter(ServerRedundancyRole::B);
    // The lines are appended to the seven already there, so the result is the new total of 9 and
    // not the two added. Neither carries an EventId, and both are taken.
    ASSERT_EQ(systemLog.addJsonData(R"({"Logs": [{"Message": "b4", "Level": 4, "ServerRole": "B"},
        {"Message": "a4", "Level": 4}]})"),
              9);
    // These are "b1" and "b4". "bn" stays hidden because the last case left the no-level switch
    // off, and "a4" belongs to the other server.
    EXPECT_EQ(proxy->count(), 2);
}
} // namespace
} // namespace OrvAdmin::testdouble
