// The Groups, Autogroups and Selector devices pages of the Connections
// tab's sides in the real main window over the real data manager and its
// trees: which connections and members each group page shows for a filter,
// the Create button and the create-group shortcut, Delete, which asks before
// it deletes the selected connections and nothing else, where the Selector
// devices page differs, and the sides' trees' columns fitted to their values
// with the title column taking the free width.

#include "ConnectionsTabAreaFixture.h"

#include "WaitFor.h"

#include <string>
#include <vector>

namespace
{
using connectionstabtest::ConnectionsTabAreaFixture;
using datamanagertest::ConnectionMember;
using datamanagertest::ConnectionOf;
using datamanagertest::ConnectionRecord;

// Tests work on the left side's pages. Connections are loaded through the data manager, a page is
// picked and its filter or selection set in the QML, and the outcome is read from the page's
// model, from a dialog or from the requests recorded in rest. Settle() stands between a change and
// the check that depends on it.
class GroupsAreaTest : public ConnectionsTabAreaFixture
{
protected:
    // Besides the tab's connections: an admin group, a referenced
    // multiabonent, a selector group, a proxy group and an admin
    // multiabonent.
    void SetUp() override
    {
        // manager, rest and left are inherited, so the base fixture has to be set up before
        // anything below uses them.
        ConnectionsTabAreaFixture::SetUp();
        using OrvanelCommon::IntercomCommutationType;
        using OrvanelCommon::IntercomConnectionType;
        // Connections made here differ in commutation and, once the caller sets subtypeData, in
        // subtype. Left alone they are plain intercom groups.
        const auto group = [](const wchar_t* id, std::vector<datamanagertest::MemberRecord> members,
                              IntercomCommutationType commutation = IntercomCommutationType::Intercom) {
            return ConnectionOf(id, std::move(members), IntercomConnectionType::GroupConnection, commutation);
        };
        // The braces hold the member's slots. Across all the connections loaded here no abonent is
        // given the same slot twice: a2, for one, has 1 in pc, 2 in multi and 4 in ref.
        ConnectionRecord multi = group(L"multi", {ConnectionMember(QStringLiteral("a2"), {2}),
                                                  ConnectionMember(QStringLiteral("a3"), {3})});
        multi.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        ConnectionRecord multi2 = group(L"multi2", {ConnectionMember(QStringLiteral("a4"), {3})});
        multi2.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        ConnectionRecord ref = group(L"ref", {ConnectionMember(QStringLiteral("a2"), {4})});
        // A referenced multiabonent names its source by connection id, so multi has to be among
        // the connections loaded with it.
        ref.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonentReferenced{L"multi"};
        ConnectionRecord sel = group(L"sel", {ConnectionMember(QStringLiteral("a5"), {4})});
        // Neither group page may show this one: sel is in no expected row list below, just as pc,
        // which is no group, is not.
        sel.subtypeData.emplace().Data = OrvanelCommon::SubtypeSelector{};
        ConnectionRecord prx = group(L"prx", {ConnectionMember(QStringLiteral("a5"), {5})});
        prx.subtypeData.emplace().Data = OrvanelCommon::SubtypeProxy{};
        // Its subtype is that of multi but its commutation is Admin, and the tests expect it on
        // the Autogroups page. That shows the commutation outweighs the subtype in the choice of
        // page.
        ConnectionRecord admMulti =
            group(L"admmulti", {ConnectionMember(QStringLiteral("a1"), {6})}, IntercomCommutationType::Admin);
        admMulti.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        // a3 joins grp without a slot list, unlike the other members, which name their slots.
        manager->LoadConnections(datamanagertest::SharedConnections(
            {ConnectionOf(L"pc", {ConnectionMember(QStringLiteral("a1"), {1}), ConnectionMember(QStringLiteral("a2"), {1})}),
             group(L"grp", {ConnectionMember(QStringLiteral("a1"), {2}), ConnectionMember(QStringLiteral("a3"))}),
             multi, multi2, ref, sel, prx, admMulti,
             group(L"adm", {ConnectionMember(QStringLiteral("a4"), {4})}, IntercomCommutationType::Admin)}));
        Eval("appWindow.connectionsLeftAreaSettings.showAutogroupsTab = true");
        Settle();
        // Drops whatever the set-up sent, so that a check for no requests, or for exact ones,
        // counts the test's own actions alone.
        rest->Clear();
    }

