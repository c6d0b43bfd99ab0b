// The Logging tab area: the tabs each role and permission list sees and
// the pages that exist for them, the first tab shown, the page on show
// giving way when the user's rights change, the service chooser's texts
// and values, and pages that keep their state across tab switches and
// learn whether they are shown, and Request held back while an interval
// field of its page holds no date.

#include "StatisticsFrameFixture.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace statisticstest
{
namespace
{
int Permission(StatisticsPermission permission)
{
    return static_cast<int>(permission);
}

class StatisticsTabAreaTest : public StatisticsFrameFixture
{
};

TEST_F(StatisticsTabAreaTest, TheTabsFollowTheRoleAndPermissionsAndTheFirstShownTabShowsItsPage)
{
    SetServices({"http://127.0.0.1:1"});
    const struct
    {
        const char* name;
        StatisticsRole role;
        QList<int> permissions;
        std::vector<int> tabs;
        // Per loader (Statistics, Actions, Audit, System): its page exists.
        std::vector<bool> pages;
        int shown;
    } cases[] = {
        {"admin", StatisticsRole::Admin, {}, {0, 1, 2, 3}, {true, true, true, true}, 0},
        {"operator", StatisticsRole::Operator, {}, {0, 1}, {true, true, true, true}, 0},
        {"abonent", StatisticsRole::Abonent, {}, {0, 1}, {true, true, true, true}, 0},
        {"coordinator with actions",
         StatisticsRole::Coordinator,
         {Permission(StatisticsPermission::LoggingActions)},
         {1},
         {false, true, false, true},
         1},
        // The audit page may exist, but only administrators see its tab.
        {"coordinator with audit",
         StatisticsRole::Coordinator,
         {Permission(StatisticsPermission::LoggingAudit)},
         {},
         {false, false, true, true},
         -1},
        {"coordinator with statistics and audit",
         StatisticsRole::Coordinator,
         {Permission(StatisticsPermission::LoggingStatistics), Permission(StatisticsPermission::LoggingAudit)},
         {0},
         {true, false, true, true},
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.role, c.permissions);
        EXPECT_EQ(ShownTabs(), c.tabs);
        for (int tab = 0; tab < 4; ++tab)
            EXPECT_EQ(Page(kStatisticsLoaders[tab]) != nullptr, c.pages[tab]) << kStatisticsLoaders[tab];
        EXPECT_EQ(ShownPage(), c.shown);
        EXPECT_EQ(Eval(Named("statisticsTabBar"), "currentIndex").toInt(), c.shown);
    }
}

TEST_F(StatisticsTabAreaTest, ALoaderWithoutAPageOffersNoTab)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin, {}, false);
    // Every loader has a page of the area's own.
    EXPECT_EQ(ShownTabs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ShownPage(), 0);
    // Pages taken away take their tabs; the page on show stays.
    for (const char* loader : {"actionsLoader", "systemLoader"})
        Eval(Named(loader), "lazyComponent = null");
    Settle();
    EXPECT_EQ(ShownTabs(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ShownPage(), 0);
    // A page given again is offered.
    GivePage("actionsLoader");
    EXPECT_EQ(ShownTabs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ShownPage(), 0);
}

TEST_F(StatisticsTabAreaTest, ThePageOnShowGivesWayWhenItsTabIsNoLongerShown)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    ClickTab(3);
    ASSERT_EQ(ShownPage(), 3);
    QQuickItem* system = Page("systemLoader");
    // An operator never sees the system log: the first tab left takes over.
    SetRights(StatisticsRole::Operator);
    EXPECT_EQ(ShownTabs(), (std::vector<int>{0, 1}));
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(Eval(Named("statisticsTabBar"), "currentIndex").toInt(), 0);
    // No tab left: nothing is shown; a tab offered again is shown.
    SetRights(StatisticsRole::Coordinator, {});
    EXPECT_EQ(ShownTabs(), std::vector<int>{});
    EXPECT_EQ(ShownPage(), -1);
    SetRights(StatisticsRole::Admin);
    EXPECT_EQ(ShownPage(), 0);
    // The pages made stay the same objects.
    EXPECT_EQ(Page("systemLoader"), system);
}

TEST_F(StatisticsTabAreaTest, TheChooserShowsEachServiceWithoutOneTrailingSlashAndStartsOnTheFirst)
{
    SetServices({"http://127.0.0.1:8080/", "http://127.0.0.2:9000//", "https://127.0.0.3"});
    Open(StatisticsRole::Admin);
    QQuickItem* chooser = Named("urlComboBox");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(Eval(chooser, "count").toInt(), 3);
    EXPECT_EQ(Eval(chooser, "currentIndex").toInt(), 0);
    const struct
    {
        const char* text;
        const char* url;
    } expected[] = {{"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
                    {"http://127.0.0.2:9000/", "http://127.0.0.2:9000//"},
                    {"https://127.0.0.3", "https://127.0.0.3"}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(chooser, QStringLiteral("textAt(%1)").arg(i).toUtf8().constData()), expected[i].text);
        EXPECT_EQ(Text(chooser, QStringLiteral("valueAt(%1)").arg(i).toUtf8().constData()), expected[i].url);
    }
    EXPECT_EQ(Text(chooser, "displayText"), "http://127.0.0.1:8080");
    // The page composes its URL from the chooser's value: one slash more.
    EXPECT_EQ(Text(InPage("requestBar"), "url"), "http://127.0.0.1:8080//statistics");
    Eval(chooser, "currentIndex = 2");
    EXPECT_EQ(Text(InPage("requestBar"), "url"), "https://127.0.0.3/statistics");
    // New services from the configuration: the chooser offers them.
    SetServices({"http://127.0.0.4:1"});
    Settle();
    EXPECT_EQ(Eval(chooser, "count").toInt(), 1);
    EXPECT_EQ(Text(chooser, "displayText"), "http://127.0.0.4:1");
}

