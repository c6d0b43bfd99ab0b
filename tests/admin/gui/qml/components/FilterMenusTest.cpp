// The menus the context menus and filter rows are built of, as they are
// driven: the dynamic menu's entries in record order with missing records
// skipped, `menuItems` mirroring the menu, separators, removal from the end
// (nothing to remove, a missing record that stops it, clearing on close
// beside the user's own closing handler); the radio submenus' choices by
// text, radio button and key, which report the value, close the menu tree
// and leave `currentValue` to the owner, the checked radio button, the width
// of the widest entry, the text colours, and separators between choices; the
// filter box's colour by its check state and `foundSome`, driven through its
// popup, whose rows are made as it first shows.

#include "MenuHostFixture.h"
#include "WaitFor.h"

#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace filtermenustest
{
class DynamicMenuTest : public menuhosttest::MenuHostFixture
{
protected:
    void Load(const char* settings = "")
    {
        ASSERT_NO_FATAL_FAILURE(LoadHost(QStringLiteral(R"(
    property alias menu: menu
    property int userClosings: 0
    property var triggered: []

    function make(text: string): var {
        return {object: menu.objectFromComponent(entry, {text: text}), isMenu: false}
    }
    function makeMenu(title: string): var {
        return {object: menu.objectFromComponent(submenu, {title: title}), isMenu: true}
    }
    // The menu's entries: texts, "menu:" and a submenu's title, "-" for a separator.
    function shown(): string {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const sub = menu.menuAt(i)
            const item = menu.itemAt(i)
            out.push(sub ? "menu:" + sub.title : item instanceof MenuSeparator ? "-" : item.text)
        }
        return out.join(",")
    }
    // menuItems holds the menu's entries, in menu order.
    function mirrors(): bool {
        if (menu.menuItems.length !== menu.count)
            return false
        for (let i = 0; i < menu.count; ++i) {
            const record = menu.menuItems[i]
            if (record.object !== (record.isMenu ? menu.menuAt(i) : menu.itemAt(i)))
                return false
        }
        return true
    }

    Component {
        id: entry
        MenuItem { onTriggered: host.triggered = host.triggered.concat([text]) }
    }
    Component {
        id: submenu
        Menu {}
    }
    DynamicMenu {
        id: menu
        %1
        onClosed: host.userClosings++
    }
)")
                                             .arg(QString::fromUtf8(settings))));
    }
    QString Shown() { return Run("shown()").toString(); }
    // An opened menu lays its entries out for the next frame: render it.
    void Open(const char* menu)
    {
        Run(std::string(menu) + ".open()");
        (void)harness.Grab();
    }
};

TEST_F(DynamicMenuTest, RecordsGoInInOrderAtTheirPositionMissingOnesSkipped)
{
    const struct
    {
        const char* name;
        const char* steps;
        const char* shown;
    } cases[] = {
        {"appended", "menu.appendItems([make('a'), make('b')]); menu.appendItem(make('c'))", "a,b,c"},
        {"inserted in the middle keep their order",
         "menu.appendItems([make('a'), make('d')]); menu.insertItems([make('b'), make('c')], 1)", "a,b,c,d"},
        {"inserted at the start", "menu.appendItem(make('c')); menu.insertItems([make('a'), make('b')], 0)", "a,b,c"},
        {"one record", "menu.appendItems([make('a'), make('c')]); menu.insertDynamicItem(make('b'), 1)", "a,b,c"},
        {"missing records and objects are skipped, the next takes the place",
         "menu.appendItem(make('c')); menu.insertItems([make('a'), null, {object: null, isMenu: false}, "
         "{isMenu: true}, undefined, make('b')], 0)",
         "a,b,c"},
        {"a missing record alone changes nothing",
         "menu.appendItem(make('a')); menu.insertDynamicItem(null, 0); menu.appendItem({object: null}); "
         "menu.appendItems([])",
         "a"},
        {"a submenu", "menu.appendItem(make('a')); menu.insertDynamicItem(makeMenu('sub'), 0)", "menu:sub,a"},
        {"separators", "menu.appendItem(make('a')); menu.appendSeparator(); menu.insertSeparator(0)", "-,a,-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load());
        Run(c.steps);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(Run("mirrors()").toBool());
    }
}

TEST_F(DynamicMenuTest, ObjectsAreMadeInsideTheMenuAndSeparatorsAreThinLines)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_TRUE(Run("(record => record.object.parent === menu.contentItem && record.object.text === 'a')"
                    "(make('a'))")
                    .toBool());
    EXPECT_TRUE(Run("menu.objectFromComponent(submenu).title === ''").toBool()) << "no properties by default";
    EXPECT_TRUE(Run("(record => record.isMenu === false && record.object instanceof MenuSeparator)"
                    "(menu.createSeparatorItem())")
                    .toBool());
    Run("menu.appendSeparator()");
    EXPECT_EQ(Run("menu.itemAt(0).contentItem.implicitWidth").toInt(), 188);
    EXPECT_EQ(Run("menu.itemAt(0).contentItem.implicitHeight").toInt(), 1);
    EXPECT_EQ(Run("menu.itemAt(0).contentItem.color").value<QColor>(), Run("menu.palette.mid").value<QColor>());
}

