// The log, statistics, audit and system-log models ("_audit_model",
// "_logs_model", "_statistics_model", "_system_log_model"), the sort models
// QML makes over them and the event-log query service objects, member by
// member as QML meets them: one table per class in the order of its
// meta-object (and of its own bases'), every property read, every writable
// one written and read back, every signal noted by a QML handler, every
// invokable called from QML with its answer as QML reads it. Pages are
// generated here; enumeration keys work only through their enumeration;
// the list models are no QML types, the service objects refuse creation
// with their reason and a sort model refuses to be made without its source.

#include "QmlMemberTable.h"
#include "support/QmlCreation.h"

#include "LogTimeZone.h"
#include "TestTempDir.h"

#include "logs/AuditModel.h"
#include "logs/AuditSortModel.h"
#include "logs/EventLogQueryServiceObj.h"
#include "logs/EventLogQueryServiceUIObjects.h"
#include "logs/LogsModel.h"
#include "logs/LogsSortModel.h"
#include "logs/StatisticsModel.h"
#include "logs/StatisticsSortModel.h"
#include "logs/SystemLogModel.h"
#include "logs/SystemLogSortModel.h"
#include "rest_api/EventLogQueryServiceConfig.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtQml/QJSValue>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace logmodelsqmltest
{
namespace
{
using namespace OrvAdmin::Ui;
using qmlmembers::kBindable;
using qmlmembers::kConstant;
using qmlmembers::kMethod;
using qmlmembers::MemberRow;
using qmlmembers::ReadOnly;
using qmlmembers::Writable;

// The second record's Value is itself JSON inside a JSON string, hence the escaped quotes. Its two
// roles return in the details text as "Operator -> Admin". That record has no Reason, so its
// tab-separated line ends with a tab and an empty last cell.
const char kAuditPage[] = R"({"Logs": [
    {"EventId": 7, "EventTimestamp": "2024/03/05 07:08:09.000", "AuthorUserName": "amy", "ActionType": "Logout",
     "Succeeded": true, "WorkstationId": "W", "Reason": "done"},
    {"EventId": 8, "EventTimestamp": "2024/03/05 07:09:00.000", "AuthorUserName": "bob",
     "ActionType": "ChangeUserRole", "Succeeded": true, "TaggedUserName": "T",
     "Value": "{\"OldRole\": \"Operator\", \"NewRole\": \"Admin\"}"}]})";

// The first event has two slots and so a cell of two entries, the second has neither slots nor a
// timestamp. The second abonent's empty title tests that empty names are kept out of the choices.
// The connection titles arrive as Talk, Group and are expected back sorted.
const char kEventLogPage[] = R"({"Logs": [
    {"EventId": 11, "EventTimestamp": "2024/03/05 07:08:09.000", "Abonent": {"Id": "a1", "Title": "Desk"},
     "Connection": {"Id": "c1", "Title": "Talk"}, "ActualAbonentDeviceType": "VX612",
     "ConnectionSlot": {"SlotType": "Slot", "Slots": [0, 11]}, "EventAuthor": "amy", "PartnerName": "Bob"},
    {"EventId": 12, "Abonent": {"Id": "a2", "Title": ""}, "Connection": {"Id": "c2", "Title": "Group"},
     "EventAuthor": "bob"}]})";

// One connection has only a creation, one only a deletion and one only its id, so each of the two
// counts is 1 out of 3. The active times add up to 3661 + 59 = 3720 s, shown as 01:02:00. The four
// abonents give the first row a list cell tall enough to change its height.
const char kStatisticsPage[] = R"({"ConnectionStatistics": [
    {"ConnectionId": "c1", "CommutationType": "Intercom", "CreationTimestamp": "2024/03/05 07:08:09.000",
     "CreationAuthor": "amy", "ActiveTimeS": 3661, "Abonents": [{"Id": "a1", "Title": "Desk"},
     {"Id": "a2", "Title": "Hall"}, {"Id": "a3", "Title": "Yard"}, {"Id": "a4", "Title": "Roof"}]},
    {"ConnectionId": "c2", "DeletionTimestamp": "2024/03/05 08:00:00.000", "DeletionAuthor": "bob",
     "ActiveTimeS": 59, "ReplicationMasters": [{"Id": "m", "Title": "Main"}]},
    {"ConnectionId": "c3"}]})";

// Server A has a line at level 0, one at level 4 and one without a level; server B has one at
// level 1. Each filter of the sort model thus removes a different set of messages, which tells the
// filters apart.
const char kSystemLogPage[] = R"({"Logs": [
    {"EventId": 1, "EventTimestamp": "2024/03/05 07:08:09.000", "ServerRole": "A", "Level": 0, "ThreadId": 5,
     "Message": "started"},
    {"EventId": 2, "EventTimestamp": "2024/03/05 07:08:10.000", "ServerRole": "A", "Level": 4, "Message": "detail"},
    {"EventId": 3, "EventTimestamp": "2024/03/05 07:08:11.000", "ServerRole": "A", "Message": "plain"},
    {"EventId": 4, "EventTimestamp": "2024/03/05 07:08:12.000", "ServerRole": "B", "Level": 1, "Message": "other"}]})";

// One line with a new id and a later time, to be added to the page above. Adding it a second time
// tests that held lines are recognised.
const char kSystemLogMore[] = R"({"Logs": [
    {"EventId": 5, "EventTimestamp": "2024/03/05 07:09:00.000", "ServerRole": "A", "Level": 2, "Message": "later"}]})";

// Four configurations go in and two are expected out, as kServicesRead lists them. The entries
// with the login "x", whose addresses are "https:" and empty, are left out, while "https:/" is
// kept even though its login and password are empty.
std::shared_ptr<const std::vector<RestApi::EventLogQueryServiceConfig>> Services()
{
    return std::make_shared<const std::vector<RestApi::EventLogQueryServiceConfig>>(
        std::vector<RestApi::EventLogQueryServiceConfig>{{L"http://a.example/", L"u", L"pw"},
                                                         {L"https:", L"x", L"y"},
                                                         {L"", L"x", L"y"},
                                                         {L"https:/", L"", L""}});
}

const char kServicesRead[] =
    R"([{"login":"u","password":"pw","text":"http://a.example","url":"http://a.example/"},)"
    R"({"login":"","password":"","text":"https:","url":"https:/"}])";

