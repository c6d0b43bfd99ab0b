// The four log table models read pages of the event-log query service:
// members missing, mistyped and valid, page times, the event log's variable
// grammar and buttons, the audit descriptions, the system log's levels,
// appends and messages; cells, records, headers, row heights, totals and
// choice lists as the views read them.

#include "controller/IQmlBridgeCalls.h"
#include "logs/AuditModel.h"
#include "logs/EventLogQueryServiceUIObjects.h"
#include "logs/LogTableSupport.h"
#include "logs/LogsModel.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"
#include "rest_api/EventLogQueryServiceConfig.h"

#include "../controller/RecordingReceivers.h"
#include "LogTimeZone.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>
#include <QtCore/QTranslator>
#include <QtCore/QVariantMap>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using Ui::AuditModel;
using Ui::LogsModel;
using Ui::StatisticsModel;
using Ui::SystemLogModel;

// An invalid QVariant turns into an empty string, the same as an empty cell. The marker keeps "no
// value" and "empty text" apart in the expectations.
QString Cell(const QVariant& value)
{
    return value.isValid() ? value.toString() : QStringLiteral("<invalid>");
}

// result is what setJsonData returns: the number of rows read, or -1 for a page that is refused as
// a whole.
struct StatisticsCase
{
    const char* name;
    const char* page;
    int result;
    // (row, column, text) of getCell; "<invalid>" for no value.
    std::vector<std::tuple<int, int, const char*>> cells;
};

// Every case loads its page over a model that already holds one row, so a refused page can be told
// from an empty one: the first leaves the old row, the second removes it.
TEST(LogTableModelsTest, StatisticsPagesGiveTheirCells)
{
    // With UTC as the local zone, the expected times read as they stand in the page.
    const LogTimeZone zone("UTC");
    // An abonent shows its title, or its id when the title is empty, and is left out when it has
    // neither: "A; b1". 3725 s is 1 h, 2 min and 5 s. A wrong type or format costs only that
    // member: a time without milliseconds gives no value, 2.5 seconds count as 0, and a connection
    // type in the wrong case reads "Admin". A row that is no object still takes its place, so the
    // rows after it keep their numbers.
    const std::vector<StatisticsCase> cases{
        {"not json", "{", -1, {}},
        {"top level no object", "[1]", -1, {}},
        {"empty page", "{}", 0, {}},
        {"rows not an array", R"({"ConnectionStatistics": 5})", 0, {}},
        {"valid row",
         R"({"ConnectionStatistics": [{"ConnectionId": "c1", "CommutationType": "Intercom",
             "Abonents": [{"Id": "a1", "Title": "A"}, {"Id": "b1", "Title": ""}, {}],
             "ReplicationMasters": [{"Id": "m", "Title": "M"}],
             "CreationTimestamp": "2024/03/05 07:08:09.123", "CreationAuthor": "u1",
             "ExistenceTimeS": 3725, "ActiveTimeS": 360000, "IsBlocked": 1}]})",
         1,
         {{0, 0, "A; b1"},
          {0, 1, "Intercom"},
          {0, 2, "M"},
          {0, 3, "2024-03-05 07:08:09"},
          {0, 4, "u1"},
          {0, 5, "<invalid>"},
          {0, 7, "01:02:05"},
          {0, 8, "00:00:00"},
          {0, 9, "100:00:00"},
          {0, 10, "Yes"},
          {0, 11, "c1"},
          {0, 12, "<invalid>"},
          {1, 0, "<invalid>"}}},
        {"mistyped members",
         R"({"ConnectionStatistics": [{"ConnectionId": 5, "CommutationType": "intercom", "Abonents": "x",
             "CreationTimestamp": "2024/03/05 07:08:09", "DeletionTimestamp": "2024-03-05 07:08:09.000",
             "ExistenceTimeS": 2.5, "IsBlocked": "yes"}]})",
         1,
         {{0, 0, ""}, {0, 1, "Admin"}, {0, 3, "<invalid>"}, {0, 5, "<invalid>"}, {0, 7, "00:00:00"}, {0, 10, "No"}}},
        {"month 13 and a bad row read on",
         R"({"ConnectionStatistics": [{"CreationTimestamp": "2024/13/05 07:08:09.000"}, 7,
             {"ConnectionId": "after"}]})",
         3,
         {{0, 3, "<invalid>"}, {1, 11, ""}, {2, 11, "after"}}},
    };
    for (const StatisticsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatisticsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The row a refused page has to leave untouched.
        ASSERT_EQ(model.setJsonData(R"({"ConnectionStatistics": [{"ConnectionId": "old"}]})"), 1);
        // Made after the first load, so it counts only the signals of the case's page.
        QSignalSpy totals(&model, &StatisticsModel::totalConnectionsChanged);
        EXPECT_EQ(model.setJsonData(QString::fromUtf8(c.page)), c.result);
        EXPECT_EQ(model.rowCount(), c.result < 0 ? 1 : c.result);
        // An empty page is a valid one and announces new totals as well.
        EXPECT_EQ(totals.count(), c.result < 0 ? 0 : 1);
        for (const auto& [row, column, text] : c.cells)
            EXPECT_EQ(Cell(model.getCell(row, column)), QString::fromUtf8(text)) << row << "," << column;
    }
}

