// The Trunks tab over the real trunk objects and the recording REST client:
// a new trunk created with its edited values (and only with an identifier
// and well-formed addresses), a change applied and a refused one undone, a
// removal after confirmation, the trunk that comes from the server
// selected, the selection back after a cancelled creation, the panel
// hidden for several rows, the context menu only for a trunk whose device
// exists, the navigation from a trunk device, the question before the tab
// is left, and the layout kept in the settings file.

#include "TrunksFixture.h"

#include "WaitFor.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace
{
using trunkstest::TrunkRecord;
using trunkstest::TrunksFixture;

// The width is filled in by Open, and the height matches the 700 that Open passes to Load. The
// counter goes up once for each run of the continuation given to resolveUnsavedChangesAndThen, so
// a test can tell a switch that went ahead once from one that never ran or ran twice.
const char kTabHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: %1
    height: 700
    property int continued: 0

    function leave() { tab.resolveUnsavedChangesAndThen(() => { ++host.continued }) }

    TrunksTabArea {
        id: tab
        objectName: "tab"
        anchors.fill: parent
        isCurrent: true
    }
}
)";

// The tests click and type through the harness and read the outcome from three places: expressions
// evaluated among the tab's ids, the properties of named items, and the requests recorded by the
// client. The server's side is played by calling the trunk model's OnTrunk... handlers and by
// emitting a failed request on the bridge.
class TrunksTabAreaTest : public TrunksFixture
{
protected:
    void SetUp() override { Open(); }

    // The width goes both into the QML text and to Load, so the host item and the view agree.
    // Tests call this again for another width or to begin a case with a fresh tab.
    void Open(int width = 1200) { Load(QString::fromUtf8(kTabHost).arg(width), width, 700); }
    // An expression among the tab's own ids (root, ctx, trunks_table,
    // trunks_proxy, delete_dialog, unsaved_dialog, context_menu, ...).
    QVariant InTab(const QString& expression) { return harness->Eval(Named("trunksSplitView"), expression); }
    QVariant InTab(const char* expression) { return InTab(QString::fromUtf8(expression)); }
    // For statements run for their effect: the value is dropped and the tab settles before the
    // next check, which plain InTab does not do.
    void RunInTab(const char* statement)
    {
        InTab(statement);
        Settle();
    }

    // Goes from the identifier to the trunk object and from there to the proxy's index, so the
    // result is a row of the table as shown, not of the source model. The identifier is pasted
    // between single quotes, so it must not contain one.
    int RowOf(const QString& id)
    {
        return InTab(QStringLiteral("trunks_proxy.getPersistentModelIndex(_trunks_model.getTrunkObjectPtrById('%1')).row")
                         .arg(id))
            .toInt();
    }
    // Looks in column 1 of the given row, since the x of the point is the column. itemAtCell gives
    // null for a cell the view has not loaded, so the caller checks the result.
    QQuickItem* Cell(int row)
    {
        return qobject_cast<QQuickItem*>(
            InTab(QStringLiteral("trunks_table.tableView.itemAtCell(Qt.point(1, %1))").arg(row)).value<QObject*>());
    }
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QQuickItem* cell = Cell(row);
        // A failed ASSERT leaves only this helper; the calling test goes on with the selection it
        // had.
        ASSERT_NE(cell, nullptr) << "row " << row;
        harness->Click(cell, button, mods);
        // The selected objects follow a turn later.
        Settle();
    }
    // The marker keeps "no current trunk" apart from a current trunk whose identifier is still
    // empty.
    QString CurrentId()
    {
        return InTab("root.currentTrunk ? root.currentTrunk.dataObj.uniqueId : '<none>'").toString();
    }
    // Gives -1 without a valid index, the same value the cancel test uses for "nothing was
    // selected before".
    int CurrentRow() { return InTab("root.currentTrunkIndex.valid ? root.currentTrunkIndex.row : -1").toInt(); }
    // Counts selected indexes rather than rows; a selected row contributes one, as the checks for
    // one and for two rows expect.
    int SelectedCount() { return InTab("trunks_table.tableView.selectionModel.selectedIndexes.length").toInt(); }
    bool Creating() { return InTab("root.inTrunkCreationMode").toBool(); }
    // A function that returns a value cannot use ASSERT, so a missing field is reported here by
    // part and name and null is returned.
    QQuickItem* Field(const char* part, const char* name)
    {
        QQuickItem* field = In(part, name);
        EXPECT_NE(field, nullptr) << part << "/" << name;
        return field;
    }
    QString ButtonText(const char* name) { return Named(name)->property("text").toString(); }
    // isEnabled is the effective state, so a button is also reported as disabled when an item
    // above it is.
    bool ButtonEnabled(const char* name) { return Named(name)->isEnabled(); }
    // A popup counts as opened only when it is visible and no enter or exit transition is running.
    bool Opened(const char* popup) { return InTab(QStringLiteral("%1.opened").arg(QLatin1String(popup))).toBool(); }
    // Waits for visible to turn false rather than opened: opened already drops when the exit
    // transition begins, while the popup is still on the screen.
    bool WaitClosed(const char* popup)
    {
        return testsupport::WaitFor([&] {
            Settle();
            return !InTab(QStringLiteral("%1.visible").arg(QLatin1String(popup))).toBool();
        });
    }
    // Add, then the identifier typed.
    void AddWithId(const QString& id)
    {
        // With an empty identifier nothing is typed at all. The field then stays untouched, which
        // is a different case from an identifier typed and erased again.
        harness->Click(Named("addButton"));
        ASSERT_TRUE(Creating());
        if (!id.isEmpty())
            harness->ReplaceText(Field("trunkCommonProperties", "uniqueId"), id);
    }
    // Counts requests of every kind, so a check on it also catches a request of a kind the test
    // did not think of.
    std::size_t SentCount() { return client.Requests().size(); }
};