// The models live in the fixture and a view is made over them by Load. Each test then hands Run a
// table of member rows, which are worked through in order against the same objects, so a row may
// build on what an earlier one has set.
class LogModelsQmlInterfaceTest : public ::testing::Test
{
protected:
    LogModelsQmlInterfaceTest()
    {
        // These objects are members of the fixture and have no parent. Explicit C++ ownership
        // keeps the QML engine from ever deleting one of them when its garbage collector runs.
        for (QObject* model : std::initializer_list<QObject*>{&statistics, &logs, &audit, &systemLog, &service})
            QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    }

    // A new view (one harness at a time) with handlers on `target`, an
    // object of the class `meta` describes, and `extra` inside it.
    QQuickItem* Load(const QMetaObject& meta, const QMetaObject& above, const QString& target,
                     const QString& extra = QString())
    {
        // make_unique runs before the assignment lets go of the old harness, so without this reset
        // two harnesses would exist for a moment.
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        // The names are set before the view is loaded, because its handlers and bindings look them
        // up as it is created.
        harness->SetContextProperty(QStringLiteral("_statistics_model"), &statistics);
        harness->SetContextProperty(QStringLiteral("_logs_model"), &logs);
        harness->SetContextProperty(QStringLiteral("_audit_model"), &audit);
        harness->SetContextProperty(QStringLiteral("_system_log_model"), &systemLog);
        harness->SetContextProperty(QStringLiteral("_service"), &service);
        // As global strings the pages can be passed by name, as in setJsonData(auditPage), which
        // spares the QML expressions from quoting JSON inside JavaScript inside C++.
        QJSValue global = harness->Engine().globalObject();
        global.setProperty(QStringLiteral("auditPage"), QString::fromUtf8(kAuditPage));
        global.setProperty(QStringLiteral("eventLogPage"), QString::fromUtf8(kEventLogPage));
        global.setProperty(QStringLiteral("statisticsPage"), QString::fromUtf8(kStatisticsPage));
        global.setProperty(QStringLiteral("systemLogPage"), QString::fromUtf8(kSystemLogPage));
        global.setProperty(QStringLiteral("systemLogMore"), QString::fromUtf8(kSystemLogMore));
        // The export folder is offered as a file URL here and as a plain path below, as
        // writeXslxFile has to accept both.
        global.setProperty(QStringLiteral("folderUrl"),
                           QUrl::fromLocalFile(QString::fromStdString(folder.Utf8())).toString());
        global.setProperty(QStringLiteral("folder"), QString::fromStdString(folder.Utf8()));
        // The root returned belongs to the harness made above. The next Load drops that harness,
        // so an older root must not be used after it.
        return harness->Load(qmlmembers::MemberView(meta, above, target, extra));
    }

    // A list model's view, its members those above Qt's list model.
    QQuickItem* LoadModel(const QMetaObject& meta, const char* name)
    {
        // Giving QAbstractListModel as the class above limits the table to what the model itself
        // declares; Qt's own list model members need no rows.
        return Load(meta, QAbstractListModel::staticMetaObject, QString::fromLatin1(name));
    }

    // Uses the harness of the latest Load, so `root` must come from that call and `meta` and
    // `above` must be the ones it was given.
    void Run(QQuickItem* root, const QMetaObject& meta, const QMetaObject& above, const std::vector<MemberRow>& rows)
    {
        qmlmembers::RunMembers(*harness, root, meta, above, rows);
    }

    // Asked after the rows have run: an answer of 0 from writeXslxFile is backed by the file
    // really being there.
    bool Written(const char* name) const { return QFileInfo::exists(QString::fromStdString((folder / name).string())); }

    // Declared first, so it is set before the models are built and is undone after they are gone.
    // Under UTC the shown times equal the pages' timestamps: 07:08:09 stays 07:08:09.
    const OrvAdmin::testdouble::LogTimeZone zone{"UTC"};
    testsupport::TempDir folder;
    StatisticsModel statistics;
    LogsModel logs;
    AuditModel audit;
    SystemLogModel systemLog{nullptr};
    // The three values are what the table for the single service object expects back as url, login
    // and password, in this order.
    EventLogQueryServiceObj service{QStringLiteral("http://s.example"), QStringLiteral("reader"),
                                    QStringLiteral("secret")};
    // Last: it goes before the models it shows.
    std::unique_ptr<guitest::QmlViewHarness> harness;
};

