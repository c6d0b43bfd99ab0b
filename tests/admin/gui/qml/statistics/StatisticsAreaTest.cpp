// The Statistics page of the logging area over the real statistics model,
// its requests going to the test server's event-log stand-in: the request
// headers each filter gives (as the stand-in logged them), the user filters
// back on "All" after a load, "Clear filter", the column chooser and its
// fixed columns, the column menu's "Hide column", the stored column layout
// (its first-start defaults, and order and widths back in a fresh engine),
// what the page allows before its first load, and the commutation type
// filter after a live language switch.
//
// The page is the one the logging tab area makes for an administrator with
// the statistics permission, its service chooser on the stand-in's address,
// over the QML bridge of a recording brain. The settings live in a
// temporary folder; the local time zone is fixed (three hours ahead of UTC)
// while a test runs.

#include "../../bridge/BridgeFixture.h"
#include "../../logs/LogTimeZone.h"
#include "EventLogSuiteServer.h"
#include "support/EventLogRequests.h"
#include "support/LiveLanguageSwitch.h"
#include "support/LoggingModels.h"
#include "support/QmlViewHarness.h"
#include "support/LoopbackSetup.h"
#include "support/TempAppSettings.h"

#include "WaitFor.h"
#include "core/StringConvert.h"
#include "intercom/UserRoleTexts.h"
#include "logs/StatisticsModel.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/EventLogQueryServiceConfig.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using SRole = OrvAdmin::Ui::StatisticsModelRole;

// The page's JavaScript, the stored settings and the QList<int> comparisons all hold roles as
// plain numbers.
constexpr int R(SRole role)
{
    return static_cast<int>(role);
}

// The logging area as the main area holds it.
const char kStatisticsHost[] = R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 800

    StatisticsTabArea {
        objectName: "statisticsTabArea"
        anchors.fill: parent
        isCurrent: true
    }
}
)";