TEST_F(TrunksTabAreaTest, AddThenCreateSendsTheEditedTrunkAndTheServersRowIsSelected)
{
    // The panel is there even with nothing selected; later tests check that only the properties
    // area comes and goes with the current trunk.
    EXPECT_TRUE(Named("trunksRightPanel")->isVisible());
    EXPECT_FALSE(ButtonEnabled("removeButton")) << "no trunk is selected";
    harness->Click(Named("addButton"));
    ASSERT_TRUE(Creating());
    EXPECT_FALSE(ButtonEnabled("addButton"));
    EXPECT_FALSE(ButtonEnabled("removeButton"));
    EXPECT_EQ(ButtonText("applyButton"), QStringLiteral("Create"));
    EXPECT_EQ(ButtonText("resetButton"), QStringLiteral("Cancel"));
    EXPECT_FALSE(ButtonEnabled("applyButton")) << "no identifier yet";
    EXPECT_TRUE(ButtonEnabled("resetButton"));
    EXPECT_TRUE(Named("trunkPropertiesArea")->isVisible());

    harness->ReplaceText(Field("trunkCommonProperties", "uniqueId"), QStringLiteral("trunk-new"));
    // One click has to turn the flag on: the request is expected to carry true, so the new trunk
    // starts disabled.
    harness->Click(Field("trunkCommonProperties", "trunkEnabled"));
    harness->ReplaceText(Field("trunkPartnerSide", "aServerIpAddr0"), QStringLiteral("127.0.1.99"));
    harness->ReplaceText(Field("trunkSelfProperties", "trunkIpAddrB0"), QStringLiteral("127.0.0.42"));
    ASSERT_TRUE(ButtonEnabled("applyButton"));
    harness->Click(Named("applyButton"));

    const nlohmann::json sent = OneBody(L"CreateTrunk");
    // The fallback passed to value() differs from the expected value in each of these checks, so a
    // missing key fails the comparison instead of passing or throwing.
    EXPECT_EQ(sent.value("UniqueId", ""), "trunk-new");
    EXPECT_EQ(sent.value("Enabled", false), true);
    // The channel count and the operation mode were not typed, and neither were the two ports and
    // the secure flag below. They show that the defaults of the empty trunk are sent along with
    // the edits.
    EXPECT_EQ(sent.value("NumOfChannels", 0), 16);
    EXPECT_EQ(sent.value("OperationMode", ""), "Conference");
    // Checked as fatal because indexing a const JSON object with a missing key is undefined
    // behaviour, and both sides are indexed below.
    ASSERT_TRUE(sent.contains("X") && sent.contains("Y")) << sent.dump();
    EXPECT_EQ(sent["Y"].value("AServerIpAddr0", ""), "127.0.1.99");
    EXPECT_EQ(sent["Y"].value("AServerTcpPort", 0), 15352);
    EXPECT_EQ(sent["Y"].value("ServerSecureTCP", false), true);
    EXPECT_EQ(sent["X"].value("TrunkIpAddrB0", ""), "127.0.0.42");
    EXPECT_EQ(sent["X"].value("BServerTcpPort", 0), 15351);
    EXPECT_TRUE(Sent(L"ChangeTrunk").empty());
    // The next creation starts from the defaults again.
    EXPECT_FALSE(Creating());
    // The creation form works on one empty trunk kept by the model, so the values just sent must
    // be gone from it, along with its modified flag.
    EXPECT_EQ(Eval("_trunks_model.getEmptyTrunk().dataObj.uniqueId").toString(), QString());
    EXPECT_FALSE(Eval("_trunks_model.getEmptyTrunk().modified").toBool());

    // The table gets its row only from this server notification, not from the request sent above.
    trunks.OnTrunkCreated(TrunkRecord(
        {{"Config", {{"UniqueId", "trunk-new"}, {"Title", "New"}, {"NumOfChannels", 16}}}, {"Status", nlohmann::json::object()}}));
    // The new row is selected some turns after it arrives, so the condition is polled, settling
    // before each look.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return CurrentId() == QStringLiteral("trunk-new");
    })) << CurrentId().toStdString();
    EXPECT_EQ(CurrentRow(), RowOf(QStringLiteral("trunk-new")));
    EXPECT_EQ(SelectedCount(), 1);
}

