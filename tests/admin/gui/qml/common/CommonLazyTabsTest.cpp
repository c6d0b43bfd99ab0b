// The lazily created pages of a tabbed area: which pages exist by build and
// setting, the bar choosing tabs from code, the page being left resolving
// its unsaved changes through the apply-unsaved dialog before the stack
// switches, hidden tabs, and pages that outlive their availability.

#include "CommonDialogTestSupport.h"

#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <string>

namespace commonlazytabstest
{
QString Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A tabbed area as the views build it: tabs A, B and C over a stack that
// starts on a placeholder, each page an editor whose unsaved changes are
// resolved through the apply-unsaved dialog. The host logs the dialog's
// answers ("applied", "reset") and the stack's switches ("shown pageB").
QString AreaHost(bool availableA, bool availableB, bool availableC)
{
    return commondialogtest::LoggingHostHead(QStringLiteral("import QtQuick.Layouts\n")) + QStringLiteral(R"(
    property bool availableA: %1
    property bool availableB: %2
    property bool availableC: %3

    Component {
        id: editPage
        Item {
            id: page
            property bool modified: true
            property alias unsavedDialog: dialog
            function resolveUnsavedChangesAndThen(then_cb) {
                if (!page.modified) {
                    then_cb()
                    return
                }
                dialog.openAndThen(then_cb)
            }
            Common.ApplyUnsavedDialog {
                id: dialog
                onAccepted: host.log.push("applied")
                onRejected: host.log.push("reset")
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        Common.LazyTabBar {
            id: bar
            stack: stack
            z: 1
            Layout.fillWidth: true
            Layout.bottomMargin: -4
            Common.LazyTabButton { objectName: "tabA"; text: "A"; loader: pageA }
            Common.LazyTabButton { objectName: "tabB"; text: "B"; loader: pageB }
            Common.LazyTabButton { objectName: "tabC"; text: "C"; loader: pageC }
        }
        HighlightedFrame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Common.LazyStack {
                id: stack
                anchors.fill: parent
                currentItem: placeholder
                onCurrentItemChanged: host.log.push("shown " + (stack.currentItem.objectName || "placeholder"))
                Item { id: placeholder }
                Common.LazyLoader {
                    id: pageA
                    objectName: "pageA"
                    lazyComponent: editPage
                    isAvailable: host.availableA
                    isCurrent: StackLayout.isCurrentItem
                }
                Common.LazyLoader {
                    id: pageB
                    objectName: "pageB"
                    lazyComponent: editPage
                    isAvailable: host.availableB
                    isCurrent: StackLayout.isCurrentItem
                }
                Common.LazyLoader {
                    id: pageC
                    objectName: "pageC"
                    lazyComponent: editPage
                    isAvailable: host.availableC
                    isCurrent: StackLayout.isCurrentItem
                }
            }
        }
    }

    Component.onCompleted: bar.setStackCurrentItem()
}
)")
        .arg(Bool(availableA), Bool(availableB), Bool(availableC));
}

class CommonLazyTabsTest : public ::testing::Test
{
protected:
    // The build kind (`_debug`) and the developers' setting, for what loads next.
    void SetBuild(bool debug, bool lazyLoadTabs)
    {
        harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), debug);
        harness.Eval(harness.AppWindow(), QStringLiteral("generalSettings.lazyLoadTabs = %1").arg(Bool(lazyLoadTabs)));
    }
    void LoadArea(bool availableA = true, bool availableB = true, bool availableC = false)
    {
        root = harness.Load(AreaHost(availableA, availableB, availableC));
        ASSERT_NE(root, nullptr);
    }
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    std::string Text(const QString& expression) { return Run(expression).toString().toStdString(); }
    // The pages created so far, as "AB".
    std::string Created()
    {
        std::string created;
        for (const char* page : {"A", "B", "C"})
        {
            const QString loader = QStringLiteral("page") + QString::fromUtf8(page);
            if (Run(loader + QStringLiteral(".item !== null")).toBool() && Run(loader + QStringLiteral(".loaded")).toBool())
                created += page;
        }
        return created;
    }
    // The page the stack shows.
    std::string Shown() { return Text(QStringLiteral("stack.currentItem.objectName || 'placeholder'")); }
    void ClickDialogButton(const QString& page, const char* button)
    {
        harness.Grab();
        harness.Click(qobject_cast<QQuickItem*>(
            Run(QStringLiteral("%1.item.unsavedDialog.standardButton(%2)").arg(page, QString::fromUtf8(button)))
                .value<QObject*>()));
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(CommonLazyTabsTest, ALoaderCreatesItsPageByAvailabilityBuildSettingAndShowing)
{
    const struct
    {
        bool debug;
        bool lazyLoadTabs;
        bool isCurrent;
        bool isAvailable;
        bool created;
    } cases[] = {
        {false, false, false, false, false}, {false, false, false, true, true}, {false, false, true, false, false},
        {false, false, true, true, true},    {false, true, false, false, false}, {false, true, false, true, true},
        {false, true, true, false, false},   {false, true, true, true, true},    {true, false, false, false, false},
        {true, false, false, true, true},    {true, false, true, false, false},  {true, false, true, true, true},
        {true, true, false, false, false},   {true, true, false, true, false},   {true, true, true, false, false},
        {true, true, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "debug " << c.debug << " lazy " << c.lazyLoadTabs << " current "
                                        << c.isCurrent << " available " << c.isAvailable);
        SetBuild(c.debug, c.lazyLoadTabs);
        root = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui
Common.LazyLoader {
    lazyComponent: Component { Item { objectName: "page" } }
    isCurrent: %1
    isAvailable: %2
}
)")
                                .arg(Bool(c.isCurrent), Bool(c.isAvailable)));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Run(QStringLiteral("loaded")).toBool(), c.created);
        EXPECT_EQ(Text(QStringLiteral("item ? item.objectName : ''")), c.created ? "page" : "");
        if (c.created)
            continue;
        // Shown and available later, the page is created then; the setting
        // is read when the rule runs.
        Run(QStringLiteral("isAvailable = true"));
        EXPECT_EQ(Run(QStringLiteral("loaded")).toBool(), !(c.debug && c.lazyLoadTabs) || c.isCurrent);
        Run(QStringLiteral("isCurrent = true"));
        EXPECT_TRUE(Run(QStringLiteral("loaded")).toBool());
        const QVariant page = Run(QStringLiteral("item"));
        Run(QStringLiteral("isCurrent = false"));
        Run(QStringLiteral("isAvailable = false"));
        EXPECT_EQ(Run(QStringLiteral("item")), page);
    }
}

