// The Actions page of the logging area over the real actions model, its
// requests going to the test server's event-log stand-in: the request
// headers the filters give as a user sets them (the slot pattern built from
// the slot types and the popup's slots, the variable types in the order
// chosen, the internal events only while checked, the text, title and
// interval filters), what the two multi-choice boxes show, "Clear filter",
// the column chooser that never offers the event id, the stored column
// layout of the category "Logs", and a failed request that keeps the rows.
//
// The page is the one the logging tab area's Actions loader makes, as the area
// holds it, for an administrator with the actions permission; the service
// chooser is on the stand-in's address. The settings live in a temporary
// folder; the local time zone is fixed (three hours ahead of UTC).

#include "../../logs/LogTimeZone.h"
#include "StatisticsFrameFixture.h"
#include "EventLogSuiteServer.h"
#include "support/EventLogRequests.h"
#include "support/LoopbackSetup.h"
#include "support/TempAppSettings.h"

#include "WaitFor.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QVariant>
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

namespace statisticstest
{
namespace
{
using LogsRole = OrvAdmin::Ui::LogsModelRole;
using ActionHeaders = std::vector<std::pair<std::string, std::string>>;

// The number of "logs" rows SetUp seeds, and so the row count the failed-request test expects
// before and after the failure.
constexpr int kActionRows = 30;

// QML and the stored settings hold roles as plain numbers, so the tests compare them as int rather
// than as the enumeration.
constexpr int LogsR(LogsRole role)
{
    return static_cast<int>(role);
}

// The order matters: the layout test compares the stored roles with this list element by element,
// while the chooser checks sort both sides first. EventId is deliberately absent, so a list that
// holds it fails each of these comparisons.
QList<int> LogsDefaultRoles()
{
    return {LogsR(LogsRole::EventTimestamp), LogsR(LogsRole::EventAbonent), LogsR(LogsRole::ConnectionInfo),
            LogsR(LogsRole::ConnectButton),  LogsR(LogsRole::VariableType), LogsR(LogsRole::VariableValue),
            LogsR(LogsRole::EventAuthor),    LogsR(LogsRole::PartnerName)};
}

// Takes its own copy to sort, so the caller's list keeps its order. Used where only the set of
// columns counts, not their places.
QList<int> LogsSorted(QList<int> roles)
{
    std::sort(roles.begin(), roles.end());
    return roles;
}

// Brings a JavaScript array, a stored list or a parsed JSON array to one form, whatever number
// type its elements have. A value that is no list gives an empty result, which then shows up as a
// failed comparison.
QList<int> LogsRoleList(const QVariant& value)
{
    QList<int> roles;
    for (const QVariant& role : value.toList())
        roles.push_back(role.toInt());
    return roles;
}

class StatisticsLogsAreaTest : public EventLogSuiteServer<StatisticsFrameFixture>
{
protected:
    void SetUp() override
    {
        // The address is kept because it is needed twice: as the only query service, without which
        // Request would be disabled, and in the error text the failed-request test expects.
        base = SeedEventLog({{"seed", 23}, {"logs", kActionRows}});
        SetServices({base});
    }
    // The view goes before the settings folder does.
    void TearDown() override { harness.reset(); }