TEST_F(DynamicMenuTest, RemoveAllTakesTheCreatedEntriesFromTheEndUntilAMissingRecord)
{
    const struct
    {
        const char* name;
        const char* steps;
        const char* shown;   // after removeAll()
        int recordsLeft;
    } cases[] = {
        {"nothing created", "", "", 0},
        {"entries, a submenu and a separator",
         "menu.appendItems([make('a'), makeMenu('sub')]); menu.appendSeparator(); menu.appendItem(make('b'))", "", 0},
        {"a missing record stops it",
         "menu.appendItems([make('a'), make('b')]); menu.menuItems = [menu.menuItems[0], null, menu.menuItems[1]]",
         "a", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load());
        Run(c.steps);
        std::vector<QPointer<QObject>> removed;
        const int before = Run("menu.count").toInt();
        for (int i = QString::fromUtf8(c.shown).isEmpty() ? 0 : 1; i < before; ++i)
            removed.emplace_back(Run("menu.itemAt(" + std::to_string(i) + ")").value<QObject*>());
        Run("menu.removeAll()");
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Run("menu.menuItems.length").toInt(), c.recordsLeft);
        harness.Settle();
        for (const QPointer<QObject>& object : removed)
            EXPECT_TRUE(object.isNull()) << "the menu destroys what it removes";
    }
}

TEST_F(DynamicMenuTest, ClearOnCloseEmptiesTheMenuAndTheUsersClosingHandlerStillRuns)
{
    const struct
    {
        const char* settings;
        const char* shownAfter;
    } cases[] = {
        {"", "a,b"},
        {"clearOnClose: false", "a,b"},
        {"clearOnClose: true", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        ASSERT_NO_FATAL_FAILURE(Load(c.settings));
        Run("menu.appendItems([make('a'), make('b')])");
        Open("menu");
        ASSERT_TRUE(Run("menu.opened").toBool());
        // A chosen entry closes the menu.
        harness.Click(Run("menu.itemAt(1)").value<QQuickItem*>());
        EXPECT_EQ(Run("triggered.join(',')").toString(), QStringLiteral("b"));
        EXPECT_FALSE(Run("menu.visible").toBool());
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shownAfter));
        EXPECT_TRUE(Run("mirrors()").toBool());
        EXPECT_EQ(Run("userClosings").toInt(), 1);
        // Filled anew for the next opening.
        Run("menu.appendItem(make('c'))");
        Open("menu");
        Run("menu.close()");
        harness.Settle();
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shownAfter).isEmpty() ? QString() : QStringLiteral("a,b,c"));
        EXPECT_EQ(Run("userClosings").toInt(), 2);
    }
}

// The host's members: a top menu holding the radio submenu `radio` (of the
// type given) over `items`, with `current` as its current value; every
// reported value is appended to `chosen`.
QString RadioMenuHost(const char* type, const char* items, int current)
{
    return QStringLiteral(R"(
    property alias topMenu: top
    property alias radioMenu: radio
    property int current: %3
    property var chosen: []
    property var items: %2

    Menu {
        id: top
        %1 {
            id: radio
            title: "Mode"
            items: host.items
            currentValue: host.current
            onItemTriggered: value => host.chosen = host.chosen.concat([value])
        }
    }
)")
        .arg(QString::fromUtf8(type), QString::fromUtf8(items))
        .arg(current);
}

