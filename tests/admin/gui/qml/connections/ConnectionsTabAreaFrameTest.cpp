// The Connections tab's frame: the group creation dialog, the split ratios
// stored when a handle drag ends, the shortcuts it serves while current,
// the tool bar's setting and its Disconnect, unsaved property edits of the
// two sides resolved before the tab is left (each side in turn, nothing
// dropped unasked), a filter that hides an object cleared when the object
// is shown, and the texts in Russian.

#include "ConnectionsTabAreaFixture.h"

#include "qml/common/CommonItemsFixture.h"

#include <QtTest/QSignalSpy>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using connectionstabtest::ConnectionsTabAreaFixture;
using datamanagertest::json;

// Drives the tab in its window and checks what surrounds the two sides: dialogs, splitter,
// shortcuts, tool bar, filters and texts. The tests act through the fixture's left and right sides
// and through the window's signals and settings, then read the outcome from QML properties, the
// request log in rest or the stored settings. ExpectGroupsCreated and Calls empty the record they
// read, so a later check sees what happened after the previous one. Leaving the tab needs
// showOperatorTab set first, and texts of the group dialog can be read after its first opening.
class ConnectionsTabFrameTest : public ConnectionsTabAreaFixture
{
protected:
    // An object that does not exist counts as not visible. A dialog that is made at its first
    // opening can therefore be checked before and after that with the same call.
    bool Visible(const char* name)
    {
        QObject* found = Named(name);
        return found && found->property("visible").toBool();
    }
    // Returns the item the named Loader holds, or null when the side has no such loader or the
    // loader has no item. Callers that go on to set properties need the page to be loaded.
    QObject* Page(QObject* side, const char* loader)
    {
        QObject* found = side->findChild<QObject*>(QString::fromLatin1(loader));
        return found ? found->property("item").value<QObject*>() : nullptr;
    }
    // The named object must exist, as the result of Named is used without a null check.
    std::string Text(const char* name) { return Named(name)->property("text").toString().toStdString(); }
    void OpenGroupDialog(QObject* side, bool selector)
    {
        // The bool goes into the expression as a number, so a selector group sends
        // createGroupRequested(1) and a plain one createGroupRequested(0).
        InSide(side, QStringLiteral("createGroupRequested(%1)").arg(selector));
        Settle();
        // A failed ASSERT ends this helper but not the test that called it, so the calling test
        // runs on after the failure.
        ASSERT_TRUE(Visible("groupCreateDialog"));
    }
    // Empties the field first, then sends one key click per char, so the field handles the text as
    // typed input. Names must be ASCII, because each char is turned into a key by itself.
    void TypeName(const char* text)
    {
        QObject* field = Named("groupNameField");
        field->setProperty("text", QString());
        EvalIn(field, QStringLiteral("forceActiveFocus()"));
        for (const char* typed = text; *typed; ++typed)
            QTest::keyClick(window, *typed);
        Settle();
    }
    // The requests sent: each a group creation of that name and subtype.
    void ExpectGroupsCreated(const std::vector<std::pair<std::string, bool>>& groups)
    {
        const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        // The sizes must match before the loop, which uses one index for both lists. An empty list
        // of groups checks that nothing was sent.
        ASSERT_EQ(sent.size(), groups.size());
        for (std::size_t i = 0; i < sent.size(); ++i)
        {
            SCOPED_TRACE(groups[i].first);
            EXPECT_EQ(sent[i].name, L"CreateOrvIntercomConnections");
            ASSERT_FALSE(sent[i].args.empty());
            // The first argument may be one record or an array of records; of an array, the first
            // record is checked.
            const json& record = sent[i].args[0].is_array() ? sent[i].args[0][0] : sent[i].args[0];
            EXPECT_EQ(record.value("Name", std::string()), groups[i].first) << record.dump();
            // Looks for the subtype anywhere in the record's text, whatever key holds it. A group
            // name used here must not contain that word itself, or a plain group would look like a
            // multiabonent.
            EXPECT_EQ(record.dump().find("Multiabonent") != std::string::npos, groups[i].second) << record.dump();
        }
        // Makes the next call count from zero. Without it the groups already checked would be
        // found again and the sizes would differ.
        rest->Clear();
    }
    // Leaves the tab for the Operator tab, as the main area's bar does.
    void LeaveTab()
    {
        // Only asks for the change: with unsaved edits the tab can stay current until the sides'
        // dialogs are answered, so callers check isCurrent themselves.
        EvalIn(Named("mainTabBar"), QStringLiteral("currentIndex = 6"));
        Settle();
    }
    void Modify(QObject* side)
    {
        // Sets the page's flag directly instead of typing an edit; the flag is what makes the side
        // count as modified when the tab is left.
        Page(side, "propertiesLoader")->setProperty("modifiedByUser", true);
        Settle();
    }
    QStringList Calls(QObject* side)
    {
        // The page lists in its calls property what was asked of it, such as "apply" or "reset".
        // The list is emptied after reading, so the next case starts with none.
        QObject* page = Page(side, "propertiesLoader");
        const QStringList calls = page->property("calls").toStringList();
        page->setProperty("calls", QStringList());
        return calls;
    }
    QObject* UnsavedDialog(QObject* side) { return side->findChild<QObject*>(QStringLiteral("connSideUnsavedDialog")); }
    // The dialog is made when first wanted.
    bool Asking(QObject* side)
    {
        QObject* dialog = UnsavedDialog(side);
        return dialog != nullptr && dialog->property("visible").toBool();
    }
};