    // A fresh engine with the logging area, the user on its Actions tab.
    void OpenPage()
    {
        // The last argument keeps the test page out of the loaders, so the area makes its own
        // Actions page. The permission is given along with the role before the view exists.
        Open(StatisticsRole::Admin, {static_cast<int>(StatisticsPermission::LoggingActions)}, false);
        // Room for the whole filter row.
        harness->View().resize(2000, 1000);
        // The area has a fixed size of 800 by 560 in the fixture's QML and does not follow the
        // view, so it has to be widened separately.
        area->setSize(QSizeF(2000, 960));
        // Settling inside the condition lets the view work between two looks, so the page may take
        // several rounds of events to appear.
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return Page("actionsLoader") != nullptr;
            }))
            << "the Actions loader makes its page";
        // An administrator sees the Statistics tab first.
        ClickTab(1);
        ASSERT_EQ(ShownPage(), 1) << "the Actions tab shows its page";
        harness->Grab();
    }

    // A piece of the Actions page by name (the Statistics page beside it
    // has pieces of the same names).
    QQuickItem* Mine(const char* name)
    {
        // The lookup is tied to the Actions loader, because InPage would otherwise search the
        // Statistics page. The check below is an EXPECT since GoogleTest's ASSERT macros cannot be
        // used in a function that returns a value.
        QQuickItem* found = InPage(name, "actionsLoader");
        EXPECT_NE(found, nullptr) << "no item named " << name << " on the Actions page";
        return found;
    }

    // An expression among the page's own ids (root, ctx, layout,
    // sort_model, logs_table, columns_popup, columns_menu, ...).
    QVariant InLogs(const QString& expression) { return Eval(Mine("logsFilters"), expression); }
    QVariant InLogs(const char* expression) { return InLogs(QString::fromUtf8(expression)); }

    // Settling after the click lets its effects reach the bindings before the next step reads
    // them.
    void ClickItem(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        harness->Grab();
        harness->Click(item);
        Settle();
    }

    // Presses Request and waits for its outcome; the page's headers that
    // the stand-in logged for that request, in order.
    ActionHeaders Request(bool succeeds = true)
    {
        s_server->Control({{"cmd", "log"}, {"clear", true}});
        QQuickItem* button = guitest::ButtonBelow(Mine("logsRequestButtons"), QStringLiteral("Request"));
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return {};
        harness->Click(button);
        // Both outcome texts begin with "Last loaded", so a failed request ends the wait as well
        // and is told apart below, instead of running into the time limit.
        const bool done = testsupport::WaitFor(
            [&]
            {
                Settle();
                return InLogs("root.resultMsg").toString().startsWith(QStringLiteral("Last loaded"));
            });
        EXPECT_TRUE(done) << InLogs("root.resultMsg").toString().toStdString();
        // Neither lead is the beginning of the other, so a request with the wrong outcome cannot
        // pass this check.
        const QString lead = succeeds ? QStringLiteral("Last loaded on ") : QStringLiteral("Last loaded failed on ");
        EXPECT_TRUE(InLogs("root.resultMsg").toString().startsWith(lead))
            << InLogs("root.resultMsg").toString().toStdString();
        const std::vector<nlohmann::json> requests = guitest::EventLogRequests(*s_server, false);
        // One click has to give one request. The check does not stop the function, so the empty
        // case returns before back() is used on an empty vector.
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        EXPECT_EQ(requests.back().value("target", ""), "/logs");
        // The nine headers the page's filters can give. Others, such as those the network layer
        // adds, are left out of the result, so an empty ActionHeaders means that no filter was
        // sent.
        static const std::set<std::string> names{
            "AbonentTitlePattern", "DeviceIdPattern", "ConnectionIdPattern", "ConnectionTitlePattern", "SlotPattern",
            "VariableTypes",       "IntervalStart",   "IntervalEnd",         "DoRequestInternalEvents"};
        return guitest::HeadersNamed(requests.back(), names);
    }

    // Opens the multi-choice box `box`, clicks the rows of `values` (JS
    // literals of the entries' values) in that order, and closes it with a
    // click on the box (a press beside the popup does not close it).
    void Toggle(const char* box, const std::vector<const char*>& values)
    {
        // A click on a row flips its tick, so calling this a second time with the same value
        // removes the choice again. The order of `values` is the order of the clicks, which some
        // filters keep.
        QQuickItem* combo = Mine(box);
        ASSERT_NE(combo, nullptr) << box;
        ClickItem(combo);
        auto* popup = combo->property("popup").value<QObject*>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->property("visible").toBool()) << box;
        auto* list = popup->findChild<QQuickItem*>(QStringLiteral("itemSelectList"));
        ASSERT_NE(list, nullptr);
        for (const char* value : values)
        {
            // The comparison is strict, so the literal needs the right type: slot types are
            // numbers, as in "1", and variable types are quoted strings, as in "'GPI'". An unknown
            // value gives -1 and fails the check below.
            const int row = Eval(list, QStringLiteral("Array.from(allItems).findIndex(item => item[valueRole] === %1)")
                                           .arg(QString::fromUtf8(value)))
                                .toInt();
            ASSERT_GE(row, 0) << value;
            // A ListView makes delegates only for rows in or near its visible part; for a row
            // further away itemAtIndex would give null and there would be nothing to click.
            Eval(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
            Settle();
            harness->Grab();
            auto* delegate = Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QQuickItem*>();
            ASSERT_NE(delegate, nullptr) << value;
            ClickItem(delegate);
        }
        ClickItem(combo);
        // The popup may still be closing after the click, and an open one could take the clicks
        // meant for the page, so its disappearance is awaited.
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return !popup->property("visible").toBool();
            }))
            << box;
    }
    // The same box's "Clear All".
    void ClearAllIn(const char* box)
    {
        QQuickItem* combo = Mine(box);
        ASSERT_NE(combo, nullptr) << box;
        ClickItem(combo);
        auto* popup = combo->property("popup").value<QObject*>();
        ASSERT_NE(popup, nullptr);
        // A popup is no item itself, so the button is looked for below its content item.
        ClickItem(guitest::ButtonBelow(qvariant_cast<QQuickItem*>(popup->property("contentItem")), QStringLiteral("Clear All")));
        ClickItem(combo);
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return !popup->property("visible").toBool();
            }))
            << box;
    }

    // The device chooser's index of the first panel type with at least
    // five buttons a page, and its wire name.
    std::pair<int, std::string> SlotDevice()
    {
        // Five buttons are needed because one case picks button 4, counted from 0. The type is
        // looked up in the model's own slotsPerPage rather than named here, so the tests do not
        // depend on a particular panel. The index drives the chooser and the role text is what the
        // request must contain.
        QQuickItem* devices = Mine("slotDeviceTypeBox");
        EXPECT_NE(devices, nullptr);
        if (devices == nullptr)
            return {-1, {}};
        const int index =
            Eval(devices, "Array.from(model).findIndex(entry => Array.from(_logs_model.slotsPerPage).some("
                          "pages => pages.type === entry.string && pages.number >= 5))")
                .toInt();
        EXPECT_GE(index, 0);
        return {index, Text(devices, QStringLiteral("model[%1].role").arg(index).toUtf8().constData())};
    }
    // Through the slot field's popup: the slot of `device` (chooser index),
    // page text `page` and button `button` (from 0) added, ticked, applied.
    void ApplySlot(int device, const QString& page, int button)
    {
        ClickItem(Mine("slotFilter"));
        QQuickItem* devices = Mine("slotDeviceTypeBox");
        ASSERT_NE(devices, nullptr);
        devices->setProperty("currentIndex", device);
        Settle();
        harness->ReplaceText(Mine("slotPageField"), page);
        Mine("slotButtonBox")->setProperty("currentIndex", button);
        Settle();
        ClickItem(Mine("slotAddButton"));
        QQuickItem* list = Mine("slotList");
        // The slot just added is taken to be the last row. The check below stops an empty list
        // from giving row -1.
        const int last = Eval(list, "count").toInt() - 1;
        ASSERT_GE(last, 0);
        ClickItem(Eval(list, QStringLiteral("itemAtIndex(%1)").arg(last)).value<QQuickItem*>());
        ClickItem(Mine("slotApplyButton"));
    }

    // What a closed box shows to the user; the tests expect "All" while nothing is chosen.
    std::string Shown(const char* control) { return Text(Mine(control), "displayText"); }
    // The text of the entry of `box` whose value is `value` (a JS literal).
    std::string EntryText(const char* box, const char* value)
    {
        // Takes the label from the box's own entries, so the tests compare what is shown without
        // fixing the wording.
        return Text(Mine(box), QStringLiteral("Array.from(allItems).find(item => item[valueRole] === %1).string")
                                    .arg(QString::fromUtf8(value))
                                    .toUtf8()
                                    .constData());
    }

    std::string base;
    // Members of this class are destroyed before those of the base fixture, which owns the view.
    // That is why TearDown has to drop the view itself: the base destructor would do it only after
    // this store is gone.
    guitest::TempAppSettings appSettings;
    // Three hours ahead of UTC.
    OrvAdmin::testdouble::LogTimeZone zone{"Etc/GMT-3"};
};