TEST(LogTableModelsTest, StatisticsTotalsHeightsAndRecords)
{
    StatisticsModel model;
    // 3600000000 s is a million hours and more than a signed 32-bit number holds, so the sum needs
    // a wider type. Two rows name a creation author but only one has a creation time, and the
    // total of created connections is 1: the time is what counts.
    ASSERT_EQ(model.setJsonData(R"({"ConnectionStatistics": [
        {"Abonents": [{"Title": "1"}, {"Title": "2"}, {"Title": "3"}, {"Title": "4"}],
         "ReplicationMasters": [{"Title": "m"}], "ActiveTimeS": 3600000000,
         "CreationTimestamp": "2024/03/05 07:08:09.123", "CreationAuthor": "b"},
        {"Abonents": [{}, {"Id": "", "Title": ""}], "DeletionTimestamp": "2024/03/05 07:08:09.123",
         "CreationAuthor": "a", "DeletionAuthor": ""},
        {"Abonents": [{"Title": "1"}, {"Title": "2"}, {"Title": "3"}, {"Title": "4"}, {"Title": "5"}]}]})"),
              3);
    EXPECT_EQ(model.totalConnections(), 3);
    EXPECT_EQ(model.totalConnectionsCreated(), 1);
    EXPECT_EQ(model.totalConnectionsDeleted(), 1);
    // A million hours in plain digits.
    EXPECT_EQ(model.totalActiveTime(), QStringLiteral("1000000:00:00"));
    // The value -1 stands both for a row out of range (-1 and 3) and for row 1, whose two abonents
    // have neither title nor id and so give no text. Four abonents give 60 and five give 84.
    const std::vector<std::pair<int, int>> heights{{-1, -1}, {0, 60}, {1, -1}, {2, 84}, {3, -1}};
    for (const auto& [row, height] : heights)
        EXPECT_EQ(model.getRowHeight(row), height) << row;
    // Eleven tabs separate twelve columns. The four abonents are joined by "; " and stay within
    // the first field.
    EXPECT_EQ(model.getRecord(0).toString().count(QLatin1Char('\t')), 11);
    EXPECT_TRUE(model.getRecord(0).toString().startsWith(QStringLiteral("1; 2; 3; 4\t")));
    EXPECT_EQ(model.getRecord(3).toStringList(), QStringList());
    EXPECT_EQ(model.getRecord(-1).toStringList(), QStringList());
    // The display role gives "" where getCell gives no value.
    EXPECT_EQ(model.data(model.index(0, 5), Qt::DisplayRole), QVariant(QString()));
    // Column 0, where several texts can share a cell, answers 1, and the plain column beside it 0.
    EXPECT_EQ(model.data(model.index(0, 0), static_cast<int>(Ui::StatisticsModelRole::VisualType)).toInt(), 1);
    EXPECT_EQ(model.data(model.index(0, 1), static_cast<int>(Ui::StatisticsModelRole::VisualType)).toInt(), 0);
    // The header's display value is a map and not a text: the caption, the column's role number
    // and its position. Only horizontal headers have one.
    const QVariantMap header = model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toMap();
    EXPECT_EQ(header.value(QStringLiteral("text")).toString(), QStringLiteral("Creation timestamp"));
    EXPECT_EQ(header.value(QStringLiteral("value")).toInt(), 260);
    EXPECT_EQ(header.value(QStringLiteral("index")).toInt(), 3);
    EXPECT_FALSE(model.headerData(3, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_EQ(model.allColumns().size(), 12);
    EXPECT_EQ(model.getColumnRole(12), -1);
}

// The lists gather the names of all pages read so far, although each page replaces the rows of the
// one before.
TEST(LogTableModelsTest, ChoiceListsAreAscendingAndGrowOverPages)
{
    StatisticsModel statistics;
    ASSERT_EQ(
        statistics.setJsonData(R"({"ConnectionStatistics": [{"CreationAuthor": "zed"}, {"CreationAuthor": ""}]})"), 2);
    // "zed" is not on this page and still has to be in the list afterwards. The empty author of
    // the first page adds no entry.
    ASSERT_EQ(statistics.setJsonData(R"({"ConnectionStatistics": [{"CreationAuthor": "amy"}]})"), 1);
    const QVariantList users = statistics.creationUsers();
    ASSERT_EQ(users.size(), 3);
    // The number is the place in the sorted list. "amy" was read later but sorts first, so it
    // takes 1 and "zed" has 2. A number is therefore not tied to a name once another page has been
    // read.
    const std::vector<std::pair<QString, int>> expected{{"All", 0}, {"amy", 1}, {"zed", 2}};
    for (int i = 0; i < users.size(); ++i)
    {
        EXPECT_EQ(users[i].toMap().value(QStringLiteral("string")).toString(), expected[i].first);
        EXPECT_EQ(users[i].toMap().value(QStringLiteral("number")).toInt(), expected[i].second);
    }
    LogsModel logs;
    // The titles come in descending order, so "k1" at place 1 shows that the list is sorted.
    ASSERT_EQ(logs.setJsonData(R"({"Logs": [{"Connection": {"Title": "k2"}}, {"Connection": {"Title": "k1"}}]})"), 2);
    const QVariantList connections = logs.connectionsTitles();
    ASSERT_EQ(connections.size(), 3);
    EXPECT_EQ(connections[1].toMap().value(QStringLiteral("string")).toString(), QStringLiteral("k1"));
}

TEST(LogTableModelsTest, PageTimesFollowTheLocalZone)
{
    // Page times are UTC. Tokyo is nine hours ahead all year, so 07:08:09 becomes 16:08:09, and
    // the milliseconds are dropped.
    const std::vector<std::pair<const char*, const char*>> zones{{"UTC", "2024-03-05 07:08:09"},
                                                                 {"Asia/Tokyo", "2024-03-05 16:08:09"}};
    for (const auto& [zone, text] : zones)
    {
        SCOPED_TRACE(zone);
        // Has to exist before the time is converted, and each pass of the loop sets its own zone.
        const LogTimeZone local(zone);
        EXPECT_EQ(Ui::LocalTimeCell(Ui::ParseLogTimestamp(L"2024/03/05 07:08:09.123")).toString(),
                  QString::fromUtf8(text));
    }
}

// type is compared for every case, typeText only where it starts with "GP". A height of -1 goes
// with a row that shows no buttons.
struct EventLogCase
{
    const char* name;
    const char* row;
    // Type, its text, value text, buttons, row height.
    OrvanelCommon::Ui::CombinedVariableType type;
    const char* typeText;
    const char* valueText;
    const char* buttons;
    int height;
};

TEST(LogTableModelsTest, EventLogRowsGiveTheirTexts)
{
    using Var = OrvanelCommon::Ui::CombinedVariableType;
    // The number in GPO3 counts from 0 and is shown from 1, hence "GPO 4". Slots work the same way
    // with twelve to a page: 25 is 2 full pages and 1 more, so page 3, button 2. Four button texts
    // at 23 each make the height 92. An abonent with an id but no title leaves its name empty,
    // which is why two spaces stand in "Abonent  is deactivated". A row without a variable reads
    // as a disabled device.
    const std::vector<EventLogCase> cases{
        {"GPO with number", R"({"VariableType": "GPO3", "VariableValue": "1"})", Var::DeviceGPO, "GPO 4", "On", "", -1},
        {"GPI alone", R"({"VariableType": "GPI", "VariableValue": "0"})", Var::DeviceGPI, "GPI", "Off", "", -1},
        {"abonent disabled", R"({"VariableType": "AbonentEnabled", "VariableValue": "0", "Abonent": {"Id": "i"}})",
         Var::AbonentEnabled, "Abonent enabled", "Abonent  is deactivated", "", -1},
        {"unknown name", R"({"VariableType": "Nonsense", "VariableValue": "v"})", Var::Unknown, "Unknown", "v", "", -1},
        {"buttons on 12 per page",
         R"({"ActualAbonentDeviceType": "VX612", "ConnectionSlot": {"SlotType": "Slot", "Slots": [0, 11, 12, 25]}})",
         Var::DeviceEnabled, "Device enabled", "Device is deactivated",
         "Page 1, button 1; Page 1, button 12; Page 2, button 1; Page 3, button 2", 92},
        {"invisible free slot", R"({"ConnectionSlot": {"SlotType": "Invisible"}})", Var::DeviceEnabled,
         "Device enabled", "Device is deactivated", "", -1},
        {"permanent free slot", R"({"ActualAbonentDeviceType": "VX612", "ConnectionSlot": {"SlotType": "Permanent"}})",
         Var::DeviceEnabled, "Device enabled", "Device is deactivated", "Page 7, free slot type Permanent", 23},
        // A slot that names no kind, or is no object, is a temporary free
        // slot, never a permanent one; a kind of no known name shows none.
        {"slot without a type", R"({"ActualAbonentDeviceType": "VX612", "ConnectionSlot": {}})", Var::DeviceEnabled,
         "Device enabled", "Device is deactivated", "Page 7, free slot type Temporary", 23},
        {"slot type no text", R"({"ActualAbonentDeviceType": "VX612", "ConnectionSlot": {"SlotType": 2}})",
         Var::DeviceEnabled, "Device enabled", "Device is deactivated", "", -1},
        {"unknown slot type", R"({"ActualAbonentDeviceType": "VX612", "ConnectionSlot": {"SlotType": "Spare"}})",
         Var::DeviceEnabled, "Device enabled", "Device is deactivated", "", -1},
        {"slot no object", R"({"ActualAbonentDeviceType": "VX612", "ConnectionSlot": "Permanent"})",
         Var::DeviceEnabled, "Device enabled", "Device is deactivated", "Page 7, free slot type Temporary", 23},
    };
    for (const EventLogCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The row's text is put in as the only element of a page, so one row must come back even
        // when its members are odd.
        ASSERT_EQ(model.setJsonData(QStringLiteral(R"({"Logs": [%1]})").arg(QString::fromUtf8(c.row))), 1);
        const QString type = model.getCell(0, 4).toString();
        EXPECT_EQ(model.Records()[0].variableType.type, c.type);
        // Only the GPO and GPI texts, which can carry a number, are compared word for word. The
        // other cases rely on the enum checked above.
        if (std::string(c.typeText).starts_with("GP"))
        {
            EXPECT_EQ(type, QString::fromUtf8(c.typeText));
        }
        EXPECT_EQ(model.getCell(0, 5).toString(), QString::fromUtf8(c.valueText));
        EXPECT_EQ(model.getCell(0, 3).toString(), QString::fromUtf8(c.buttons));
        EXPECT_EQ(model.getRowHeight(0), c.height);
    }
}

TEST(LogTableModelsTest, EventLogBadRowsAreKeptAndReadingGoesOn)
{
    LogsModel model;
    QSignalSpy loaded(&model, &LogsModel::loadedCountChanged);
    // A bad member ends the reading of its own row only, and what was read before it stays. The
    // order is the model's and not the page's: "gpo" is written first but lost, as the variable is
    // read before the author, while "device" is kept, as the device type is read after the author
    // and before the partner.
    ASSERT_EQ(model.setJsonData(R"({"Logs": [
        {"EventAuthor": "first"},
        "not an object",
        {"EventAuthor": "gpo", "VariableType": "GPOx", "PartnerName": "never"},
        {"EventAuthor": "device", "ActualAbonentDeviceType": 5, "PartnerName": "never"},
        {"EventAuthor": "last", "PartnerName": "p"}]})"),
              5);
    // One signal for the page, not one for each row.
    EXPECT_EQ(loaded.count(), 1);
    // All five rows are there, the two with an empty author included, so "last" is found at row 4
    // and is read in full.
    const std::vector<std::pair<const char*, const char*>> authorsAndPartners{
        {"first", ""}, {"", ""}, {"", ""}, {"device", ""}, {"last", "p"}};
    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ(model.getCell(row, 6).toString(), QString::fromUtf8(authorsAndPartners[row].first)) << row;
        EXPECT_EQ(model.getCell(row, 7).toString(), QString::fromUtf8(authorsAndPartners[row].second)) << row;
    }
    // Eight columns shown, the event id's role still named.
    EXPECT_EQ(model.columnCount(), 8);
    EXPECT_EQ(model.getColumnDescriptors().size(), 8u);
    EXPECT_EQ(model.allColumns().size(), 8);
    // Position 8 still gives a role, but it is no visible column: its cell and its header are
    // invalid, and the record's seven tabs leave no field for it.
    EXPECT_EQ(model.getColumnRole(8), 266);
    EXPECT_EQ(model.getColumnRole(9), -1);
    EXPECT_FALSE(model.getCell(0, 8).isValid());
    EXPECT_FALSE(model.headerData(8, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_EQ(model.getRecord(0).toString().count(QLatin1Char('\t')), 7);
    const QVariantList slots = model.slotsPerPage();
    ASSERT_EQ(slots.size(), 13);
    EXPECT_EQ(slots.front().toMap().value(QStringLiteral("type")).toString(), QStringLiteral("VX-601"));
    EXPECT_EQ(slots.back().toMap().value(QStringLiteral("type")).toString(), QStringLiteral("VX-607"));
}

// The description is composed from several members of the row, so each case gives only those its
// sentence needs.
struct AuditCase
{
    const char* name;
    const char* row;
    const char* description;
};

TEST(LogTableModelsTest, AuditDescriptions)
{
    // "Value" is JSON inside a JSON string, so its quotes are escaped and it is parsed a second
    // time. If that fails or a member is missing, the sentence stays and the gap is empty, as in
    // "Username changed:  -> ". A missing "Succeeded" counts as a failure and gives an "Attempting
    // to" sentence where the action has one. A missing action reads as a login.
    const std::vector<AuditCase> cases{
        {"failed logout", R"({"ActionType": "Logout", "Succeeded": false, "WorkstationId": "W"})",
         "Attempting to log out of the device: W"},
        {"no action", R"({"WorkstationId": "W"})", "Attempting to log in from the device: W"},
        {"role change",
         R"({"ActionType": "ChangeUserRole", "Succeeded": true, "TaggedUserName": "T",
             "Value": "{\"OldRole\": \"Operator\", \"NewRole\": \"Admin\"}"})",
         "User role changed for user: T roles: Operator -> Admin"},
        {"failed create", R"({"ActionType": "CreateUser", "Succeeded": false, "Value": "{\"Login\": \"x\"}"})",
         "Attempting to create a user"},
        {"logging switched",
         R"({"ActionType": "AbonentEnableDBLogging", "Value": "{\"AbonentId\": \"ab\", \"Enable\": true}"})",
         "Logging of events in the database from abonent ab is enabled"},
        {"value {}", R"({"ActionType": "ChangeUserName", "Succeeded": true, "Value": "{}"})", "Username changed:  -> "},
        {"value not json", R"({"ActionType": "LoginDoppelgangerVx6xx", "Value": "not json"})",
         "Attempting to login device with existing ID: "},
        {"not audited", R"({"ActionType": "NotAuditEvent"})", ""},
    };
    for (const AuditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AuditModel model;
        ASSERT_EQ(model.setJsonData(QStringLiteral(R"({"Logs": [%1]})").arg(QString::fromUtf8(c.row))), 1);
        // Column 2 holds the composed description.
        EXPECT_EQ(model.getCell(0, 2).toString(), QString::fromUtf8(c.description));
    }
}