// The request headers of the page, as names.
const std::set<std::string>& StatisticsHeaderNames()
{
    // Request compares only headers with these names, so the ones every HTTP request carries do
    // not get in the way. There are eight, as many as the filters set in the "Clear filter" test.
    static const std::set<std::string> names{"ConnectionTitlePattern", "AbonentTitlePattern", "DeviceIdPattern",
                                             "UserCreatedPattern",     "UserDeletedPattern",  "CommutationType",
                                             "StatisticsIntervalStart", "StatisticsIntervalEnd"};
    return names;
}

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// SetUp seeds the server and prepares the model and the user's rights; a test then calls Open for
// a page and Request for a load. The models and the settings folder live for the whole test while
// Open replaces the view and its engine, so a second Open shows what survives a restart of the
// page. The server is shared by the suite, and Request clears its log before each press.
class StatisticsAreaTest : public statisticstest::EventLogSuiteServer<OrvAdmin::testdouble::BridgeFixture>
{
protected:
    void SetUp() override
    {
        // The 12 statistics records are the row count that the test of the first load waits for.
        const std::string url = SeedEventLog({{"seed", 31}, {"statistics", 12}});
        statistics.onServicesChanged({RestApi::EventLogQueryServiceConfig{Utf8ToWide(url), L"", L""}});
        // Permission and role are set before a test calls Open, so the page is made with them in
        // force.
        bridge->setCurrentUserPermissions({static_cast<int>(OrvanelCommon::UiPermission::LoggingStatistics)});
        bridge->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);
    }
    // The engine's context refers to the bridge and the models, so the view has to go while they
    // still exist.
    void TearDown() override { harness.reset(); }

    // A fresh engine and view with the page (the previous ones go first).
    void Open()
    {
        // Without this the new harness would be built while the old one still lived. The old page
        // writes its settings out as it goes, and the new one has to read them.
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        // The context properties must be there before Load, since the bindings of the page are
        // evaluated while it loads.
        models.PublishIn(*harness->Engine().rootContext());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        host = harness->Load(QString::fromUtf8(kStatisticsHost));
        ASSERT_NE(host, nullptr);
        harness->View().resize(1400, 800);
        Settle();
        // The page may appear some event rounds after the host. InPage evaluates on this item, so
        // nothing below works before it exists.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return host->findChild<QQuickItem*>(QStringLiteral("statisticsFilters")) != nullptr;
        })) << "the Statistics tab shows its page";
    }
    void Settle() { harness->Settle(); }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    // An expression among the page's own ids (root, ctx, sort_model,
    // stat_table, commutation_type_box, columns_popup, columns_menu, ...).
    QVariant InPage(const QString& expression) { return harness->Eval(Named("statisticsFilters"), expression); }
    QVariant InPage(const char* expression) { return InPage(QString::fromUtf8(expression)); }
    // For expressions that change something: the bindings have followed by the time it returns.
    void RunInPage(const QString& statement)
    {
        InPage(statement);
        Settle();
    }
    void RunInPage(const char* statement) { RunInPage(QString::fromUtf8(statement)); }

    // Both buttons are found by their English text, so the page has to be in English when they are
    // looked up.
    QQuickItem* RequestButton() { return guitest::ButtonBelow(Named("statisticsRequestButtons"), QStringLiteral("Request")); }
    QQuickItem* ExportButton() { return guitest::ButtonBelow(Named("statisticsRequestButtons"), QStringLiteral("Export")); }

    // Presses Request and waits for the outcome; the headers of the page
    // that the stand-in logged for that request, in order.
    HeaderList Request()
    {
        // Empties the log, so the single entry expected below is the request of this press and not
        // one of an earlier load.
        s_server->Control({{"cmd", "log"}, {"clear", true}});
        QQuickItem* button = RequestButton();
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return {};
        harness->Click(button);
        const bool done = testsupport::WaitFor([&] {
            Settle();
            return InPage("root.resultMsg").toString().startsWith(QStringLiteral("Last loaded"));
        });
        EXPECT_TRUE(done) << InPage("root.resultMsg").toString().toStdString();
        EXPECT_TRUE(InPage("root.resultMsg").toString().startsWith(QStringLiteral("Last loaded on ")))
            << InPage("root.resultMsg").toString().toStdString();
        const std::vector<nlohmann::json> requests = guitest::EventLogRequests(*s_server, false);
        // One press must give exactly one request; a second one would fail here even with the
        // right headers.
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        EXPECT_EQ(requests.back().value("target", ""), "/statistics");
        // Keeps the order in which the headers were logged, which the tests of the filter order
        // compare.
        return guitest::HeadersNamed(requests.back(), StatisticsHeaderNames());
    }
    // A choice of the model's list `list` ("creationUsers", ...), by index.
    QString Choice(const char* list, int index)
    {
        return harness->Eval(host, QStringLiteral("_statistics_model.%1[%2].string").arg(QLatin1String(list)).arg(index))
            .toString();
    }
    // The text the control shows, which is not always that of an entry: an editable box can hold
    // typed text.
    QString Shown(const char* control) { return Named(control)->property("displayText").toString(); }

    // The roles of the shown columns, sorted, so that tests compare which columns are shown
    // whatever their order. Array.from makes a plain array that converts to a list.
    QList<int> ColumnsFilter()
    {
        QList<int> roles;
        for (const QVariant& role : InPage("Array.from(sort_model.columnsFilter)").toList())
            roles.push_back(role.toInt());
        std::sort(roles.begin(), roles.end());
        return roles;
    }
    static QList<int> Sorted(QList<int> roles)
    {
        std::sort(roles.begin(), roles.end());
        return roles;
    }
    // The eleven columns of a first start, in their order from left to right. The first-start test
    // compares them unsorted, so the order here matters. ConnectionId is the one column the model
    // offers beyond these.
    static QList<int> DefaultRoles()
    {
        return {R(SRole::Abonents),          R(SRole::CommutationType),        R(SRole::ReplicationMasters),
                R(SRole::CreationTimestamp), R(SRole::CreationAuthor),         R(SRole::DeletionTimestamp),
                R(SRole::DeletionAuthor),    R(SRole::ExistenceTimeS),         R(SRole::IntervalExistenceTimeS),
                R(SRole::ActiveTimeS),       R(SRole::IsBlocked)};
    }

    // The column menu as the user opens it: from the settings button, or by
    // a right click on the heading of `role`.
    void OpenMenuFromSettingsButton()
    {
        // Opened this way the menu belongs to no column, so "Hide column" has nothing to act on.
        harness->Click(Named("statisticsSettingsButton"));
        Settle();
        ASSERT_TRUE(InPage("columns_menu.opened").toBool());
    }
    void OpenMenuOnHeading(int role)
    {
        // Lists the role of each shown column and looks for this one, so it follows columns that
        // were moved. In the default order CreationTimestamp is column 3; a hidden role gives -1.
        const int column = InPage(QStringLiteral("Array.from({ length: sort_model.columnCount() }, (_, c) => "
                                                 "sort_model.getColumnRole(c)).indexOf(%1)")
                                      .arg(role))
                               .toInt();
        ASSERT_GE(column, 0) << "role " << role << " is not shown";
        // The header view has items only for cells it has loaded and gives null for the others.
        auto* heading = qvariant_cast<QQuickItem*>(
            InPage(QStringLiteral("stat_table.tableHeader.itemAtCell(Qt.point(%1, 0))").arg(column)));
        ASSERT_NE(heading, nullptr) << "column " << column;
        harness->Click(heading, Qt::RightButton);
        Settle();
        ASSERT_TRUE(InPage("columns_menu.opened").toBool()) << "role " << role;
    }
    bool HideColumnOffered() { return InPage("columns_menu.hideColumnMenuItem.visible").toBool(); }
    // Waits until the menu is really gone: close() may start an exit transition, and a menu still
    // on its way out would disturb the next opening.
    void CloseMenu()
    {
        RunInPage("columns_menu.close()");
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return !InPage("columns_menu.visible").toBool();
        }));
    }

    QSettings Stored() { return QSettings(); }

    // Declared first, so the temporary folder is in place before the models and the view are made
    // and goes only after them.
    guitest::TempAppSettings appSettings;
    // Three hours ahead of UTC.
    OrvAdmin::testdouble::LogTimeZone zone{"Etc/GMT-3"};
    // Member initialisers run after the base fixture's constructor but before SetUp, so the bridge
    // has to exist from construction on.
    guitest::LoggingModels models{bridge.get()};
    OrvAdmin::Ui::StatisticsModel& statistics = models.statistics;
    // Declared after the models, so it would be destroyed before them even without TearDown.
    std::unique_ptr<guitest::QmlViewHarness> harness;
    // Belongs to the harness. After harness.reset() it points to nothing usable until the next
    // Open sets it.
    QQuickItem* host = nullptr;
};

