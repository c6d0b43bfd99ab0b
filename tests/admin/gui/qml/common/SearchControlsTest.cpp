// The search box of the tables as a user drives it: the two toggles clicked,
// the text typed, and the answers an owner reads for its cell texts; hidden
// controls match nothing; the toggle of the search row shows the box and
// puts the keyboard into its field, from a click or from outside; the
// always-open row of the system log; the texts in both languages.

#include "CommonItemsFixture.h"
#include "WaitFor.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace searchcontrolstest
{
class SearchControlsTest : public commontest::CommonItemsFixture
{
protected:
    void LoadRow(const QString& extra = QString())
    {
        LoadItems(QStringLiteral("Common.SearchRow { id: row; objectName: \"row\"; width: 600; %1 }").arg(extra));
    }
    // Clicks a toggle until it shows `checked`.
    void SetToggle(const char* objectName, bool checked)
    {
        QQuickItem* const toggle = Item(objectName);
        ASSERT_NE(toggle, nullptr);
        if (toggle->property("checked").toBool() != checked)
            harness.Click(toggle);
        ASSERT_EQ(toggle->property("checked").toBool(), checked);
    }
    void TypeSearch(const QString& text)
    {
        QQuickItem* const field = Item("searchField");
        ASSERT_NE(field, nullptr);
        field->setProperty("text", QString());
        field->forceActiveFocus();
        harness.Type(text);
        harness.Settle();
        ASSERT_EQ(field->property("text").toString(), text);
    }
    bool Satisfies(const char* cell)
    {
        return harness.Eval(root, QStringLiteral("row.satisfies(\"%1\")").arg(QString::fromUtf8(cell))).toBool();
    }
    bool FieldHasFocus() { return Item("searchField")->hasActiveFocus(); }
};

TEST_F(SearchControlsTest, CellTextsMatchByTheTwoToggles)
{
    struct Case
    {
        const char* search;
        bool caseSensitive;
        bool wholeWord;
        std::vector<const char*> matching;
    };
    const std::vector<const char*> cells = {"Panel 12", "Companion", "pan", "PAN", "pan x", ""};
    const Case cases[] = {
        {"pan", false, false, {"Panel 12", "Companion", "pan", "PAN", "pan x"}},
        {"pan", true, false, {"Companion", "pan", "pan x"}},
        {"pan", false, true, {"pan", "PAN"}},
        {"pan", true, true, {"pan"}},
        // A trailing blank counts as itself.
        {"pan ", false, false, {"pan x"}},
        {"PAN", true, false, {"PAN"}},
        {"", false, false, {}},
    };
    LoadRow(QStringLiteral("showSearchField: true"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.search << "' case " << c.caseSensitive << " word " << c.wholeWord);
        SetToggle("searchCaseSensitive", c.caseSensitive);
        SetToggle("searchWholeWord", c.wholeWord);
        TypeSearch(QString::fromUtf8(c.search));
        EXPECT_EQ(Text("row.searchText"), c.search);
        EXPECT_EQ(Text("row.searchIgnoreCase"), c.caseSensitive ? "false" : "true");
        EXPECT_EQ(Text("row.searchContains"), c.wholeWord ? "false" : "true");
        std::vector<const char*> matching;
        for (const char* cell : cells)
            if (Satisfies(cell))
                matching.push_back(cell);
        EXPECT_EQ(matching, c.matching);
    }
}

TEST_F(SearchControlsTest, HiddenControlsMatchNothing)
{
    LoadRow(QStringLiteral("showSearchField: true"));
    TypeSearch(QStringLiteral("pan"));
    ASSERT_TRUE(Satisfies("Panel 12"));

    // The toggle hides the box; the field keeps its text but nothing matches.
    harness.Click(Item("searchToggle"));
    harness.Settle();
    EXPECT_EQ(Text("row.showSearchField"), "false");
    EXPECT_FALSE(Item("searchControls")->isVisible());
    EXPECT_EQ(Text("row.searchText"), "");
    EXPECT_FALSE(Satisfies("Panel 12"));
    EXPECT_EQ(Item("searchField")->property("text").toString(), QStringLiteral("pan"));

    // Shown again, the kept text matches again; a hidden owner hides it too.
    Run(QStringLiteral("row.showSearchField = true"));
    EXPECT_TRUE(Satisfies("Panel 12"));
    Run(QStringLiteral("row.visible = false"));
    EXPECT_EQ(Text("row.searchText"), "");
    EXPECT_FALSE(Satisfies("Panel 12"));
}

TEST_F(SearchControlsTest, ShowingTheBoxPutsTheKeyboardIntoItsField)
{
    struct Case
    {
        const char* how;
        bool byClick;
    };
    for (const Case c : {Case{"clicked", true}, Case{"set from outside", false}})
    {
        SCOPED_TRACE(c.how);
        LoadRow();
        EXPECT_FALSE(Item("searchControls")->isVisible());
        EXPECT_TRUE(Item("searchToggle")->isVisible());
        if (c.byClick)
            harness.Click(Item("searchToggle"));
        else
            Run(QStringLiteral("row.showSearchField = true"));
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness.Settle();
                return FieldHasFocus();
            }));
        EXPECT_TRUE(Item("searchControls")->isVisible());
        // The user types at once.
        harness.Type(QStringLiteral("Com"));
        harness.Settle();
        EXPECT_EQ(Text("row.searchText"), "Com");
        EXPECT_TRUE(Satisfies("Companion"));
    }
}