TEST_F(TrunksTabAreaTest, CreateWaitsForAnIdentifierAndWellFormedAddresses)
{
    struct CreateCase
    {
        const char* name;
        const char* typedId;   // typed, then replaced by `finalId`
        const char* finalId;
        const char* partnerAddress;
        // One flag stands for every outcome of the case: the button enabled, the answer of
        // createTrunk(), the number of requests, and whether creation mode ends.
        bool sent;
    };
    // In the first case the identifier field is never touched, in the second "t" is typed and then
    // replaced by nothing. The third has a proper identifier, so only the unfinished address
    // "10.1." can hold it back; the last differs from it in the address alone.
    const std::vector<CreateCase> cases = {
        {"no identifier", "", "", "", false},
        {"identifier erased by hand", "t", "", "", false},
        {"malformed address", "t-ok", "t-ok", "10.1.", false},
        {"identifier and whole addresses", "t-ok", "t-ok", "10.1.2.3", true},
    };
    for (const CreateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A refused case leaves the tab in creation mode with its edits, so each case needs a new
        // tab and an empty request list.
        Open();
        client.Clear();
        AddWithId(QString::fromLatin1(c.typedId));
        QQuickItem* id = Field("trunkCommonProperties", "uniqueId");
        // Compared as strings, because comparing the two char pointers would compare addresses and
        // not text.
        if (QString::fromLatin1(c.typedId) != QString::fromLatin1(c.finalId))
            harness->ReplaceText(id, QString::fromLatin1(c.finalId));
        harness->ReplaceText(Field("trunkPartnerSide", "aServerIpAddr0"), QString::fromLatin1(c.partnerAddress));
        // Takes the focus from the field typed in last, so the checks see the state after editing
        // has ended.
        Run("host.forceActiveFocus()");

        EXPECT_EQ(ButtonEnabled("applyButton"), c.sent);
        // Called as the button's press and the unsaved-changes answer do.
        EXPECT_EQ(InTab("root.createTrunk()").toBool(), c.sent);
        Settle();
        EXPECT_EQ(Sent(L"CreateTrunk").size(), c.sent ? 1u : 0u);
        // The total count also rules out a request other than CreateTrunk, for instance a
        // ChangeTrunk for the same edits.
        EXPECT_EQ(SentCount(), c.sent ? 1u : 0u);
        EXPECT_EQ(Creating(), !c.sent) << "a refused creation keeps the edits";
    }
}