// Each case gets a page of its own, so no filter carries over from the case before. The model
// outlives the pages, and the user names and titles of the first load still fill the choosers of
// every later page.
TEST_F(StatisticsAreaTest, EachFilterSendsItsHeaderAndOnlyWhileItHasAValue)
{
    Open();
    // The user lists and abonent titles come from a first load.
    EXPECT_EQ(Request(), HeaderList{}) << "no filter set";
    // The cases choose index 1 of the user lists and index 2 of the titles, so the lists need at
    // least two and three entries.
    ASSERT_GE(InPage("ctx.model.creationUsers.length").toInt(), 2);
    ASSERT_GE(InPage("ctx.model.deletionUsers.length").toInt(), 2);
    ASSERT_GE(InPage("ctx.model.abonentsTitles.length").toInt(), 3);
    const QString creator = Choice("creationUsers", 1);
    const QString remover = Choice("deletionUsers", 1);
    const QString abonent = Choice("abonentsTitles", 2);

    struct HeaderCase
    {
        const char* name;
        std::function<void()> act;
        HeaderList expected;
    };
    const auto type = [&](const char* field, const QString& text) {
        harness->ReplaceText(Named(field), text);
    };
    // Sets the index from code and lets the page react before the next step, so that two choices
    // in a row are two separate changes.
    const auto choose = [&](const char* control, int index) {
        Named(control)->setProperty("currentIndex", index);
        Settle();
    };
    // An empty list expects no header at all, not a header with an empty value. The interval cases
    // run three hours ahead of UTC: 12:00 is sent as 09:00, and 00:30 on 1 March 2025 as 21:30 on
    // 28 February.
    const std::vector<HeaderCase> cases = {
        {"Intercom, then All", [&] { choose("commutationTypeFilter", 1); choose("commutationTypeFilter", 2); }, {}},
        {"Admin", [&] { choose("commutationTypeFilter", 0); }, {{"CommutationType", "Admin"}}},
        {"Intercom", [&] { choose("commutationTypeFilter", 1); }, {{"CommutationType", "Intercom"}}},
        {"connection title typed and deleted",
         [&] { type("connectionTitleFilter", QStringLiteral("hall")); type("connectionTitleFilter", QString()); },
         {}},
        {"connection title", [&] { type("connectionTitleFilter", QStringLiteral("hall 2")); },
         {{"ConnectionTitlePattern", "hall 2"}}},
        {"device id", [&] { type("deviceIdFilter", QStringLiteral("dev-3")); }, {{"DeviceIdPattern", "dev-3"}}},
        {"abonent title chosen", [&] { choose("abonentTitleFilter", 2); },
         {{"AbonentTitlePattern", abonent.toStdString()}}},
        {"abonent title chosen, then All", [&] { choose("abonentTitleFilter", 2); choose("abonentTitleFilter", 0); },
         {}},
        {"abonent title typed over a choice, Enter",
         [&] {
             // A title is chosen first, so the case shows that typed text replaces a choice and
             // not only an untouched box.
             choose("abonentTitleFilter", 1);
             QQuickItem* box = Named("abonentTitleFilter");
             // The box is editable and its contentItem is the text input, so the text is typed
             // there.
             harness->ReplaceText(qvariant_cast<QQuickItem*>(box->property("contentItem")), QStringLiteral("gate"));
             // Enter accepts the typed text, which matches no chosen entry.
             harness->Key(Qt::Key_Return);
             Settle();
         },
         {{"AbonentTitlePattern", "gate"}}},
        {"user created", [&] { choose("userCreatedFilter", 1); }, {{"UserCreatedPattern", creator.toStdString()}}},
        {"user deleted", [&] { choose("userDeletedFilter", 1); }, {{"UserDeletedPattern", remover.toStdString()}}},
        {"interval start, local time to UTC",
         [&] { type("intervalStartFilter", QStringLiteral("2025-06-01 12:00:00")); },
         {{"StatisticsIntervalStart", "2025-06-01 09:00:00.000"}}},
        {"interval end, across midnight", [&] { type("intervalEndFilter", QStringLiteral("2025-03-01 00:30:00")); },
         {{"StatisticsIntervalEnd", "2025-02-28 21:30:00.000"}}},
        {"the order the filters were last set",
         [&] {
             // Setting a filter again moves it to the end: dev-1, then dev-1 and Admin, then Admin
             // and dev-12. So the device id goes out last although it was set first.
             type("deviceIdFilter", QStringLiteral("dev-1"));
             choose("commutationTypeFilter", 0);
             type("deviceIdFilter", QStringLiteral("dev-12"));
         },
         {{"CommutationType", "Admin"}, {"DeviceIdPattern", "dev-12"}}},
    };
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open();
        c.act();
        EXPECT_EQ(Request(), c.expected);
    }
}