// Reads and writes go through the context property, while several rows also change the C++ object
// directly from a lambda. QML must notice both, which is why such rows name the signals they
// expect.
TEST_F(LogModelsQmlInterfaceTest, TheAuditModelAnswersEveryMemberAsDeclared)
{
    QQuickItem* root = LoadModel(AuditModel::staticMetaObject, "_audit_model");
    // The prefix of the expressions, so that each row shows just the member and its arguments.
    const QString a = QStringLiteral("_audit_model.");
    // A row gives the member, its kind, the QML expression, the answer expected, the signals
    // expected and an action carried out before the answer is read. Order matters: loadedCount is
    // 0 only until a row loads the page. After [260,258] the columns are written as [258,260] and
    // no signal is listed, as the set of columns is the same. A row past the end gives [] from
    // getRecord and undefined from getCell, while getRowHeight answers 23 even for row 99.
    const std::vector<MemberRow> rows = {
        {"allColumns", kBindable, a + "allColumns.map(c => c.role)", "[257,258,259,260]"},
        {"allColumns", kBindable, "Object.keys(" + a + "allColumns[3]).sort()", R"(["name","role","title"])"},
        {"availableColumns", Writable("availableColumnsChanged"), "Array.from(" + a + "availableColumns).sort()",
         "[257,258,259,260]"},
        {"availableColumns", Writable("availableColumnsChanged"),
         a + "availableColumns = [Enums.AuditModelRole.Details, Enums.AuditModelRole.UserName]", "[260,258]",
         {"availableColumnsChanged"}},
        {"availableColumns", Writable("availableColumnsChanged"), a + "availableColumns = [258, 260]", "[258,260]"},
        {"availableColumns", Writable("availableColumnsChanged"),
         "Array.from(" + a + "availableColumns).sort()", "[258,260]"},
        {"availableColumns", Writable("availableColumnsChanged"), "Enums.Details", "undefined"},
        {"defaultRowHeight", kConstant, a + "defaultRowHeight", "23"},
        {"loadedCount", ReadOnly("loadedCountChanged"), a + "loadedCount", "0"},
        {"loadedCount", ReadOnly("loadedCountChanged"), a + "loadedCount", "2", {"loadedCountChanged"},
         [this] { ASSERT_EQ(audit.setJsonData(QString::fromUtf8(kAuditPage)), 2); }},
        {"availableColumnsChanged()", kMethod, "", "", {"availableColumnsChanged"},
         [this] { audit.setAvailableColumns({256}); }},
        {"getColumnRole(int)", kMethod, a + "getColumnRole(0)", "257"},
        {"getColumnRole(int)", kMethod, a + "getColumnRole(3)", "260"},
        {"getColumnRole(int)", kMethod, a + "getColumnRole(4)", "-1"},
        {"getColumnRole(int)", kMethod, a + "getColumnRole(-1)", "-1"},
        {"getRecord(int)", kMethod, a + "getRecord(1)",
         R"("2024-03-05 07:09:00\tbob\tUser role changed for user: T roles: Operator -> Admin\t")"},
        {"getRecord(int)", kMethod, a + "getRecord(2)", "[]"},
        {"getCell(int,int)", kMethod, a + "getCell(1, 1)", "\"bob\""},
        {"getCell(int,int)", kMethod, a + "getCell(0, 3)", "\"done\""},
        {"getCell(int,int)", kMethod, a + "getCell(2, 0)", "undefined"},
        {"getCell(int,int)", kMethod, a + "getCell(0, 4)", "undefined"},
        {"getRowHeight(int)", kMethod, a + "getRowHeight(0)", "23"},
        {"getRowHeight(int)", kMethod, a + "getRowHeight(99)", "23"},
        {"loadedCountChanged()", kMethod, "", "", {"loadedCountChanged"},
         [this] { ASSERT_EQ(audit.setJsonData(QStringLiteral(R"({"Logs": [{}]})")), 1); }},
        {"setJsonData(QString)", kMethod, a + "setJsonData(auditPage)", "2", {"loadedCountChanged"}},
        {"setJsonData(QString)", kMethod, a + "setJsonData(\"{\")", "-1"},
        {"writeXslxFile(QString)", kMethod, a + "writeXslxFile(folderUrl + \"/audit.xlsx\")", "0"},
        {"writeXslxFile(QString)", kMethod, a + "writeXslxFile(folder + \"/plain.xlsx\")", "0"},
        {"writeXslxFile(QString)", kMethod, a + "writeXslxFile(folder + \"/none/audit.xlsx\") !== 0", "true"},
    };
    Run(root, AuditModel::staticMetaObject, QAbstractListModel::staticMetaObject, rows);
    // The first file was named by URL, the second by plain path; both must end up in the same
    // folder.
    EXPECT_TRUE(Written("audit.xlsx"));
    EXPECT_TRUE(Written("plain.xlsx"));
    // qmlTypeId answers -1 for a name that is not registered, so QML can reach the model through
    // its context property but cannot create one.
    EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, "AuditModel"), -1) << "no QML type";
}

TEST_F(LogModelsQmlInterfaceTest, TheEventLogModelAnswersEveryMemberAsDeclared)
{
    QQuickItem* root = LoadModel(LogsModel::staticMetaObject, "_logs_model");
    const QString l = QStringLiteral("_logs_model.");
    // One load sends all three signals, so a row that loads the page has to list them together,
    // even where it is about a single property.
    const QStringList loaded{"loadedCountChanged", "abonentsTitlesChanged", "connectionsTitlesChanged"};
    // Rows sharing this action load the page again before their expression is read, so each gets
    // its signals anew. A failed ASSERT_EQ leaves only the lambda, not the test.
    const auto load = [this] { ASSERT_EQ(logs.setJsonData(QString::fromUtf8(kEventLogPage)), 2); };
    // With 12 buttons a page, slots 0 and 11 are both on page 1, as buttons 1 and 12. These two
    // entries make the row 46 high, twice the default 23. The second event has no slots and
    // answers -1, the same as a row that does not exist. Column 8 has a role, 266, though
    // allColumns ends at index 7; column 9 has none. In the titles number 0 is "All" and the names
    // follow sorted, so "Group" comes before "Talk".
    const std::vector<MemberRow> rows = {
        {"allColumns", kBindable, l + "allColumns.map(c => c.role)", "[257,258,259,260,261,262,263,264]"},
        {"allColumns", kBindable, "Object.keys(" + l + "allColumns[7]).sort()", R"(["name","role","title"])"},
        {"availableColumns", Writable("availableColumnsChanged"),
         l + "availableColumns = [Enums.LogsModelRole.EventAuthor]", "[263]", {"availableColumnsChanged"}},
        {"availableColumns", Writable("availableColumnsChanged"), "Array.from(" + l + "availableColumns)", "[263]"},
        {"availableColumns", Writable("availableColumnsChanged"), "Enums.EventAuthor", "undefined"},
        {"defaultRowHeight", kConstant, l + "defaultRowHeight", "23"},
        {"evtLogStatisticsConfig", ReadOnly("evtLogStatisticsConfigChanged"), l + "evtLogStatisticsConfig.services",
         "[]"},
        {"evtLogStatisticsConfig", ReadOnly("evtLogStatisticsConfigChanged"), l + "evtLogStatisticsConfig.services",
         kServicesRead, {"evtLogStatisticsConfigChanged"}, [this] { logs.SetQueryServices(Services()); }},
        {"evtLogStatisticsConfig", ReadOnly("evtLogStatisticsConfigChanged"),
         l + "evtLogStatisticsConfig === " + l + "evtLogStatisticsConfig", "true"},
        {"loadedCount", ReadOnly("loadedCountChanged"), l + "loadedCount", "0"},
        {"loadedCount", ReadOnly("loadedCountChanged"), l + "loadedCount", "2", loaded, load},
        {"slotsPerPage", kConstant, l + "slotsPerPage.map(s => s.type + \"=\" + s.number).join(\", \")",
         "\"VX-601=2, VX-603=0, VX-603 Belt Pack=4, VX-605=2, VX-608=8, VX-610=0, VX-612=12, VX-616=14, VX-620=18, "
         "VX-624=26, VX-640=38, VX-640T=38, VX-607=0\""},
        // The empty title of the second row is no choice, and takes no number.
        {"abonentsTitles", ReadOnly("abonentsTitlesChanged"), l + "abonentsTitles",
         R"([{"number":0,"string":"All"},{"number":1,"string":"Desk"}])", loaded, load},
        {"connectionsTitles", ReadOnly("connectionsTitlesChanged"), l + "connectionsTitles",
         R"([{"number":0,"string":"All"},{"number":1,"string":"Group"},{"number":2,"string":"Talk"}])", loaded, load},
        {"availableColumnsChanged()", kMethod, "", "", {"availableColumnsChanged"},
         [this] { logs.setAvailableColumns({256}); }},
        {"getColumnRole(int)", kMethod, l + "getColumnRole(0)", "257"},
        {"getColumnRole(int)", kMethod, l + "getColumnRole(7)", "264"},
        {"getColumnRole(int)", kMethod, l + "getColumnRole(8)", "266"},
        {"getColumnRole(int)", kMethod, l + "getColumnRole(9)", "-1"},
        {"getColumnRole(int)", kMethod, l + "getColumnRole(-1)", "-1"},
        {"getRecord(int)", kMethod, l + "getRecord(0)",
         R"("2024-03-05 07:08:09\tDesk\tTalk\tPage 1, button 1; Page 1, button 12\tDevice enabled\t)"
         R"(Device is deactivated\tamy\tBob")"},
        {"getRecord(int)", kMethod, l + "getRecord(2)", "[]"},
        {"getCell(int,int)", kMethod, l + "getCell(0, 3)", "\"Page 1, button 1; Page 1, button 12\""},
        {"getCell(int,int)", kMethod, l + "getCell(1, 6)", "\"bob\""},
        {"getCell(int,int)", kMethod, l + "getCell(2, 0)", "undefined"},
        {"getRowHeight(int)", kMethod, l + "getRowHeight(0)", "46"},
        {"getRowHeight(int)", kMethod, l + "getRowHeight(1)", "-1"},
        {"getRowHeight(int)", kMethod, l + "getRowHeight(2)", "-1"},
        {"evtLogStatisticsConfigChanged()", kMethod, l + "evtLogStatisticsConfig.services.length", "0",
         {"evtLogStatisticsConfigChanged"}, [this] { logs.OnQueryServicesChanged({}); }},
        {"loadedCountChanged()", kMethod, "", "", loaded, load},
        {"abonentsTitlesChanged()", kMethod, "", "", loaded, load},
        {"connectionsTitlesChanged()", kMethod, "", "", loaded, load},
        {"setJsonData(QString)", kMethod, l + "setJsonData(eventLogPage)", "2", loaded},
        {"setJsonData(QString)", kMethod, l + "setJsonData(\"[1]\")", "-1"},
        // The roles QML names, display and edit included, in no set order.
        {"getRoles()", kMethod, l + "getRoles().sort((x, y) => x - y)",
         "[0,2,257,258,259,260,261,262,263,264,265,266]"},
        {"writeXslxFile(QString)", kMethod, l + "writeXslxFile(folderUrl + \"/logs.xlsx\")", "0"},
        {"writeXslxFile(QString)", kMethod, l + "writeXslxFile(folder + \"/none/logs.xlsx\") !== 0", "true"},
    };
    // The rows leave the model loaded, since the page is set again from QML shortly before the
    // exports; logs.xlsx is thus written from two events.
    Run(root, LogsModel::staticMetaObject, QAbstractListModel::staticMetaObject, rows);
    EXPECT_TRUE(Written("logs.xlsx"));
    EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, "LogsModel"), -1) << "no QML type";
}

