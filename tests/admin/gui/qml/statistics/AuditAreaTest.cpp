// The Audit page of the logging area over the real audit model, its
// requests going to the test server's event-log stand-in: the request
// headers each filter gives (as the stand-in logged them) and what the
// action type box shows, "Clear filter", a load that selects no row, a
// failed request that keeps the rows, and the page's own table layout (its
// first-start defaults and its fixed column).
//
// The page is the one the logging tab area's Audit loader makes for an
// administrator with the audit permission, its service chooser on the
// stand-in's address, over the QML bridge of a recording brain. The
// settings live in a temporary folder; the local time zone is fixed (three
// hours ahead of UTC) while a test runs.

#include "../../bridge/BridgeFixture.h"
#include "../../logs/LogTimeZone.h"
#include "EventLogSuiteServer.h"
#include "support/EventLogRequests.h"
#include "support/LoopbackSetup.h"
#include "support/LoggingModels.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "WaitFor.h"
#include "core/StringConvert.h"
#include "intercom/UserRoleTexts.h"
#include "logs/AuditModel.h"
#include "logs/StatisticsModel.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/EventLogQueryServiceConfig.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ARole = OrvAdmin::Ui::AuditModelRole;

constexpr int R(ARole role)
{
    return static_cast<int>(role);
}

constexpr int kAuditRows = 12;

// The logging area as the main area holds it.
const char kAuditHost[] = R"(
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
const std::set<std::string>& AuditHeaderNames()
{
    static const std::set<std::string> names{"AuthorNamePattern",  "WorkstationIdPattern", "TaggedUserPattern",
                                             "ActionTypesPattern", "IntervalStart",        "IntervalEnd"};
    return names;
}

// The service's names of the action types, in the order the box offers
// them.
const char kAllActionTypes[] = R"(["login","logout","user_creation","user_deletion","user_role_change",)"
                               R"("user_name_change","user_password_change","user_password_reset",)"
                               R"("abonent_enable_db_logging","login_doppelganger_vx6xx"])";

using HeaderList = std::vector<std::pair<std::string, std::string>>;

class AuditAreaTest : public statisticstest::EventLogSuiteServer<OrvAdmin::testdouble::BridgeFixture>
{
protected:
    void SetUp() override
    {
        url = SeedEventLog({{"seed", 17}, {"audit", kAuditRows}});
        statistics.onServicesChanged({RestApi::EventLogQueryServiceConfig{Utf8ToWide(url), L"", L""}});
        bridge->setCurrentUserPermissions({static_cast<int>(OrvanelCommon::UiPermission::LoggingAudit)});
        bridge->setCurrentUserRole(OrvanelCommon::Ui::UserRole::Admin);
    }
    void TearDown() override { harness.reset(); }