    // The connections a side's page model shows with their members, by id:
    // "grp(a1,a3);multi(a2)".
    std::string Rows(QObject* side, const char* model)
    {
        // Walks the top rows and their children through the model's EntryPtr role. A connection is
        // given by its name up to the first space, a member by its abonentId. Members and rows are
        // both sorted, so the result does not depend on the tree's order: children a3 and a2 under
        // multi give "multi(a2,a3)". A model without rows gives an empty string.
        return InSide(side,
                      QStringLiteral(
                          "(m => { const dm = _icom_data_manager; const out = []; "
                          "const at = i => dm.getObject(m.data(i, Enums.Role.EntryPtr)); "
                          "for (let r = 0; r < m.rowCount(); ++r) { const i = m.index(r, 0); const members = []; "
                          "for (let c = 0; c < m.rowCount(i); ++c) members.push(at(m.index(c, 0, i)).abonentId); "
                          "out.push(at(i).name.split(' ')[0] + '(' + members.sort().join(',') + ')') } "
                          "return out.sort().join(';') })(%1)")
                          .arg(QString::fromLatin1(model)))
            .toString()
            .toStdString();
    }
};

// The cases share one window, and a filter typed for one would still be there for the next, so
// each case sets its own, the empty one included.
TEST_F(GroupsAreaTest, EachPageShowsItsKindsOfGroupsWithTheMembersTheFilterFinds)
{
    struct Case
    {
        const char* name;
        // Picks the tab, the model and the loader together, so that they belong to the same page.
        bool autogroups;
        const char* filter;
        // In the form Rows() returns, sorted by hand to match it; empty when no group is left.
        const char* rows;
    };
    // A hit on a member narrows its group, while a hit on the group keeps it whole. "Charlie" is
    // a3, so grp(a1,a3) shrinks to grp(a3), multi(a2,a3) to multi(a3), and multi2 and prx go.
    // "adm" is also part of "admmulti", so both stay with all their members.
    const Case cases[] = {
        {"intercom groups of the plain, multiabonent and proxy kinds", false, "",
         "grp(a1,a3);multi(a2,a3);multi2(a4);prx(a5)"},
        {"a member's hit shows it under its group", false, "Charlie", "grp(a3);multi(a3)"},
        {"a group's hit shows all its members", false, "grp", "grp(a1,a3)"},
        {"referenced multiabonents and admin groups of any kind", true, "", "adm(a4);admmulti(a1);ref(a2)"},
        {"a member's hit on the autogroups page", true, "Bravo", "ref(a2)"},
        {"a group's hit on the autogroups page", true, "adm", "adm(a4);admmulti(a1)"},
        {"nothing found", true, "nowhere", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InSide(left, c.autogroups ? QStringLiteral("selectAutogroupsTab()") : QStringLiteral("selectGroupsTab()"));
        Settle();
        const char* model = c.autogroups ? "autogroupsModel" : "groupsModel";
        // Stops here if the page has no model, since the scripts below would otherwise fail on
        // null with a less telling message.
        ASSERT_TRUE(InSide(left, QString::fromLatin1(model) + QStringLiteral(" !== null")).toBool());
        // The page's filter field drives its model.
        QObject* loader = left->findChild<QObject*>(c.autogroups ? QStringLiteral("autogroupsLoader")
                                                                 : QStringLiteral("groupsLoader"));
        ASSERT_NE(loader, nullptr);
        // The filter is set on the page the loader made, not on the model, so the path from the
        // field to the model is tested too.
        loader->property("item").value<QObject*>()->setProperty("filterText", QString::fromLatin1(c.filter));
        Settle();
        // Checked apart from the rows, to tell a filter that never reached the model from one the
        // model applied wrongly.
        EXPECT_EQ(InSide(left, QString::fromLatin1(model) + QStringLiteral(".filterText")).toString().toStdString(),
                  c.filter);
        EXPECT_EQ(Rows(left, model), c.rows);
    }
}

TEST_F(GroupsAreaTest, TheSidesTreeColumnsFitTheirValuesAndTheTitleColumnTakesTheRest)
{
    const struct
    {
        const char* select;
        const char* view;
    } cases[] = {{"selectAbonentsTab()", "abonentsView"}, {"selectGroupsTab()", "groupsView"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.view);
        InSide(left, QString::fromLatin1(c.select));
        Settle();
        ASSERT_TRUE(InSide(left, QStringLiteral("%1 !== null").arg(QLatin1String(c.view))).toBool());
        // Per shown column: what its heading and loaded cells need beyond
        // its width (none when all are read whole), the title column and
        // the pictures' fixed columns apart.
        const QString cutColumns = QStringLiteral(R"((view => {
            const tree = view.treeView, header = view.tableHeader
            const out = []
            for (let c = 0; c < tree.columns; ++c) {
                const role = tree.model.getColumnRole(c)
                if (role === Enums.Role.TreeTitleOrId || header.resizeDisabledRoles.includes(role))
                    continue
                const heading = header.itemAtCell(Qt.point(c, 0))
                let wanted = heading ? heading.desiredWidth() : 0
                for (let r = tree.topRow; r <= tree.bottomRow; ++r) {
                    const cell = tree.itemAtCell(Qt.point(c, r))
                    if (cell)
                        wanted = Math.max(wanted, Math.ceil(cell.getDesiredWidth()))
                }
                if (wanted > tree.columnWidthProvider(c))
                    out.push(c + ": " + wanted + " in " + tree.columnWidthProvider(c))
            }
            return out.join(", ")
        })(%1))")
                                        .arg(QLatin1String(c.view));
        // The widths may be fitted some time after the tab is selected, so the check is repeated
        // until it holds or the wait runs out. It asks for rows as well, because an empty tree
        // would have no cut cells and pass at once. On failure the text lists the columns at
        // fault: column 2 wanting 140 at width 100 reads "2: 140 in 100".
        EXPECT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return InSide(left, QStringLiteral("%1.treeView.rows > 0").arg(QLatin1String(c.view))).toBool() &&
                   InSide(left, cutColumns).toString().isEmpty();
        })) << InSide(left, cutColumns).toString().toStdString();
        // No strip stays empty: the title column takes what the others
        // leave, and never less than its starting width (or its values).
        const double span =
            InSide(left, QStringLiteral("(t => Array.from({length: t.columns}, (_, c) => t.columnWidthProvider(c))"
                                        ".reduce((a, b) => a + b, 0) + (t.columns - 1) * t.columnSpacing)(%1.treeView)")
                             .arg(QLatin1String(c.view)))
                .toDouble();
        // The span is the sum of the widths plus the gaps between columns: 100, 200 and 300 with a
        // spacing of 1 make 602. One pixel is allowed for rounding. This is a lower bound only, so
        // columns wider than the view pass.
        EXPECT_GE(span + 1,
                  InSide(left, QStringLiteral("%1.treeView.width - %1.treeView.rightMargin").arg(QLatin1String(c.view)))
                      .toDouble());
        // The title column need only reach the smaller of its values' width and its default width,
        // less half a pixel for rounding. With a default of 250, values wanting 180 ask for 179.5
        // and values wanting 400 ask for 249.5. A tree without a title column fails.
        EXPECT_TRUE(InSide(left, QStringLiteral(R"((view => {
            const tree = view.treeView
            for (let c = 0; c < tree.columns; ++c) {
                if (tree.model.getColumnRole(c) !== Enums.Role.TreeTitleOrId)
                    continue
                let wanted = 0
                for (let r = tree.topRow; r <= tree.bottomRow; ++r) {
                    const cell = tree.itemAtCell(Qt.point(c, r))
                    if (cell)
                        wanted = Math.max(wanted, Math.ceil(cell.getDesiredWidth()))
                }
                const least = view.defaultColumnWidths[Enums.Role.TreeTitleOrId] ?? view.defaultColumnWidth
                return tree.columnWidthProvider(c) >= Math.min(wanted, least) - 0.5
            }
            return false
        })(%1))")
                                              .arg(QLatin1String(c.view)))
                        .toBool());
    }
}