const char kRadioItems[] = "[{string: 'Off', number: 0}, {string: 'Listen', number: 1}, "
                           "{string: 'Talk', number: 2}, {string: 'Both', number: 3}]";

class RadioMenuTest : public menuhosttest::MenuHostFixture
{
protected:
    void Load(const char* type, const char* items, int current)
    {
        ASSERT_NO_FATAL_FAILURE(LoadHost(RadioMenuHost(type, items, current)));
    }
    // Opens the top menu and, through its entry, the radio submenu.
    void OpenRadio()
    {
        Run("topMenu.open()");
        (void)harness.Grab();
        harness.Click(Entry(-1));
        (void)harness.Grab();
        ASSERT_TRUE(Run("radioMenu.opened").toBool());
    }
    // The radio menu's entry `row`; -1: the top menu's entry of the submenu.
    QQuickItem* Entry(int row)
    {
        return Run(row < 0 ? std::string("topMenu.itemAt(0)") : "radioMenu.itemAt(" + std::to_string(row) + ")")
            .value<QQuickItem*>();
    }
    QQuickItem* RadioButtonOf(int row)
    {
        QQuickItem* entry = Entry(row);
        return entry ? entry->findChild<QQuickItem*>(QStringLiteral("radioMenuButton")) : nullptr;
    }
    QQuickItem* TextOf(int row)
    {
        QQuickItem* entry = Entry(row);
        return entry ? entry->findChild<QQuickItem*>(QStringLiteral("radioMenuText")) : nullptr;
    }
    // The rows whose radio button is checked.
    std::vector<int> CheckedRows()
    {
        std::vector<int> rows;
        for (int row = 0; row < Run("radioMenu.count").toInt(); ++row)
            if (QQuickItem* button = RadioButtonOf(row); button && button->property("checked").toBool())
                rows.push_back(row);
        return rows;
    }
};

enum class RadioChoice
{
    Text,   // a click on the entry's text
    Button, // a click on its radio button
    Key,    // the arrow keys to it, then Return
};

TEST_F(RadioMenuTest, AChoiceReportsItsValueClosesTheMenuTreeAndLeavesTheCurrentValue)
{
    const struct
    {
        const char* name;
        const char* type;
        int current;
        int row;
        RadioChoice how;
        int reported;
    } cases[] = {
        {"text", "ListRadioMenu", 2, 1, RadioChoice::Text, 1},
        {"radio button", "ListRadioMenu", 2, 3, RadioChoice::Button, 3},
        {"key", "ListRadioMenu", 2, 0, RadioChoice::Key, 0},
        {"the current entry", "ListRadioMenu", 2, 2, RadioChoice::Text, 2},
        {"the current entry's radio button", "ListRadioMenu", 2, 2, RadioChoice::Button, 2},
        {"no entry is current", "ListRadioMenu", 99, 1, RadioChoice::Button, 1},
        {"separator menu, text", "ListRadioSeparatorMenu", 2, 1, RadioChoice::Text, 1},
        {"separator menu, radio button", "ListRadioSeparatorMenu", 2, 0, RadioChoice::Button, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load(c.type, kRadioItems, c.current));
        ASSERT_NO_FATAL_FAILURE(OpenRadio());
        switch (c.how)
        {
        case RadioChoice::Text:
            harness.ClickAt(TextOf(c.row), QPointF(5, TextOf(c.row)->height() / 2));
            break;
        case RadioChoice::Button:
            harness.Click(RadioButtonOf(c.row));
            break;
        case RadioChoice::Key:
            // The submenu may open with its first entry current.
            for (int step = 0; step < 8 && Run("radioMenu.currentIndex").toInt() != c.row; ++step)
                harness.Key(Qt::Key_Down);
            ASSERT_EQ(Run("radioMenu.currentIndex").toInt(), c.row);
            harness.Key(Qt::Key_Return);
            break;
        }
        EXPECT_EQ(Run("chosen.join(',')").toString(), QString::number(c.reported));
        EXPECT_EQ(Run("radioMenu.currentValue").toInt(), c.current) << "the owner applies the value";
        EXPECT_FALSE(Run("radioMenu.visible").toBool());
        EXPECT_FALSE(Run("topMenu.visible").toBool());
        // Open again: the radio buttons still show the current value only.
        ASSERT_NO_FATAL_FAILURE(OpenRadio());
        EXPECT_EQ(CheckedRows(), c.current == 99 ? std::vector<int>{} : std::vector<int>{c.current});
        // Once the owner applies the value, the radio buttons follow.
        Run("host.current = " + std::to_string(c.reported));
        EXPECT_EQ(CheckedRows(), std::vector<int>{c.reported});
    }
}