TEST_F(StatisticsLogsAreaTest, EachFilterSendsItsHeaderAndOnlyWhileItHasAValue)
{
    OpenPage();
    // The title lists come from a first load.
    EXPECT_EQ(Request(), ActionHeaders{}) << "no filter set";
    // The cases choose index 1, so each list needs two entries. The model belongs to the fixture
    // and not to the view, so the titles loaded here are still there when each case opens a new
    // page.
    ASSERT_GE(logs.abonentsTitles().size(), 2);
    ASSERT_GE(logs.connectionsTitles().size(), 2);
    const std::string abonent =
        logs.abonentsTitles().at(1).toMap().value(QStringLiteral("string")).toString().toStdString();

    const auto type = [&](const char* field, const QString& text) { harness->ReplaceText(Mine(field), text); };
    const auto choose = [&](const char* control, int index)
    {
        Mine(control)->setProperty("currentIndex", index);
        Settle();
    };
    // The page is typed as the user counts it, from 1, while the request counts from 0: "2" here
    // becomes "Page":1 in buttonObject. The button is an index on both sides. The device's wire
    // name is returned because it is known only once a page is open.
    const auto slot = [&](int button)
    {
        const std::pair<int, std::string> device = SlotDevice();
        ApplySlot(device.first, QStringLiteral("2"), button);
        return device.second;
    };
    std::string wire;
    struct ActionCase
    {
        const char* name;
        std::function<void()> act;
        // A function rather than a value, because some expectations contain `wire`, which `act`
        // fills in. It must therefore be called after `act`.
        std::function<ActionHeaders()> expected;
    };
    // Captures the list by value, since the argument is gone by the time the returned function
    // runs.
    const auto headers = [](ActionHeaders list) { return [list] { return list; }; };
    const auto buttonObject = [&](int button)
    { return R"({"Button":{"DeviceType":")" + wire + R"(","Page":1,"ButtonNumber":)" + std::to_string(button) + "}}"; };
    const std::vector<ActionCase> cases = {
        {"the temporary slot type alone", [&] { Toggle("slotTypesFilter", {"1"}); },
         headers({{"SlotPattern", R"([{"FreeChannelSlotType":"Temporary"}])"}})},
        {"both slot types, the temporary one first, and one slot",
         [&]
         {
             // Value 1 is the temporary type and 0 the permanent one. They are ticked as 1, 0, yet
             // the pattern lists the permanent type first and the slots after the types: its order
             // is fixed and does not follow the clicks.
             Toggle("slotTypesFilter", {"1", "0"});
             wire = slot(4);
         },
         [&]
         {
             return ActionHeaders{{"SlotPattern", R"([{"FreeChannelSlotType":"Permanent"},)"
                                                  R"({"FreeChannelSlotType":"Temporary"},)" +
                                                      buttonObject(4) + "]"}};
         }},
        {"one slot alone", [&] { wire = slot(0); },
         [&] {
             return ActionHeaders{{"SlotPattern", "[" + buttonObject(0) + "]"}};
         }},
        {"the slot types chosen and cleared again, no slot",
         [&]
         {
             // With neither a type nor a slot left the header must be missing altogether, not sent
             // as an empty array.
             Toggle("slotTypesFilter", {"0", "1"});
             ClearAllIn("slotTypesFilter");
         },
         headers({})},
        {"a slot type and then a text: the slot pattern is rebuilt just before the request",
         [&]
         {
             // The type is chosen before the text is typed, but the header order is the reverse:
             // rebuilding the slot pattern puts its entry at the end of the list, after
             // DeviceIdPattern.
             Toggle("slotTypesFilter", {"0"});
             type("deviceIdFilter", QStringLiteral("dev-7"));
         },
         headers({{"DeviceIdPattern", "dev-7"}, {"SlotPattern", R"([{"FreeChannelSlotType":"Permanent"}])"}})},
        {"variable types in the order chosen",
         [&] {
             // Unlike the slot types, these keep the order of the clicks; the next case ticks the
             // same two the other way round and expects the reverse array.
             Toggle("variableTypesFilter", {"'DeviceEnabled'", "'GPI'"});
         },
         headers({{"VariableTypes", R"(["DeviceEnabled","GPI"])"}})},
        {"variable types, the later entry first",
         [&] {
             Toggle("variableTypesFilter", {"'GPI'", "'DeviceEnabled'"});
         },
         headers({{"VariableTypes", R"(["GPI","DeviceEnabled"])"}})},
        {"variable types chosen and unticked again",
         [&]
         {
             Toggle("variableTypesFilter", {"'GPI'"});
             Toggle("variableTypesFilter", {"'GPI'"});
         },
         headers({})},
        {"internal events checked", [&] { ClickItem(Mine("internalEventsFilter")); },
         headers({{"DoRequestInternalEvents", "true"}})},
        {"internal events checked and unchecked",
         [&]
         {
             // Unchecking removes the header; it is not sent with the value "false".
             ClickItem(Mine("internalEventsFilter"));
             ClickItem(Mine("internalEventsFilter"));
         },
         headers({})},
        {"device id typed and deleted",
         [&]
         {
             type("deviceIdFilter", QStringLiteral("dev"));
             type("deviceIdFilter", QString());
         },
         headers({})},
        {"connection id", [&] { type("connectionIdFilter", QStringLiteral("c-12")); },
         headers({{"ConnectionIdPattern", "c-12"}})},
        {"abonent title chosen", [&] { choose("abonentTitleFilter", 1); }, headers({{"AbonentTitlePattern", abonent}})},
        {"connection title typed over a choice, Enter",
         [&]
         {
             // The typed text has to replace the chosen title, so a single header with "hall" is
             // expected and not one for each.
             choose("connectionTitleFilter", 1);
             QQuickItem* box = Mine("connectionTitleFilter");
             harness->ReplaceText(qvariant_cast<QQuickItem*>(box->property("contentItem")), QStringLiteral("hall"));
             harness->Key(Qt::Key_Return);
             Settle();
         },
         headers({{"ConnectionTitlePattern", "hall"}})},
        {"the interval, local time to UTC",
         [&]
         {
             // The zone is three hours ahead of UTC, so 12:00 becomes 09:00 on the same day.
             type("intervalStartFilter", QStringLiteral("2025-06-01 12:00:00"));
             // Three hours back from 01:30 crosses midnight, so the date changes too: 2 June 01:30
             // becomes 1 June 22:30.
             type("intervalEndFilter", QStringLiteral("2025-06-02 01:30:00"));
         },
         headers({{"IntervalStart", "2025-06-01 09:00:00.000"}, {"IntervalEnd", "2025-06-01 22:30:00.000"}})},
    };
    for (const ActionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new page for each case, so that no filter of the previous case is left in the request.
        OpenPage();
        c.act();
        EXPECT_EQ(Request(), c.expected());
    }
}