// The statistics model adds totals, user choices and the name of the last export to what the
// event-log model offers. The totals and choices are derived from the loaded page, so they are
// checked right after a load.
TEST_F(LogModelsQmlInterfaceTest, TheStatisticsModelAnswersEveryMemberAsDeclared)
{
    QQuickItem* root = LoadModel(StatisticsModel::staticMetaObject, "_statistics_model");
    const QString s = QStringLiteral("_statistics_model.");
    // A load sends these seven together. There is no loadedCountChanged among them: this model
    // reports its row count as totalConnections.
    const QStringList loaded{"totalConnectionsChanged", "totalConnectionsCreatedChanged",
                             "totalConnectionsDeletedChanged", "totalActiveTimeChanged",
                             "creationUsersChanged", "deletionUsersChanged", "abonentsTitlesChanged"};
    const auto load = [this] { ASSERT_EQ(statistics.setJsonData(QString::fromUtf8(kStatisticsPage)), 3); };
    // The export is named by URL in QML, but xlsxFileName is expected as this plain path.
    const QString exported = QString::fromStdString((folder / "stats.xlsx").string());
    // The folder "none" is not created, so an export to it must fail. The name is still stored,
    // and the row for it expects no signal.
    const QString refused = QString::fromStdString((folder / "none" / "stats.xlsx").string());
    // Column order is not the order of the role numbers: column 0 is role 267 and column 11 is
    // role 257. Four abonents make row 0 60 high, and one replication master leaves row 1 at the
    // default 24. Row 2 has no lists and answers -1, as rows 3 and -1 do. In the record of c2 the
    // two missing durations read 00:00:00, its 59 active seconds read 00:00:59, and the missing
    // commutation type reads "Admin".
    const std::vector<MemberRow> rows = {
        {"allColumns", kBindable, s + "allColumns.map(c => c.role)",
         "[267,258,259,260,261,262,263,264,265,266,268,257]"},
        {"allColumns", kBindable, "Object.keys(" + s + "allColumns[0]).sort()", R"(["name","role","title"])"},
        {"availableColumns", Writable("availableColumnsChanged"),
         s + "availableColumns = [Enums.StatisticsModelRole.Abonents]", "[267]", {"availableColumnsChanged"}},
        {"availableColumns", Writable("availableColumnsChanged"), "Array.from(" + s + "availableColumns)", "[267]"},
        {"availableColumns", Writable("availableColumnsChanged"), "Enums.Abonents", "undefined"},
        {"defaultRowHeight", kConstant, s + "defaultRowHeight", "24"},
        {"evtLogStatisticsConfig", ReadOnly("evtLogStatisticsConfigChanged"), s + "evtLogStatisticsConfig.services",
         "[]"},
        {"evtLogStatisticsConfig", ReadOnly("evtLogStatisticsConfigChanged"), s + "evtLogStatisticsConfig.services",
         kServicesRead, {"evtLogStatisticsConfigChanged"}, [this] { statistics.SetQueryServices(Services()); }},
        {"totalConnections", ReadOnly("totalConnectionsChanged"), s + "totalConnections", "0"},
        {"totalConnections", ReadOnly("totalConnectionsChanged"), s + "totalConnections", "3", loaded, load},
        {"totalConnectionsCreated", ReadOnly("totalConnectionsCreatedChanged"), s + "totalConnectionsCreated", "1",
         loaded, load},
        {"totalConnectionsDeleted", ReadOnly("totalConnectionsDeletedChanged"), s + "totalConnectionsDeleted", "1",
         loaded, load},
        {"totalActiveTime", ReadOnly("totalActiveTimeChanged"), s + "totalActiveTime", "\"01:02:00\"", loaded, load},
        {"xlsxFileName", ReadOnly("xlsxFileNameChanged"), s + "xlsxFileName", "\"\""},
        {"xlsxFileName", ReadOnly("xlsxFileNameChanged"),
         "[" + s + "writeXslxFile(folderUrl + \"/stats.xlsx\"), " + s + "xlsxFileName]", "[0,\"" + exported + "\"]",
         {"xlsxFileNameChanged"}},
        // Stored also when the export fails, but not signalled.
        {"xlsxFileName", ReadOnly("xlsxFileNameChanged"),
         "[" + s + "writeXslxFile(folder + \"/none/stats.xlsx\") !== 0, " + s + "xlsxFileName]",
         "[true,\"" + refused + "\"]"},
        {"creationUsers", ReadOnly("creationUsersChanged"), s + "creationUsers",
         R"([{"number":0,"string":"All"},{"number":1,"string":"amy"}])", loaded, load},
        {"deletionUsers", ReadOnly("deletionUsersChanged"), s + "deletionUsers",
         R"([{"number":0,"string":"All"},{"number":1,"string":"bob"}])", loaded, load},
        {"abonentsTitles", ReadOnly("abonentsTitlesChanged"), s + "abonentsTitles",
         R"([{"number":0,"string":"All"},{"number":1,"string":"Desk"},{"number":2,"string":"Hall"},)"
         R"({"number":3,"string":"Roof"},{"number":4,"string":"Yard"}])",
         loaded, load},
        {"availableColumnsChanged()", kMethod, "", "", {"availableColumnsChanged"},
         [this] { statistics.setAvailableColumns({256}); }},
        {"getColumnRole(int)", kMethod, s + "getColumnRole(0)", "267"},
        {"getColumnRole(int)", kMethod, s + "getColumnRole(11)", "257"},
        {"getColumnRole(int)", kMethod, s + "getColumnRole(12)", "-1"},
        {"getRecord(int)", kMethod, s + "getRecord(1)",
         R"("\tAdmin\tMain\t\t\t2024-03-05 08:00:00\tbob\t00:00:00\t00:00:00\t00:00:59\tNo\tc2")"},
        {"getRecord(int)", kMethod, s + "getRecord(3)", "[]"},
        {"getCell(int,int)", kMethod, s + "getCell(0, 0)", "\"Desk; Hall; Yard; Roof\""},
        {"getCell(int,int)", kMethod, s + "getCell(3, 0)", "undefined"},
        {"getRowHeight(int)", kMethod, "[0, 1, 2, 3, -1].map(r => " + s + "getRowHeight(r))", "[60,24,-1,-1,-1]"},
        {"evtLogStatisticsConfigChanged()", kMethod, s + "evtLogStatisticsConfig.services.length", "0",
         {"evtLogStatisticsConfigChanged"}, [this] { statistics.OnQueryServicesChanged({}); }},
        // Declared for the views; the model itself never sends it.
        {"columnsFilterChanged()", kMethod, "", "", {"columnsFilterChanged"},
         [this] { Q_EMIT statistics.columnsFilterChanged(); }},
        {"totalConnectionsChanged()", kMethod, "", "", loaded, load},
        {"totalConnectionsCreatedChanged()", kMethod, "", "", loaded, load},
        {"totalConnectionsDeletedChanged()", kMethod, "", "", loaded, load},
        {"totalActiveTimeChanged()", kMethod, "", "", loaded, load},
        {"xlsxFileNameChanged()", kMethod, "", "", {"xlsxFileNameChanged"},
         [this] { EXPECT_EQ(statistics.writeXslxFile(QString::fromStdString((folder / "again.xlsx").string())), 0); }},
        {"creationUsersChanged()", kMethod, "", "", loaded, load},
        {"deletionUsersChanged()", kMethod, "", "", loaded, load},
        {"abonentsTitlesChanged()", kMethod, "", "", loaded, load},
        {"setJsonData(QString)", kMethod, s + "setJsonData(statisticsPage)", "3", loaded},
        {"setJsonData(QString)", kMethod, s + "setJsonData(\"[1]\")", "-1"},
        {"getRoles()", kMethod, s + "getRoles().sort((x, y) => x - y)",
         "[0,2,257,258,259,260,261,262,263,264,265,266,267,268,269]"},
        {"writeXslxFile(QString)", kMethod, s + "writeXslxFile(folder + \"/plain.xlsx\")", "0",
         {"xlsxFileNameChanged"}},
    };
    Run(root, StatisticsModel::staticMetaObject, QAbstractListModel::staticMetaObject, rows);
    // stats.xlsx comes from the URL spelling and plain.xlsx from the path; the failed export
    // between them must not keep later ones from working.
    EXPECT_TRUE(Written("stats.xlsx"));
    EXPECT_TRUE(Written("plain.xlsx"));
    EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, "StatisticsModel"), -1) << "no QML type";
}

