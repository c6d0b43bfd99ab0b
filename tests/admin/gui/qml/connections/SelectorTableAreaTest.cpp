// The Selector groups page of a Connections side in the real main window
// over the real data manager and its connections tree: which groups get a
// button, the current group's members with a cell of each kind, the edits
// the cells send, the rows' colours by operation mode, drops that join the
// group, the members' menus, and what the page does without a group.

#include "ConnectionsTabAreaFixture.h"

#include <QtGui/QColor>

#include <string>
#include <vector>

namespace
{
using connectionstabtest::ConnectionsTabAreaFixture;
using datamanagertest::ConnectionMember;
using datamanagertest::ConnectionOf;
using datamanagertest::ConnectionRecord;
using datamanagertest::MemberRecord;
using OrvanelCommon::IntercomOperationMode;

// Takes the record ConnectionMember makes for the abonent and overrides just the operation mode,
// so two members made here differ in their id and mode alone.
MemberRecord MemberWithMode(const char* abonentId, IntercomOperationMode mode)
{
    MemberRecord member = ConnectionMember(QString::fromLatin1(abonentId));
    member.operationMode = mode;
    return member;
}

// Makes a connection of the group type with intercom commutation unless told otherwise. Subtype
// data is not set here: a caller that wants a multiabonent or selector group fills it in on the
// returned record.
ConnectionRecord Group(const wchar_t* id, std::vector<MemberRecord> members,
                       OrvanelCommon::IntercomCommutationType commutation = OrvanelCommon::IntercomCommutationType::Intercom)
{
    return ConnectionOf(id, std::move(members), OrvanelCommon::IntercomConnectionType::GroupConnection, commutation);
}

class SelectorTableAreaTest : public ConnectionsTabAreaFixture
{
protected:
    // Two intercom groups, grp (a1, a3) and grp2 (a2 listening, a4 on VOX
    // and a5), beside groups the page leaves out: a multiabonent, a
    // selector group and an admin group.
    void SetUp() override
    {
        // The base set-up comes first: the manager, the left side and the recorded requests used
        // below are all inherited from that fixture.
        ConnectionsTabAreaFixture::SetUp();
        LoadGroups(IntercomOperationMode::ForcedOff);
        // Every column the page can show.
        Eval("_icom_data_manager.selectorAvailableColumns = [Enums.Role.TreeId, Enums.Role.TreeTitleOrId, "
             "Enums.Role.IcomSelfRole, Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState, "
             "Enums.Role.AbonentInLevel, Enums.Role.AbonentInGain, Enums.Role.NoiseGate, Enums.Role.Status]");
        // The Selector tab has to be switched on before the steps below can reach it, because
        // selectNextTab() moves on from the groups tab to the neighbour.
        Eval("appWindow.connectionsLeftAreaSettings.showSelectorTab = true");
        Settle();
        InSide(left, QStringLiteral("selectGroupsTab()"));
        InSide(left, QStringLiteral("selectNextTab()"));
        Settle();
        // Stepping to a neighbour depends on which tabs are shown, so the area type is checked
        // before anything is read from the page. ASSERT ends the set-up here if another tab came
        // up.
        ASSERT_EQ(InSide(left, QStringLiteral("currentAreaType")).toInt(), 3);
        // A Loader's item is the object it has created and null while there is none, hence the
        // lookup after the tab is current and the null check that follows.
        page = left->findChild<QObject*>(QStringLiteral("selectorLoader"))->property("item").value<QObject*>();
        ASSERT_NE(page, nullptr);
        // Drops what loading and switching tabs may have sent, so that the request counts in the
        // tests start from zero.
        rest->Clear();
    }
    // `a3Mode`: the operation mode of grp's second member.
    void LoadGroups(IntercomOperationMode a3Mode)
    {
        // multi and sel have the same connection type and commutation as the groups the page
        // lists. Their subtype data is what sets them apart, while adm below differs by its
        // commutation.
        ConnectionRecord multi = Group(L"multi", {ConnectionMember(QStringLiteral("a2"), {2})});
        // emplace() creates the subtype data and returns a reference to it, so its Data can be
        // assigned in the same statement.
        multi.subtypeData.emplace().Data = OrvanelCommon::SubtypeMultiabonent{};
        ConnectionRecord sel = Group(L"sel", {ConnectionMember(QStringLiteral("a5"), {4})});
        sel.subtypeData.emplace().Data = OrvanelCommon::SubtypeSelector{};
        // a1 stays on ForcedOff whatever the argument, so a3, in row 1 of grp, is the one member
        // whose mode a caller changes. The order given here is the order the tests expect of
        // buttons and rows.
        manager->LoadConnections(datamanagertest::SharedConnections(
            {Group(L"grp", {MemberWithMode("a1", IntercomOperationMode::ForcedOff), MemberWithMode("a3", a3Mode)}),
             Group(L"grp2", {MemberWithMode("a2", IntercomOperationMode::ForcedListen),
                             MemberWithMode("a4", IntercomOperationMode::Vox), ConnectionMember(QStringLiteral("a5"))}),
             multi, sel,
             Group(L"adm", {ConnectionMember(QStringLiteral("a4"), {4})}, OrvanelCommon::IntercomCommutationType::Admin)}));
        Settle();
    }