TEST_F(GroupsAreaTest, OnlyTheGroupsPageCreatesByButtonAndBothByTheShortcutWhileFocused)
{
    InSide(left, QStringLiteral("selectGroupsTab()"));
    // The right side is put on a Groups page as well, so that it has a page that could answer the
    // shortcut when the left side holds the focus.
    InSide(right, QStringLiteral("selectGroupsTab()"));
    Settle();
    ASSERT_TRUE(Shown(left, "groupsCreateButton"));
    Click(left, "groupsCreateButton");
    EXPECT_TRUE(GroupDialogOpen());
    // The dialog opened from the Groups page must be set for an ordinary group, not a selector
    // one.
    EXPECT_FALSE(EvalIn(Named("groupCreateDialog"), QStringLiteral("isSelector")).toBool());
    // Closed before going on, or the later GroupDialogOpen() checks would see this dialog instead
    // of one the shortcut opened.
    CloseGroupDialog();

    InSide(left, QStringLiteral("selectAutogroupsTab()"));
    Settle();
    // The Autogroups page has Delete but no Create.
    EXPECT_TRUE(Shown(left, "autogroupsDeleteButton"));
    EXPECT_FALSE(Shown(left, "autogroupsCreateButton"));
    // The left side has the focus in both passes; the flag tells whether its page answers the
    // shortcut. The order matters: the first pass relies on the Autogroups tab selected above, and
    // the second leaves it for Abonents.
    for (const bool leftFocused : {true, false})
    {
        SCOPED_TRACE(leftFocused ? "the focused side is on its Autogroups page"
                                 : "the focused side is on its Abonents page");
        if (!leftFocused)
            InSide(left, QStringLiteral("selectAbonentsTab()"));
        InSide(left, QStringLiteral("forceFocusOnCurrentTable()"));
        Settle();
        // Without the focus on the left side, a dialog that stays closed in the second pass would
        // prove nothing.
        ASSERT_TRUE(left->property("withinFocus").toBool());
        Eval("appWindow.createGroupShortcut()");
        Settle();
        // The right side's Groups page is not focused and asks nothing.
        EXPECT_EQ(GroupDialogOpen(), leftFocused);
        CloseGroupDialog();
    }
    // Opening and closing the dialog must not send anything by itself.
    EXPECT_TRUE(rest->Requests().empty());
}