TEST(LogTableModelsTest, AuditBadRowsAreKeptAndReadingGoesOn)
{
    AuditModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // "Bogus" is no known action and ends the reading of its row. Author and workstation are kept,
    // the action stays at its default, the login, and neither "Succeeded" nor "Reason" is read:
    // hence "Attempting" in spite of the true, and an empty reason.
    ASSERT_EQ(model.setJsonData(R"({"Logs": [
        {"AuthorUserName": "u1", "ActionType": "Logout", "Succeeded": true, "WorkstationId": "w"},
        {"AuthorUserName": "u2", "WorkstationId": "w2", "ActionType": "Bogus", "Succeeded": true, "Reason": "r"},
        5,
        {"AuthorUserName": "u4", "Reason": "r4"}]})"),
              4);
    EXPECT_EQ(model.getCell(1, 1).toString(), QStringLiteral("u2"));
    EXPECT_EQ(model.getCell(1, 2).toString(), QStringLiteral("Attempting to log in from the device: w2"));
    EXPECT_EQ(model.getCell(1, 3).toString(), QString());
    EXPECT_EQ(model.getCell(2, 1).toString(), QString());
    EXPECT_EQ(model.getCell(3, 3).toString(), QStringLiteral("r4"));
    // The audit table has one fixed height and gives it even for a row that does not exist, unlike
    // the statistics, which answer -1.
    EXPECT_EQ(model.getRowHeight(-1), 23);
    EXPECT_EQ(model.getRecord(0).toString().count(QLatin1Char('\t')), 3);
    EXPECT_EQ(model.getRecord(4).toStringList(), QStringList());
    EXPECT_EQ(model.data(model.index(0, 2), static_cast<int>(Ui::AuditModelRole::VisualType)).toInt(), 0);
    const QVariantMap header = model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toMap();
    EXPECT_EQ(header.value(QStringLiteral("text")).toString(), QStringLiteral("Description"));
    EXPECT_EQ(header.value(QStringLiteral("value")).toInt(), 259);
}