// Here rows can also be added to those held. setJsonData replaces the table and addJsonData
// extends it, and both answer with the number of rows then held, or -1 for text that is no valid
// page.
TEST_F(LogModelsQmlInterfaceTest, TheSystemLogModelAnswersEveryMemberAsDeclared)
{
    QQuickItem* root = LoadModel(SystemLogModel::staticMetaObject, "_system_log_model");
    const QString y = QStringLiteral("_system_log_model.");
    // The counts follow from the order: the page gives 4, the further line makes 5, setting the
    // page again returns to 4, and adding again gives 5. Adding the same line once more still
    // answers 5 and lists no signal. After the broken "{" the last timestamp is still that of the
    // added line, 07:09:00, so a failed call keeps the rows. An empty page then clears it to "".
    const std::vector<MemberRow> rows = {
        {"allColumns", kBindable, y + "allColumns.map(c => c.role)", "[257,258,260,261]"},
        {"allColumns", kBindable, "Object.keys(" + y + "allColumns[0]).sort()", R"(["name","role","title"])"},
        {"availableColumns", Writable("availableColumnsChanged"),
         y + "availableColumns = [Enums.SystemLogModelRole.Message, Enums.SystemLogModelRole.ThreadId]", "[260,258]",
         {"availableColumnsChanged"}},
        {"availableColumns", Writable("availableColumnsChanged"),
         "Array.from(" + y + "availableColumns).sort()", "[258,260]"},
        {"availableColumns", Writable("availableColumnsChanged"), "Enums.Message", "undefined"},
        {"defaultRowHeight", kConstant, y + "defaultRowHeight", "23"},
        {"loadedCount", ReadOnly("loadedCountChanged"), y + "loadedCount", "0"},
        {"loadedCount", ReadOnly("loadedCountChanged"), y + "loadedCount", "4", {"loadedCountChanged"},
         [this] { ASSERT_EQ(systemLog.setJsonData(QString::fromUtf8(kSystemLogPage)), 4); }},
        {"availableColumnsChanged()", kMethod, "", "", {"availableColumnsChanged"},
         [this] { systemLog.setAvailableColumns({256}); }},
        {"loadedCountChanged()", kMethod, "", "", {"loadedCountChanged"},
         [this] { ASSERT_EQ(systemLog.addJsonData(QString::fromUtf8(kSystemLogMore)), 5); }},
        {"setJsonData(QString)", kMethod, y + "setJsonData(systemLogPage)", "4", {"loadedCountChanged"}},
        {"setJsonData(QString)", kMethod, y + "setJsonData(\"{\")", "-1"},
        // The rows now held; a line held already is not added again.
        {"addJsonData(QString)", kMethod, y + "addJsonData(systemLogMore)", "5", {"loadedCountChanged"}},
        {"addJsonData(QString)", kMethod, y + "addJsonData(systemLogMore)", "5"},
        {"addJsonData(QString)", kMethod, y + "addJsonData(\"{\")", "-1"},
        {"getLastRefreshedTimestamp()", kMethod, y + "getLastRefreshedTimestamp()", "\"2024-03-05 07:09:00\""},
        {"getLastRefreshedTimestamp()", kMethod,
         "(" + y + "setJsonData('{\"Logs\": []}'), " + y + "getLastRefreshedTimestamp())", "\"\"",
         {"loadedCountChanged"}},
        {"writeXslxFile(QString)", kMethod, y + "writeXslxFile(folderUrl + \"/system.xlsx\")", "0"},
        {"writeXslxFile(QString)", kMethod, y + "writeXslxFile(folder + \"/none/system.xlsx\") !== 0", "true"},
    };
    Run(root, SystemLogModel::staticMetaObject, QAbstractListModel::staticMetaObject, rows);
    // By the time of this export the model has been emptied by the row before, so it also shows
    // that a table without lines can be written.
    EXPECT_TRUE(Written("system.xlsx"));
    EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, "SystemLogModel"), -1) << "no QML type";
}