TEST_F(ConnectionsTabFrameTest, TheGroupDialogCreatesAGroupOnlyUnderAFreeNameWithoutSemicolons)
{
    // The dialog is made at its first opening.
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("groupCreateDialog")), nullptr);
    // The selector flag is false here, which is why the multiabonent box and its label are
    // expected to show.
    OpenGroupDialog(left, false);
    EXPECT_TRUE(Named("groupNameField")->property("activeFocus").toBool());
    EXPECT_TRUE(Visible("groupMultiabonentCheck"));
    EXPECT_TRUE(Visible("groupMultiabonentLabel"));
    struct Case
    {
        const char* typed;
        const char* shown;
        bool valid;
    };
    // The valid name has to stay last: the loop leaves it in the field, and the Return after the
    // loop creates the group from it. The semicolon never reaches the field, so eleven typed
    // characters leave the ten of "Nightshift".
    const Case cases[] = {
        {"", "", false},
        {"grp name", "grp name", false},  // the name of a group
        {"multi name", "multi name", false},
        {"Night;shift", "Nightshift", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        TypeName(c.typed);
        EXPECT_EQ(Text("groupNameField"), c.shown);
        EXPECT_EQ(Enabled("groupApplyButton"), c.valid);
        if (c.valid)
            continue;
        // Enter with such a name does nothing.
        Key(Qt::Key_Return);
        EXPECT_TRUE(Visible("groupCreateDialog"));
        // Clears the log as well, so a request sent by a refused name would be reported under that
        // name's trace.
        ExpectGroupsCreated({});
    }
    Key(Qt::Key_Return);
    EXPECT_FALSE(Visible("groupCreateDialog"));
    // The box has not been ticked yet, so the first group goes out without the subtype.
    ExpectGroupsCreated({{"Nightshift", false}});
    // The name goes with the dialog; the box is kept.
    OpenGroupDialog(left, false);
    EXPECT_EQ(Text("groupNameField"), "");
    Press("groupMultiabonentCheck");
    TypeName("Relay");
    // Applies with the button this time; the first group went out with the Return key, and both
    // ways must send the same kind of request.
    Press("groupApplyButton");
    EXPECT_FALSE(Visible("groupCreateDialog"));
    ExpectGroupsCreated({{"Relay", true}});
    // Cancel creates nothing.
    OpenGroupDialog(right, false);
    TypeName("Spare");
    Press("groupCancelButton");
    EXPECT_FALSE(Visible("groupCreateDialog"));
    ExpectGroupsCreated({});
}