    // A fresh engine and view with the page on show (the previous ones go
    // first).
    void Open()
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        models.PublishIn(*harness->Engine().rootContext());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        host = harness->Load(QString::fromUtf8(kAuditHost));
        ASSERT_NE(host, nullptr);
        harness->View().resize(1400, 800);
        QQuickItem* loader = Named("auditLoader");
        ASSERT_NE(loader, nullptr);
        // The rights of an administrator show the Statistics tab first: the
        // user picks "Audit".
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return loader->property("item").value<QQuickItem*>() != nullptr && Named("auditTab")->isVisible();
            }));
        harness->Grab();
        harness->Click(Named("auditTab"));
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                QQuickItem* filters = host->findChild<QQuickItem*>(QStringLiteral("auditFilters"));
                return filters != nullptr && filters->isVisible();
            }))
            << "the Audit tab shows its page";
    }
    void Settle() { harness->Settle(); }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    // An expression among the page's own ids (root, ctx, sort_model,
    // audit_table, action_types_filter, columns_popup, columns_menu).
    QVariant InPage(const QString& expression) { return harness->Eval(Named("auditFilters"), expression); }
    QVariant InPage(const char* expression) { return InPage(QString::fromUtf8(expression)); }
    std::string ResultMsg() { return InPage("root.resultMsg").toString().toStdString(); }

    QQuickItem* RequestButton() { return guitest::ButtonBelow(Named("auditRequestButtons"), QStringLiteral("Request")); }
    QQuickItem* ExportButton() { return guitest::ButtonBelow(Named("auditRequestButtons"), QStringLiteral("Export")); }

    // The event-log requests the stand-in took since the last call.
    std::vector<nlohmann::json> TakeEventLogRequests() { return guitest::EventLogRequests(*s_server); }
    // Presses Request and waits for the outcome, whose status line begins
    // with `lead`; the page's headers that the stand-in logged for that
    // request, in order.
    HeaderList Request(const char* lead = "Last loaded on ")
    {
        (void)TakeEventLogRequests();
        QQuickItem* button = RequestButton();
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return {};
        harness->Click(button);
        const bool done = testsupport::WaitFor(
            [&]
            {
                Settle();
                return ResultMsg().rfind("Last loaded", 0) == 0;
            });
        EXPECT_TRUE(done) << ResultMsg();
        EXPECT_EQ(ResultMsg().rfind(lead, 0), 0u) << ResultMsg();
        const std::vector<nlohmann::json> requests = TakeEventLogRequests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        EXPECT_EQ(requests.back().value("target", ""), "/audit_logs");
        return guitest::HeadersNamed(requests.back(), AuditHeaderNames());
    }

    // The action type box as the user works it: opened with a click, rows
    // and its "Select All" and "Clear All" clicked, then closed.
    void OpenActionTypes()
    {
        harness->Click(Named("auditActionTypesFilter"));
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return InPage("action_types_filter.popup.opened").toBool();
            }));
        harness->Grab();
    }
    // Row `index` of the list, scrolled into view first, as the user
    // scrolls the popup's list.
    void ClickActionType(int index)
    {
        ClickInActionTypes(QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(index),
                           ActionTypeText(index));
    }
    // "Select All" or "Clear All" above the rows.
    void ClickActionMode(const char* text)
    {
        ClickInActionTypes(QStringLiteral("positionViewAtBeginning()"), QString::fromUtf8(text));
    }
    void ClickInActionTypes(const QString& scroll, const QString& text)
    {
        auto* content = qvariant_cast<QQuickItem*>(InPage("action_types_filter.popup.contentItem"));
        QQuickItem* list = ItemIn(content, QStringLiteral("itemSelectList"));
        ASSERT_NE(list, nullptr);
        harness->Eval(list, scroll);
        Settle();
        harness->Grab();
        QQuickItem* button = guitest::ButtonBelow(content, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        harness->Click(button);
        Settle();
    }
    static QQuickItem* ItemIn(QQuickItem* holder, const QString& objectName)
    {
        if (holder == nullptr)
            return nullptr;
        for (QQuickItem* child : holder->childItems())
        {
            if (child->objectName() == objectName)
                return child;
            if (QQuickItem* found = ItemIn(child, objectName))
                return found;
        }
        return nullptr;
    }
    void CloseActionTypes()
    {
        // Closed as the box's own code closes it: how the popup closes is not
        // what these tests are about.
        InPage("action_types_filter.popup.close()");
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return !InPage("action_types_filter.popup.visible").toBool();
            }));
    }
    // The text the box shows for the action type `index` of its list.
    QString ActionTypeText(int index)
    {
        return InPage(QStringLiteral("ctx.actionTypes[%1].string").arg(index)).toString();
    }
    QString ActionTypesShown() { return Named("auditActionTypesFilter")->property("displayText").toString(); }

    QList<int> ColumnsFilter()
    {
        QList<int> roles;
        for (const QVariant& role : InPage("Array.from(sort_model.columnsFilter)").toList())
            roles.push_back(role.toInt());
        std::sort(roles.begin(), roles.end());
        return roles;
    }
    static QList<int> DefaultRoles()
    {
        return {R(ARole::EventTimestamp), R(ARole::UserName), R(ARole::EventDescription), R(ARole::Details)};
    }

    guitest::TempAppSettings appSettings;
    // Three hours ahead of UTC.
    OrvAdmin::testdouble::LogTimeZone zone{"Etc/GMT-3"};
    guitest::LoggingModels models{bridge.get()};
    OrvAdmin::Ui::StatisticsModel& statistics = models.statistics;
    OrvAdmin::Ui::AuditModel& audit = models.audit;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* host = nullptr;
    std::string url;
};