TEST_F(StatisticsAreaTest, ALoadPutsBothUserFiltersBackOnAll)
{
    Open();
    (void)Request();
    // Index 1 exists only since the first load brought the user names.
    Named("userCreatedFilter")->setProperty("currentIndex", 1);
    Named("userDeletedFilter")->setProperty("currentIndex", 1);
    Settle();
    // Without this, a choice that never took effect would look like one that was put back.
    ASSERT_NE(Shown("userCreatedFilter"), QStringLiteral("All"));
    // The filters are put back after the load, not before it, so this request must still carry
    // both.
    const HeaderList sent = Request();
    EXPECT_EQ(sent.size(), 2u) << "both user filters went out with this request";
    EXPECT_EQ(Shown("userCreatedFilter"), QStringLiteral("All"));
    EXPECT_EQ(Shown("userDeletedFilter"), QStringLiteral("All"));
    EXPECT_EQ(Request(), HeaderList{}) << "and the next request carries neither";
}

TEST_F(StatisticsAreaTest, ClearFilterPutsEveryControlBackAndSendsNoHeader)
{
    Open();
    (void)Request();
    // "All" is the last of the three commutation types, so index 0 is "Admin" and a real filter.
    // In the title chooser "All" comes first, and index 1 is needed.
    Named("commutationTypeFilter")->setProperty("currentIndex", 0);
    harness->ReplaceText(Named("connectionTitleFilter"), QStringLiteral("hall"));
    Named("abonentTitleFilter")->setProperty("currentIndex", 1);
    harness->ReplaceText(Named("deviceIdFilter"), QStringLiteral("dev-2"));
    Named("userCreatedFilter")->setProperty("currentIndex", 1);
    Named("userDeletedFilter")->setProperty("currentIndex", 1);
    harness->ReplaceText(Named("intervalStartFilter"), QStringLiteral("2025-06-01 12:00:00"));
    harness->ReplaceText(Named("intervalEndFilter"), QStringLiteral("2025-06-02 12:00:00"));
    Settle();
    // Shows that every control gave its filter, so the clearing below has eight to remove.
    ASSERT_EQ(InPage("root.filters.length").toInt(), 8);

    harness->Click(Named("clearFilterButton"));
    Settle();
    // The list of filters has to be empty too, since controls that only look reset could still
    // send their headers.
    EXPECT_EQ(InPage("root.filters.length").toInt(), 0);
    EXPECT_EQ(Shown("commutationTypeFilter"), QStringLiteral("All"));
    EXPECT_EQ(Shown("abonentTitleFilter"), QStringLiteral("All"));
    EXPECT_EQ(Shown("userCreatedFilter"), QStringLiteral("All"));
    EXPECT_EQ(Shown("userDeletedFilter"), QStringLiteral("All"));
    for (const char* field : {"connectionTitleFilter", "deviceIdFilter", "intervalStartFilter", "intervalEndFilter"})
        EXPECT_EQ(Named(field)->property("text").toString(), QString()) << field;
    EXPECT_EQ(Request(), HeaderList{});
}