TEST_F(StatisticsTabAreaTest, PagesKeepTheirStateAcrossTabsAndOnlyTheShownOneIsCurrent)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    harness->ReplaceText(InPage("textFilter"), QStringLiteral("conn-7"));
    ASSERT_EQ(Filters(), std::vector<std::string>{"ConnectionId=conn-7"});
    for (int tab : {1, 2, 3})
    {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        EXPECT_EQ(ShownPage(), tab);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(Named(kStatisticsLoaders[other])->property("isCurrent").toBool(), other == tab) << other;
        // The loader of the page shown holds the focus within the area.
        EXPECT_TRUE(Named(kStatisticsLoaders[tab])->hasFocus());
    }
    ClickTab(0);
    EXPECT_EQ(Filters(), std::vector<std::string>{"ConnectionId=conn-7"});
    EXPECT_EQ(Text(InPage("textFilter"), "text"), "conn-7");
    // The area not shown: no page is current.
    area->setProperty("isCurrent", false);
    Settle();
    for (const char* loader : kStatisticsLoaders)
        EXPECT_FALSE(Named(loader)->property("isCurrent").toBool()) << loader;
}

// A request would go without the filter of a field that holds no date, as
// if the field were empty: on every page Request is off while one of the
// interval fields holds such a text, and the field says what it takes.
TEST_F(StatisticsTabAreaTest, RequestIsOffWhileAnIntervalFieldOfItsPageHoldsNoDate)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin, {}, false);
    const struct
    {
        int tab;
        const char* start;
        const char* end;
    } pages[] = {
        {0, "intervalStartFilter", "intervalEndFilter"},
        {1, "intervalStartFilter", "intervalEndFilter"},
        {2, "auditIntervalStartFilter", "auditIntervalEndFilter"},
        {3, "intervalStartFilter", "intervalEndFilter"},
    };
    for (const auto& page : pages)
    {
        const char* loader = kStatisticsLoaders[page.tab];
        SCOPED_TRACE(loader);
        ClickTab(page.tab);
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return Page(loader) != nullptr && ShownPage() == page.tab;
            }));
        QQuickItem* button = InPage("requestButton", loader);
        ASSERT_NE(button, nullptr);
        QQuickItem* bar = button->parentItem();
        ASSERT_TRUE(button->isEnabled());
        // A word, and a date that reads as none (a month 13).
        const std::pair<const char*, const char*> entries[] = {{page.start, "yesterday"},
                                                               {page.end, "2025-13-01 00:00:00"}};
        for (const auto& [name, typed] : entries)
        {
            SCOPED_TRACE(name);
            QQuickItem* field = InPage(name, loader);
            ASSERT_NE(field, nullptr);
            harness->ReplaceText(field, QString::fromUtf8(typed));
            Settle();
            EXPECT_EQ(Text(field, "text"), typed);
            EXPECT_EQ(Text(field, "validDateTime"), "false");
            EXPECT_FALSE(button->isEnabled());
            EXPECT_TRUE(testsupport::WaitFor(
                [&]
                {
                    Settle();
                    return Text(field, "ToolTip.visible") == "true";
                }))
                << "said beside the focused field";
            EXPECT_EQ(Text(field, "ToolTip.text"),
                      "A date and time from 1900 to 2099 as YYYY-MM-DD HH:MM:SS, or nothing");
            // Asked directly (Enter on the bar's button, a page's call),
            // the bar sends nothing either.
            Eval(bar, "sendRequest()");
            EXPECT_EQ(Text(bar, "xhrLogs === null"), "true");

            harness->ReplaceText(field, QStringLiteral("2025-06-01 12:00:00"));
            Settle();
            EXPECT_TRUE(button->isEnabled());
            harness->ReplaceText(field, QString());
            Settle();
            EXPECT_TRUE(button->isEnabled());
        }
    }
}

TEST_F(StatisticsTabAreaTest, TheBarAndTheFrameAreHighlightedWhileTheAreaHoldsTheFocus)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    QQuickItem* bar = Named("statisticsTabBar");
    QQuickItem* frame = Named("statisticsFrame");
    area->forceActiveFocus();
    Settle();
    EXPECT_TRUE(bar->property("highlighted").toBool());
    EXPECT_TRUE(frame->property("highlighted").toBool());
    Named("elsewhere")->forceActiveFocus();
    Settle();
    EXPECT_FALSE(area->hasActiveFocus());
    EXPECT_FALSE(bar->property("highlighted").toBool());
    EXPECT_FALSE(frame->property("highlighted").toBool());
}
} // namespace
} // namespace statisticstest