TEST_F(GroupsAreaTest, DeleteNeedsASelectionAndDeletesOnlyTheSelectedConnectionsOnceConfirmed)
{
    InSide(left, QStringLiteral("selectGroupsTab()"));
    Settle();
    QQuickItem* button = InSideNamed(left, "groupsDeleteButton");
    ASSERT_NE(button, nullptr);
    QObject* dialog = Named("deleteGroupsDialog");
    ASSERT_NE(dialog, nullptr);

    struct Case
    {
        const char* name;
        // Entry names: "conn:multi" is a connection's row, "member:grp:a3" the row of a3 under
        // grp.
        std::vector<std::string> selected;
        const char* deleted;  // "" when nothing is asked
    };
    // The middle case shows that a selected member does not bring its group along: grp stays out
    // of the request though a3 under it is selected.
    const Case cases[] = {
        {"a member alone: nothing to delete", {"member:grp:a1"}, ""},
        {"a group and a member of another: the group", {"conn:multi", "member:grp:a3"}, "multi"},
        {"two groups", {"conn:grp", "conn:multi2"}, "grp,multi2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Select(left, c.selected);
        // The button follows the selection as such, so it is enabled for a member alone too.
        // Whether there is a connection to delete is decided on the click.
        EXPECT_TRUE(button->isEnabled());
        Click(left, "groupsDeleteButton");
        // Nothing goes before the answer.
        EXPECT_TRUE(rest->Requests().empty());
        // The dialog doubles as the sign that something would be deleted; with members alone it
        // stays closed and the case ends here.
        EXPECT_EQ(dialog->property("visible").toBool(), *c.deleted != '\0');
        if (*c.deleted == '\0')
            continue;
        EvalIn(dialog, QStringLiteral("accept()"));
        Settle();
        datamanagertest::json ids = datamanagertest::json::array();
        for (const QString& id : QString::fromLatin1(c.deleted).split(QLatin1Char(',')))
            ids.push_back(id.toStdString());
        // One request carries all the ids as a single array argument, such as ["grp","multi2"],
        // not one request a group.
        ExpectSent({{L"DeleteOrvIntercomConnections", {ids}}});
    }
    // No selection: disabled again.
    InSide(left, QStringLiteral("groupsView.treeView.selectionModel.clear()"));
    Settle();
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(GroupsAreaTest, TheSelectorDevicesPageShowsSelectorDevicesWithoutGroupToolsOrShortcut)
{
    // The page is switched on by a setting first, since the steps below reach it by moving on from
    // the Autogroups tab.
    Eval("appWindow.connectionsLeftAreaSettings.showSelectorDevicesTab = true");
    Settle();
    InSide(left, QStringLiteral("selectAutogroupsTab()"));
    InSide(left, QStringLiteral("selectNextTab()"));
    Settle();
    // Moving to the next tab depends on which tabs are shown, so the page reached is confirmed
    // before its view and model are used.
    ASSERT_EQ(InSide(left, QStringLiteral("currentAreaType")).toInt(), 4);
    ASSERT_TRUE(InSide(left, QStringLiteral("selectorDevicesView !== null && selectorDevicesModel !== null")).toBool());
    EXPECT_TRUE(InSide(left, QStringLiteral("selectorDevicesModel.selectorDeviceView")).toBool());
    EXPECT_TRUE(InSide(left, QStringLiteral("selectorDevicesView.model === selectorDevicesModel")).toBool());
    // No custom attribute filter, no Create or Delete.
    for (const char* absent : {"selectorDevicesCustomFilter", "selectorDevicesCreateButton", "selectorDevicesDeleteButton"})
        EXPECT_EQ(left->findChild<QObject*>(QString::fromLatin1(absent)), nullptr) << absent;

    // The popup offers the connection tree's columns the server makes
    // available for selector devices.
    const QVariantList roles =
        Eval("_icom_conns_tree_model.allColumns.slice(0, 2).map(column => column.role)").toList();
    // Two columns are needed: one to make available and one to leave out.
    ASSERT_EQ(roles.size(), 2);
    // Only the second column's role is made available, together with 99999. The popup is expected
    // to list that one role, so neither the column left out nor the extra number may appear in it.
    Eval(QStringLiteral("_icom_data_manager.selectorDevicesAvailableColumns = [%1, 99999]")
             .arg(roles[1].toInt()));
    Settle();
    QObject* popup = left->findChild<QObject*>(QStringLiteral("selectorDevicesColumnsPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(EvalIn(popup, QStringLiteral("allItems.map(item => item.role).join(',')")).toString().toStdString(),
              std::to_string(roles[1].toInt()));

    // The filter field drives the model; Clear filter empties it.
    QObject* page = left->findChild<QObject*>(QStringLiteral("selectorDevicesLoader"))->property("item").value<QObject*>();
    ASSERT_NE(page, nullptr);
    page->setProperty("filterText", QStringLiteral("Alpha"));
    Settle();
    EXPECT_EQ(InSide(left, QStringLiteral("selectorDevicesModel.filterText")).toString().toStdString(), "Alpha");
    Click(left, "selectorDevicesClearFilterButton");
    EXPECT_EQ(page->property("filterText").toString().toStdString(), "");
    // Both ends are checked after the click, the page's text and the model's, as either could keep
    // the old filter.
    EXPECT_EQ(InSide(left, QStringLiteral("selectorDevicesModel.filterText")).toString().toStdString(), "");

    // The create-group shortcut opens nothing from here.
    InSide(left, QStringLiteral("forceFocusOnCurrentTable()"));
    Settle();
    // The focus has to be here for the shortcut check to count: the dialog must stay closed
    // because of the page, not for want of focus.
    ASSERT_TRUE(left->property("withinFocus").toBool());
    Eval("appWindow.createGroupShortcut()");
    Settle();
    EXPECT_FALSE(GroupDialogOpen());
    EXPECT_TRUE(rest->Requests().empty());
}
} // namespace