TEST(LogTableModelsTest, SystemLogLevelsRolesAndAppends)
{
    // Shared with the bridge, so the test can read afterwards which calls the model made on it.
    auto log = std::make_shared<CallLog>();
    RecordingBridge bridge(log);
    SystemLogModel model(&bridge);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Before any page there is no line to take a time from, and the text is empty.
    EXPECT_EQ(model.getLastRefreshedTimestamp(), QString());
    // Roles are matched by exact case: "b" is not "B" and falls back to 0, the same as a missing
    // role. Levels 7 and -2 are outside the known range and become -1, the value for no level,
    // while 5 is kept.
    ASSERT_EQ(model.setJsonData(R"({"Logs": [
        {"EventId": 1, "ServerRole": "b", "Level": 7, "EventTimestamp": "2024/03/05 07:08:09.999"},
        {"EventId": 2, "ServerRole": "B", "Level": -2},
        {"EventId": 3, "Level": 5, "ThreadId": 42, "EventTimestamp": "2024/03/05 07:08:10.500"}]})"),
              3);
    const int roleRole = static_cast<int>(Ui::SystemLogModelRole::ServerRole);
    const int levelRole = static_cast<int>(Ui::SystemLogModelRole::Level);
    const std::vector<std::pair<int, int>> rolesAndLevels{{0, -1}, {1, -1}, {0, 5}};
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(model.data(model.index(row, 0), roleRole).toInt(), rolesAndLevels[row].first) << row;
        EXPECT_EQ(model.data(model.index(row, 0), levelRole).toInt(), rolesAndLevels[row].second) << row;
    }
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("42"));
    // The fraction is cut off, so a pull that starts from this text covers the whole of the last
    // second again. The lines this repeats are what the append below has to recognise.
    EXPECT_EQ(model.getLastRefreshedTimestamp(), QStringLiteral("2024-03-05 07:08:10"));

    // A pull that starts again at the last second brings line 3 again.
    QSignalSpy loaded(&model, &SystemLogModel::loadedCountChanged);
    // Both spies start after the first page, so they see only the appends.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // A line is known by its id together with its server role. Id 3 without a role is already
    // there and is dropped; id 3 of server B is another line and is added. With ids 4 and 0 that
    // makes three new lines, 3 + 3 = 6.
    EXPECT_EQ(model.addJsonData(R"({"Logs": [{"EventId": 3, "Level": 5}, {"EventId": 4}, {"EventId": 0},
        {"EventId": 3, "ServerRole": "B"}]})"),
              6);
    ASSERT_EQ(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last. One range from 3 to 5 means the
    // new lines went in together, behind the old ones.
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 5);
    EXPECT_EQ(loaded.count(), 1);
    // Nothing is added, so the total stays 6 and no load is announced. The message covers a range
    // that starts and ends in the same second, and it leads to no call on the bridge.
    EXPECT_EQ(model.addJsonData(R"({"Logs": [], "Messages": [{"Type": 0, "RowsLimit": 1,
        "LoadedFromDateTime": "2024/03/05 07:08:09", "LoadedUntilDateTime": "2024/03/05 07:08:09"}]})"),
              6);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(log->TextsStartingWith("bridge.logError").empty());
    // Text that is no JSON is refused with -1, as it is when a page is set.
    EXPECT_EQ(model.addJsonData("nope"), -1);
}