TEST_F(ConnectionsTabFrameTest, ASelectorGroupIsNeverAMultiabonent)
{
    OpenGroupDialog(left, false);
    Press("groupMultiabonentCheck");
    ASSERT_TRUE(Named("groupMultiabonentCheck")->property("checked").toBool());
    // Escape closes the dialog with the box ticked, which leaves a remembered tick for the
    // selector dialog opened next.
    Key(Qt::Key_Escape);
    OpenGroupDialog(left, true);
    EXPECT_FALSE(Visible("groupMultiabonentCheck"));
    EXPECT_FALSE(Visible("groupMultiabonentLabel"));
    TypeName("Selector 1");
    Key(Qt::Key_Enter);
    // The tick is still remembered but its box is hidden, so it must not reach the request. The
    // next group, a plain one, is created without touching the box and does get the subtype from
    // that same tick.
    ExpectGroupsCreated({{"Selector 1", false}});
    // Opened for a plain group again, the box shows and counts.
    OpenGroupDialog(left, false);
    EXPECT_TRUE(Visible("groupMultiabonentCheck"));
    TypeName("Multi 2");
    Key(Qt::Key_Return);
    ExpectGroupsCreated({{"Multi 2", true}});
}

TEST_F(ConnectionsTabFrameTest, TheSplitRatiosAreStoredWhenAHandleDragEndsAndTheNextSessionTakesThem)
{
    auto* split = qobject_cast<QQuickItem*>(Named("connectionsSplitView"));
    auto* leftItem = qobject_cast<QQuickItem*>(left);
    auto* rightItem = qobject_cast<QQuickItem*>(right);
    ASSERT_TRUE(split && leftItem && rightItem);
    // Rendering a frame makes the window finish its pending layout, so the widths and positions
    // read below are the final ones.
    window->grabWindow();
    EXPECT_NEAR(leftItem->width() / split->width(), 2.0 / 3, 0.02);
    // The middle of the gap between the sides, in the left item's coordinates. With the left side
    // at x 0 and 800 wide and the right one at x 806, it is (800 + 806) / 2 = 803, which lies on
    // the handle.
    const QPointF handle = leftItem->mapToScene(
        QPointF((leftItem->width() + rightItem->x() - leftItem->x()) / 2, leftItem->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, handle.toPoint());
    // Moves in ten steps of 30 pixels, as a drag begins only once the pointer has gone past a
    // threshold. The last step is at 300 pixels, the point where the button is released.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, (handle - QPointF(30 * step, 0)).toPoint());
    QTest::mouseRelease(window, Qt::LeftButton, {}, (handle - QPointF(300, 0)).toPoint());
    Settle();
    // Taken before Unload, so the comparisons below do not touch items of a session that has
    // ended.
    const double leftRatio = leftItem->width() / split->width();
    const double rightRatio = rightItem->width() / split->width();
    // Proves that the drag really moved the handle. If it had not, the default ratio of two thirds
    // could be stored and restored and the rest would still pass.
    ASSERT_LT(leftRatio, 2.0 / 3 - 0.1);
    Unload();
    EXPECT_NEAR(Stored(QStringLiteral("Connections"), QStringLiteral("leftAreaRatio")).toDouble(), leftRatio, 1e-6);
    EXPECT_NEAR(Stored(QStringLiteral("Connections"), QStringLiteral("rightAreaRatio")).toDouble(), rightRatio, 1e-6);
    Open();
    window->grabWindow();
    // Reads left again after Open, since the earlier leftItem belongs to the session before. The
    // tolerance is wider than for the stored value, because here the ratio comes from a new
    // layout.
    auto* next = qobject_cast<QQuickItem*>(left);
    EXPECT_NEAR(next->width() / qobject_cast<QQuickItem*>(Named("connectionsSplitView"))->width(), leftRatio, 0.02);
}

TEST_F(ConnectionsTabFrameTest, TheShortcutsActOnTheSideFocusedLastOnlyWhileTheTabIsCurrent)
{
    // Starts on the Groups page, whose search row is the one watched below. Focusing its table
    // makes this side the one the signals should act on.
    InSide(left, QStringLiteral("selectGroupsTab()"));
    Settle();
    InSide(left, QStringLiteral("forceFocusOnCurrentTable()"));
    Settle();
    ASSERT_TRUE(InSide(left, QStringLiteral("withinFocus")).toBool());
    QObject* search = left->findChild<QObject*>(QStringLiteral("groupsSearchRow"));
    ASSERT_NE(search, nullptr);
    Eval("appWindow.toggleSearchBarShortcut()");
    Settle();
    EXPECT_EQ(search->property("showSearchField").toBool(), true);
    // Shift+Tab's signal: the next page, its table focused.
    Eval("appWindow.switchingBetweenAbonentsGroupsPropertiesShortcut()");
    Settle();
    // The page numbers run 1, 7, 0: from Groups to Properties, and the next signal wraps round to
    // Abonents.
    EXPECT_EQ(InSide(left, QStringLiteral("currentAreaType")).toInt(), 7);
    Eval("appWindow.switchingBetweenAbonentsGroupsPropertiesShortcut()");
    Settle();
    EXPECT_EQ(InSide(left, QStringLiteral("currentAreaType")).toInt(), 0);
    EXPECT_TRUE(InSide(left, QStringLiteral("abonentsView.treeView.activeFocus")).toBool());
    // Tab's signal: the other side, and back.
    Eval("appWindow.switchingBetweenWorkspaceHalvesShortcut()");
    Settle();
    EXPECT_TRUE(InSide(right, QStringLiteral("activeFocus && withinFocus")).toBool());
    EXPECT_FALSE(InSide(left, QStringLiteral("withinFocus")).toBool());
    Eval("appWindow.switchingBetweenWorkspaceHalvesShortcut()");
    Settle();
    EXPECT_TRUE(InSide(left, QStringLiteral("activeFocus && withinFocus")).toBool());
    // Another tab shown: the signals reach nothing here.
    InSide(left, QStringLiteral("selectGroupsTab()"));
    Eval("appWindow.generalSettings.showOperatorTab = true");
    Settle();
    LeaveTab();
    ASSERT_FALSE(tab->property("isCurrent").toBool());
    // All three signals are sent while another tab shows. Had they arrived, the search row would
    // be toggled off, the page would be 7 instead of 1 and the focus would have gone to the right
    // side.
    Eval("appWindow.toggleSearchBarShortcut(); appWindow.switchingBetweenAbonentsGroupsPropertiesShortcut(); "
         "appWindow.switchingBetweenWorkspaceHalvesShortcut()");
    Settle();
    EXPECT_EQ(search->property("showSearchField").toBool(), true);
    EXPECT_EQ(InSide(left, QStringLiteral("currentAreaType")).toInt(), 1);
    EXPECT_FALSE(InSide(right, QStringLiteral("activeFocus")).toBool());
    EXPECT_TRUE(tab->property("lastFocusedArea").value<QObject*>() == left);
}

TEST_F(ConnectionsTabFrameTest, TheToolBarFollowsItsSettingAndDisconnectsTheFocusedSelection)
{
    EXPECT_TRUE(Visible("connectionsToolBar"));
    Eval("appWindow.generalSettings.showConnectionsToolbar = false");
    Settle();
    EXPECT_FALSE(Visible("connectionsToolBar"));
    Eval("appWindow.generalSettings.showConnectionsToolbar = true; appWindow.generalSettings.confirmDisconnect = true");
    Settle();
    EXPECT_TRUE(Visible("connectionsToolBar"));
    // The left slot is in no connection and the right one is, so the state of Disconnect tells
    // which side's selection it uses: disabled with the focus on the left, enabled with it on the
    // right.
    Select(left, {"slot:a4:0"});
    Select(right, {"slot:a1:1"});
    InSide(left, QStringLiteral("forceFocusOnCurrentTable()"));
    Settle();
    EXPECT_FALSE(Enabled("disconnectButton"));
    InSide(right, QStringLiteral("forceFocusOnCurrentTable()"));
    Settle();
    ASSERT_TRUE(Enabled("disconnectButton"));
    Press("disconnectButton");
    ASSERT_TRUE(Visible("confirmDisconnectAnyAboDialog"));
    EXPECT_EQ(EvalIn(Named("confirmDisconnectAnyAboDialog"), QStringLiteral("objects.map(o => o.entryPtr).join()"))
                  .toString(),
              QString::number(Address("slot:a1:1")));
    // Closed without accepting, so the check after it shows that opening the dialog disconnects
    // nothing by itself.
    QMetaObject::invokeMethod(Named("confirmDisconnectAnyAboDialog"), "close");
    Settle();
    ExpectSent({});
}

TEST_F(ConnectionsTabFrameTest, UnsavedEditsOfTheSidesAreResolvedOneAfterTheOtherBeforeTheTabIsLeft)
{
    Eval("appWindow.generalSettings.showOperatorTab = true");
    Settle();
    // Watches the whole loop, so an error raised while any of the cases is resolved fails the test
    // at its end.
    QSignalSpy errors(bridge.get(), &OrvAdmin::Ui::QmlBridge::newErrorAdded);
    struct Case
    {
        const char* name;
        bool leftModified;
        bool rightModified;
        bool autoApply;
        // The answers of the sides' dialogs, in order: "ok" or "cancel".
        std::vector<std::pair<QObject**, const char*>> answers;
        QStringList leftCalls;
        QStringList rightCalls;
    };
    // With autoApply on, modified sides are applied and no dialog shows. With it off each modified
    // side asks: "ok" gives "apply", "cancel" gives "reset". In the fourth case the left dialog is
    // rejected and the right one accepted, so the calls are "reset" on the left and "apply" on the
    // right. A rejected dialog drops that side's edits but does not stop the tab from being left.
    const Case cases[] = {
        {"no edits: at once", false, false, false, {}, {}, {}},
        {"the left side's edits applied", true, false, true, {}, {"apply"}, {}},
        {"the right side's edits asked about", false, true, false, {{&right, "ok"}}, {}, {"apply"}},
        {"both sides asked, the left first", true, true, false, {{&left, "cancel"}, {&right, "ok"}}, {"reset"},
         {"apply"}},
        {"both sides applied", true, true, true, {}, {"apply"}, {"apply"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before ended on another tab, so each case first comes back to this one.
        EvalIn(Named("mainTabBar"), QStringLiteral("currentIndex = 0"));
        Settle();
        ASSERT_TRUE(tab->property("isCurrent").toBool());
        Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = %1").arg(c.autoApply));
        if (c.leftModified)
            Modify(left);
        if (c.rightModified)
            Modify(right);
        LeaveTab();
        for (const auto& [side, answer] : c.answers)
        {
            ASSERT_TRUE(Asking(*side)) << answer;
            // The sides ask one at a time: while one dialog waits for its answer, the other side's
            // must not show and the tab must stay current.
            EXPECT_FALSE(Asking(*side == left ? right : left));
            EXPECT_TRUE(tab->property("isCurrent").toBool());
            EvalIn(UnsavedDialog(*side), std::string(answer) == "ok" ? QStringLiteral("accept()")
                                                                     : QStringLiteral("reject()"));
            Settle();
        }
        EXPECT_FALSE(Asking(left) || Asking(right));
        EXPECT_FALSE(tab->property("isCurrent").toBool());
        EXPECT_EQ(Calls(left), c.leftCalls);
        EXPECT_EQ(Calls(right), c.rightCalls);
    }
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(ConnectionsTabFrameTest, ShowingAnObjectClearsTheFilterThatHidesItAndOnlyThat)
{
    QObject* page = Page(right, "abonentsLoader");
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* filter;
        bool hides;
    };
    // The hiding filter first, then another one: asked for its row while the
    // object was hidden, the page's proxy once handed out a persistent index
    // that outlived the proxy and crashed the engine's end.
    for (const Case& c : {Case{"Charlie", true}, Case{"Bravo", false}})
    {
        SCOPED_TRACE(c.filter);
        // Follow has to show slot:a2:1 on the right. "Charlie" filters it out, so the filter must
        // end up empty; "Bravo" leaves it in the list, so that text must survive.
        page->setProperty("filterText", QString::fromLatin1(c.filter));
        Settle();
        Select(left, {"slot:a1:1"});
        InSide(left, QStringLiteral("forceFocusOnCurrentTable()"));
        Press("followButton");
        EXPECT_EQ(SelectedIn(right, QStringLiteral("abonentsView")), Address("slot:a2:1"));
        EXPECT_EQ(page->property("filterText").toString(), c.hides ? QString() : QString::fromLatin1(c.filter));
    }
}

TEST_F(ConnectionsTabFrameTest, TheTabsTextsAreInRussianWithTheRussianCatalogue)
{
    // Kept in a named variable so that the catalogue lasts until the end of the test, past the
    // last text read.
    const commontest::InstalledCatalogue russian(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(russian.installed);
    // A new window, for the catalogue; the session's end empties the manager.
    Unload();
    connectionstabtest::LoadConnectionsTabConfiguration(*manager);
    Stop();
    ASSERT_NE(Start(), nullptr);
    Open();
    struct Case
    {
        const char* name;
        const char* expression;
        const char* text;
    };
    const Case cases[] = {
        // Its first line; a second says why it is disabled.
        {"connectButton", "ToolTip.text.split('\\n')[0]", "Соединить"},
        {"disconnectButton", "ToolTip.text", "Разъединить"},
        {"jumpButton", "ToolTip.text", "Перейти"},
        {"followButton", "ToolTip.text", "Следовать"},
        {"autoFollowButton", "ToolTip.text", "Автоследование"},
        {"groupCreateDialog", "labelText", "Создать"},
        {"groupNameLabel", "text", "Название"},
        {"groupMultiabonentLabel", "text", "Мультиабонент"},
        {"groupApplyButton", "text", "Применить"},
        {"groupCancelButton", "text", "Отмена"},
    };
    // The dialog does not exist before its first opening in the new window, so it is opened before
    // the loop looks up its texts.
    OpenGroupDialog(left, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvalIn(Named(c.name), QString::fromLatin1(c.expression)).toString().toStdString(), c.text);
    }
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Visible("groupCreateDialog"));
    Select(left, {"slot:a4:0"});
    Select(right, {"slot:a3:5", "slot:a5:5"});
    // Two slots are selected on the right, so the left side gets the general word for several
    // abonents instead of a title.
    EXPECT_EQ(InSide(left, QStringLiteral("canCreateIcomConnectionWithAboName")).toString().toStdString(),
              "абонентами");
    // Why Connect is disabled: the tab's reasons and the rules' alike.
    Select(left, {"conn:multi"});
    Select(right, {"conn:multi2"});
    EXPECT_EQ(EvalIn(Named("connectButton"), QStringLiteral("ToolTip.text")).toString().toStdString(),
              "Соединить\nДва мультиабонента нельзя соединить");
    Select(left, {"ab:a4"});
    Select(right, {"slot:a4:0"});
    EXPECT_EQ(EvalIn(Named("connectButton"), QStringLiteral("ToolTip.text")).toString().toStdString(),
              "Соединить\nС обеих сторон один и тот же абонент");
}
} // namespace