TEST_F(StatisticsLogsAreaTest, TheMultiChoiceBoxesShowTheirChoiceInTheOrderChosenOrAll)
{
    OpenPage();
    EXPECT_EQ(Shown("slotTypesFilter"), "All");
    EXPECT_EQ(Shown("variableTypesFilter"), "All");

    // The box shows the types as they were clicked, 1 before 0, although the request's slot
    // pattern puts them in its own order.
    Toggle("slotTypesFilter", {"1", "0"});
    EXPECT_EQ(Shown("slotTypesFilter"), EntryText("slotTypesFilter", "1") + "; " + EntryText("slotTypesFilter", "0"));
    Toggle("variableTypesFilter", {"'GPI'", "'DeviceEnabled'"});
    EXPECT_EQ(Shown("variableTypesFilter"),
              EntryText("variableTypesFilter", "'GPI'") + "; " + EntryText("variableTypesFilter", "'DeviceEnabled'"));

    // The two ways back to "All" are covered here: unticking the same rows one by one, and the
    // popup's "Clear All".
    Toggle("slotTypesFilter", {"1", "0"});
    ClearAllIn("variableTypesFilter");
    EXPECT_EQ(Shown("slotTypesFilter"), "All");
    EXPECT_EQ(Shown("variableTypesFilter"), "All");
}