TEST_F(RadioMenuTest, OnlyTheEntryOfTheCurrentValueIsCheckedAndTheTextColourFollowsTheHighlight)
{
    const struct
    {
        int current;
        std::vector<int> checked;
    } cases[] = {{0, {0}}, {3, {3}}, {-1, {}}, {99, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.current);
        ASSERT_NO_FATAL_FAILURE(Load("ListRadioMenu", kRadioItems, c.current));
        ASSERT_NO_FATAL_FAILURE(OpenRadio());
        ASSERT_EQ(Run("radioMenu.count").toInt(), 4);
        EXPECT_EQ(CheckedRows(), c.checked);
        Run("radioMenu.currentIndex = 2");
        for (int row = 0; row < 4; ++row)
        {
            SCOPED_TRACE(row);
            const QColor expected = Run(row == 2 ? "radioMenu.palette.base" : "radioMenu.palette.shadow").value<QColor>();
            EXPECT_EQ(TextOf(row)->property("color").value<QColor>(), expected);
            EXPECT_EQ(RadioButtonOf(row)->property("topPadding").toReal(), 0);
            EXPECT_EQ(RadioButtonOf(row)->property("bottomPadding").toReal(), 0);
        }
    }
}

TEST_F(RadioMenuTest, TheMenuIsAsWideAsItsWidestEntryAndFollowsANewList)
{
    ASSERT_NO_FATAL_FAILURE(Load("ListRadioMenu",
                                 "[{string: 'A', number: 0}, {string: 'A much, much longer entry text than the "
                                 "the default width of a menu allows', number: 1}]",
                                 0));
    ASSERT_NO_FATAL_FAILURE(OpenRadio());
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_GE(Run("radioMenu.contentWidth").toReal(), Entry(row)->implicitWidth());
        EXPECT_FALSE(TextOf(row)->property("truncated").toBool());
    }
    // Other records and other roles: new entries.
    QPointer<QQuickItem> old = Entry(0);
    Run("radioMenu.textRole = 'name'; radio.valueRole = 'id'; "
        "host.items = [{name: 'One', id: 10}, {name: 'Two', id: 20}, {name: 'Three', id: 30}]; host.current = 20");
    harness.Settle();
    (void)harness.Grab(); // the new entries' places
    EXPECT_TRUE(old.isNull());
    ASSERT_EQ(Run("radioMenu.count").toInt(), 3);
    EXPECT_EQ(Entry(2)->property("text").toString(), QStringLiteral("Three"));
    EXPECT_EQ(CheckedRows(), std::vector<int>{1});
    harness.Click(RadioButtonOf(2));
    EXPECT_EQ(Run("chosen.join(',')").toString(), QStringLiteral("30"));
}

TEST_F(RadioMenuTest, ASeparatorRecordIsALineThatChoosesNothing)
{
    const char* items = "[{delegateRole: 'item', string: 'Mono', number: 1}, "
                        "{delegateRole: 'separator', string: 'ignored', number: 7}, "
                        "{delegateRole: 'item', string: 'Stereo', number: 2}]";
    ASSERT_NO_FATAL_FAILURE(Load("ListRadioSeparatorMenu", items, 2));
    ASSERT_NO_FATAL_FAILURE(OpenRadio());
    ASSERT_EQ(Run("radioMenu.count").toInt(), 3);
    EXPECT_TRUE(Run("radioMenu.itemAt(1) instanceof MenuSeparator").toBool());
    EXPECT_EQ(Entry(0)->property("text").toString(), QStringLiteral("Mono"));
    EXPECT_EQ(Entry(2)->property("text").toString(), QStringLiteral("Stereo"));
    EXPECT_EQ(CheckedRows(), std::vector<int>{2});
    harness.Click(Entry(1));
    EXPECT_EQ(Run("chosen.length").toInt(), 0);
    EXPECT_TRUE(Run("radioMenu.visible").toBool());
    harness.ClickAt(TextOf(2), QPointF(5, 5));
    EXPECT_EQ(Run("chosen.join(',')").toString(), QStringLiteral("2"));
}