// The commutation type entries come from the converter. After a live switch
// they read in the new language, and the entry chosen stays chosen: the
// page's filters are not touched (not even set again, which would move the
// commutation type after the filters set later), and the next request sends
// the same headers in the same order.
TEST_F(StatisticsAreaTest, ALiveLanguageSwitchTranslatesTheCommutationTypesAndKeepsTheChosenOneAndItsFilter)
{
    Open();
    QQuickItem* box = Named("commutationTypeFilter");
    ASSERT_NE(box, nullptr);
    // The type is set before the device id; a switch that set it again would move it behind, and
    // the request at the end would show the other order.
    box->setProperty("currentIndex", 1);
    harness->ReplaceText(Named("deviceIdFilter"), QStringLiteral("dev-3"));
    Settle();
    // The texts of all entries in index order, so a change of their order fails as well as a
    // missing translation.
    const auto entries = [&] {
        return harness->Eval(box, QStringLiteral("Array.from({ length: count }, (_, i) => textAt(i)).join(',')"))
            .toString()
            .toStdString();
    };
    ASSERT_EQ(entries(), "Admin,Intercom,All");
    ASSERT_EQ(Shown("commutationTypeFilter"), QStringLiteral("Intercom"));
    const QString filters = InPage("JSON.stringify(root.filters)").toString();
    // Made after the filters were set, so it counts only what the switches cause. The signal is
    // named by text because it is declared in QML and has no C++ member to point to.
    QSignalSpy filtersSet(InPage("root").value<QObject*>(), SIGNAL(filtersChanged()));
    // A spy on a signal that does not exist would count 0 forever and make the check below pass.
    ASSERT_TRUE(filtersSet.isValid());
    guitest::LiveLanguageSwitch language(*bridge, harness->Engine());

    language.To(OrvanelCommon::Ui::UiLanguage::ru_RU);
    Settle();
    EXPECT_EQ(entries(), "Администратор,Интерком,Все");
    EXPECT_EQ(Shown("commutationTypeFilter").toStdString(), "Интерком");
    // The value behind the text has to stay as well, since the filter depends on it and not on the
    // translated text.
    EXPECT_EQ(box->property("currentValue").toInt(), 1);

    // Back to English, which also matters for Request: it finds its button and its result message
    // by English texts.
    language.To(OrvanelCommon::Ui::UiLanguage::en_US);
    Settle();
    EXPECT_EQ(entries(), "Admin,Intercom,All");
    EXPECT_EQ(Shown("commutationTypeFilter"), QStringLiteral("Intercom"));
    // Covers both switches, there and back.
    EXPECT_EQ(filtersSet.count(), 0);
    EXPECT_EQ(InPage("JSON.stringify(root.filters)").toString(), filters);
    EXPECT_EQ(Request(), (HeaderList{{"CommutationType", "Intercom"}, {"DeviceIdPattern", "dev-3"}}));
}