// One of the three sort models with row access: its type, its source
// property and the model it shows, the roles it may not sort, a role to sort
// by descending and the source row then shown first, a column, and the
// height of that row and the lines of its longest list cell.
struct RowAccessSortCase
{
    // Bounds the members to be covered, together with BaseSortFilterProxyModel as the class above
    // it.
    const QMetaObject* meta;
    const char* type;
    // The required property naming the source. The test derives the change signal from it by
    // appending "Changed".
    const char* property;
    const char* source;
    // Enumeration keys separated by commas, put between brackets to form a JavaScript array; their
    // order must be the model's.
    const char* disabled;
    const char* sortRole;
    // A row of the source, not of the sort model: after the descending sort, the sort model's row
    // 0 must give this row's record.
    int firstRow;
    int column;
    // For the source row shown first after sorting; -1 when that row has no list cell and so no
    // height of its own.
    int height;
    // 0 goes with a height of -1, for a row without entries in its lists.
    int lines;
    // The source's answer for a row it lacks.
    int outside;
    // The count expected once the source is set again, which equals the number of records in the
    // page.
    int rows;
    // Fills the source model from C++ before the view is made.
    std::function<void()> load;
};

// The three classes differ in names, roles and numbers but share the same row access, so one table
// is built from each case. A change to that access has to hold for all three.
TEST_F(LogModelsQmlInterfaceTest, TheSortModelsWithRowAccessAnswerEveryMemberAsDeclared)
{
    // Sorted descending by user name, the audit page's second record comes first, so its source
    // row is 1. In the event log only row 0 has a timestamp, and it stays ahead of the row without
    // one. In the statistics c3 sorts before c2 and c1, which is source row 2; it has no lists,
    // hence height -1 and 0 lines.
    const RowAccessSortCase cases[] = {
        {&AuditSortModel::staticMetaObject, "AuditSortModel", "sourceAuditModel", "_audit_model",
         "Enums.AuditModelRole.Details", "Enums.AuditModelRole.UserName", 1, 1, 23, 1, 23, 2,
         [this] { ASSERT_EQ(audit.setJsonData(QString::fromUtf8(kAuditPage)), 2); }},
        {&LogsSortModel::staticMetaObject, "LogsSortModel", "sourceLogsModel", "_logs_model",
         "Enums.LogsModelRole.VariableValue, Enums.LogsModelRole.ConnectButton, Enums.LogsModelRole.EventAuthor",
         "Enums.LogsModelRole.EventTimestamp", 0, 3, 46, 2, -1, 2,
         [this] { ASSERT_EQ(logs.setJsonData(QString::fromUtf8(kEventLogPage)), 2); }},
        {&StatisticsSortModel::staticMetaObject, "StatisticsSortModel", "sourceStatisticsModel", "_statistics_model",
         "Enums.StatisticsModelRole.ReplicationMasters, Enums.StatisticsModelRole.Abonents",
         "Enums.StatisticsModelRole.ConnectionId", 2, 0, -1, 0, -1, 3,
         [this] { ASSERT_EQ(statistics.setJsonData(QString::fromUtf8(kStatisticsPage)), 3); }},
    };
    for (const RowAccessSortCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Loaded before the view, so that the sort model finds its rows when QML creates it. No
        // load signal reaches the handlers this way.
        c.load();
        // For the first case this yields AuditSortModel { id: sorted; sourceAuditModel:
        // _audit_model }. The source has to be given here, as the property is required at
        // creation.
        const QString extra = QStringLiteral("    %1 { id: sorted; %2: %3 }").arg(c.type, c.property, c.source);
        // Each case gets a new harness and a new sort model, so neither the sort order nor the
        // cleared source of the case before carries over.
        QQuickItem* root =
            Load(*c.meta, BaseSortFilterProxyModel::staticMetaObject, QStringLiteral("sorted"), extra);
        const QString p = QString::fromLatin1(c.property);
        const QString m = QString::fromLatin1(c.source);
        const QString changed = p + QStringLiteral("Changed");
        // Named locals rather than temporaries: the rows take plain character pointers into these
        // two byte arrays, which must live until Run has finished.
        const QByteArray changedName = changed.toLatin1();
        const QByteArray changedSignature = changedName + "()";
        const qmlmembers::Kind source = Writable(changedName.constData());
        const QString first = QString::number(c.firstRow);
        const QString column = QString::number(c.column);
        // The source is taken away, the neutral answers are read, and it is set again before the
        // row access is tested. The sort order set in the first getRecord row stays in force for
        // the rows after it. getRecords gives one record per index in the order asked, so indexes
        // in rows 1, 0, 1 give row 1 twice. The disabled roles are compared as JSON text because
        // two JavaScript arrays are never === each other.
        const std::vector<MemberRow> rows = {
            {"sortDisabledRoles", kConstant,
             QStringLiteral("JSON.stringify(sorted.sortDisabledRoles) === JSON.stringify([%1])")
                 .arg(QString::fromLatin1(c.disabled)),
             "true"},
            {c.property, source, "sorted." + p + " === " + m, "true"},
            // No rows without a source; the row access is neutral.
            {c.property, source, "sorted." + p + " = null", "null", {changed}},
            {c.property, source,
             "[sorted." + p + ", sorted.count, sorted.getRecord(0), sorted.getCell(0, 0), sorted.getRowHeight(0), "
             "sorted.getRowLines(0), sorted.getRecords([])]",
             "[null,0,null,null,-1,0,[]]"},
            {c.property, source,
             "[(sorted." + p + " = " + m + ") === " + m + ", sorted.count]", "[true," + QString::number(c.rows) + "]",
             {changed}},
            {"getRecord(int)", kMethod,
             QStringLiteral("(sorted.setSortParams(%1, Qt.DescendingOrder), sorted.getRecord(0) === %2.getRecord(%3))")
                 .arg(QString::fromLatin1(c.sortRole), m, first),
             "true"},
            {"getRecord(int)", kMethod, "sorted.getRecord(9)", "[]"},
            {"getCell(int,int)", kMethod,
             QStringLiteral("sorted.getCell(0, %1) === %2.getCell(%3, %1)").arg(column, m, first), "true"},
            {"getCell(int,int)", kMethod, "sorted.getCell(9, 0)", "\"\""},
            {"getRecords(QModelIndexList)", kMethod,
             "JSON.stringify(sorted.getRecords([sorted.index(1, 0), sorted.index(0, 2), sorted.index(1, 1)])) === "
             "JSON.stringify([sorted.getRecord(1), sorted.getRecord(0), sorted.getRecord(1)])",
             "true"},
            {"getRecords(QModelIndexList)", kMethod, "sorted.getRecords([])", "[]"},
            {"getRowHeight(int)", kMethod, "sorted.getRowHeight(0)", QString::number(c.height)},
            {"getRowHeight(int)", kMethod, "sorted.getRowHeight(9)", QString::number(c.outside)},
            {"getRowLines(int)", kMethod, "sorted.getRowLines(0)", QString::number(c.lines)},
            {"getRowLines(int)", kMethod, "sorted.getRowLines(9)", "0"},
            {changedSignature.constData(), kMethod, "", "", {changed}, [this, root, &p] {
                 // This clears the source for good, so the row has to stay last; rows after it
                 // would find an empty model.
                 harness->Eval(root, QStringLiteral("sorted.%1 = null").arg(p));
             }},
        };
        // Run has to be called within the loop body: the last row's lambda holds a reference to
        // `p`, and the rows point into byte arrays that end with this iteration.
        Run(root, *c.meta, BaseSortFilterProxyModel::staticMetaObject, rows);
    }
}