TEST_F(CommonLazyTabsTest, ReleaseBuildsCreateEveryAvailablePageAtStartDebugWithLazyLoadingOnlyShownOnes)
{
    const struct
    {
        bool debug;
        bool lazyLoadTabs;
        const char* atStart;
        const char* afterB;
    } cases[] = {
        {false, false, "AB", "AB"},
        {false, true, "AB", "AB"},
        {true, false, "AB", "AB"},
        {true, true, "A", "AB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "debug " << c.debug << " lazy " << c.lazyLoadTabs);
        SetBuild(c.debug, c.lazyLoadTabs);
        ASSERT_NO_FATAL_FAILURE(LoadArea());
        // The first switch, from the placeholder, asks nothing although
        // every page holds unsaved changes.
        EXPECT_EQ(Shown(), "pageA");
        EXPECT_EQ(Text(QStringLiteral("pageA.item.unsavedDialog.opened")), "false");
        EXPECT_EQ(Created(), c.atStart);
        EXPECT_TRUE(Run(QStringLiteral("pageA.focus")).toBool());

        Run(QStringLiteral("pageA.item.modified = false"));
        harness.Click(harness.Find(QStringLiteral("tabB")));
        EXPECT_EQ(Shown(), "pageB");
        EXPECT_EQ(Created(), c.afterB);
        EXPECT_TRUE(Run(QStringLiteral("pageB.focus")).toBool());
    }
}

TEST_F(CommonLazyTabsTest, ThePageBeingLeftResolvesItsChangesBeforeTheStackSwitches)
{
    enum class Reply
    {
        None, // no question is asked
        Ok,
        Cancel,
        Escape,
    };
    const struct
    {
        const char* name;
        bool modified;
        const char* resolver; // the area's own, or "" for the page's
        Reply reply;
        const char* log;
        const char* shown;
    } cases[] = {
        {"nothing modified", false, "", Reply::None, "shown pageB", "pageB"},
        {"Ok applies, then switches", true, "", Reply::Ok, "applied,shown pageB", "pageB"},
        {"Cancel resets, then switches", true, "", Reply::Cancel, "reset,shown pageB", "pageB"},
        // Closed unanswered, the dialog never calls back: the bar shows the
        // new tab while the stack keeps the old page.
        {"Escape", true, "", Reply::Escape, "", "pageA"},
        {"area resolver calling back", true, "then_cb => { host.log.push('asked'); then_cb() }", Reply::None,
         "asked,shown pageB", "pageB"},
        {"area resolver never calling back", true, "then_cb => host.log.push('asked')", Reply::None, "asked",
         "pageA"},
        {"no resolver", true, "null", Reply::None, "shown pageB", "pageB"},
    };
    SetBuild(false, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadArea());
        ASSERT_EQ(Shown(), "pageA");
        Run(QStringLiteral("pageA.item.modified = %1").arg(Bool(c.modified)));
        if (*c.resolver != '\0')
            Run(QStringLiteral("stack.unsavedChangesResolver = %1").arg(QString::fromUtf8(c.resolver)));
        Run(QStringLiteral("host.take()"));

        harness.Click(harness.Find(QStringLiteral("tabB")));
        EXPECT_EQ(Text(QStringLiteral("bar.currentIndex")), "1");
        const bool asked = Run(QStringLiteral("pageA.item.unsavedDialog.opened")).toBool();
        EXPECT_EQ(asked, c.reply != Reply::None);
        if (asked)
        {
            EXPECT_EQ(Shown(), "pageA");
        }
        switch (c.reply)
        {
        case Reply::None:
            break;
        case Reply::Ok:
            ClickDialogButton(QStringLiteral("pageA"), "Dialog.Ok");
            break;
        case Reply::Cancel:
            ClickDialogButton(QStringLiteral("pageA"), "Dialog.Cancel");
            break;
        case Reply::Escape:
            harness.Key(Qt::Key_Escape);
            break;
        }
        EXPECT_EQ(Text(QStringLiteral("host.take()")), c.log);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Text(QStringLiteral("bar.currentIndex")), "1");
        EXPECT_EQ(Text(QStringLiteral("pageA.item.unsavedDialog.visible")), "false");
    }
}