TEST_F(StatisticsAreaTest, BeforeTheFirstLoadTheDefaultColumnsKeepTheirWidthsAndExportIsOff)
{
    Open();
    // The page has to start without data; rows left in the model would make this a page after a
    // load.
    ASSERT_EQ(statistics.rowCount(), 0);
    QList<int> locked;
    for (const QVariant& role : InPage("Array.from(stat_table.headerResizeDisabledRoles)").toList())
        locked.push_back(role.toInt());
    // Every default column is locked against resizing while there are no rows, and the load below
    // has to unlock them all.
    EXPECT_EQ(Sorted(locked), Sorted(DefaultRoles()));
    ASSERT_NE(ExportButton(), nullptr);
    EXPECT_FALSE(ExportButton()->isEnabled());
    EXPECT_EQ(Named("totalCreatedLabel")->property("text").toString(), QStringLiteral("Total connections created: 0"));

    (void)Request();
    EXPECT_EQ(InPage("Array.from(stat_table.headerResizeDisabledRoles).length").toInt(), 0);
    EXPECT_TRUE(ExportButton()->isEnabled());
    // The table may take the rows some event rounds after the result message, so their number is
    // waited for.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return InPage("stat_table.table.rows").toInt() == 12;
    })) << "the table shows the rows loaded";
    // The expected totals come from the model, so this checks the binding of the label and not the
    // sum itself.
    EXPECT_EQ(Named("totalCreatedLabel")->property("text").toString(),
              QStringLiteral("Total connections created: %1").arg(statistics.totalConnectionsCreated()));
    EXPECT_EQ(Named("totalActiveTimeLabel")->property("text").toString(),
              QStringLiteral("Total active time: ") + statistics.totalActiveTime());
    EXPECT_TRUE(Named("resultLabel")->property("text").toString().startsWith(QStringLiteral("Last loaded on ")));
}

TEST_F(StatisticsAreaTest, AFirstStartStoresTheDefaultLayout)
{
    Open();
    // The page's default widths, where its columns start.
    const QString defaults =
        harness->Eval(Named("statisticsTable"), QStringLiteral("JSON.stringify(defaultColumnWidths)")).toString();
    harness.reset(); // the settings are written out
    // Reads the same temporary settings the page has just written, now that no page is alive to
    // change them.
    QSettings stored;
    stored.beginGroup(QStringLiteral("Statistics"));
    EXPECT_TRUE(stored.value(QStringLiteral("initialized")).toBool());
    QList<int> roles;
    for (const QVariant& role : stored.value(QStringLiteral("storedColumnRoles")).toList())
        roles.push_back(role.toInt());
    // Not sorted on either side: the stored roles have to come in the order of the default
    // columns.
    EXPECT_EQ(roles, DefaultRoles());
    // The order is stored as JSON text, unlike the roles above, which are a list and need no
    // parsing.
    const QJsonDocument order =
        QJsonDocument::fromJson(stored.value(QStringLiteral("storedColumnsOrder")).toString().toUtf8());
    QList<int> ordered;
    for (const QVariant& role : order.toVariant().toList())
        ordered.push_back(role.toInt());
    EXPECT_EQ(ordered, DefaultRoles());
    // No manual widths at the first start: the defaults only start the
    // columns, which grow to their texts.
    EXPECT_EQ(stored.value(QStringLiteral("manualColumnWidths")).toString(), QStringLiteral("{}"));
    // The widths are kept by role number, and JSON object keys are texts, hence QString::number
    // below.
    const QJsonObject widths = QJsonDocument::fromJson(defaults.toUtf8()).object();
    const std::vector<std::pair<SRole, int>> expected = {
        {SRole::Abonents, 100},          {SRole::CommutationType, 200},        {SRole::ReplicationMasters, 200},
        {SRole::CreationTimestamp, 100}, {SRole::CreationAuthor, 200},         {SRole::DeletionTimestamp, 120},
        {SRole::DeletionAuthor, 100},    {SRole::ExistenceTimeS, 100},         {SRole::IntervalExistenceTimeS, 100},
        {SRole::ActiveTimeS, 220},       {SRole::IsBlocked, 100}};
    // Finds a width for a column that is not expected; the loop alone looks only at the expected
    // ones.
    EXPECT_EQ(widths.size(), static_cast<qsizetype>(expected.size()));
    for (const auto& [role, width] : expected)
        EXPECT_EQ(widths.value(QString::number(R(role))).toInt(), width) << R(role);
}