TEST_F(StatisticsLogsAreaTest, ClearFilterPutsEveryControlBackAndSendsNoHeader)
{
    OpenPage();
    (void)Request();
    Mine("abonentTitleFilter")->setProperty("currentIndex", 1);
    harness->ReplaceText(Mine("deviceIdFilter"), QStringLiteral("dev-2"));
    harness->ReplaceText(Mine("connectionIdFilter"), QStringLiteral("c-1"));
    Mine("connectionTitleFilter")->setProperty("currentIndex", 1);
    Settle();
    Toggle("slotTypesFilter", {"0", "1"});
    ApplySlot(SlotDevice().first, QStringLiteral("1"), 2);
    Toggle("variableTypesFilter", {"'DeviceTitle'"});
    harness->ReplaceText(Mine("intervalStartFilter"), QStringLiteral("2025-06-01 12:00:00"));
    harness->ReplaceText(Mine("intervalEndFilter"), QStringLiteral("2025-06-02 12:00:00"));
    ClickItem(Mine("internalEventsFilter"));
    // Nine entries for ten settings, because the slot types and the single slot share the
    // SlotPattern entry. Without this check the zero after clearing could come from filters that
    // were never set.
    ASSERT_EQ(InLogs("root.filters.length").toInt(), 9);
    ASSERT_FALSE(Text(Mine("slotFilter"), "text").empty());

    ClickItem(Mine("clearFilterButton"));
    EXPECT_EQ(InLogs("root.filters.length").toInt(), 0);
    EXPECT_EQ(Shown("slotTypesFilter"), "All");
    EXPECT_EQ(Shown("variableTypesFilter"), "All");
    EXPECT_EQ(Shown("abonentTitleFilter"), "All");
    EXPECT_EQ(Shown("connectionTitleFilter"), "All");
    for (const char* field :
         {"deviceIdFilter", "connectionIdFilter", "intervalStartFilter", "intervalEndFilter", "slotFilter"})
        EXPECT_EQ(Text(Mine(field), "text"), "") << field;
    // The slot field keeps its chosen slots apart from its text and from the page's list, so an
    // empty text alone does not show that they are gone.
    EXPECT_EQ(Eval(Mine("slotFilter"), "selectedSlotsFilter.length").toInt(), 0);
    EXPECT_FALSE(Mine("internalEventsFilter")->property("checked").toBool());
    // The slot pattern is rebuilt just before a request, so a slot or type left behind in its
    // control would come back here even though the page's list was empty above.
    EXPECT_EQ(Request(), ActionHeaders{});
}

