// The logging pages' filter fields and request bar without a service to
// ask: each field's publication into the page's list (one entry per key,
// a changed entry moved to the end, none without a value), the date field's
// local time turned into the service's UTC form, the check field publishing
// only the user's toggles, the text field changing the page's list itself,
// the combo fields' entries and typed texts, and the bar's Request and
// Export available only when they can do something.

#include "StatisticsFrameFixture.h"

#include "../../logs/LogTimeZone.h"
#include "gen_model/LogPages.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statisticstest
{
namespace
{
using FilterTexts = std::vector<std::string>;

class StatisticsCommonTest : public StatisticsFrameFixture
{
protected:
    // A clock three hours ahead of UTC while the page runs.
    OrvAdmin::testdouble::LogTimeZone zone{"<+03>-3"};

    void SeedFilters(const char* list)
    {
        Eval(Page(), QStringLiteral("filters = %1").arg(QLatin1String(list)));
        Settle();
    }
};

TEST_F(StatisticsCommonTest, TheDateFieldPublishesTheUtcFormOfALocalTimeAndNothingForOtherTexts)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    QQuickItem* field = InPage("dateFilter");
    ASSERT_NE(field, nullptr);
    const struct
    {
        const char* text;
        const char* published;
    } cases[] = {
        {"2025-03-01 12:00:00", "2025-03-01 09:00:00.000"},
        {"2025-01-01 01:30:15", "2024-12-31 22:30:15.000"},
        {"2025-13-01 12:00:00", nullptr},
        {"2025-02-30 12:00:00", nullptr},
        {"2025-03-01 24:00:00", nullptr},
        {"2025-03-01 12:00", nullptr},
        {"2025-03-01T12:00:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        field->setProperty("text", QStringLiteral("1999-01-01 00:00:00"));
        // An older date entry and one of another key, set before it.
        SeedFilters("[{ key: 'IntervalStart', value: 'old' }, { key: 'Other', value: 'x' }]");
        field->setProperty("text", QString::fromUtf8(c.text));
        Settle();
        FilterTexts expected{"Other=x"};
        if (c.published)
            expected.push_back(std::string("IntervalStart=") + c.published);
        EXPECT_EQ(Filters(), expected);
    }
    // Typed as a user does, character by character: the entry follows.
    harness->ReplaceText(field, QStringLiteral("2025-06-30 23:59:59"));
    EXPECT_EQ(Filters(), (FilterTexts{"Other=x", "IntervalStart=2025-06-30 20:59:59.000"}));
}

TEST_F(StatisticsCommonTest, TheCheckFieldPublishesTrueOnTheUsersToggleOnly)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    QQuickItem* box = InPage("checkFilter");
    ASSERT_NE(box, nullptr);
    SeedFilters("[{ key: 'IsBlocked', value: true }, { key: 'Other', value: 'x' }]");
    // Set from code: nothing is published.
    box->setProperty("checked", true);
    Settle();
    EXPECT_EQ(Filters(), (FilterTexts{"IsBlocked=true", "Other=x"}));
    harness->Click(box);
    EXPECT_EQ(Filters(), FilterTexts{"Other=x"});
    harness->Click(box);
    EXPECT_EQ(Filters(), (FilterTexts{"Other=x", "IsBlocked=true"}));
    EXPECT_TRUE(Eval(Page(), "filters[1].value === true").toBool()) << "the boolean itself, sent as its text";
}

TEST_F(StatisticsCommonTest, TheTextFieldChangesThePagesListItselfAndPublishesTheSameList)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    QQuickItem* field = InPage("textFilter");
    ASSERT_NE(field, nullptr);
    harness->ReplaceText(field, QStringLiteral("conn-1"));
    SeedFilters("filters.concat([{ key: 'Other', value: 'x' }])");
    harness->ReplaceText(field, QStringLiteral("conn-22"));
    EXPECT_EQ(Filters(), (FilterTexts{"Other=x", "ConnectionId=conn-22"}));
    EXPECT_EQ(Filters("published"), Filters());
    // A Cyrillic text goes in as typed.
    harness->ReplaceText(field, QStringLiteral("Связь 1"));
    EXPECT_EQ(Filters(), (FilterTexts{"Other=x", "ConnectionId=Связь 1"}));
    EXPECT_EQ(Filters("published"), Filters());
    harness->ReplaceText(field, QString());
    EXPECT_EQ(Filters(), FilterTexts{"Other=x"});
    EXPECT_EQ(Filters("published"), Filters());
}