TEST_F(TrunksTabAreaTest, ApplySendsTheChangeAndARefusedChangeShowsTheServersValuesAgain)
{
    ClickRow(RowOf(ids[0]));
    ASSERT_EQ(CurrentId(), ids[0]);
    EXPECT_EQ(ButtonText("applyButton"), QStringLiteral("Apply"));
    EXPECT_FALSE(ButtonEnabled("applyButton"));
    EXPECT_FALSE(ButtonEnabled("resetButton"));
    QQuickItem* port = Field("trunkPartnerSide", "bServerTcpPort");
    const QString stored = port->property("text").toString();
    // If the stored port were already 7200, typing it would be no edit and the buttons would have
    // no reason to become enabled.
    ASSERT_NE(stored, QStringLiteral("7200"));

    harness->ReplaceText(port, QStringLiteral("7200"));
    ASSERT_TRUE(ButtonEnabled("applyButton"));
    EXPECT_TRUE(ButtonEnabled("resetButton"));
    harness->Click(Named("applyButton"));
    // The recorded request is kept because its id is needed below to report this very change as
    // failed.
    const auto changes = client.Requests(L"ChangeTrunk");
    ASSERT_EQ(changes.size(), 1u);
    const nlohmann::json sent = OneBody(L"ChangeTrunk");
    EXPECT_EQ(sent.value("UniqueId", ""), ids[0].toStdString());
    EXPECT_EQ(sent["Y"].value("BServerTcpPort", 0), 7200);
    EXPECT_FALSE(ButtonEnabled("applyButton")) << "the edits went out";
    EXPECT_FALSE(ButtonEnabled("resetButton"));
    // The field keeps the new value while the server has not answered; only the failure below
    // brings the old one back.
    EXPECT_EQ(port->property("text").toString(), QStringLiteral("7200"));

    // The failure names the request by its id, which is how the model can tell which change to
    // undo.
    bridge.EmitRequestFailed(changes.front().id, QStringLiteral("Change trunk"), QStringLiteral("refused"));
    Settle();
    EXPECT_EQ(port->property("text").toString(), stored) << "the refused edit still showed as saved";
    // Reads the model's own object as well, so that a field reset without the data behind it would
    // be noticed. String() turns the number into text comparable with the field's.
    EXPECT_EQ(Eval(QStringLiteral("String(_trunks_model.getObject('%1').dataObj.sideY.bServerTcpPort)").arg(ids[0]))
                  .toString(),
              stored);

    // Reset discards without sending.
    client.Clear();
    harness->ReplaceText(port, QStringLiteral("7300"));
    harness->Click(Named("resetButton"));
    EXPECT_EQ(port->property("text").toString(), stored);
    EXPECT_EQ(SentCount(), 0u);
}

TEST_F(TrunksTabAreaTest, RemoveSendsTheRemovalOnlyAfterOkAndTheDialogClosesWhenItsTrunkGoes)
{
    ClickRow(RowOf(ids[1]));
    ASSERT_TRUE(ButtonEnabled("removeButton"));
    harness->Click(Named("removeButton"));
    ASSERT_TRUE(Opened("delete_dialog"));
    EXPECT_TRUE(InTab("delete_dialog.message").toString().endsWith(ids[1]));
    // The first round answers no: nothing is sent and the dialog lets go of its trunk. The second
    // round asks again about the same trunk and answers yes.
    RunInTab("delete_dialog.reject()");
    ASSERT_TRUE(WaitClosed("delete_dialog"));
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_TRUE(InTab("delete_dialog.trunk === null").toBool());

    harness->Click(Named("removeButton"));
    ASSERT_TRUE(Opened("delete_dialog"));
    RunInTab("delete_dialog.accept()");
    ASSERT_TRUE(WaitClosed("delete_dialog"));
    EXPECT_EQ(Sent(L"DeleteTrunk"), std::vector<std::string>{ids[1].toStdString()});
    // No deletion was reported by the server yet, so after Ok the trunk still has its row and
    // ids[0] can be selected beside it.
    EXPECT_EQ(RowOf(ids[1]), 1) << "the row waits for the server";

    // The trunk vanishes while the dialog asks: it closes by itself.
    client.Clear();
    ClickRow(RowOf(ids[0]));
    harness->Click(Named("removeButton"));
    ASSERT_TRUE(Opened("delete_dialog"));
    // The server removes the trunk while the question is open, so there is nothing left to
    // confirm.
    trunks.OnTrunkDeleted(ids[0].toStdWString());
    ASSERT_TRUE(WaitClosed("delete_dialog"));
    EXPECT_TRUE(InTab("delete_dialog.trunk === null").toBool());
    // Emits the signal by hand, as an Ok that comes too late would. With no trunk held by the
    // dialog, the handler must not send a removal.
    RunInTab("delete_dialog.accepted()");
    EXPECT_EQ(SentCount(), 0u);
}