TEST(LogTableModelsTest, SystemLogCroppedPageWarnsWithLocalTimes)
{
    const LogTimeZone zone("Asia/Tokyo");
    auto log = std::make_shared<CallLog>();
    RecordingBridge bridge(log);
    SystemLogModel model(&bridge);
    // Type 1 gives no warning, and of the two messages of type 0 only the first is passed on.
    // These times have no milliseconds, unlike those of the rows.
    ASSERT_EQ(model.setJsonData(R"({"Logs": [{}], "Messages": [
        {"Type": 0, "RowsLimit": 10000, "LoadedFromDateTime": "2024/03/05 07:08:09",
         "LoadedUntilDateTime": "2024/03/06 23:00:00"},
        {"Type": 1},
        {"Type": 0, "RowsLimit": 5, "LoadedFromDateTime": "2024/03/05 07:08:09",
         "LoadedUntilDateTime": "2024/03/06 23:00:00"}]})"),
              1);
    // Tokyo is nine hours ahead: 07:08:09 becomes 16:08:09 on the same day, and 23:00 on the 6th
    // becomes 08:00 on the 7th, so the date has to move with the hour. If the text differs, the
    // last recorded call is printed.
    EXPECT_TRUE(log->Contains("bridge.logError(Too many rows are going to be loaded. Cropping to 10000 records from "
                              "05.03.2024 16:08:09 until 07.03.2024 08:00:00,1)"))
        << (log->Texts().empty() ? std::string() : log->Texts().back());
    EXPECT_EQ(log->TextsStartingWith("bridge.logError").size(), 1u);
}