TEST_F(AuditAreaTest, EachFilterSendsItsHeaderOnlyWhileItHasAValue)
{
    struct HeaderCase
    {
        const char* name;
        std::function<void()> act;
        HeaderList expected;
        // What the action type box shows; empty: "All".
        std::function<QString()> shown;
    };
    const auto type = [&](const char* field, const QString& text) { harness->ReplaceText(Named(field), text); };
    const auto choose = [&](const std::vector<int>& types)
    {
        OpenActionTypes();
        for (const int index : types)
            ClickActionType(index);
        CloseActionTypes();
    };
    const auto mode = [&](const std::vector<const char*>& buttons)
    {
        OpenActionTypes();
        for (const char* button : buttons)
            ClickActionMode(button);
        CloseActionTypes();
    };
    const auto texts = [&](const std::vector<int>& types)
    {
        QStringList shown;
        for (const int index : types)
            shown << ActionTypeText(index);
        return shown.join(QStringLiteral("; "));
    };
    const std::vector<HeaderCase> cases = {
        {"every filter empty", [] {}, {}, {}},
        {"author name",
         [&] { type("auditAuthorNameFilter", QStringLiteral("admin 2")); },
         {{"AuthorNamePattern", "admin 2"}},
         {}},
        {"workstation id",
         [&] { type("auditWorkstationIdFilter", QStringLiteral("ws-7")); },
         {{"WorkstationIdPattern", "ws-7"}},
         {}},
        {"tagged user",
         [&] { type("auditTaggedUserFilter", QStringLiteral("oper")); },
         {{"TaggedUserPattern", "oper"}},
         {}},
        {"author name typed and deleted",
         [&]
         {
             type("auditAuthorNameFilter", QStringLiteral("adm"));
             type("auditAuthorNameFilter", QString());
         },
         {},
         {}},
        {"interval start, local time to UTC",
         [&] { type("auditIntervalStartFilter", QStringLiteral("2025-06-01 12:00:00")); },
         {{"IntervalStart", "2025-06-01 09:00:00.000"}},
         {}},
        {"interval end, across midnight",
         [&] { type("auditIntervalEndFilter", QStringLiteral("2025-03-01 00:30:00")); },
         {{"IntervalEnd", "2025-02-28 21:30:00.000"}},
         {}},
        {"log-in, then log-out",
         [&] {
             choose({0, 1});
         },
         {{"ActionTypesPattern", R"(["login","logout"])"}},
         [&] {
             return texts({0, 1});
         }},
        {"in the order chosen",
         [&] {
             choose({9, 2});
         },
         {{"ActionTypesPattern", R"(["login_doppelganger_vx6xx","user_creation"])"}},
         [&] {
             return texts({9, 2});
         }},
        {"a type chosen and unticked",
         [&] {
             choose({3, 3});
         },
         {},
         {}},
        {"Select All",
         [&] { mode({"Select All"}); },
         {{"ActionTypesPattern", kAllActionTypes}},
         [&] {
             return texts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
         }},
        {"Select All, then Clear All",
         [&] {
             mode({"Select All", "Clear All"});
         },
         {},
         {}},
        {"a choice, then Clear All",
         [&]
         {
             choose({4});
             mode({"Clear All"});
         },
         {},
         {}},
        {"the order the filters were last set",
         [&]
         {
             type("auditAuthorNameFilter", QStringLiteral("a"));
             choose({1});
             type("auditAuthorNameFilter", QStringLiteral("ab"));
         },
         {{"ActionTypesPattern", R"(["logout"])"}, {"AuthorNamePattern", "ab"}},
         [&] { return texts({1}); }},
    };
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open();
        c.act();
        EXPECT_EQ(Request(), c.expected);
        EXPECT_EQ(ActionTypesShown(), c.shown ? c.shown() : QStringLiteral("All"));
    }
}