TEST_F(StatisticsLogsAreaTest, TheChooserNeverOffersTheEventIdAndKeepsTheEventTime)
{
    OpenPage();
    (void)Request();
    ClickItem(Mine("logsSettingsButton"));
    ASSERT_TRUE(InLogs("columns_menu.opened").toBool());
    EXPECT_FALSE(InLogs("columns_menu.hideColumnMenuItem.visible").toBool()) << "from the settings button";
    ClickItem(
        guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InLogs("columns_menu.contentItem")), QStringLiteral("Change columns...")));
    ASSERT_TRUE(InLogs("columns_popup.opened").toBool());
    // The popup is no visual item, so it is searched as a plain object for the list inside it.
    auto* list =
        qvariant_cast<QObject*>(InLogs("columns_popup"))->findChild<QQuickItem*>(QStringLiteral("itemSelectList"));
    ASSERT_NE(list, nullptr);
    harness->Grab();
    // The rows the user sees: the eight columns, the event id not among
    // them.
    EXPECT_EQ(LogsSorted(LogsRoleList(Eval(list, "Array.from(allItems).map(item => item.role)"))),
              LogsSorted(LogsDefaultRoles()));
    EXPECT_FALSE(Eval(list, "Array.from(allItems).some(item => item.name === 'EventId')").toBool());

    // The event time is the one column that stays when everything is cleared, so the table is not
    // left without columns.
    ClickItem(guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InLogs("columns_popup.contentItem")), QStringLiteral("Clear All")));
    EXPECT_EQ(LogsRoleList(InLogs("Array.from(sort_model.columnsFilter)")),
              QList<int>{LogsR(LogsRole::EventTimestamp)});
    ClickItem(guitest::ButtonBelow(qvariant_cast<QQuickItem*>(InLogs("columns_popup.contentItem")), QStringLiteral("Select All")));
    EXPECT_EQ(LogsSorted(LogsRoleList(InLogs("Array.from(sort_model.columnsFilter)"))), LogsSorted(LogsDefaultRoles()));
    EXPECT_EQ(InLogs("logs_table.table.columns").toInt(), 8);
    // Asks the sorted model for the role of each column it really has, which the filter list
    // compared above does not show.
    EXPECT_FALSE(InLogs(QStringLiteral("Array.from({ length: sort_model.columnCount() }, (_, c) => "
                                       "sort_model.getColumnRole(c)).includes(%1)")
                            .arg(LogsR(LogsRole::EventId)))
                     .toBool())
        << "Select All shows no event id either";
}