TEST_F(StatisticsCommonTest, TheComboFieldsPublishTheChosenEntryOrTheTypedTextButNothingForAll)
{
    SetServices({"http://127.0.0.1:1"});
    Open(StatisticsRole::Admin);
    QQuickItem* combo = InPage("comboFilter");
    QQuickItem* editable = InPage("editableComboFilter");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(editable, nullptr);
    EXPECT_EQ(Eval(combo, "currentIndex").toInt(), 0);
    EXPECT_EQ(Filters(), FilterTexts());
    const struct
    {
        int index;
        FilterTexts expected;
    } choices[] = {{2, {"CreationAuthor=bob"}}, {1, {"CreationAuthor=alice"}}, {0, {}}};
    for (const auto& c : choices)
    {
        SCOPED_TRACE(c.index);
        Eval(combo, QStringLiteral("currentIndex = %1").arg(c.index));
        Settle();
        EXPECT_EQ(Filters(), c.expected);
    }

    // The editable box: the typed text on Enter and when the focus leaves,
    // unless it stands on the entry for all values.
    Eval(editable, "currentIndex = 1");
    Settle();
    EXPECT_EQ(Filters(), FilterTexts{"Author=alice"});
    // Typed into the box's own text field, as a click there leaves it.
    auto* typing = editable->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(typing, nullptr);
    harness->ReplaceText(typing, QStringLiteral("carol"));
    ASSERT_EQ(Text(editable, "editText"), "carol");
    harness->Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Filters(), FilterTexts{"Author=carol"});
    harness->ReplaceText(typing, QStringLiteral("dave"));
    Named("elsewhere")->forceActiveFocus();
    Settle();
    EXPECT_EQ(Filters(), FilterTexts{"Author=dave"});
    Eval(editable, "currentIndex = 0");
    Settle();
    EXPECT_EQ(Filters(), FilterTexts());
    // The text of the entry for all values, typed and accepted, is none; a
    // text no entry holds leaves the entries and is the value.
    harness->ReplaceText(typing, QStringLiteral("All"));
    harness->Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Eval(editable, "currentIndex").toInt(), 0);
    EXPECT_EQ(Filters(), FilterTexts());
    harness->ReplaceText(typing, QStringLiteral("erin"));
    harness->Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Filters(), FilterTexts{"Author=erin"});
}

TEST_F(StatisticsCommonTest, RequestNeedsAServiceAndExportALoadedRow)
{
    const struct
    {
        const char* name;
        std::vector<std::string> services;
        bool request;
        // The configuration's services change after the area is made.
        std::vector<std::string> later;
    } cases[] = {{"no service", {}, false, {}},
                 {"a service", {"http://127.0.0.1:1"}, true, {"http://127.0.0.1:1"}},
                 {"services gone", {"http://127.0.0.1:1"}, true, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetServices(c.services);
        statistics.setJsonData(QStringLiteral("{\"ConnectionStatistics\": []}"));
        Open(StatisticsRole::Admin);
        QQuickItem* bar = InPage("requestBar");
        QQuickItem* request = InPage("requestButton");
        QQuickItem* exportButton = InPage("exportButton");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(request, nullptr);
        ASSERT_NE(exportButton, nullptr);
        EXPECT_EQ(request->isEnabled(), c.request);
        EXPECT_FALSE(exportButton->isEnabled());
        SetServices(c.later);
        Settle();
        EXPECT_EQ(request->isEnabled(), !c.later.empty());
        if (c.later.empty())
        {
            // Asked from code all the same, the bar sends nothing.
            Eval(bar, "sendRequest()");
            Settle();
            EXPECT_FALSE(Eval(bar, "xhrLogs !== null").toBool());
            EXPECT_EQ(Text(bar, "resultMsg"), "");
            EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join('\n').toStdString();
        }
        statistics.setJsonData(QString::fromStdString(testserver::gen::MakeStatisticsPage(3, 2)));
        Settle();
        EXPECT_TRUE(exportButton->isEnabled());
    }
}
} // namespace
} // namespace statisticstest