TEST_F(TrunksTabAreaTest, ATrunkCreatedByAnotherSessionIsSelectedWhenItsRowArrives)
{
    // A row is selected first, so the test shows that the arriving trunk takes the selection over
    // and is not merely chosen because nothing else was.
    ClickRow(RowOf(ids[0]));
    ASSERT_EQ(CurrentId(), ids[0]);
    trunks.OnTrunkCreated(
        TrunkRecord({{"Config", {{"UniqueId", "remote-1"}, {"NumOfChannels", 8}}}, {"Status", nlohmann::json::object()}}));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return CurrentId() == QStringLiteral("remote-1");
    })) << CurrentId().toStdString();
    EXPECT_EQ(SelectedCount(), 1);
    // The panel must show the channel count of the new trunk, not that of the trunk selected
    // before.
    EXPECT_EQ(Field("trunkCommonProperties", "numOfChannels")->property("displayText").toString(), QStringLiteral("8"));
}

TEST_F(TrunksTabAreaTest, CancelDropsTheNewTrunkAndSelectsTheRowSelectedBefore)
{
    // Covers both starting points: -1 for no selection, where the panel ends up hidden, and 1 for
    // the second row, which must be selected again.
    for (const int before : {-1, 1})
    {
        SCOPED_TRACE(before);
        Open();
        if (before >= 0)
            ClickRow(before);
        AddWithId(QStringLiteral("abandoned"));
        // Makes sure there is an edit to drop; otherwise the empty identifier below would prove
        // nothing about Cancel.
        ASSERT_TRUE(Eval("_trunks_model.getEmptyTrunk().modified").toBool());
        harness->Click(Named("resetButton"));
        EXPECT_FALSE(Creating());
        EXPECT_EQ(CurrentRow(), before);
        EXPECT_EQ(SelectedCount(), before >= 0 ? 1 : 0);
        EXPECT_EQ(CurrentId(), before >= 0 ? ids[before] : QStringLiteral("<none>"));
        EXPECT_EQ(Named("trunkPropertiesArea")->isVisible(), before >= 0);
        EXPECT_EQ(Eval("_trunks_model.getEmptyTrunk().dataObj.uniqueId").toString(), QString());
        EXPECT_EQ(SentCount(), 0u);
    }
}

TEST_F(TrunksTabAreaTest, SeveralSelectedRowsLeaveNoCurrentTrunk)
{
    ClickRow(0);
    // Ctrl adds the second row to the selection instead of replacing the first.
    ClickRow(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(SelectedCount(), 2);
    EXPECT_EQ(CurrentId(), QStringLiteral("<none>"));
    EXPECT_FALSE(Named("trunkPropertiesArea")->isVisible());
    EXPECT_FALSE(ButtonEnabled("removeButton"));

    // A plain click brings the selection back to one row, and with it the current trunk, its panel
    // and the remove button.
    ClickRow(1);
    EXPECT_EQ(CurrentId(), ids[1]);
    EXPECT_TRUE(Named("trunkPropertiesArea")->isVisible());
    EXPECT_TRUE(ButtonEnabled("removeButton"));
}

TEST_F(TrunksTabAreaTest, TheContextMenuLeadsToTheTrunksDeviceOnlyWhereTheDeviceExists)
{
    ClickRow(RowOf(ids[1]), Qt::RightButton);
    EXPECT_FALSE(Opened("context_menu")) << ids[1].toStdString() << " has no device";
    EXPECT_EQ(SelectedCount(), 0) << "a right click selects nothing";

    // The same click on a trunk that has a device opens the menu, still without touching the
    // selection.
    ClickRow(RowOf(ids[0]), Qt::RightButton);
    ASSERT_TRUE(Opened("context_menu"));
    EXPECT_EQ(SelectedCount(), 0);
    QQuickItem* entry = qobject_cast<QQuickItem*>(InTab("context_menu.itemAt(0)").value<QObject*>());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("Go to trunk device"));
    harness->Click(entry);
    ASSERT_TRUE(WaitClosed("context_menu"));
    // The menu hands over a device name made of the trunk's identifier and ".X", the form that
    // navigateToIoLayout takes apart in the opposite direction.
    EXPECT_TRUE(harness->AppWindowCalls().contains(QStringLiteral("navigateToDeviceTabAreaRequested(%1.X)").arg(ids[0])))
        << harness->AppWindowCalls().join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(InTab("context_menu.trunkObject === null").toBool());
}