TEST_F(StatisticsLogsAreaTest, TheDefaultLayoutIsStoredOnTheFirstStartAndChangesComeBack)
{
    OpenPage();
    // The page's default widths, where its columns start.
    const QString defaults =
        harness->Eval(harness->Find(QStringLiteral("logsTable")), QStringLiteral("JSON.stringify(defaultColumnWidths)")).toString();
    // Done after the default widths are read, since they come from an item of this view.
    harness.reset(); // the settings are written out
    {
        // A default-constructed QSettings opens the application's own store, the one the page has
        // just written. The block closes it before the page is opened again.
        QSettings stored;
        stored.beginGroup(QStringLiteral("Logs"));
        EXPECT_TRUE(stored.value(QStringLiteral("initialized")).toBool());
        EXPECT_EQ(LogsRoleList(stored.value(QStringLiteral("storedColumnRoles"))), LogsDefaultRoles());
        // The column order is stored as JSON text, whereas the roles above are stored as a list,
        // so it is parsed before the comparison.
        EXPECT_EQ(
            LogsRoleList(QJsonDocument::fromJson(stored.value(QStringLiteral("storedColumnsOrder")).toString().toUtf8())
                             .toVariant()),
            LogsDefaultRoles());
        // No manual widths at the first start: the defaults only start the
        // columns, which grow to their texts.
        EXPECT_EQ(stored.value(QStringLiteral("manualColumnWidths")).toString(), QStringLiteral("{}"));
        // The keys of a JSON object are texts, so the widths are looked up by the role's number
        // written as a string.
        const QJsonObject widths = QJsonDocument::fromJson(defaults.toUtf8()).object();
        const std::vector<std::pair<LogsRole, int>> expected = {
            {LogsRole::EventTimestamp, 160}, {LogsRole::EventAbonent, 150}, {LogsRole::ConnectionInfo, 220},
            {LogsRole::ConnectButton, 200},  {LogsRole::VariableType, 200}, {LogsRole::VariableValue, 300},
            {LogsRole::EventAuthor, 110},    {LogsRole::PartnerName, 150}};
        // The loop below looks only at the expected roles; the size check catches a width given
        // for any other column.
        EXPECT_EQ(widths.size(), static_cast<qsizetype>(expected.size()));
        for (const auto& [role, width] : expected)
            EXPECT_EQ(widths.value(QString::number(LogsR(role))).toInt(), width) << LogsR(role);
    }

    OpenPage();
    (void)Request();
    // As the header's drags do: a column moved, a border dragged.
    InLogs("sort_model.moveRootColumn(0, 3)");
    // The widths are copied, changed and assigned as a new object, because changing a key inside
    // the object a QML property holds gives no change signal, and nothing would react to it.
    InLogs(QStringLiteral("{ const widths = Object.assign({}, logs_table.headerManualColumnWidths); "
                          "widths[%1] = 333; logs_table.headerManualColumnWidths = widths }")
               .arg(LogsR(LogsRole::VariableValue)));
    Settle();
    const QVariantList order = InLogs("Array.from(sort_model.columnsOrder)").toList();
    ASSERT_FALSE(order.isEmpty());
    // Guards the comparison after reopening: had the move done nothing, the default order would
    // come back and look like a restored one.
    ASSERT_NE(order.first().toInt(), LogsR(LogsRole::EventTimestamp)) << "the move took place";

    // The old view is destroyed before the new one is made, so the order and the width can only
    // come from the settings.
    OpenPage();
    EXPECT_EQ(InLogs("Array.from(sort_model.columnsOrder)").toList(), order);
    EXPECT_EQ(
        InLogs(QStringLiteral("logs_table.headerManualColumnWidths[%1]").arg(LogsR(LogsRole::VariableValue))).toInt(),
        333);
    // Moving a column and setting a width must not hide or add one; the order is left out of this
    // comparison because it was changed on purpose.
    EXPECT_EQ(LogsSorted(LogsRoleList(InLogs("Array.from(sort_model.columnsFilter)"))), LogsSorted(LogsDefaultRoles()));
}