TEST_F(StatisticsAreaTest, ColumnOrderAndManualWidthsComeBackInAFreshEngine)
{
    Open();
    (void)Request();
    // As the header's drags do: a column moved, a border dragged.
    RunInPage("sort_model.moveRootColumn(0, 3)");
    // A change inside an object held by a QML property gives no change signal, so a copy is
    // altered and assigned back as a whole.
    RunInPage(QStringLiteral("{ const widths = Object.assign({}, stat_table.headerManualColumnWidths); "
                             "widths[%1] = 333; stat_table.headerManualColumnWidths = widths }")
                  .arg(R(SRole::CreationAuthor)));
    const QVariantList order = InPage("Array.from(sort_model.columnsOrder)").toList();
    ASSERT_FALSE(order.isEmpty());
    // Abonents is the first column by default. If the move had done nothing, the comparison after
    // the second Open would prove nothing.
    ASSERT_NE(order.first().toInt(), R(SRole::Abonents)) << "the move took place";

    // Closes the first page, which stores its layout, and opens one that knows only what was
    // stored.
    Open();
    EXPECT_EQ(InPage("Array.from(sort_model.columnsOrder)").toList(), order);
    EXPECT_EQ(InPage(QStringLiteral("stat_table.headerManualColumnWidths[%1]").arg(R(SRole::CreationAuthor))).toInt(),
              333);
    // Looks the column up by its role, because the table counts columns by position and the stored
    // order differs from the default one.
    EXPECT_EQ(InPage(QStringLiteral("stat_table.table.columnWidth(Array.from({ length: sort_model.columnCount() }, "
                                    "(_, c) => sort_model.getColumnRole(c)).indexOf(%1))")
                         .arg(R(SRole::CreationAuthor)))
                  .toInt(),
              333)
        << "the column is shown that wide";
    EXPECT_TRUE(
        InPage(QStringLiteral("stat_table.headerManualColumnWidths[%1] === undefined").arg(R(SRole::ActiveTimeS))).toBool())
        << "a column never sized by hand has no manual width: it grows to its texts";
    // Moving and sizing columns must not change which ones are shown.
    EXPECT_EQ(ColumnsFilter(), Sorted(DefaultRoles()));
}

TEST_F(StatisticsAreaTest, TheChooserKeepsTheFixedColumnsAndAnEmptyChoiceShowsEveryColumn)
{
    Open();
    (void)Request();
    OpenMenuFromSettingsButton();
    // Looked up in the content of the menu, since a popup's items are not children of the page's
    // own items.
    QQuickItem* change = guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InPage("columns_menu.contentItem")),
                                  QStringLiteral("Change columns..."));
    ASSERT_NE(change, nullptr);
    harness->Click(change);
    Settle();
    ASSERT_TRUE(InPage("columns_popup.opened").toBool());
    QQuickItem* clearAll =
        guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InPage("columns_popup.contentItem")), QStringLiteral("Clear All"));
    ASSERT_NE(clearAll, nullptr);
    harness->Click(clearAll);
    Settle();
    // The two columns the chooser cannot remove: "Clear All" leaves them, so the table never loses
    // all its columns this way.
    const QList<int> fixed = Sorted({R(SRole::Abonents), R(SRole::CreationTimestamp)});
    EXPECT_EQ(ColumnsFilter(), fixed);
    EXPECT_EQ(InPage("stat_table.table.columns").toInt(), 2);
    // The page stores its columns when it goes, so it is closed before the settings are read.
    harness.reset();
    {
        QList<int> stored;
        for (const QVariant& role : QSettings().value(QStringLiteral("Statistics/storedColumnRoles")).toList())
            stored.push_back(role.toInt());
        EXPECT_EQ(Sorted(stored), fixed);
    }

    // A stored empty choice: every column the model offers.
    QSettings().setValue(QStringLiteral("Statistics/storedColumnRoles"), QVariantList());
    // The empty list was written while no page was alive, so no closing page could overwrite it
    // before this one reads it.
    Open();
    // The eleven default columns and ConnectionId make the twelve that the model offers.
    QList<int> every = DefaultRoles();
    every.push_back(R(SRole::ConnectionId));
    EXPECT_EQ(ColumnsFilter(), Sorted(every));
    // The chooser's ticks are compared apart from the table's columns, since both have to follow
    // the stored empty choice.
    EXPECT_EQ(Sorted([&] {
                  QList<int> chosen;
                  for (const QVariant& role : InPage("Array.from(columns_popup.selectedValues)").toList())
                      chosen.push_back(role.toInt());
                  return chosen;
              }()),
              Sorted(every))
        << "the chooser shows what the table shows";
}