TEST_F(TrunksTabAreaTest, NavigatingFromATrunkDeviceStripsOnlyTheFinalX)
{
    trunks.OnTrunkCreated(
        TrunkRecord({{"Config", {{"UniqueId", "x.X.y"}, {"NumOfChannels", 8}}}, {"Status", nlohmann::json::object()}}));
    // An arriving trunk gets selected, so this lets that selection pass before the first
    // navigation.
    Settle();
    struct NavigationCase
    {
        QString device;
        QString selected;
    };
    // The order matters: the third case selects ids[1], and the last two must leave it selected
    // because "nosuch" and "x" match no trunk. The identifier "x.X.y" has an inner ".X"; removing
    // every occurrence from "x.X.y.X" would give "x.y" and find nothing.
    const std::vector<NavigationCase> cases = {
        {ids[0] + QStringLiteral(".X"), ids[0]},
        {QStringLiteral("x.X.y.X"), QStringLiteral("x.X.y")},
        {ids[1] + QStringLiteral(".X"), ids[1]},
        {QStringLiteral("nosuch.X"), ids[1]},
        {QStringLiteral("x.X"), ids[1]},
    };
    for (const NavigationCase& c : cases)
    {
        SCOPED_TRACE(c.device.toStdString());
        RunInTab(QStringLiteral("root.navigateToIoLayout('%1')").arg(c.device).toUtf8().constData());
        Settle();
        EXPECT_EQ(CurrentId(), c.selected);
        EXPECT_EQ(SelectedCount(), 1);
    }
}