TEST_F(CommonLazyTabsTest, CheckSetCurrentIndexRefusesTheCurrentAMissingAndAnUnavailableTab)
{
    const struct
    {
        int index;
        bool switched;
    } cases[] = {
        {0, false}, // the current tab
        {2, false}, // its page may not exist
        {3, false}, // no such tab
        {-1, false},
        {1, true},
    };
    SetBuild(false, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        ASSERT_NO_FATAL_FAILURE(LoadArea());
        Run(QStringLiteral("host.take()"));
        EXPECT_EQ(Run(QStringLiteral("bar.checkSetCurrentIndex(%1)").arg(c.index)).toBool(), c.switched);
        EXPECT_EQ(Run(QStringLiteral("bar.currentIndex")).toInt(), c.switched ? c.index : 0);
        // Page A holds unsaved changes: only a switch asks.
        EXPECT_EQ(Run(QStringLiteral("pageA.item.unsavedDialog.opened")).toBool(), c.switched);
        if (c.switched)
            ClickDialogButton(QStringLiteral("pageA"), "Dialog.Ok");
        EXPECT_EQ(Text(QStringLiteral("host.take()")), c.switched ? "applied,shown pageB" : "");
        EXPECT_EQ(Shown(), c.switched ? "pageB" : "pageA");
    }
}