// This sort model has no row access; it adds filters by server, by level and for lines without a
// level. They are checked by the messages left visible, so each expected list is the page's lines
// minus those filtered out.
TEST_F(LogModelsQmlInterfaceTest, TheSystemLogSortModelAnswersEveryMemberAsDeclared)
{
    // Four lines are held before the sort model is made, yet the first reading shows three, since
    // the server filter starts at 0, server A.
    ASSERT_EQ(systemLog.setJsonData(QString::fromUtf8(kSystemLogPage)), 4);
    QQuickItem* root =
        Load(SystemLogSortModel::staticMetaObject, BaseSortFilterProxyModel::staticMetaObject, QStringLiteral("sorted"),
             QStringLiteral("    SystemLogSortModel { id: sorted; sourceSystemLogModel: _system_log_model }"));
    // The messages shown, in source order.
    const QString shown = QStringLiteral("Array.from({length: sorted.count}, (_, r) => "
                                         "sorted.data(sorted.index(r, 0), Enums.SystemLogModelRole.Message))");
    // A short name for the writable kind, which nearly every row of this table needs.
    const auto w = Writable;
    // The filters add up, so the rows depend on their order. For server A the level limit starts
    // at 5 and shows all three lines. Limited to Statistics, "detail" at level 4 goes, while
    // "plain", having no level, stays. Setting 3 next lists no signal, as that is the value
    // already held. Hiding lines without a level leaves "started", and showing them again brings
    // "plain" back. Loading the page anew while server B is chosen still shows only "other", so
    // the filter outlives a load.
    const std::vector<MemberRow> rows = {
        {"sourceSystemLogModel", w("sourceSystemLogModelChanged"), "sorted.sourceSystemLogModel === _system_log_model",
         "true"},
        {"sourceSystemLogModel", w("sourceSystemLogModelChanged"), "sorted.sourceSystemLogModel = null", "null",
         {"sourceSystemLogModelChanged"}},
        // Without a source no rows, and no roles kept from sorting.
        {"sourceSystemLogModel", w("sourceSystemLogModelChanged"), "[sorted.count, sorted.sortDisabledRoles]",
         "[0,[]]"},
        {"sourceSystemLogModel", w("sourceSystemLogModelChanged"),
         "(sorted.sourceSystemLogModel = _system_log_model) === _system_log_model", "true",
         {"sourceSystemLogModelChanged"}},
        {"sortDisabledRoles", kConstant, "sorted.sortDisabledRoles", "[260]"},
        {"sortDisabledRoles", kConstant, "sorted.sortDisabledRoles[0] === Enums.SystemLogModelRole.Message", "true"},
        {"serverRoleFilter", w("serverRoleFilterChanged"), "[sorted.serverRoleFilter, " + shown + "]",
         R"([0,["started","detail","plain"]])"},
        // Filtered again at once, as the other filters are.
        {"serverRoleFilter", w("serverRoleFilterChanged"),
         "sorted.serverRoleFilter = OrvCommonUi.Enums.ServerRedundancyRole.B", "1", {"serverRoleFilterChanged"}},
        {"serverRoleFilter", w("serverRoleFilterChanged"), shown, R"(["other"])"},
        {"serverRoleFilter", w("serverRoleFilterChanged"),
         "(_system_log_model.setJsonData(systemLogPage), " + shown + ")",
         R"(["other"])"},
        {"serverRoleFilter", w("serverRoleFilterChanged"), "OrvCommonUi.Enums.B", "undefined"},
        {"serverRoleFilter", w("serverRoleFilterChanged"),
         "(sorted.serverRoleFilter = OrvCommonUi.Enums.ServerRedundancyRole.A, "
         "_system_log_model.setJsonData(systemLogPage), " + shown + ")",
         R"(["started","detail","plain"])", {"serverRoleFilterChanged"}},
        {"logLevelFilter", w("logLevelFilterChanged"), "sorted.logLevelFilter", "5"},
        {"logLevelFilter", w("logLevelFilterChanged"),
         "(sorted.logLevelFilter = OrvCommonUi.Enums.DbgLevel.Statistics, " + shown + ")", R"(["started","plain"])",
         {"logLevelFilterChanged"}},
        {"logLevelFilter", w("logLevelFilterChanged"), "sorted.logLevelFilter = 3", "3"},
        {"logLevelFilter", w("logLevelFilterChanged"), "OrvCommonUi.Enums.Statistics", "undefined"},
        {"showNoLevelFilter", w("showNoLevelFilterChanged"), "sorted.showNoLevelFilter", "true"},
        {"showNoLevelFilter", w("showNoLevelFilterChanged"), "(sorted.showNoLevelFilter = false, " + shown + ")",
         R"(["started"])", {"showNoLevelFilterChanged"}},
        {"showNoLevelFilter", w("showNoLevelFilterChanged"), "(sorted.showNoLevelFilter = true, " + shown + ")",
         R"(["started","plain"])", {"showNoLevelFilterChanged"}},
        {"sourceSystemLogModelChanged()", kMethod, "", "", {"sourceSystemLogModelChanged"},
         [this, root] { harness->Eval(root, QStringLiteral("sorted.sourceSystemLogModel = null")); }},
        {"serverRoleFilterChanged()", kMethod, "", "", {"serverRoleFilterChanged"},
         [this, root] { harness->Eval(root, QStringLiteral("sorted.serverRoleFilter = 1")); }},
        {"logLevelFilterChanged()", kMethod, "", "", {"logLevelFilterChanged"},
         [this, root] { harness->Eval(root, QStringLiteral("sorted.logLevelFilter = -1")); }},
        {"showNoLevelFilterChanged()", kMethod, "", "", {"showNoLevelFilterChanged"},
         [this, root] { harness->Eval(root, QStringLiteral("sorted.showNoLevelFilter = false")); }},
    };
    // The last four rows provoke one change signal each. The first of them clears the source, so
    // the three filter signals after it are sent by a model that has no rows.
    Run(root, SystemLogSortModel::staticMetaObject, BaseSortFilterProxyModel::staticMetaObject, rows);
}