TEST_F(AuditAreaTest, ClearFilterEmptiesEveryFieldAndSendsNoHeader)
{
    Open();
    harness->ReplaceText(Named("auditAuthorNameFilter"), QStringLiteral("admin"));
    harness->ReplaceText(Named("auditWorkstationIdFilter"), QStringLiteral("ws-1"));
    harness->ReplaceText(Named("auditTaggedUserFilter"), QStringLiteral("oper"));
    harness->ReplaceText(Named("auditIntervalStartFilter"), QStringLiteral("2025-06-01 12:00:00"));
    harness->ReplaceText(Named("auditIntervalEndFilter"), QStringLiteral("2025-06-02 12:00:00"));
    OpenActionTypes();
    ClickActionType(0);
    CloseActionTypes();
    ASSERT_EQ(InPage("root.filters.length").toInt(), 6);

    harness->Click(Named("auditClearFilterButton"));
    Settle();
    EXPECT_EQ(InPage("root.filters.length").toInt(), 0);
    for (const char* field : {"auditAuthorNameFilter", "auditWorkstationIdFilter", "auditTaggedUserFilter",
                              "auditIntervalStartFilter", "auditIntervalEndFilter"})
        EXPECT_EQ(Named(field)->property("text").toString(), QString()) << field;
    EXPECT_EQ(InPage("action_types_filter.selectedValues.length").toInt(), 0);
    EXPECT_EQ(ActionTypesShown(), QStringLiteral("All"));
    EXPECT_EQ(Request(), HeaderList{});
}

TEST_F(AuditAreaTest, ALoadSelectsNoRowAndAFailedRequestKeepsTheRows)
{
    Open();
    ASSERT_EQ(audit.rowCount(), 0);
    ASSERT_NE(ExportButton(), nullptr);
    EXPECT_FALSE(ExportButton()->isEnabled());
    QList<int> locked;
    for (const QVariant& role : InPage("Array.from(audit_table.headerResizeDisabledRoles)").toList())
        locked.push_back(role.toInt());
    std::sort(locked.begin(), locked.end());
    EXPECT_EQ(locked, DefaultRoles()) << "nothing loaded: the default columns keep their widths";

    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load);
        (void)Request();
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return InPage("audit_table.table.rows").toInt() == kAuditRows;
            }))
            << "the table shows the rows loaded";
        // Deferred work after the model's reset has run by now.
        Settle();
        harness->Grab();
        Settle();
        EXPECT_FALSE(InPage("audit_table.selectionTableModel.hasSelection").toBool());
    }
    EXPECT_TRUE(ExportButton()->isEnabled());
    EXPECT_EQ(InPage("Array.from(audit_table.headerResizeDisabledRoles).length").toInt(), 0);
    EXPECT_TRUE(bridge->ErrorLines().isEmpty());

    s_server->Control({{"cmd", "event_log_answer"}, {"path", "/audit_logs"}, {"status", 500}, {"body", "db down"}});
    (void)Request("Last loaded failed on ");
    const QStringList errors = bridge->ErrorLines();
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].endsWith(QString::fromStdString(": Last operation to db server " + url +
                                                          "/audit_logs failed: 500 Internal Server Error: db down")))
        << errors[0].toStdString();
    EXPECT_EQ(audit.rowCount(), kAuditRows);
    EXPECT_EQ(InPage("audit_table.table.rows").toInt(), kAuditRows);
    EXPECT_TRUE(
        Named("auditResultLabel")->property("text").toString().startsWith(QStringLiteral("Last loaded failed on ")));
}