TEST_F(CommonLazyTabsTest, AnUnavailablePageHidesItsTabAndACreatedPageOutlivesIt)
{
    SetBuild(false, false);
    ASSERT_NO_FATAL_FAILURE(LoadArea());
    QQuickItem* tabB = harness.Find(QStringLiteral("tabB"));
    QQuickItem* tabC = harness.Find(QStringLiteral("tabC"));
    ASSERT_NE(tabB, nullptr);
    ASSERT_NE(tabC, nullptr);
    EXPECT_FALSE(tabC->isVisible());
    EXPECT_EQ(tabC->width(), 0.0);
    EXPECT_TRUE(tabB->isVisible());
    EXPECT_GT(tabB->width(), 0.0);
    EXPECT_EQ(tabB->width(), tabB->implicitWidth());
    const QVariant pageB = Run(QStringLiteral("pageB.item"));
    ASSERT_NE(pageB.value<QObject*>(), nullptr);

    Run(QStringLiteral("host.availableB = false"));
    EXPECT_FALSE(tabB->isVisible());
    EXPECT_EQ(tabB->width(), 0.0);
    EXPECT_EQ(Run(QStringLiteral("pageB.item")), pageB);
    EXPECT_TRUE(Run(QStringLiteral("pageB.loaded")).toBool());
    EXPECT_FALSE(Run(QStringLiteral("bar.checkSetCurrentIndex(1)")).toBool());
    EXPECT_EQ(Text(QStringLiteral("bar.currentIndex")), "0");

    Run(QStringLiteral("host.availableB = true"));
    EXPECT_TRUE(tabB->isVisible());
    EXPECT_EQ(tabB->width(), tabB->implicitWidth());
    EXPECT_EQ(Run(QStringLiteral("pageB.item")), pageB);
}

// The bar starts on its first tab; hidden, that tab does not keep the check,
// which goes to the first visible one. The area's request to show the
// current tab came while the bar stood on the hidden one: the stack stays on
// its placeholder until a tab is chosen, the checked one too.
TEST_F(CommonLazyTabsTest, ABarStartingOnAHiddenTabChecksTheFirstVisibleOneWhichAClickShows)
{
    SetBuild(false, false);
    ASSERT_NO_FATAL_FAILURE(LoadArea(false, true, false));
    EXPECT_EQ(Text(QStringLiteral("bar.currentIndex")), "1");
    EXPECT_FALSE(harness.Find(QStringLiteral("tabA"))->property("checked").toBool());
    EXPECT_TRUE(harness.Find(QStringLiteral("tabB"))->property("checked").toBool());
    EXPECT_EQ(Shown(), "placeholder");
    EXPECT_EQ(Created(), "B");
    Run(QStringLiteral("host.take()"));

    harness.Click(harness.Find(QStringLiteral("tabB")));
    EXPECT_EQ(Text(QStringLiteral("host.take()")), "shown pageB");
    EXPECT_EQ(Shown(), "pageB");
}

// A hidden tab never stays checked: hiding the checked one moves the check
// to the first visible tab (or to none), while the stack keeps the page it
// shows until a tab is chosen; choosing the newly checked tab, by a click or
// from code, shows its page as any switch does (the page being left asked
// first).
TEST_F(CommonLazyTabsTest, HidingTheCheckedTabMovesTheCheckToAVisibleOne)
{
    const struct
    {
        const char* name;
        bool availableB;
        bool byClick;
        const char* checked;  // the tab checked once A is hidden, "" for none
    } cases[] = {
        {"B visible, chosen by a click", true, true, "tabB"},
        {"B visible, chosen from code", true, false, "tabB"},
        {"no other tab visible", false, true, ""},
    };
    SetBuild(false, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadArea(true, c.availableB, false));
        ASSERT_EQ(Shown(), "pageA");
        Run(QStringLiteral("host.take()"));

        Run(QStringLiteral("host.availableA = false"));
        for (const char* tab : {"tabA", "tabB", "tabC"})
            EXPECT_EQ(harness.Find(QString::fromLatin1(tab))->property("checked").toBool(), std::string(tab) == c.checked)
                << tab;
        EXPECT_EQ(Run(QStringLiteral("bar.currentIndex")).toInt(), *c.checked ? 1 : -1);
        EXPECT_EQ(Shown(), "pageA") << "the page stays until a tab is chosen";
        EXPECT_EQ(Text(QStringLiteral("host.take()")), "");

        if (!c.availableB)
            Run(QStringLiteral("host.availableB = true"));
        if (c.byClick)
        {
            harness.Grab();
            harness.Click(harness.Find(QStringLiteral("tabB")));
        }
        else
        {
            EXPECT_TRUE(Run(QStringLiteral("bar.checkSetCurrentIndex(1)")).toBool());
        }
        ClickDialogButton(QStringLiteral("pageA"), "Dialog.Ok");
        EXPECT_EQ(Text(QStringLiteral("host.take()")), "applied,shown pageB");
        EXPECT_EQ(Shown(), "pageB");
        EXPECT_EQ(Text(QStringLiteral("bar.currentIndex")), "1");
    }
}
} // namespace commonlazytabstest