// In Russian, the captions of the columns and the choice lists' first
// entry.
TEST(LogTableModelsTest, RussianCaptions)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
    // Installed before the models are made, so that captions are translated whether a model looks
    // them up when it is built or when it is asked.
    QCoreApplication::installTranslator(&translator);
    StatisticsModel statistics;
    LogsModel logs;
    AuditModel audit;
    SystemLogModel systemLog(nullptr);
    const auto caption = [](const QAbstractItemModel& model, int section) {
        return model.headerData(section, Qt::Horizontal, Qt::DisplayRole)
            .toMap()
            .value(QStringLiteral("text"))
            .toString();
    };
    // The captions are read while this list is built, with the translator still installed. The
    // comparisons below only use the copies.
    const std::vector<std::pair<QString, const char*>> captions{
        {caption(statistics, 0), "Участники"},
        {caption(statistics, 2), "МР"},
        {caption(statistics, 8), "Длительность в интервале(Ч:М:С)"},
        {caption(logs, 3), "Канал"},
        {caption(logs, 7), "Имя партнера"},
        {caption(audit, 3), "Подробно"},
        {caption(systemLog, 1), "ID потока"},
    };
    for (const auto& [shown, expected] : captions)
        EXPECT_EQ(shown, QString::fromUtf8(expected));
    const QString all = statistics.creationUsers().front().toMap().value(QStringLiteral("string")).toString();
    // The application is shared with the other tests, which expect English texts, so the
    // translator is taken out before the last comparison. The text needed for it has been copied
    // already.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(all, QStringLiteral("Все"));
}