// Two classes are checked in turn, first a single service and then the list a model hands out.
// Their properties are constant, so neither has a change signal to wait for.
TEST_F(LogModelsQmlInterfaceTest, TheQueryServiceObjectsAnswerEveryMemberAsDeclared)
{
    QQuickItem* root =
        Load(EventLogQueryServiceObj::staticMetaObject, QObject::staticMetaObject, QStringLiteral("_service"));
    Run(root, EventLogQueryServiceObj::staticMetaObject, QObject::staticMetaObject,
        {
            {"url", kConstant, "_service.url", "\"http://s.example\""},
            {"login", kConstant, "_service.login", "\"reader\""},
            {"password", kConstant, "_service.password", "\"secret\""},
        });

    // This replaces the harness, so `root` from the first half is no longer usable. The target is
    // an expression here: the list object is reached through the event-log model that provides it.
    QQuickItem* list = Load(EventLogQueryServiceUIObjects::staticMetaObject, QObject::staticMetaObject,
                            QStringLiteral("_logs_model.evtLogStatisticsConfig"));
    // `services` itself cannot announce a change. The second row therefore reads it again through
    // the model after SetQueryServices, where the new list must be found, already without the
    // unusable entries.
    Run(list, EventLogQueryServiceUIObjects::staticMetaObject, QObject::staticMetaObject,
        {
            {"services", kConstant, "_logs_model.evtLogStatisticsConfig.services", "[]"},
            {"services", kConstant, "_logs_model.evtLogStatisticsConfig.services", kServicesRead, {},
             [this] { logs.SetQueryServices(Services()); }},
        });
}

// What QML refuses to make, and the reason it gives.
TEST_F(LogModelsQmlInterfaceTest, UncreatableTypesAndSortModelsWithoutSourceAreRefused)
{
    // Only the engine of this harness is needed. With QObject as both the class and the one above
    // it, there are no members to cover.
    ASSERT_NE(Load(QObject::staticMetaObject, QObject::staticMetaObject, QStringLiteral("_service")), nullptr);
    // The first two types are registered but refuse creation with their own reason. The sort
    // models can be created in general and fail here only because the required source is left out.
    const struct
    {
        const char* qml;
        const char* error;
    } cases[] = {
        {"EventLogQueryServiceObj {}", "Type cannot be created in QML."},
        {"EventLogQueryServiceUIObjects {}", "Type cannot be created in QML."},
        {"AuditSortModel {}", "Required property sourceAuditModel was not initialized"},
        {"LogsSortModel {}", "Required property sourceLogsModel was not initialized"},
        {"StatisticsSortModel {}", "Required property sourceStatisticsModel was not initialized"},
        {"SystemLogSortModel {}", "Required property sourceSystemLogModel was not initialized"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.qml);
        // The imports come first so that the type names resolve; without admin.gui the error would
        // be about an unknown type instead of the refusal under test.
        const guitest::QmlCreation created = guitest::CreateQml(
            harness->Engine(), QByteArray("import QtQml\nimport admin.gui\n") + c.qml, QStringLiteral("LogRefusal"));
        // A null object alone could have some other cause, such as a syntax error, so the exact
        // text is compared as well.
        EXPECT_EQ(created.object, nullptr);
        EXPECT_EQ(created.ErrorText(), c.error);
    }
}
} // namespace
} // namespace logmodelsqmltest