    // Evaluates with the page as scope, so expressions can name its model, tableView or
    // currentGroupObject directly.
    QVariant InPage(const QString& expression) { return EvalIn(page, expression); }
    std::string Text(const QString& expression) { return InPage(expression).toString().toStdString(); }
    // Reports a missing item with EXPECT, since the ASSERT macros work only in functions returning
    // void. The caller still gets null then, after a failure that names the item.
    QQuickItem* PageItem(const char* name)
    {
        QQuickItem* found = page->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The group buttons' texts, in order: "grp name|grp2 name".
    std::string Buttons()
    {
        // The list makes its rows when the window is polished.
        (void)window->grabWindow();
        // Reads the texts from the instantiated buttons rather than from the list's model, so it
        // checks what is shown. An empty list gives an empty string, which the test without a
        // group relies on.
        return EvalIn(PageItem("selectorGroupsList"),
                      QStringLiteral("(() => { const out = []; for (let i = 0; i < count; ++i) "
                                     "out.push(itemAtIndex(i).text); return out.join('|') })()"))
            .toString()
            .toStdString();
    }
    void ClickGroup(int index)
    {
        // The button exists once the list has made its rows.
        (void)window->grabWindow();
        Click(qvariant_cast<QQuickItem*>(
            EvalIn(PageItem("selectorGroupsList"), QStringLiteral("itemAtIndex(%1)").arg(index))));
    }
    // The member abonents' ids of the table's rows, in order.
    std::string Members()
    {
        // Resolves the entry pointer in column 0 of each row to its object through the data
        // manager. A row whose entry resolves to nothing appears as '?', so it fails a comparison
        // visibly instead of being skipped; no rows give an empty string.
        return Text(QStringLiteral("(m => { const out = []; for (let r = 0; r < m.rowCount(); ++r) { "
                                   "const o = _icom_data_manager.getObject(m.data(m.index(r, 0), Enums.Role.EntryPtr)); "
                                   "out.push(o ? o.abonentId : '?') } return out.join(',') })(model)"));
    }
    // The table's cell of the row in the column of `role`, scrolled into
    // the view.
    QQuickItem* Cell(int row, const QString& role)
    {
        // Finds the column by its role, so a test doesn't depend on the column order. A TableView
        // instantiates cells only around its visible part: the cell is scrolled in, and
        // forceLayout() builds it at once instead of at the next frame. In Qt.point(c, row) x is
        // the column and y the row; arg(row) fills both places of %2. Null when no column has the
        // role.
        return qvariant_cast<QQuickItem*>(
            InPage(QStringLiteral("(t => { for (let c = 0; c < model.columnCount(); ++c) "
                                  "if (model.getColumnRole(c) === Enums.Role.%1) { "
                                  "t.positionViewAtCell(Qt.point(c, %2), TableView.Contain); t.forceLayout(); "
                                  "return t.itemAtCell(Qt.point(c, %2)) } return null })(tableView.tableView)")
                       .arg(role)
                       .arg(row)));
    }
    // Gives null when either the cell or the part is missing. Ask for the part again after a
    // change or a scroll rather than keeping it, as the table may reuse or destroy its cells.
    QQuickItem* CellPart(int row, const QString& role, const char* name)
    {
        QQuickItem* cell = Cell(row, role);
        return cell ? cell->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    // Reads the colour from the title cell as the sample for the row. Without a cell it returns an
    // invalid QColor, which equals no valid colour, so a comparison fails too.
    QColor Background(int row)
    {
        QQuickItem* cell = Cell(row, QStringLiteral("TreeTitleOrId"));
        EXPECT_NE(cell, nullptr);
        return cell ? EvalIn(cell, QStringLiteral("background.color")).value<QColor>() : QColor();
    }
    QColor StyleColor(const char* name) { return Eval(QStringLiteral("Style.%1").arg(QString::fromLatin1(name))).value<QColor>(); }
    // border is a grouped property, an object of its own, so its width is read in a second step.
    // The tests expect 2 while a drop would be taken and 1 otherwise.
    int FrameBorder()
    {
        return PageItem("selectorTableFrame")->property("border").value<QObject*>()->property("width").toInt();
    }
    // The first row replaces the selection and the others are toggled onto it: {0, 1} selects row
    // 0 alone, then adds row 1. The rows must not be empty, as front() needs an element, nor
    // repeat, as a second toggle would take the row out again.
    void SelectRows(const std::vector<int>& rows)
    {
        InPage(QStringLiteral("tableView.tableView.clearSelectionAndSetCurrentSelectedRow(%1)").arg(rows.front()));
        for (std::size_t i = 1; i < rows.size(); ++i)
            InPage(QStringLiteral("tableView.tableView.toggleSelectionAndSetCurrentRow(%1)").arg(rows[i]));
        Settle();
    }
    void RightClick(int row)
    {
        QQuickItem* cell = Cell(row, QStringLiteral("TreeTitleOrId"));
        ASSERT_NE(cell, nullptr);
        // Draws a frame first, so that the cell has its final place before its centre is mapped to
        // scene coordinates for the click.
        window->grabWindow();
        QTest::mouseClick(window, Qt::RightButton, {}, cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        Settle();
    }
    bool MenuOpen(const char* name)
    {
        QObject* menu = page->findChild<QObject*>(QString::fromLatin1(name));
        EXPECT_NE(menu, nullptr) << name;
        // A popup's opened turns true once its enter transition has ended, so callers let the
        // window settle before asking.
        return menu && menu->property("opened").toBool();
    }
    std::vector<std::wstring> SentNames()
    {
        // Collects the names of everything sent since the last rest->Clear(). Reading does not
        // empty the record, so SentArgs() can be called on the same requests afterwards.
        std::vector<std::wstring> names;
        for (const datamanagertest::QmlSentRequest& sent : datamanagertest::QmlRequests(*rest))
            names.push_back(sent.name);
        return names;
    }
    std::string SentArgs()
    {
        // Joins the JSON dumps of all arguments of all requests without separators, for substring
        // searches. Strings keep their quotes in a dump, so searching for "a4" with its quotes
        // matches that whole id and not part of a longer text.
        std::string args;
        for (const datamanagertest::QmlSentRequest& sent : datamanagertest::QmlRequests(*rest))
            for (const datamanagertest::json& arg : sent.args)
                args += arg.dump();
        return args;
    }

    // Belongs to the Loader, not to the test; null until SetUp has found it.
    QObject* page = nullptr;
};

// Starts from the state SetUp leaves, in which grp is current without a click, then goes over to
// grp2 with one.
TEST_F(SelectorTableAreaTest, TheButtonsAreTheIntercomGroupsAndTheTableTheCurrentGroupsMembersCellByKind)
{
    // Five groups are loaded and two have buttons: multi, sel and adm must not appear.
    EXPECT_EQ(Buttons(), "grp name|grp2 name");
    EXPECT_EQ(Text(QStringLiteral("currentGroupObject.name")), "grp name");
    EXPECT_TRUE(InPage(QStringLiteral("currentConnectionIndex.valid")).toBool());
    EXPECT_EQ(Members(), "a1,a3");
    // The selection behind the connect check has to follow the current group, not just the table.
    EXPECT_EQ(Text(QStringLiteral("objectSelectionForCheckConnect.selectedObjects[0].name")), "grp name");

    struct Case
    {
        const char* role;
        const char* part;  // the part the cell is made of
    };
    const Case cases[] = {
        {"IcomSelfOperationMode", "selectorModeBox"},  {"IcomSelfRole", "selectorRoleBox"},
        {"IcomSelfConnectState", "selectorStateField"}, {"Status", "selectorStatusRow"},
        {"NoiseGate", "selectorGateBox"},               {"NoiseGate", "selectorGateThreshold"},
        {"AbonentInLevel", "selectorLevelIndicator"},   {"AbonentInGain", "selectorGainBox"},
    };
    // Looks the parts up in row 1, the row of a3. The gate column is listed twice because its cell
    // holds two editors, a switch and a threshold.
    for (const Case& c : cases)
        EXPECT_NE(CellPart(1, QString::fromLatin1(c.role), c.part), nullptr) << c.role << " " << c.part;
    QQuickItem* title = Cell(1, QStringLiteral("TreeTitleOrId"));
    ASSERT_NE(title, nullptr);
    // The cell shows the abonent's title, here Charlie, where the id would have been a3.
    EXPECT_EQ(EvalIn(title, QStringLiteral("textItem.text")).toString(), QStringLiteral("Charlie"));
    // The role box offers default, master and replication master only, in
    // that order; the editors stay enabled on a row of the model.
    QQuickItem* roleBox = CellPart(1, QStringLiteral("IcomSelfRole"), "selectorRoleBox");
    ASSERT_NE(roleBox, nullptr);
    // Compares the enum numbers in the order of the box, which the editing test depends on when it
    // picks master by index 1.
    EXPECT_EQ(EvalIn(roleBox, QStringLiteral("model.map(e => e.number).join(',')")).toString(),
              QStringLiteral("%1,%2,%3")
                  .arg(static_cast<int>(OrvanelCommon::IntercomRole::Default))
                  .arg(static_cast<int>(OrvanelCommon::IntercomRole::Master))
                  .arg(static_cast<int>(OrvanelCommon::IntercomRole::ReplicationMaster)));
    EXPECT_TRUE(roleBox->isEnabled());

    // Another group's button shows its members.
    ClickGroup(1);
    EXPECT_EQ(Text(QStringLiteral("currentGroupObject.name")), "grp2 name");
    EXPECT_EQ(Members(), "a2,a4,a5");
    // The side applied the page's column order and widths, nothing being
    // stored.
    EXPECT_TRUE(InPage(QStringLiteral("JSON.stringify(Array.from(model.columnsOrder).slice(0, 9)) === "
                                      "JSON.stringify(getDefaultColumnsOrder())"))
                    .toBool());
    // The widths are looked up by role, so these two checks hold wherever the columns stand.
    EXPECT_EQ(InPage(QStringLiteral("tableView.tableHeader.manualColumnWidths[Enums.Role.Status]")).toInt(), 210);
    EXPECT_EQ(InPage(QStringLiteral("tableView.tableHeader.manualColumnWidths[Enums.Role.AbonentInLevel]")).toInt(), 220);
}

// Works on a3 in row 1, which starts on ForcedOff. Every case that repeats the present value must
// send nothing, and every case that changes it exactly one request.
TEST_F(SelectorTableAreaTest, EachEditorSendsOneChangeWhenItsValueDiffersAndNoneWhenItIsTheSame)
{
    struct Case
    {
        const char* name;
        const char* role;
        const char* part;
        const char* edit;  // run in the part
        int requests;
        const char* carried;  // a text the request carries
    };
    // Setting currentIndex from code does not emit a ComboBox's activated, which stands for the
    // user's choice, so those edits emit it themselves. For the other editors the assignment is
    // the whole edit. "oiseGate" leaves out the first letter so that it matches in either case.
    const Case cases[] = {
        {"the mode picked again", "IcomSelfOperationMode", "selectorModeBox",
         "currentIndex = indexOfValue(object.icomSelfOperationMode); activated(currentIndex)", 0, ""},
        {"another mode", "IcomSelfOperationMode", "selectorModeBox",
         "currentIndex = indexOfValue(OrvCommonUi.Enums.IntercomOperationMode.ForcedDialog); activated(currentIndex)", 1,
         "ForcedDialog"},
        {"the role picked again", "IcomSelfRole", "selectorRoleBox", "currentIndex = 0; activated(0)", 0, ""},
        {"master", "IcomSelfRole", "selectorRoleBox", "currentIndex = 1; activated(1)", 1, "Master"},
        {"the same gain", "AbonentInGain", "selectorGainBox", "value = value", 0, ""},
        {"a new gain", "AbonentInGain", "selectorGainBox", "value = 7", 1, "7"},
        {"the gate switched", "NoiseGate", "selectorGateBox", "checked = !checked", 1, "oiseGate"},
        {"the same threshold", "NoiseGate", "selectorGateThreshold", "value = value", 0, ""},
        {"a new threshold", "NoiseGate", "selectorGateThreshold", "value = -42", 1, "-42"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fetched anew for each case, as the edit before may have made the table rebuild the cell.
        QQuickItem* part = CellPart(1, QString::fromLatin1(c.role), c.part);
        ASSERT_NE(part, nullptr);
        // An edit may be several statements, so it is wrapped in a function that is called at
        // once, which turns it into one expression.
        EvalIn(part, QStringLiteral("(() => { %1 })()").arg(QString::fromLatin1(c.edit)));
        Settle();
        EXPECT_EQ(static_cast<int>(SentNames().size()), c.requests);
        // The cases without a request carry an empty text, which find() would locate in any
        // string, so the check would mean nothing for them.
        if (c.requests > 0)
        {
            EXPECT_NE(SentArgs().find(c.carried), std::string::npos) << SentArgs();
        }
        // Keeps the count per case; otherwise the request of one case would be counted again in
        // the next.
        rest->Clear();
    }
}

TEST_F(SelectorTableAreaTest, ARowIsGreenWhileItsMemberListensRedWhileItCanSpeakAndLightOtherwise)
{
    struct Case
    {
        IntercomOperationMode mode;
        const char* colour;  // a Style colour, or "light" for the palette's
    };
    // ListenDialog and Vox count as able to speak just like ForcedDialog, so all three expect red.
    // ForcedOff, neither listening nor speaking, falls back to the palette.
    const Case cases[] = {
        {IntercomOperationMode::ForcedListen, "highlightBaseGreen"}, {IntercomOperationMode::ForcedDialog, "highlightBaseRed"},
        {IntercomOperationMode::ListenDialog, "highlightBaseRed"},   {IntercomOperationMode::Vox, "highlightBaseRed"},
        {IntercomOperationMode::ForcedOff, "light"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        LoadGroups(c.mode);
        // Confirms that grp is still the current group after the reload, so that row 1 is a3 with
        // the mode under test.
        ASSERT_EQ(Members(), "a1,a3");
        // The first row alone is selected after the reset: the second shows
        // its member's colour.
        const QColor expected = std::string(c.colour) == "light"
                                    ? EvalIn(page, QStringLiteral("palette.light")).value<QColor>()
                                    : StyleColor(c.colour);
        EXPECT_EQ(Background(1), expected);
    }
    // A selected row shows the highlight instead of its member's colour: a1 in row 0 is on
    // ForcedOff and would be light otherwise.
    EXPECT_EQ(Background(0), EvalIn(page, QStringLiteral("tableView.palette.highlight")).value<QColor>());
}

// Drags a made-up QML item over the table with each kind of payload, and checks the frame while it
// hovers and the requests after the drop.
TEST_F(SelectorTableAreaTest, ADropJoinsTheGroupInOneConnectOnlyWhenEveryObjectCanJoin)
{
    struct Case
    {
        const char* name;
        const char* objects;  // nullptr: the source has no such member
        int border;
        const char* joined;  // abonents the request carries; nullptr: nothing sent
    };
    // The frame's border tells beforehand how the drop will end: 2 goes with a request, 1 with
    // none. In the last case p2 brings a2 and p4 brings a4, neither of them in grp.
    const Case cases[] = {
        {"a source without objects", nullptr, 1, nullptr},
        {"a null object", "null", 1, nullptr},
        {"a device whose abonent is a member", "p1", 1, nullptr},
        {"two devices of new abonents", "p2,p4", 2, "a4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stays empty for a source without objects, so the item does not declare draggedObjects at
        // all, which differs from declaring a list that holds null.
        QString objects;
        if (c.objects)
        {
            QStringList listed;
            // Turns "p2,p4" into two expressions, one for each device's object, that are joined
            // into the list below; "null" goes in as the literal.
            for (const QString& name : QString::fromLatin1(c.objects).split(QLatin1Char(',')))
                listed << (name == QLatin1String("null") ? QStringLiteral("null") : Object("dev:" + name.toStdString()));
            objects = QStringLiteral("property var draggedObjects: [%1];").arg(listed.join(QLatin1Char(',')));
        }
        // The item is a child of the table and sits at its middle, because a QML drag finds its
        // drop area by the item's position.
        QObject* source = InPage(QStringLiteral("Qt.createQmlObject('import QtQuick; Item { %1 width: 4; height: 4; "
                                                "x: parent.width / 2; y: parent.height / 2 }', tableView)")
                                     .arg(objects))
                              .value<QObject*>();
        ASSERT_NE(source, nullptr);
        EvalIn(source, QStringLiteral("Drag.active = true"));
        Settle();
        // The area notices the drag in all cases, refused ones included, so an unchanged border
        // means that the objects were turned down, not that the drag missed.
        EXPECT_TRUE(page->findChild<QObject*>(QStringLiteral("selectorDropArea"))->property("containsDrag").toBool());
        EXPECT_EQ(FrameBorder(), c.border);
        EvalIn(source, QStringLiteral("Drag.drop()"));
        Settle();
        // The border must fall back after the drop whether or not the group took the objects.
        EXPECT_EQ(FrameBorder(), 1);
        if (c.joined == nullptr)
        {
            EXPECT_TRUE(SentNames().empty());
        }
        else
        {
            // Both devices' abonents have to travel in a single request, hence the exact count
            // before the search for a2 and a4.
            ASSERT_EQ(SentNames().size(), 1u);
            EXPECT_NE(SentArgs().find("a2"), std::string::npos) << SentArgs();
            EXPECT_NE(SentArgs().find(c.joined), std::string::npos) << SentArgs();
        }
        rest->Clear();
        // Removes the item before the next case creates its own, so that no finished source stays
        // in the table.
        delete source;
        Settle();
    }
}

// Uses grp2, whose three members allow a selection of two with an unselected row left beside it.
TEST_F(SelectorTableAreaTest, ASelectedRowOfSeveralMembersOpensTheirMenuAnyOtherRowItsOwnWhoseDisconnectTakesThatMember)
{
    ClickGroup(1);
    ASSERT_EQ(Members(), "a2,a4,a5");
    SelectRows({0, 1});
    RightClick(0);
    EXPECT_TRUE(MenuOpen("selectorMultipleMenu"));
    EXPECT_FALSE(MenuOpen("selectorSingleMenu"));
    // Closes the menu so that the next right click meets the table and not an open popup.
    EvalIn(page->findChild<QObject*>(QStringLiteral("selectorMultipleMenu")), QStringLiteral("close()"));
    Settle();

    // An unselected row beside them: its own menu.
    RightClick(2);
    QObject* single = page->findChild<QObject*>(QStringLiteral("selectorSingleMenu"));
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(MenuOpen("selectorSingleMenu"));
    EXPECT_FALSE(MenuOpen("selectorMultipleMenu"));
    EvalIn(single, QStringLiteral("close()"));
    Settle();
    // Evaluated in the menu, where this is the menu itself. Entries without a text, such as
    // separators, are skipped, and the result is an array, so a call like .includes() can be
    // appended to the expression.
    const QString entries = QStringLiteral("(m => { const out = []; for (let i = 0; i < m.count; ++i) { "
                                           "const it = m.itemAt(i); if (it && it.text) out.push(it.text) } "
                                           "return out })(this)");

    // An unselected row beside a single selection: Disconnect takes that
    // member, not the selected one.
    SelectRows({0});
    // Row 1 is a4 while a2 in row 0 is selected, so the request shows which of the two Disconnect
    // acted on.
    RightClick(1);
    ASSERT_TRUE(MenuOpen("selectorSingleMenu"));
    // The loop below does nothing when no entry has this text, so the entry's presence is asserted
    // first.
    ASSERT_TRUE(EvalIn(single, entries + QStringLiteral(".includes('Disconnect')")).toBool());
    EvalIn(single, QStringLiteral("(m => { for (let i = 0; i < m.count; ++i) { const it = m.itemAt(i); "
                                  "if (it && it.text === 'Disconnect') { it.triggered(); return } } })(this)"));
    Settle();
    // The group keeps the others.
    ASSERT_EQ(SentNames().size(), 1u);
    // The request lists the members that remain: without a4 these are a2 and a5. Had Disconnect
    // taken the selected row, a2 would be missing instead.
    EXPECT_EQ(SentArgs().find("\"a4\""), std::string::npos) << SentArgs();
    EXPECT_NE(SentArgs().find("\"a2\""), std::string::npos) << SentArgs();
    EXPECT_NE(SentArgs().find("\"a5\""), std::string::npos) << SentArgs();
}

TEST_F(SelectorTableAreaTest, WithoutAGroupNoRowsNoDeleteAndNoDropWhileCreateAsksForASelectorGroup)
{
    // The counterpart of the check further down: with grp current the button is enabled, so its
    // disabled state later comes from the missing group.
    ASSERT_TRUE(PageItem("selectorDeleteButton")->isEnabled());
    Click(PageItem("selectorCreateButton"));
    EXPECT_TRUE(GroupDialogOpen());
    EXPECT_TRUE(EvalIn(Named("groupCreateDialog"), QStringLiteral("isSelector")).toBool());
    CloseGroupDialog();

    // Delete asks, then deletes the current group alone.
    Click(PageItem("selectorDeleteButton"));
    QObject* dialog = Named("deleteGroupsDialog");
    ASSERT_NE(dialog, nullptr);
    // Opening the dialog must send nothing; the request goes out on accept().
    EXPECT_TRUE(SentNames().empty());
    EvalIn(dialog, QStringLiteral("accept()"));
    Settle();
    // The argument is a list holding the one id grp, so grp2 is left alone.
    ExpectSent({{L"DeleteOrvIntercomConnections", {datamanagertest::json::array({"grp"})}}});

    // A connection is still loaded, but one the page leaves out. The page thus loses its group
    // through its own filtering and not because the data is empty.
    manager->LoadConnections(datamanagertest::SharedConnections(
        {Group(L"adm", {ConnectionMember(QStringLiteral("a4"), {4})}, OrvanelCommon::IntercomCommutationType::Admin)}));
    Settle();
    // Drops the deletion sent above, so that the last check sees just what the drop causes.
    rest->Clear();
    EXPECT_EQ(Buttons(), "");
    EXPECT_FALSE(InPage(QStringLiteral("currentConnectionIndex.valid")).toBool());
    EXPECT_EQ(InPage(QStringLiteral("currentGroupObject")).value<QObject*>(), nullptr);
    EXPECT_EQ(InPage(QStringLiteral("model.rowCount()")).toInt(), 0);
    EXPECT_FALSE(PageItem("selectorDeleteButton")->isEnabled());
    // p2 is a device that could join grp in the drop test, so its refusal here is due to the
    // missing group and not to the object.
    QObject* source = InPage(QStringLiteral("Qt.createQmlObject('import QtQuick; Item { property var draggedObjects: "
                                            "[%1]; width: 4; height: 4; x: parent.width / 2; y: parent.height / 2 }', "
                                            "tableView)")
                                 .arg(Object("dev:p2")))
                          .value<QObject*>();
    ASSERT_NE(source, nullptr);
    EvalIn(source, QStringLiteral("Drag.active = true"));
    Settle();
    // No highlight while hovering, and no request after the drop below: both halves of a refusal
    // are checked, as in the drop test.
    EXPECT_EQ(FrameBorder(), 1);
    EvalIn(source, QStringLiteral("Drag.drop()"));
    Settle();
    EXPECT_TRUE(SentNames().empty()) << SentArgs();
    delete source;
}
} // namespace