// kept lists the services in the order of the urls, with those that are skipped left out.
struct ServiceUrlCase
{
    const char* name;
    std::vector<std::wstring> urls;
    // "url|text" of each service kept.
    QStringList kept;
};

TEST(LogTableModelsTest, ServicesSkipEmptyAndSchemeOnlyUrls)
{
    const std::vector<ServiceUrlCase> cases{
        {"four of which one is usable",
         {L"", L"http:", L"https:", L"http://db.example/"},
         {"http://db.example/|http://db.example"}},
        {"two final slashes keep one", {L"http://two//"}, {"http://two//|http://two/"}},
        {"a scheme with a host stays", {L"http:x", L"https://h"}, {"http:x|http:x", "https://h|https://h"}},
        {"scheme in capitals is a url", {L"HTTP:"}, {"HTTP:|HTTP:"}},
        {"none", {}, {}},
    };
    // One object serves all cases, so entries left over from an earlier delivery would show up in
    // the next. The last case, with no urls, has to empty the list.
    Ui::EventLogQueryServiceUIObjects services;
    for (const ServiceUrlCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RestApi::EventLogQueryServiceConfig> config;
        for (const std::wstring& url : c.urls)
            config.push_back({url, L"login", L"password"});
        // Each delivery replaces the one before.
        services.setFromConfig(config);
        QStringList kept;
        for (const QVariant& service : services.services())
        {
            const QVariantMap map = service.toMap();
            kept.append(map.value(QStringLiteral("url")).toString() + QLatin1Char('|') +
                        map.value(QStringLiteral("text")).toString());
            // The credentials have to reach the entry unchanged, next to the url they belong to.
            EXPECT_EQ(map.value(QStringLiteral("login")).toString(), QStringLiteral("login"));
            EXPECT_EQ(map.value(QStringLiteral("password")).toString(), QStringLiteral("password"));
        }
        EXPECT_EQ(kept, c.kept);
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