TEST_F(SearchControlsTest, AnAlwaysExpandedRowHasNoToggleAndAlwaysSearches)
{
    LoadRow(QStringLiteral("alwaysExpanded: true"));
    EXPECT_FALSE(Item("searchToggle")->isVisible());
    EXPECT_TRUE(Item("searchControls")->isVisible());
    EXPECT_EQ(Text("row.showSearchField"), "false");
    TypeSearch(QStringLiteral("pan"));
    EXPECT_TRUE(Satisfies("Companion"));
}

TEST_F(SearchControlsTest, TheFieldKeepsItsWidthAndTheControlsStartOpenMatching)
{
    // The bare box, as the owners that show it themselves place it: both
    // toggles start unchecked, the field never grows past its own width.
    LoadItems(QStringLiteral("Common.SearchControls { id: box; objectName: \"box\"; width: 700 }"));
    EXPECT_EQ(Text("box.searchIgnoreCase && box.searchContains"), "true");
    EXPECT_EQ(Number(QStringLiteral("box.children[2].width")), 175);
    EXPECT_EQ(Text("box.children[2].selectByMouse"), "true");
    Run(QStringLiteral("box.children[2].text = 'Pan'"));
    EXPECT_EQ(Text("box.satisfies('companion')"), "true");
    EXPECT_EQ(Text("box.children[0].icon.source.toString() === Icons.caseSensitive.toString()"), "true");
    EXPECT_EQ(Text("box.children[1].icon.source.toString() === Icons.wholeWord.toString()"), "true");
    Run(QStringLiteral("box.focusText()"));
    EXPECT_TRUE(Item("searchField")->hasActiveFocus());
}

TEST_F(SearchControlsTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    LoadRow(QStringLiteral("showSearchField: true"));
    const QString texts = QStringLiteral(
        "[row.children[0].ToolTip.text, row.children[1].children[0].ToolTip.text, "
        "row.children[1].children[1].ToolTip.text, row.children[1].children[2].placeholderText].join('|')");
    EXPECT_EQ(Text(texts), "Search|Case sensitive|Match whole word|Search");
    {
        commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
        ASSERT_TRUE(catalogue.installed);
        harness.Engine().retranslate();
        EXPECT_EQ(Text(texts), "Поиск|Учитывать регистр|Только целиком|Поиск");
    }
    harness.Engine().retranslate();
    EXPECT_EQ(Text(texts), "Search|Case sensitive|Match whole word|Search");
}
} // namespace searchcontrolstest