// A filter box over three values at the top left of a host whose palette
// the box inherits.
class FilterComboBoxTest : public menuhosttest::MenuHostFixture
{
protected:
    void Load(const char* settings = "")
    {
        ASSERT_NO_FATAL_FAILURE(LoadHost(QStringLiteral(R"(
    property alias box: box
    FilterComboBox {
        id: box
        objectName: "box"
        x: 30
        y: 40
        width: 160
        displayText: "Type"
        allItems: [{string: "Mono", number: 1}, {string: "Stereo", number: 2}, {string: "Surround", number: 3}]
        %1
    }
)")
                                             .arg(QString::fromUtf8(settings))));
        box = harness.Find(QStringLiteral("box"));
        ASSERT_NE(box, nullptr);
    }
    QColor Colour(const char* expression) { return Run(expression).value<QColor>(); }
    QString Selected() { return Run("box.selectedValues.join(',')").toString(); }
    // The popup's list, opened by a click on the box and laid out.
    QQuickItem* OpenList()
    {
        harness.Click(box);
        (void)harness.Grab();
        EXPECT_TRUE(Run("box.popup.opened").toBool());
        return box->findChild<QQuickItem*>(QStringLiteral("itemSelectList"));
    }
    // A click on the check row of the value at `row` of the open list.
    void ToggleRow(QQuickItem* list, int row)
    {
        ASSERT_NE(list, nullptr);
        harness.Click(harness.Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QQuickItem*>());
        (void)harness.Grab();
    }

    QQuickItem* box = nullptr;
};

enum class FilterColour
{
    Ordinary,
    Found,
    NotFound,
};

TEST_F(FilterComboBoxTest, TheBoxIsColouredOnlyWhileSomeButNotAllValuesAreChecked)
{
    const struct
    {
        const char* steps;
        const char* selected;
        int checkState;
        FilterColour colour;
    } cases[] = {
        {"", "", Qt::Unchecked, FilterColour::Ordinary},
        {"box.foundSome = true", "", Qt::Unchecked, FilterColour::Ordinary},
        {"box.selectedValues = [2]; box.foundSome = true", "2", Qt::PartiallyChecked, FilterColour::Found},
        {"box.selectedValues = [2]; box.foundSome = false", "2", Qt::PartiallyChecked, FilterColour::NotFound},
        {"box.selectedValues = [1, 3]", "1,3", Qt::PartiallyChecked, FilterColour::NotFound},
        {"box.selectedValues = [3, 1, 2]", "3,1,2", Qt::Checked, FilterColour::Ordinary},
        {"box.selectedValues = [2]; box.resetAll()", "1,2,3", Qt::Checked, FilterColour::Ordinary},
        {"box.selectedValues = [2]; box.foundSome = true; box.selectedValues = []", "", Qt::Unchecked,
         FilterColour::Ordinary},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    const QColor ordinary = Colour("host.palette.button");
    const QColor found = Colour("Style.filterFoundColor");
    const QColor notFound = Colour("Style.filterNotFoundColor");
    ASSERT_NE(ordinary, found);
    ASSERT_NE(ordinary, notFound);
    ASSERT_NE(found, notFound);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        Run("box.selectedValues = []; box.foundSome = false");
        Run(c.steps);
        EXPECT_EQ(Selected(), QString::fromUtf8(c.selected));
        EXPECT_EQ(Run("box.checkState").toInt(), c.checkState);
        const QColor expected = c.colour == FilterColour::Found      ? found
                                : c.colour == FilterColour::NotFound ? notFound
                                                                     : ordinary;
        EXPECT_EQ(Colour("box.palette.button"), expected);
    }
    // A scheme switch recolours the shown box, active or not.
    OrvanelCommon::Ui::ColorSchemeHint::Application()->setColorScheme(OrvanelCommon::Ui::ColorSchemeHint::Dark);
    harness.Settle();
    ASSERT_NE(Colour("host.palette.button"), ordinary);
    EXPECT_EQ(Colour("box.palette.button"), Colour("host.palette.button"));
    Run("box.selectedValues = [1]; box.foundSome = true");
    ASSERT_NE(Colour("Style.filterFoundColor"), found);
    EXPECT_EQ(Colour("box.palette.button"), Colour("Style.filterFoundColor"));
}