TEST_F(StatisticsAreaTest, HideColumnIsOfferedOnlyForAColumnThatCanGo)
{
    Open();
    (void)Request();
    OpenMenuFromSettingsButton();
    EXPECT_FALSE(HideColumnOffered()) << "from the settings button";
    CloseMenu();
    // The columns that "Clear All" keeps must not be removable through the menu either.
    for (const SRole fixed : {SRole::Abonents, SRole::CreationTimestamp})
    {
        OpenMenuOnHeading(R(fixed));
        EXPECT_FALSE(HideColumnOffered()) << R(fixed);
        CloseMenu();
    }

    // Opened last without the entry, the menu makes room for it again: the
    // click lands on the entry.
    OpenMenuOnHeading(R(SRole::DeletionAuthor));
    ASSERT_TRUE(HideColumnOffered());
    auto* hide = qvariant_cast<QQuickItem*>(InPage("columns_menu.hideColumnMenuItem"));
    ASSERT_NE(hide, nullptr);
    // The entry and the menu's content have different parents, so both rectangles are taken in
    // scene coordinates to be compared.
    const QRectF hideAt = hide->mapRectToScene(QRectF(0, 0, hide->width(), hide->height()));
    auto* menuItem = qvariant_cast<QQuickItem*>(InPage("columns_menu.contentItem"));
    ASSERT_NE(menuItem, nullptr);
    const QRectF menuAt = menuItem->mapRectToScene(QRectF(0, 0, menuItem->width(), menuItem->height()));
    // The click goes to the entry, and a menu that kept its smaller height would leave the entry's
    // centre outside.
    EXPECT_TRUE(menuAt.contains(hideAt.center())) << "the entry lies outside the menu";
    harness->Click(hide);
    Settle();
    QList<int> rest = DefaultRoles();
    rest.removeAll(R(SRole::DeletionAuthor));
    EXPECT_EQ(ColumnsFilter(), Sorted(rest));
    // The chooser has to follow a column hidden through the menu, or it would still show a tick
    // for it.
    EXPECT_FALSE(InPage(QStringLiteral("Array.from(columns_popup.selectedValues).includes(%1)")
                            .arg(R(SRole::DeletionAuthor)))
                     .toBool());
    // Closes the page so that its columns are written out before they are read back.
    harness.reset();
    QList<int> stored;
    for (const QVariant& role : QSettings().value(QStringLiteral("Statistics/storedColumnRoles")).toList())
        stored.push_back(role.toInt());
    EXPECT_EQ(Sorted(stored), Sorted(rest));
}
// The totals line of a page narrower than its texts wraps instead of cutting
// them: the result goes under the totals, then each total gets its own line.
TEST_F(StatisticsAreaTest, TheTotalsLineWrapsRatherThanCuttingItsTexts)
{
    // At 1600 everything fits on one line, at 800 the result moves below the totals, and at 400
    // the totals take a line each, so the result cannot be beside them.
    const struct
    {
        int width;
        bool resultBeside;    // the result on the totals' line
        bool totalsInALine;
    } cases[] = {{1600, true, true}, {800, false, true}, {400, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        // A fresh view for each width, since the width is written into the QML text. The totals
        // are loaded alone with fixed texts and need neither the models nor the server.
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        host = harness->Load(QStringLiteral(R"(
import QtQuick
import admin.gui
Item {
    width: %1
    height: 300
    StatisticsAreaTotals {
        objectName: "totals"
        width: parent.width
        created: 123456
        deleted: 123455
        activeTime: "12345:59:59"
        resultMsg: "Last loaded on 2025-01-01 12:00:00: 123456 rows"
    }
}
)")
                                 .arg(c.width));
        ASSERT_NE(host, nullptr);
        harness->View().resize(c.width, 300);
        Settle();
        QQuickItem* totals = Named("totals");
        const char* labels[] = {"totalCreatedLabel", "totalDeletedLabel", "totalActiveTimeLabel", "resultLabel"};
        for (const char* name : labels)
        {
            SCOPED_TRACE(name);
            QQuickItem* label = Named(name);
            ASSERT_NE(label, nullptr);
            // "truncated" is true once a text is cut or elided, which a label can be while it
            // still lies inside the line.
            EXPECT_FALSE(label->property("truncated").toBool());
            // The right edge in the coordinates of the totals; beyond their width the text would
            // run out of the page.
            EXPECT_LE(label->mapToItem(totals, QPointF(label->width(), 0)).x(), totals->width());
        }
        // Labels on the same line have the same top, so equal values mean "beside" and different
        // ones "wrapped".
        const auto top = [&](const char* name) { return Named(name)->mapToItem(totals, QPointF()).y(); };
        EXPECT_EQ(top("resultLabel") == top("totalCreatedLabel"), c.resultBeside);
        EXPECT_EQ(top("totalActiveTimeLabel") == top("totalCreatedLabel"), c.totalsInALine);
    }
}
} // namespace