TEST_F(TrunksTabAreaTest, LeavingTheTabWithEditsAsksAndOkCreatesANewTrunkRatherThanChangingIt)
{
    struct LeaveCase
    {
        const char* name;
        bool creation;
        bool edit;
        bool ok;
        const wchar_t* sent; // nullptr: nothing
    };
    // A new trunk always counts as edited here, because AddWithId types an identifier. For the
    // unedited trunk no question appears, so its ok flag plays no part.
    const std::vector<LeaveCase> cases = {
        {"unedited trunk", false, false, true, nullptr},
        {"edited trunk, Ok", false, true, true, L"ChangeTrunk"},
        {"edited trunk, Cancel", false, true, false, nullptr},
        {"new trunk, Ok", true, true, true, L"CreateTrunk"},
        {"new trunk, Cancel", true, true, false, nullptr},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new host starts its counter at 0, so the check for exactly one continuation holds for
        // each case separately.
        Open();
        if (c.creation)
        {
            AddWithId(QStringLiteral("trunk-left"));
        }
        else
        {
            ClickRow(0);
            if (c.edit)
                harness->ReplaceText(Field("trunkSelfSide", "aServerTcpPort"), QStringLiteral("7301"));
        }
        client.Clear();
        Run("leave()");
        const bool asked = Opened("unsaved_dialog");
        // The question must appear exactly when there is an edit to lose.
        EXPECT_EQ(asked, c.edit);
        if (asked)
            RunInTab(c.ok ? "unsaved_dialog.accept()" : "unsaved_dialog.reject()");
        EXPECT_EQ(Eval("host.continued").toInt(), 1) << "the switch goes ahead on either answer";
        EXPECT_EQ(SentCount(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            EXPECT_EQ(client.Requests(c.sent).size(), 1u);
        }
        // Either answer ends with nothing pending: Ok has sent the edits and Cancel has dropped
        // them, for the selected trunk and for the empty one.
        EXPECT_FALSE(Creating());
        EXPECT_FALSE(InTab("root.modified").toBool());
        EXPECT_FALSE(Eval("_trunks_model.getEmptyTrunk().modified").toBool());
        // After Cancel the selected trunk shows its former port, so the edit was undone and not
        // just marked as unmodified.
        if (!c.creation && c.edit && !c.ok)
        {
            EXPECT_NE(Field("trunkSelfSide", "aServerTcpPort")->property("text").toString(), QStringLiteral("7301"));
        }
    }
}

TEST_F(TrunksTabAreaTest, ColumnOrderWidthsAndSplitRatiosComeBackInAFreshEngine)
{
    // Narrow enough for the right panel to start at its least width.
    Open(1000);
    const QString order = QStringLiteral("[258, 259, 262, 261, 260, 263]");
    RunInTab(QStringLiteral("trunks_proxy.columnsOrder = %1").arg(order).toUtf8().constData());
    RunInTab("trunks_table.tableHeader.manualColumnWidths = ({ 259: 181 })");
    // Array.from turns the property's list into a plain array, so that its JSON text can be
    // compared.
    ASSERT_EQ(InTab("JSON.stringify(Array.from(trunks_proxy.columnsOrder))").toString(),
              QStringLiteral("[258,259,262,261,260,263]"));

    // A drag of the split handle, 30 pixels to the left.
    QQuickItem* left = Named("trunksLeftPanel");
    const qreal widthBefore = left->width();
    // The handle lies between the panels.
    const QPointF leftEdge = left->mapToScene(QPointF(left->width(), left->height() / 2));
    const qreal rightStart = Named("trunksRightPanel")->mapToScene(QPointF(0, 0)).x();
    // The middle of the gap between the right edge of the left panel and the left edge of the
    // right one, at half height, which lies on the handle.
    QPoint at = QPointF((leftEdge.x() + rightStart) / 2, leftEdge.y()).toPoint();
    QTest::mousePress(&harness->View(), Qt::LeftButton, {}, at);
    // Six moves of 5 pixels make up the 30. Moving in steps gives the handle the run of move
    // events that a real drag has.
    for (int step = 0; step < 6; ++step)
    {
        at.rx() -= 5;
        QTest::mouseMove(&harness->View(), at);
    }
    QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, at);
    Settle();
    // Only 20 of the 30 pixels are asked for, since a drag may take hold after the first moves.
    ASSERT_LT(left->width(), widthBefore - 20);
    const double ratio = InTab("trunks_settings.leftPanelRatio").toDouble();
    EXPECT_NEAR(ratio, left->width() / Named("trunksSplitView")->width(), 0.01);

    // Ends the first engine, so that the values read next come from the stored settings and not
    // from live objects.
    harness.reset();
    {
        QSettings stored;
        stored.beginGroup(QStringLiteral("Trunks"));
        // The stored number must be the very ratio read before, hence the tiny tolerance. Ratios
        // worked out from panel widths get 0.01, because layout can shift them slightly.
        EXPECT_NEAR(stored.value(QStringLiteral("leftPanelRatio")).toDouble(), ratio, 1e-9);
        EXPECT_TRUE(stored.contains(QStringLiteral("rightPanelRatio")));
        EXPECT_TRUE(stored.contains(QStringLiteral("storedColumnsOrder")));
        EXPECT_TRUE(stored.contains(QStringLiteral("manualColumnWidths")));
    }

    Open(1000);
    EXPECT_EQ(InTab("JSON.stringify(Array.from(trunks_proxy.columnsOrder))").toString(),
              QStringLiteral("[258,259,262,261,260,263]"));
    EXPECT_EQ(InTab("trunks_table.tableHeader.manualColumnWidths[259]").toInt(), 181);
    // Besides being restored as a manual width, the value must really be used for the column.
    EXPECT_EQ(InTab("trunks_table.columnWidths[259]").toInt(), 181);
    EXPECT_NEAR(Named("trunksLeftPanel")->width() / Named("trunksSplitView")->width(), ratio, 0.01);
}
} // namespace