TEST_F(AuditAreaTest, TheFirstStartStoresTheDefaultLayoutAndTheTimestampColumnStays)
{
    Open();
    // The page's default widths, where its columns start.
    const QString defaults =
        harness->Eval(Named("auditTable"), QStringLiteral("JSON.stringify(defaultColumnWidths)")).toString();
    harness.reset(); // the settings are written out
    {
        QSettings stored;
        stored.beginGroup(QStringLiteral("Audit"));
        EXPECT_TRUE(stored.value(QStringLiteral("initialized")).toBool());
        QList<int> roles;
        for (const QVariant& role : stored.value(QStringLiteral("storedColumnRoles")).toList())
            roles.push_back(role.toInt());
        EXPECT_EQ(roles, DefaultRoles());
        QList<int> ordered;
        for (const QVariant& role :
             QJsonDocument::fromJson(stored.value(QStringLiteral("storedColumnsOrder")).toString().toUtf8())
                 .toVariant()
                 .toList())
            ordered.push_back(role.toInt());
        EXPECT_EQ(ordered, DefaultRoles());
        // No manual widths at the first start: the defaults only start the
        // columns, which grow to their texts.
        EXPECT_EQ(stored.value(QStringLiteral("manualColumnWidths")).toString(), QStringLiteral("{}"));
        const QJsonObject widths = QJsonDocument::fromJson(defaults.toUtf8()).object();
        const std::vector<std::pair<ARole, int>> expected = {{ARole::EventTimestamp, 160},
                                                             {ARole::UserName, 150},
                                                             {ARole::EventDescription, 500},
                                                             {ARole::Details, 200}};
        EXPECT_EQ(widths.size(), static_cast<qsizetype>(expected.size()));
        for (const auto& [role, width] : expected)
            EXPECT_EQ(widths.value(QString::number(R(role))).toInt(), width) << R(role);
    }

    Open();
    // "Hide column" is offered for a heading that may go, never for the
    // timestamp's.
    for (const auto& [role, offered] :
         std::vector<std::pair<ARole, bool>>{{ARole::EventTimestamp, false}, {ARole::Details, true}})
    {
        SCOPED_TRACE(R(role));
        const int column = InPage(QStringLiteral("Array.from({ length: sort_model.columnCount() }, (_, c) => "
                                                 "sort_model.getColumnRole(c)).indexOf(%1)")
                                      .arg(R(role)))
                               .toInt();
        ASSERT_GE(column, 0);
        harness->Grab();
        auto* heading = qvariant_cast<QQuickItem*>(
            InPage(QStringLiteral("audit_table.tableHeader.itemAtCell(Qt.point(%1, 0))").arg(column)));
        ASSERT_NE(heading, nullptr);
        harness->Click(heading, Qt::RightButton);
        Settle();
        ASSERT_TRUE(InPage("columns_menu.opened").toBool());
        EXPECT_EQ(InPage("columns_menu.hideColumnMenuItem.visible").toBool(), offered);
        InPage("columns_menu.close()");
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return !InPage("columns_menu.visible").toBool();
            }));
    }

    // "Clear All" in the chooser leaves the timestamp alone.
    harness->Click(Named("auditSettingsButton"));
    Settle();
    ASSERT_TRUE(InPage("columns_menu.opened").toBool());
    QQuickItem* change =
        guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InPage("columns_menu.contentItem")), QStringLiteral("Change columns..."));
    ASSERT_NE(change, nullptr);
    harness->Click(change);
    Settle();
    ASSERT_TRUE(InPage("columns_popup.opened").toBool());
    harness->Grab();
    QQuickItem* clearAll =
        guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InPage("columns_popup.contentItem")), QStringLiteral("Clear All"));
    ASSERT_NE(clearAll, nullptr);
    harness->Click(clearAll);
    Settle();
    EXPECT_EQ(ColumnsFilter(), QList<int>{R(ARole::EventTimestamp)});
    EXPECT_EQ(InPage("audit_table.table.columns").toInt(), 1);
}
} // namespace