TEST_F(FilterComboBoxTest, ChecksInItsPopupColourTheBoxUntilEveryValueIsCheckedAgain)
{
    ASSERT_NO_FATAL_FAILURE(Load("foundSome: true; maximumPopupWidth: 300; alwaysSelectedValues: [3]"));
    QQuickItem* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The popup lies right under the box and shows the box's values.
    const QPointF boxBottom = box->mapToScene(QPointF(0, box->height()));
    EXPECT_EQ(Run("box.popup.parent.mapToItem(null, box.popup.x, box.popup.y)").toPointF(), boxBottom);
    EXPECT_EQ(list->property("count").toInt(), 3);
    EXPECT_EQ(list->property("maximumWidth").toInt(), 300);
    EXPECT_EQ(harness.Eval(list, QStringLiteral("alwaysSelectedValues.join(',')")).toString(), QStringLiteral("3"));

    // Every value checked, then one unchecked: the table still has rows.
    Run("box.resetAll()");
    EXPECT_EQ(Colour("box.palette.button"), Colour("host.palette.button"));
    ASSERT_NO_FATAL_FAILURE(ToggleRow(list, 1));
    EXPECT_EQ(Selected(), QStringLiteral("1,3"));
    EXPECT_EQ(Colour("box.palette.button"), Colour("Style.filterFoundColor"));
    // The page finds no row any more.
    Run("box.foundSome = false");
    EXPECT_EQ(Colour("box.palette.button"), Colour("Style.filterNotFoundColor"));
    // Checking the remaining value gives the ordinary colour back.
    ASSERT_NO_FATAL_FAILURE(ToggleRow(list, 1));
    EXPECT_EQ(Run("box.checkState").toInt(), Qt::Checked);
    EXPECT_EQ(Colour("box.palette.button"), Colour("host.palette.button"));
}

// The popup's rows are made as it first shows, not with the box; the choice
// is the box's before that all the same, and the rows made then show it and
// stay when the popup closes.
TEST_F(FilterComboBoxTest, ThePopupMakesItsRowsWhenItFirstShowsAndKeepsThem)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    (void)harness.Grab();
    auto* list = box->findChild<QQuickItem*>(QStringLiteral("itemSelectList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 0);
    Run("box.resetAll()");
    EXPECT_EQ(Selected(), QStringLiteral("1,2,3"));
    EXPECT_EQ(Run("box.checkState").toInt(), Qt::Checked);
    Run("box.selectedValues = [2]");
    EXPECT_EQ(Run("box.checkState").toInt(), Qt::PartiallyChecked);

    ASSERT_EQ(OpenList(), list);
    ASSERT_EQ(list->property("count").toInt(), 3);
    const struct
    {
        int row;
        bool checked;
    } rows[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(harness.Eval(list, QStringLiteral("itemAtIndex(%1).checked").arg(r.row)).toBool(), r.checked);
    }
    // The popup is as wide as its widest row.
    EXPECT_GT(list->property("maxDelegateWidth").toInt(), 0);
    EXPECT_EQ(list->implicitWidth(), list->property("maxDelegateWidth").toReal());

    Run("box.popup.close()");
    ASSERT_TRUE(testsupport::WaitFor([&] { return !Run("box.popup.visible").toBool(); }));
    EXPECT_EQ(list->property("count").toInt(), 3);
    ASSERT_EQ(OpenList(), list);
    ASSERT_NO_FATAL_FAILURE(ToggleRow(list, 0));
    EXPECT_EQ(Selected(), QStringLiteral("2,1"));
}
} // namespace filtermenustest