TEST_F(StatisticsLogsAreaTest, AFailedRequestKeepsTheRowsAndIsReported)
{
    OpenPage();
    (void)Request();
    ASSERT_EQ(logs.rowCount(), kActionRows);
    // The model has its rows before the table need have taken them up, so the table is awaited
    // separately. Otherwise the last row check could compare with a table still being filled.
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            return InLogs("logs_table.table.rows").toInt() == kActionRows;
        }))
        << "the table shows the rows loaded";
    // The error list may hold earlier lines, so only those added from here on are looked at.
    const qsizetype before = ErrorLines().size();

    s_server->Control({{"cmd", "event_log_answer"}, {"path", "/logs"}, {"status", 500}, {"body", "db down"}});
    (void)Request(false);
    const QStringList errors = ErrorLines().mid(before);
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    // Only the end of the line is compared; whatever the error list puts before it is left open.
    // The text carries the full address, the status with its standard phrase and the answer's
    // body.
    EXPECT_TRUE(errors[0].endsWith(QString::fromStdString(": Last operation to db server " + base +
                                                          "/logs failed: 500 Internal Server Error: db down")))
        << errors[0].toStdString();
    // Checked in the model and in the table, since the rows could be lost in either.
    EXPECT_EQ(logs.rowCount(), kActionRows);
    EXPECT_EQ(InLogs("logs_table.table.rows").toInt(), kActionRows);
    EXPECT_TRUE(Text(Mine("resultLabel"), "text").rfind("Last loaded failed on ", 0) == 0);
}
} // namespace
} // namespace statisticstest
