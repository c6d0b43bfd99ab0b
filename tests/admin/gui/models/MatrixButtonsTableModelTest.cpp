// The operator matrix editor's button table over a data manager loaded with
// a small configuration (two panels and a gateway, two matrix groups,
// operator and intercom connections, two layouts), under Qt's model tester:
// the grid, the cell roles, the same-group runs, the hover texts, the
// assignments, inserted and removed buttons and the counts, the grid of a
// column count below 1 and the counts outside the editor's range, the
// manager's notifications (another administrator's change keeps the edits,
// the answer to the model's own request, a deletion and a reload drop
// them), and the layout request `applyChanges` sends, as JSON text.

#include "../datamanager/DataManagerConnectionRecords.h"
#include "../objects/EditTestSupport.h"
#include "support/QmlViewHarness.h"

#include "entries/EntryCasts.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "json/JsonText.h"
#include "models/ItemModelRoles.h"
#include "models/MatrixButtonsTableModel.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceState.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace datamanagertest
{
namespace
{
namespace UiE = OrvanelCommon::Ui;
using ButtonRole = MatrixButtonsTableModel::Role;
using OrvanelCommon::IntercomCommutationType;
using OrvanelCommon::IntercomConnectionType;

// The model's `data` and the role lists of `dataChanged` take plain ints, so the scoped
// enumeration is converted here instead of at each use.
int ButtonsRoleOf(ButtonRole role) { return static_cast<int>(role); }

// Layouts are built through the same JSON reader that takes the server's text, not field by field.
// The checks are EXPECT because a function that returns a value cannot hold an ASSERT; after a
// failed parse the test is marked failed and the record comes back as far as it was filled.
RestApi::Layout ButtonsLayoutFromJson(const std::wstring& text)
{
    JSON::Value value;
    RestApi::Layout record;
    EXPECT_TRUE(JSON::ParseString(text, value));
    EXPECT_TRUE(record.FromJson(value));
    return record;
}

// A button of a layout as the server writes it: a channel slot number, the
// abonent as a whole (a permanent free slot), or nothing.
std::wstring ButtonsOnSlot(const std::wstring& abonent, int slot)
{
    // For abonent A1 and slot 2 the result is
    // `{"AbonentId":"A1","Slot":{"SlotType":"Slot","Slots":[2]}}`. The id is spliced in unescaped,
    // so it must hold no quote or backslash.
    return LR"({"AbonentId":")" + abonent + LR"(","Slot":{"SlotType":"Slot","Slots":[)" + std::to_wstring(slot) +
           L"]}}";
}
std::wstring ButtonsWhole(const std::wstring& abonent)
{
    return LR"({"AbonentId":")" + abonent + LR"(","Slot":{"SlotType":"Permanent","Slots":[]}})";
}
// An empty button is written as a permanent one without an abonent, not left out of the list: the
// position in the list is the button's place in the grid, so a gap has to be spelled out.
const std::wstring kButtonsEmpty = ButtonsWhole(L"");

// Columns, rows and the button list are independent and nothing here makes them agree: the desk
// layout says 4 by 3 with ten buttons, the small one 2 by 2 with three. The level field ("Vu...")
// is written as zeros; the test of a new layout finds those members by their exact spelling and
// replaces them, so a change of this text must be carried over there.
std::wstring ButtonsLayoutJson(const std::wstring& id, const std::wstring& title, int columns, int rows,
                               const std::vector<std::wstring>& buttons)
{
    std::wstring list;
    // The comma goes in front of each button but the first, judged by whether the list is still
    // empty. No buttons at all give `"Buttons":[]`.
    for (const std::wstring& button : buttons)
        list += (list.empty() ? L"" : L",") + button;
    return LR"({"Info":{"Id":")" + id + LR"(","Title":")" + title + LR"("},"Buttons":[)" + list +
           LR"(],"VuAbonentIds":[],"BtnFieldColumns":)" + std::to_wstring(columns) + LR"(,"BtnFieldRows":)" +
           std::to_wstring(rows) +
           LR"(,"VuFieldColumns":0,"VuFieldRows":0,"VuFieldTotal":0,"EnableButtonField":true,)"
           LR"("EnableControlField":true,"CanControlEdit":true,"ControlFieldMode":"Simple","ControlFieldName":""})";
}

// The desk layout: ten buttons in four columns.
//  0 A1 slot 2: operator partner connection with B1
//  1 A1 slot 3: operator conference with B2 and B3
//  2 A1 slot 4: operator group whose replication master is A2, with B4
//  3 A1 slot 5: intercom connection with A2
//  4 A1 slot 6: two operator connections
//  5 B1 as a whole (its free slot in the partner connection)
//  6 A1 slot 7: no connection
//  7 nothing
//  8 B3 as a whole (its free slot in the conference)
//  9 A2 as a whole (no free slot)
std::vector<std::wstring> ButtonsDeskButtons()
{
    // The index in this list is the position the tests speak of. In four columns, position 5 (B1)
    // is row 1, column 1, and position 9 (A2) is row 2, column 1, which leaves two cells of the
    // last row without a button. Many expected values below depend on this order.
    return {ButtonsOnSlot(L"A1", 2), ButtonsOnSlot(L"A1", 3), ButtonsOnSlot(L"A1", 4), ButtonsOnSlot(L"A1", 5),
            ButtonsOnSlot(L"A1", 6), ButtonsWhole(L"B1"),     ButtonsOnSlot(L"A1", 7), kButtonsEmpty,
            ButtonsWhole(L"B3"),     ButtonsWhole(L"A2")};
}

// Qt's model tester checks, at the first cell, that Qt's own roles (tool
// tip, font, alignment, colours, check state, size hint) carry values of
// their types. This table's roles start at 0 by contract, so its values
// under those numbers are of other types: the tester reports in warning
// mode, and every report other than those type checks fails the test.
class ButtonsTesterReports
{
public:
    // The target list is set before the handler goes in, so a report cannot arrive without a place
    // to be kept.
    ButtonsTesterReports()
    {
        s_reports = &m_reports;
        s_previous = qInstallMessageHandler(&Handle);
    }
    // Puts back the handler that was there before, so messages after the test go their usual way,
    // then forgets the list that is about to be destroyed.
    ~ButtonsTesterReports()
    {
        qInstallMessageHandler(s_previous);
        s_reports = nullptr;
    }
    // The static pointer refers to the list inside one particular object, and the destructor
    // restores the handler once; a copy would restore it a second time and clear the pointer under
    // the first object.
    ButtonsTesterReports(const ButtonsTesterReports&) = delete;
    ButtonsTesterReports& operator=(const ButtonsTesterReports&) = delete;

    // The reports other than the role type checks.
    std::vector<std::string> Unexpected() const
    {
        std::vector<std::string> found;
        for (const std::string& report : m_reports)
        {
            // A report is forgiven only if it both starts with "FAIL! " (`rfind` with position 0
            // looks at the start alone) and mentions one of the type checks. A structural failure
            // such as a wrong parent or row count lacks these words and is kept as unexpected.
            const bool roleType = report.rfind("FAIL! ", 0) == 0 &&
                                  (report.find("canConvert<") != std::string::npos ||
                                   report.find("alignment") != std::string::npos ||
                                   report.find("Qt::Checked") != std::string::npos);
            if (!roleType)
                found.push_back(report);
        }
        return found;
    }

private:
    // Qt takes a plain function pointer as its message handler, so this has to be static and reach
    // the current object through the static members.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The category may be null, and a `string_view` must not be built from a null pointer,
        // hence the check before the comparison. The tester's messages are collected and not
        // printed; other messages go on to the previous handler.
        if (s_reports != nullptr && context.category != nullptr && std::string_view(context.category) == "qt.modeltest")
        {
            s_reports->push_back(message.toStdString());
            return;
        }
        if (s_previous != nullptr)
            s_previous(type, context, message);
    }

    // Shared by the whole process, so one collector may exist at a time. Each fixture object owns
    // one, and gtest destroys a fixture before it makes the next.
    static inline std::vector<std::string>* s_reports = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    std::vector<std::string> m_reports;
};

// Loads the manager it inherits with the small configuration and puts the model under test on
// layout L1. Tests name buttons by position and read them through the model, while `Abonent` and
// `StoredLayout` go to the manager's own entries, so a test can tell the stored layout from the
// model's edited copy by comparing addresses.
class ButtonsTableTest : public DeviceRecordsFixture
{
protected:
    // The members below are constructed before this body runs, so Qt's tester already watches the
    // model while it gets its manager and its layout.
    ButtonsTableTest()
    {
        // The gaps in these records are deliberate data for the cases: B3 has neither title nor
        // group and is shown by its id, A2 has no group, and D2 holds four abonents while D1 and
        // D3 hold one each, which decides what dropping a whole device on a button does.
        LoadDevices({
            R"("Id":"D1","Type":"VX612","Title":"Panel one","Abonents":[{"Id":"A1","DeviceId":"D1",)"
            R"("Title":"Alpha","Alias":"Al","ShowAlias":true,"GroupId":"G1","TestMode":"Tone"}])",
            R"("Id":"D2","Type":"VX604","Title":"Gateway","Abonents":[)"
            R"({"Id":"B1","DeviceId":"D2","Title":"Beta","GroupId":"G1"},)"
            R"({"Id":"B2","DeviceId":"D2","Title":"Gamma","GroupId":"G2"},)"
            R"({"Id":"B3","DeviceId":"D2"},)"
            R"({"Id":"B4","DeviceId":"D2","Title":"Foxtrot","GroupId":"G2"}])",
            R"("Id":"D3","Type":"VX612","Title":"Panel two","Abonents":[{"Id":"A2","DeviceId":"D3","Title":"Echo"}])",
        });
        // D1 alone is reported as connected. D2 hears nothing, so B1's button is expected to
        // answer Disconnected.
        RestApi::DeviceState connected;
        connected.state = OrvanelCommon::DeviceConnectionState::Connected;
        manager->OnDeviceState(L"D1", connected);
        manager->LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(
            std::vector<RestApi::Group>{Group(L"G1", L"Red", 0xff0000), Group(L"G2", L"Blue", 0x0000ff)}));

        // The second argument lists the member's channel slots. A member given without one, such
        // as B1 or B2, takes part through its free slot, which is why a button for the abonent as
        // a whole can show its connection.
        MemberRecord master = ConnectionMember(QStringLiteral("A2"), {0});
        master.role = OrvanelCommon::IntercomRole::ReplicationMaster;
        MemberRecord partnerA1 = ConnectionMember(QStringLiteral("A1"), {2});
        partnerA1.operationMode = OrvanelCommon::IntercomOperationMode::Vox;
        partnerA1.connectionState = OrvanelCommon::IntercomConnectionState::Dialog;
        ConnectionRecord conference = Admin(L"C2", IntercomConnectionType::GroupConnection,
                                            {ConnectionMember(QStringLiteral("A1"), {3}), ConnectionMember(QStringLiteral("B2")),
                                             ConnectionMember(QStringLiteral("B3"))});
        conference.blocked = true;
        // A1's slots 2 to 6 each get a different situation. Slot 6 stands in both C5 and C6, which
        // makes it the slot with multiple connections; C4 is built without `Admin` and is
        // therefore the intercom connection that is not the operator's. Slot 7 appears in none.
        manager->LoadConnections(SharedConnections({
            Admin(L"C1", IntercomConnectionType::PartnerConnection, {partnerA1, ConnectionMember(QStringLiteral("B1"))}),
            conference,
            Admin(L"C3", IntercomConnectionType::GroupConnection,
                  {ConnectionMember(QStringLiteral("A1"), {4}), master, ConnectionMember(QStringLiteral("B4"))}),
            ConnectionOf(L"C4", {ConnectionMember(QStringLiteral("A1"), {5}), ConnectionMember(QStringLiteral("A2"), {1})}),
            Admin(L"C5", IntercomConnectionType::PartnerConnection,
                  {ConnectionMember(QStringLiteral("A1"), {6}), ConnectionMember(QStringLiteral("A2"), {2})}),
            Admin(L"C6", IntercomConnectionType::PartnerConnection,
                  {ConnectionMember(QStringLiteral("A1"), {6}), ConnectionMember(QStringLiteral("A2"), {3})}),
        }));
        // L2 serves as "another layout": its buttons must not be taken for buttons of L1, and it
        // is the small layout that the request test edits.
        manager->LoadMatrixLayouts(SharedLayouts({
            ButtonsLayoutFromJson(ButtonsLayoutJson(L"L1", L"Desk", 4, 3, ButtonsDeskButtons())),
            ButtonsLayoutFromJson(ButtonsLayoutJson(L"L2", L"Small", 2, 2,
                                                    {ButtonsWhole(L"B2"), ButtonsOnSlot(L"A2", 4), kButtonsEmpty})),
        }));
        // What the client recorded during the loading is dropped at the end, so a test that counts
        // requests sees its own alone.
        model.setIntercomDataManager(manager.get());
        model.setLayoutId(QStringLiteral("L1"));
        client.Clear();
    }

    // Runs after the test body while the model and its tester still exist. Comparing with an empty
    // list, not just a count, prints the offending reports when it fails.
    void TearDown() override { EXPECT_EQ(reports.Unexpected(), std::vector<std::string>{}); }

    // The tester goes before the model it watches, and both go before the base class takes down
    // the manager the model is attached to.
    ~ButtonsTableTest() override
    {
        tester.reset();
        modelHolder.reset();
    }

    // Inside the class this function hides the type of the same name, so the type has to be
    // written `RestApi::Group`. The colour is 0xRRGGBB: 0xff0000 is read back from the model as
    // "#ff0000".
    static RestApi::Group Group(const std::wstring& id, const std::wstring& name, std::int32_t color)
    {
        RestApi::Group record;
        record.Id = id;
        record.Name = name;
        record.Color = color;
        return record;
    }
    // Marks the connection as an operator's. The hover texts and the MatrixConnection roles tell
    // these from intercom connections, for which the connection id stays empty.
    static ConnectionRecord Admin(const std::wstring& id, IntercomConnectionType type, std::vector<MemberRecord> members)
    {
        return ConnectionOf(id, std::move(members), type, IntercomCommutationType::Admin);
    }

    // Reads the ids from the manager's entry and not through the model, so the expected value of
    // `modified` does not depend on the code under test.
    static std::vector<QString> StoredAbonents(const MatrixLayoutEntry& layout)
    {
        std::vector<QString> ids;
        for (const MatrixButtonEntry& button : layout.buttons)
            ids.push_back(button.data.abonentId);
        return ids;
    }
    // The result is dereferenced at once, so the id must be one of those loaded and the manager
    // must still exist.
    AbonentEntry& Abonent(const char* id) { return *manager->FindAbonent(QString::fromLatin1(id)); }
    MatrixLayoutEntry& StoredLayout(const char* id) { return *manager->FindMatrixLayout(QString::fromLatin1(id)); }
    // The address of the shown layout's button at a position, through the
    // model's own cell.
    qulonglong ButtonPtr(int position)
    {
        // Splits a position into its cell: with four columns, position 6 is row 6 / 4 = 1 and
        // column 6 % 4 = 2. There must be at least one column, or this divides by zero; a test
        // that sets the columns to 0 has to take the addresses it needs beforehand.
        const int columns = model.columnCount();
        return Cell(position / columns, position % columns, ButtonRole::EntryPtr).toULongLong();
    }
    QVariant Cell(int row, int column, ButtonRole role) { return model.data(model.index(row, column), ButtonsRoleOf(role)); }
    QVariant At(int position, ButtonRole role)
    {
        const int columns = model.columnCount();
        return Cell(position / columns, position % columns, role);
    }
    QString AbonentAt(int position) { return At(position, ButtonRole::AbonentId).toString(); }
    // The abonent ids of the shown buttons in order ("" for an empty one).
    std::vector<QString> ShownAbonents()
    {
        // The loop goes by the number of buttons, not of cells, so the cells past the last button
        // are left out. With no buttons it does not run, and the division by the column count is
        // not reached.
        std::vector<QString> ids;
        for (int i = 0; i < model.buttonsCount(); ++i)
            ids.push_back(AbonentAt(i));
        return ids;
    }
    // The layout change request the client recorded last, as JSON text.
    std::wstring SentLayout(const wchar_t* request)
    {
        const auto sent = client.Requests(request);
        return sent.empty() ? std::wstring() : sent.back().args.at(0);
    }

    // The declaration order matters: the collector comes first, so it is in place before the
    // tester makes its first checks and is still there when the tester goes.
    ButtonsTesterReports reports;
    std::unique_ptr<MatrixButtonsTableModel> modelHolder = std::make_unique<MatrixButtonsTableModel>();
    MatrixButtonsTableModel& model = *modelHolder;
    // In warning mode the tester writes its findings to the log, where the collector can sort
    // them, instead of failing the test at the first type check.
    std::unique_ptr<QAbstractItemModelTester> tester =
        std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
};

// ---------------------------------------------------------------- grid

TEST_F(ButtonsTableTest, TheGridHoldsButtonIOfTheLayoutAtRowIOverColumnsAndColumnIModuloColumns)
{
    struct Case
    {
        int columns;
        int buttons;
        int rows;
    };
    // Rows are the buttons divided by the columns, rounded up: 10 buttons in 4 columns need 3
    // rows, in 5 columns exactly 2. A single button still takes a row, and no buttons take none.
    // The layout's own row count does not enter into it.
    const Case cases[] = {
        {4, 10, 3}, {5, 10, 2}, {1, 3, 3}, {4, 0, 0}, {3, 12, 4}, {17, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.buttons << " buttons");
        // Both setters edit the model's copy of the layout. `resetChanges` at the end of the loop
        // drops that copy, so each case starts again from ten buttons in four columns.
        model.setButtonsCount(c.buttons);
        model.setButtonColumnCount(c.columns);
        ASSERT_EQ(model.columnCount(), c.columns);
        ASSERT_EQ(model.rowCount(), c.rows);
        for (int row = 0; row < c.rows; ++row)
            for (int column = 0; column < c.columns; ++column)
            {
                const QModelIndex cell = model.index(row, column);
                ASSERT_TRUE(cell.isValid()) << row << "," << column;
                // The reverse of the split in `At`. With 10 buttons in 4 columns, cell (2, 1) is
                // position 9, the last button, and (2, 2) is position 10, which has none. Such a
                // cell still has a valid index, because it lies inside the grid.
                const int position = row * c.columns + column;
                const auto* button = ToMatrixButtonEntry(EntryFromAddress(Cell(row, column, ButtonRole::EntryPtr).toULongLong()));
                if (position < c.buttons)
                {
                    ASSERT_NE(button, nullptr) << position;
                    EXPECT_EQ(button->index, static_cast<std::uint64_t>(position));
                    // The index carries the button's entry itself, which lets the model go from an
                    // index back to its button without computing the position.
                    EXPECT_EQ(cell.internalPointer(), button);
                }
                else
                {
                    // A cell past the last button: no entry, no data.
                    EXPECT_EQ(cell.internalPointer(), nullptr);
                    // The roles are numbered from 0 and the one named here is the highest, so the
                    // loop covers the whole range, including numbers without a name.
                    for (int role = 0; role <= ButtonsRoleOf(ButtonRole::MatrixConnectionHasReplicationMaster); ++role)
                        EXPECT_FALSE(model.data(cell, role).isValid()) << position << " role " << role;
                }
            }
        EXPECT_FALSE(model.index(c.rows, 0).isValid());
        EXPECT_FALSE(model.index(0, c.columns).isValid());
        EXPECT_FALSE(model.index(-1, 0).isValid());
        // A table has no tree below its cells. Answering the top-level row count for a cell as
        // well would make views and Qt's tester descend into it without end.
        EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
        model.resetChanges();
    }
}

TEST_F(ButtonsTableTest, AColumnCountBelowOneLeavesNoRowsCellsOrButtonIndexes)
{
    // Taken while there are still four columns, since `ButtonPtr` divides by the column count.
    const qulonglong first = ButtonPtr(0);
    model.setButtonColumnCount(0);
    EXPECT_EQ(model.buttonColumnCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.rowCount(), 0);
    // The buttons themselves stay: a column count of 0 removes the cells they would be shown in,
    // and setting it back to 4 brings the same grid again.
    EXPECT_EQ(model.buttonsCount(), 10);
    EXPECT_FALSE(model.index(0, 0).isValid());
    EXPECT_FALSE(model.getPersistentModelIndex(first).isValid());
    // Edits that address a button by its place or its cell find none.
    model.assignToButton(0, 0, EntryAddress(&Abonent("A2")));
    model.assignToButton(first, EntryAddress(&Abonent("A2")));
    model.insertButtonAfter(first);
    model.removeButton(first);
    EXPECT_EQ(model.buttonsCount(), 10);
    EXPECT_EQ(model.rowCount(), 0);
    // A negative count has no place in the layout.
    QSignalSpy columnsChanged(&model, &MatrixButtonsTableModel::buttonColumnCountChanged);
    QSignalSpy rowsChanged(&model, &MatrixButtonsTableModel::buttonRowCountChanged);
    model.setButtonColumnCount(-4);
    model.setButtonRowCount(-1);
    // The refused -4 leaves the 0 set before it, and the refused -1 leaves the layout's own 3
    // rows. Neither is cut to the nearest allowed value, and neither signals.
    EXPECT_EQ(model.buttonColumnCount(), 0);
    EXPECT_EQ(model.buttonRowCount(), 3);
    EXPECT_TRUE(columnsChanged.isEmpty());
    EXPECT_TRUE(rowsChanged.isEmpty());
    model.setButtonColumnCount(4);
    EXPECT_EQ(model.rowCount(), 3);
    // Position 5 in four columns is cell (1, 1). The address is looked up anew because the edits
    // above work on a copy whose buttons have addresses of their own.
    EXPECT_EQ(model.getPersistentModelIndex(ButtonPtr(5)), QPersistentModelIndex(model.index(1, 1)));

    // A layout the server keeps without columns shows no cells either (the
    // copy, back as it was, holds no edits and goes).
    EXPECT_FALSE(model.modified());
    manager->OnLayoutChanged(ButtonsLayoutFromJson(ButtonsLayoutJson(L"L1", L"Desk", 0, 3, ButtonsDeskButtons())));
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.buttonsCount(), 10);
}

TEST_F(ButtonsTableTest, ButtonCountsOutsideTheEditorsRangeChangeNothing)
{
    QSignalSpy counted(&model, &MatrixButtonsTableModel::buttonsCountChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The upper limit lies between 1000, accepted below, and 1001, refused here. The last value,
    // 10, is the count the layout already has: setting it again is no edit, so it makes neither a
    // signal nor a modification.
    for (const int count : {-1, -1000, 1001, 2147483647, 10})
        model.setButtonsCount(count);
    EXPECT_EQ(model.buttonsCount(), 10);
    EXPECT_FALSE(model.modified());
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_TRUE(reset.isEmpty());

    struct Case
    {
        int count;
        int rows;
    };
    // The steps follow on one another without a reset: 13 buttons in 4 columns need 4 rows, 1000
    // need 250, and 0 need none. Each differs from the stored ten, so the layout counts as
    // modified after each.
    for (const Case c : {Case{13, 4}, Case{1000, 250}, Case{0, 0}})
    {
        model.setButtonsCount(c.count);
        EXPECT_EQ(model.buttonsCount(), c.count);
        EXPECT_EQ(model.rowCount(), c.rows);
        EXPECT_TRUE(model.modified());
        if (c.count == 13)
        {
            // The ten buttons keep their abonents; the new ones are empty.
            EXPECT_EQ(AbonentAt(5), QStringLiteral("B1"));
            EXPECT_EQ(AbonentAt(12), QString());
        }
    }
    // One signal for each of the three accepted counts and none from the five calls before them.
    EXPECT_EQ(counted.count(), 3);
}

// ---------------------------------------------------------------- roles

TEST_F(ButtonsTableTest, CellsAnswerTheRolesOfTheirButtons)
{
    AbonentEntry& a1 = Abonent("A1");
    AbonentEntry& b1 = Abonent("B1");
    // Nothing has been edited, so the model shows the manager's layout directly and its button
    // addresses are those of the stored buttons.
    const MatrixLayoutEntry& stored = StoredLayout("L1");
    struct Case
    {
        int position;
        ButtonRole role;
        QVariant expected;
    };
    // An empty button still answers: position 7 gives zeros and empty texts as valid values,
    // unlike a cell past the last button, whose data is invalid. A button on a channel slot gives
    // the slot's number and a free slot type of 0; a button for the abonent as a whole gives -1
    // and Permanent.
    const std::vector<Case> cases = {
        // A1 on its channel slot 2, in the operator partner connection C1.
        {0, ButtonRole::EntryPtr, QVariant::fromValue<qulonglong>(EntryAddress(&stored.buttons[0]))},
        {0, ButtonRole::DeviceConnectionState, int(UiE::DeviceConnectionState::Connected)},
        {0, ButtonRole::AbonentEntryPtr, QVariant::fromValue<qulonglong>(EntryAddress(&a1))},
        {0, ButtonRole::SelfIcomAbonentEntryPtr,
         QVariant::fromValue<qulonglong>(EntryAddress(a1.channelSlots[2].GetIcomAbonentEntry()))},
        {0, ButtonRole::AbonentId, QStringLiteral("A1")},
        {0, ButtonRole::AbonentTitleOrId, QStringLiteral("Alpha")},
        {0, ButtonRole::AbonentAliasOrTitleOrId, QStringLiteral("Al")},
        {0, ButtonRole::AbonentTestMode, int(UiE::ETestMode::Tone)},
        {0, ButtonRole::FreeSlotType, 0},
        {0, ButtonRole::ChannelSlotOccupied, true},
        {0, ButtonRole::ChannelSlotIdx, 2},
        {0, ButtonRole::ChannelSlotPrefix, a1.channelSlots[2].prefix},
        {0, ButtonRole::MatrixGroupTitle, QStringLiteral("Red")},
        {0, ButtonRole::MatrixGroupColor, QStringLiteral("#ff0000")},
        {0, ButtonRole::RightAdjacentSameGroupCount, 3u},
        // The level icon the abonent's connections give it.
        {0, ButtonRole::VuIndicator, int(a1.data.vuIcon)},
        {0, ButtonRole::MatrixConnectionId, QStringLiteral("C1")},
        {0, ButtonRole::MatrixConnectionType, int(UiE::IntercomConnectionType::PartnerConnection)},
        {0, ButtonRole::MatrixConnectionRole, int(UiE::IntercomRole::Default)},
        {0, ButtonRole::MatrixConnectionOperationMode, int(UiE::IntercomOperationMode::Vox)},
        {0, ButtonRole::MatrixConnectionState, int(UiE::IntercomConnectionState::Dialog)},
        {0, ButtonRole::MatrixConnectionBlocked, false},
        {0, ButtonRole::MatrixConnectionHasReplicationMaster, false},
        // A1's slot 3 in the blocked conference, its slot 4 in the group
        // with a replication master, its slot 5 in an intercom connection.
        {1, ButtonRole::MatrixConnectionType, int(UiE::IntercomConnectionType::GroupConnection)},
        {1, ButtonRole::MatrixConnectionBlocked, true},
        {2, ButtonRole::MatrixConnectionHasReplicationMaster, true},
        {2, ButtonRole::MatrixConnectionId, QStringLiteral("C3")},
        {3, ButtonRole::MatrixConnectionId, QString()},
        {3, ButtonRole::ChannelSlotOccupied, true},
        // B1 as a whole, through its free slot in C1.
        {5, ButtonRole::AbonentEntryPtr, QVariant::fromValue<qulonglong>(EntryAddress(&b1))},
        {5, ButtonRole::AbonentAliasOrTitleOrId, QStringLiteral("Beta")},
        {5, ButtonRole::DeviceConnectionState, int(UiE::DeviceConnectionState::Disconnected)},
        {5, ButtonRole::FreeSlotType, int(UiE::EFreeChannelSlotType::Permanent)},
        {5, ButtonRole::ChannelSlotIdx, -1},
        {5, ButtonRole::ChannelSlotOccupied, false},
        {5, ButtonRole::ChannelSlotPrefix, QString()},
        {5, ButtonRole::SelfIcomAbonentEntryPtr,
         QVariant::fromValue<qulonglong>(EntryAddress(b1.freeSlots[0].GetIcomAbonentEntry()))},
        {5, ButtonRole::MatrixConnectionId, QStringLiteral("C1")},
        // A1's unconnected slot 7; the empty button; B3 without title or group.
        {6, ButtonRole::ChannelSlotOccupied, false},
        {6, ButtonRole::SelfIcomAbonentEntryPtr, QVariant::fromValue<qulonglong>(0)},
        {7, ButtonRole::AbonentId, QString()},
        {7, ButtonRole::AbonentEntryPtr, QVariant::fromValue<qulonglong>(0)},
        {7, ButtonRole::DeviceConnectionState, 0},
        {7, ButtonRole::AbonentTestMode, 0},
        {7, ButtonRole::MatrixGroupColor, QString()},
        {7, ButtonRole::MatrixConnectionType, 0},
        {7, ButtonRole::VuIndicator, int(UiE::VuIconValue::None)},
        {8, ButtonRole::AbonentTitleOrId, QStringLiteral("B3")},
        {8, ButtonRole::MatrixGroupTitle, QString()},
        {8, ButtonRole::MatrixGroupColor, QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button " << c.position << " role " << ButtonsRoleOf(c.role));
        // Validity is checked first because an invalid variant converts to 0 and to an empty text,
        // and would pass for the cases that expect just those.
        const QVariant value = At(c.position, c.role);
        ASSERT_TRUE(value.isValid());
        // Enumerations are compared by their numbers, as QML reads them.
        if (c.expected.typeId() == QMetaType::Int)
            EXPECT_EQ(value.toInt(), c.expected.toInt());
        else
            EXPECT_EQ(value.toString().toStdString(), c.expected.toString().toStdString());
    }
    // Role 0 is the button's address, not a display text; roles 2 and 3
    // have no name; other roles answer nothing.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toULongLong(), EntryAddress(&stored.buttons[0]));
    EXPECT_EQ(model.roleNames(), MatrixButtonsTableModelRoleNames());
    // Role 2 is `AbonentEntryPtr`: `data` answers it, as the cases above show, but without a name
    // it does not become a property of a QML delegate.
    EXPECT_FALSE(model.roleNames().contains(2));
    EXPECT_FALSE(model.roleNames().contains(3));
    EXPECT_EQ(model.roleNames().value(16), QByteArray("matrixConnectionId"));
    // The numbers just before the first role and just after the last, 22, and the place where Qt's
    // user roles usually begin.
    for (const int role : {-1, 23, int(Qt::UserRole)})
        EXPECT_FALSE(model.data(model.index(0, 0), role).isValid()) << role;
}

TEST_F(ButtonsTableTest, SameGroupRunsCountTheButtonsToTheRightInTheRow)
{
    struct Step
    {
        const char* name;
        std::function<void()> edit;
        std::vector<unsigned> counts; // per button, in order
    };
    // The steps build on one another. A count is the number of buttons directly to the right, in
    // the same row, with the same group: four reds in a row give 3, 2, 1, 0, and the run starts
    // anew in the next row. Buttons without a group form runs as well, so B3 and A2 in the last
    // row give 1, 0; in five columns the empty button joins them for 2, 1, 0.
    const std::vector<Step> steps = {
        // Red Red Red Red | Red Red Red "" | "" ""
        {"as loaded", [] {}, {3, 2, 1, 0, 2, 1, 0, 0, 1, 0}},
        // B2 (Blue) on button 1 breaks the first row's run.
        {"a blue button", [this] { model.assignToButton(0, 1, EntryAddress(&Abonent("B2"))); },
         {0, 0, 1, 0, 2, 1, 0, 0, 1, 0}},
        // Five columns move the rows: Red Blue Red Red Red | Red Red "" "" "".
        {"five columns", [this] { model.setButtonColumnCount(5); }, {0, 0, 2, 1, 0, 1, 0, 2, 1, 0}},
        // G2 renamed "Red": both groups show one title, yet a run stays
        // within one group.
        {"a renamed group",
         [this] {
             // The change comes through the manager and touches no button. The counts must stay as
             // they were although both groups now read "Red", so the comparison has to go by the
             // group and not by its title.
             manager->OnGroupChanged(Group(L"G2", L"Red", 0x0000ff));
         },
         {0, 0, 2, 1, 0, 1, 0, 2, 1, 0}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.edit();
        std::vector<unsigned> counts;
        for (int i = 0; i < model.buttonsCount(); ++i)
            counts.push_back(At(i, ButtonRole::RightAdjacentSameGroupCount).toUInt());
        EXPECT_EQ(counts, step.counts);
    }
}

TEST_F(ButtonsTableTest, AGroupChangeSignalsTheRunsOfTheRowsOfItsButtons)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    manager->OnGroupChanged(Group(L"G1", L"Green", 0x00ff00));
    EXPECT_EQ(At(5, ButtonRole::MatrixGroupTitle).toString(), QStringLiteral("Green"));
    EXPECT_EQ(At(5, ButtonRole::MatrixGroupColor).toString(), QStringLiteral("#00ff00"));
    // The cells of A1 and B1 heard the group's roles, and each row up to
    // such a cell heard its run.
    std::set<std::pair<int, int>> titled;
    // A signal may cover several columns, so each is spread into single cells before the
    // comparison. Its row is taken from the first index alone; the check counts on signals that
    // stay within one row.
    std::set<std::pair<int, int>> runs;
    for (const QList<QVariant>& call : changed)
    {
        const auto first = call.at(0).value<QModelIndex>();
        const auto last = call.at(1).value<QModelIndex>();
        const auto roles = call.at(2).value<QList<int>>();
        for (int column = first.column(); column <= last.column(); ++column)
        {
            if (roles.contains(ButtonsRoleOf(ButtonRole::MatrixGroupTitle)))
                titled.insert({first.row(), column});
            if (roles.contains(ButtonsRoleOf(ButtonRole::RightAdjacentSameGroupCount)))
                runs.insert({first.row(), column});
        }
    }
    // Positions 0 to 6 show A1 or B1, both in G1. Cell (1, 3) is empty and the last row holds
    // abonents without a group. Since a run counts to the right, a change in a cell can alter that
    // cell and those to its left, so (1, 3) need not hear of it.
    const std::set<std::pair<int, int>> grouped{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(titled, grouped);
    EXPECT_EQ(runs, grouped);
}

// ---------------------------------------------------------------- hover texts

TEST_F(ButtonsTableTest, HoverTextsNameTheSlotPartnerOrGroup)
{
    // The texts name a slot by its prefix, not by its index, so the expected text takes the prefix
    // from the entry.
    const QString slot5 = Abonent("A1").channelSlots[5].prefix;
    const QString slot6 = Abonent("A1").channelSlots[6].prefix;
    struct Case
    {
        int position;
        QString text;
    };
    // The button's own abonent is left out of the list: the conference reads "Gamma, B3" from A1's
    // button and "Alpha, Gamma" from B3's. A member without a group stands without the "Group: "
    // part, and one without a title by its id. A replication master turns CONFERENCE into
    // REPLICATION. A2 as a whole has no text beyond its title, because its connections are on its
    // channel slots.
    const Case cases[] = {
        {0, QStringLiteral("Alpha \u2013 CONNECTION PARTNER: Red: Beta")},
        {1, QStringLiteral("Alpha \u2013 CONNECTION GROUP: CONFERENCE: Blue: Gamma, B3")},
        {2, QStringLiteral("Alpha \u2013 CONNECTION GROUP: REPLICATION: Echo, Blue: Foxtrot")},
        {3, QStringLiteral("Alpha \u2013 slot %1 is unavailable due to having non-operator intercom connection").arg(slot5)},
        {4, QStringLiteral("Alpha \u2013 slot %1 is unavailable due to multiple connections").arg(slot6)},
        {5, QStringLiteral("Beta \u2013 CONNECTION PARTNER: Red: Alpha")},
        {6, QStringLiteral("Alpha")},
        {7, QString()},
        {8, QStringLiteral("B3 \u2013 CONNECTION GROUP: CONFERENCE: Red: Alpha, Blue: Gamma")},
        {9, QStringLiteral("Echo")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.getButtonDescription(ButtonPtr(c.position)).toStdString(), c.text.toStdString())
            << "button " << c.position;
    // Anything but a button has no text.
    for (const qulonglong address : {qulonglong{0}, qulonglong{12345}, qulonglong(EntryAddress(&Abonent("A1"))),
                                     qulonglong(EntryAddress(&StoredLayout("L1")))})
        EXPECT_EQ(model.getButtonDescription(address), QString()) << address;
}

// ---------------------------------------------------------------- assignments

TEST_F(ButtonsTableTest, AnAssignmentShowsTheAbonentOrSlotTheSourceResolvesTo)
{
    AbonentEntry& a2 = Abonent("A2");
    AbonentEntry& b2 = Abonent("B2");
    AbonentEntry& a1 = Abonent("A1");
    struct Case
    {
        const char* name;
        int target;
        qulonglong source;
        QString abonent;
        int slot; // the channel slot, -1 for the abonent as a whole
    };
    // Only a channel slot itself gives a button on that slot; its node or its place in a
    // connection gives the abonent as a whole. An abonent may have one button as a whole, so B1
    // (position 5) and A2 (position 9) are refused elsewhere, while A1, shown on channel slots
    // alone, is accepted. A source that resolves to nothing empties the target, which is how the
    // A1 button at position 0 is cleared.
    const std::vector<Case> cases = {
        {"an abonent", 7, EntryAddress(&b2), QStringLiteral("B2"), -1},
        {"a device of one abonent", 7, EntryAddress(a1.device), QStringLiteral("A1"), -1},
        {"a device of several abonents", 7, EntryAddress(b2.device), QString(), -1},
        {"a channel slot", 7, EntryAddress(&a2.channelSlots[5]), QStringLiteral("A2"), 5},
        {"a free slot", 7, EntryAddress(&b2.freeSlots[0]), QStringLiteral("B2"), -1},
        {"a node of a channel slot", 7, EntryAddress(&a1.channelSlots[3].ioNode), QStringLiteral("A1"), -1},
        {"a place in a connection", 7, EntryAddress(&a1.channelSlots[2].ioNode.slotsInConnection[0]),
         QStringLiteral("A1"), -1},
        // B1 has its button as a whole already: the target stays empty, but
        // a channel slot of an abonent with such a button is taken.
        {"an abonent with a button as a whole", 7, EntryAddress(&Abonent("B1")), QString(), -1},
        {"a device whose abonent has a button as a whole", 7, EntryAddress(a2.device), QString(), -1},
        {"a channel slot of A2, shown as a whole", 7, EntryAddress(&a2.channelSlots[6]), QStringLiteral("A2"), 6},
        // The abonent dropped on its own button keeps it.
        {"B1 again on its own button", 5, EntryAddress(&Abonent("B1")), QStringLiteral("B1"), -1},
        {"nothing", 0, 0, QString(), -1},
        {"an address of no entry", 0, 12345, QString(), -1},
        {"a button", 0, EntryAddress(&StoredLayout("L2").buttons[0]), QString(), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the loaded layout; otherwise a B2 left on button 7 would make the
        // next assignment of B2 depend on the order of the cases.
        model.resetChanges();
        const std::vector<QString> before = ShownAbonents();
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.assignToButton(c.target / 4, c.target % 4, c.source);
        EXPECT_EQ(AbonentAt(c.target), c.abonent);
        EXPECT_EQ(At(c.target, ButtonRole::ChannelSlotIdx).toInt(), c.slot);
        std::vector<QString> expected = before;
        expected[static_cast<std::size_t>(c.target)] = c.abonent;
        EXPECT_EQ(ShownAbonents(), expected) << "only the target changes";
        // `modified` goes by content, not by whether an edit was called: B1 dropped on its own
        // button, or nothing put on the empty button 7, leaves the layout as stored. Comparing ids
        // is enough here, as no case changes the slot of a button while keeping its abonent.
        EXPECT_EQ(model.modified(), expected != ButtonsTableTest::StoredAbonents(StoredLayout("L1")));
        // The cell heard every named role; no reset.
        EXPECT_TRUE(reset.isEmpty());
        // At least one, because the change of the group runs may be told separately. The target
        // cell must come first, and it is told even when the assignment leaves the button as it
        // was.
        ASSERT_GE(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), model.index(c.target / 4, c.target % 4));
        EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), MatrixButtonsTableModelRoles());
    }
}

TEST_F(ButtonsTableTest, AButtonIsAddressedByPlaceByEitherCopyOfItOrByCell)
{
    // B4 has no button in L1, so wherever it shows up afterwards is the button the call addressed.
    const qulonglong b4 = EntryAddress(&Abonent("B4"));
    struct Case
    {
        const char* name;
        std::function<void()> assign;
        int changed; // the button that shows B4 then, -1 for none
    };
    // A stored button's address stays a valid way to name a button, since a caller may still hold
    // it when the first edit makes the copy. Row 2 holds positions 8 to 11 and the last button is
    // 9, so cell (2, 1) is accepted and cells (2, 2) and (2, 3) are not. A button of L2 is a real
    // button but not one of the shown layout.
    const std::vector<Case> cases = {
        {"row and column", [&] { model.assignToButton(1, 3, b4); }, 7},
        {"the stored layout's button",
         [&] { model.assignToButton(EntryAddress(&StoredLayout("L1").buttons[6]), b4); }, 6},
        {"the edited copy's button",
         [&] {
             model.setLayoutTitle(QStringLiteral("Edited"));
             model.assignToButton(ButtonPtr(2), b4);
         },
         2},
        {"a cell", [&] { model.assignToButton(model.index(2, 1), b4); }, 9},
        {"a negative row", [&] { model.assignToButton(-1, 0, b4); }, -1},
        {"a column past the last", [&] { model.assignToButton(0, 4, b4); }, -1},
        {"a cell past the last button", [&] { model.assignToButton(2, 2, b4); }, -1},
        {"an empty cell's index", [&] { model.assignToButton(model.index(2, 3), b4); }, -1},
        {"another layout's button", [&] { model.assignToButton(EntryAddress(&StoredLayout("L2").buttons[2]), b4); },
         -1},
        {"an entry that is no button", [&] { model.assignToButton(EntryAddress(&Abonent("A2")), b4); }, -1},
        {"an invalid index", [&] { model.assignToButton(QModelIndex(), b4); }, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        model.resetChanges();
        c.assign();
        // Checks each button against the expected position, so B4 on a wrong or a second button
        // fails too.
        for (int i = 0; i < model.buttonsCount(); ++i)
            EXPECT_EQ(AbonentAt(i) == QStringLiteral("B4"), i == c.changed) << i;
        // Edits that find no button leave the stored layout shown.
        if (c.changed < 0)
        {
            // The same address as the stored button means the model did not make an edited copy
            // for an edit that found no target.
            EXPECT_EQ(ButtonPtr(0), EntryAddress(&StoredLayout("L1").buttons[0]));
        }
    }
}

TEST_F(ButtonsTableTest, InsertedAndRemovedButtonsReflowTheGrid)
{
    const std::vector<QString> loaded = ShownAbonents();
    QSignalSpy counted(&model, &MatrixButtonsTableModel::buttonsCountChanged);
    QSignalSpy modifiedChanged(&model, &MatrixButtonsTableModel::modifiedChanged);
    struct Step
    {
        const char* name;
        std::function<void()> edit;
        std::vector<QString> shown;
    };
    const QString a1 = QStringLiteral("A1");
    const QString b1 = QStringLiteral("B1");
    const QString b3 = QStringLiteral("B3");
    const QString a2 = QStringLiteral("A2");
    const QString none;
    // The steps build on one another. After the first two there are twelve buttons. The stored
    // button 2 was A1 on slot 4, which now sits at position 3 of the copy; its address is matched
    // by position, so it removes the inserted button at 2. That leaves eleven, the last at cell
    // (2, 2), and removing it restores the loaded order.
    const std::vector<Step> steps = {
        {"after the second", [&] { model.insertButtonAfter(ButtonPtr(1)); },
         {a1, a1, none, a1, a1, a1, b1, a1, none, b3, a2}},
        {"after the last", [&] { model.insertButtonAfter(model.index(2, 2)); },
         {a1, a1, none, a1, a1, a1, b1, a1, none, b3, a2, none}},
        // The stored layout's button 2 stands for the copy's button 2.
        {"the inserted one, by the stored layout's button",
         [&] { model.removeButton(EntryAddress(&StoredLayout("L1").buttons[2])); },
         {a1, a1, a1, a1, a1, b1, a1, none, b3, a2, none}},
        {"the appended one, by its cell", [&] { model.removeButton(model.index(2, 2)); }, loaded},
        {"after an entry that is no button", [&] { model.insertButtonAfter(EntryAddress(&Abonent("A1"))); }, loaded},
        {"an empty cell", [&] { model.removeButton(model.index(2, 3)); }, loaded},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.edit();
        EXPECT_EQ(ShownAbonents(), step.shown);
        // Every button knows its place, and the cells follow it.
        for (int i = 0; i < model.buttonsCount(); ++i)
            EXPECT_EQ(ToMatrixButtonEntry(EntryFromAddress(ButtonPtr(i)))->index, static_cast<std::uint64_t>(i));
    }
    // Two insertions and two removals; the last two steps find no button and signal nothing.
    EXPECT_EQ(counted.count(), 4);
    // Modified from the first insertion, and no more once the layout is
    // back as it was.
    ASSERT_EQ(modifiedChanged.count(), 2);
    EXPECT_TRUE(modifiedChanged.at(0).at(0).toBool());
    EXPECT_FALSE(modifiedChanged.at(1).at(0).toBool());
    EXPECT_FALSE(model.modified());
    // The slot buttons moved with their links: the texts still name them.
    EXPECT_EQ(model.getButtonDescription(ButtonPtr(0)).toStdString(),
              QStringLiteral("Alpha \u2013 CONNECTION PARTNER: Red: Beta").toStdString());
}

TEST_F(ButtonsTableTest, InsertingAfterAnEntryThatIsNoButtonMakesNoCopy)
{
    // No copy exists here, unlike in the steps above, so a copy made before the address is checked
    // would show as a new address of button 0.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.insertButtonAfter(EntryAddress(&Abonent("A1")));
    model.insertButtonAfter(0);
    model.removeButton(12345);
    EXPECT_TRUE(reset.isEmpty());
    EXPECT_EQ(ButtonPtr(0), EntryAddress(&StoredLayout("L1").buttons[0]));
    EXPECT_EQ(model.applyChanges(), -1) << "nothing edited, nothing sent";
    EXPECT_TRUE(client.Requests().empty());
}

// ---------------------------------------------------------------- notifications

TEST_F(ButtonsTableTest, NotificationsOfTheLayoutKeepTheEditsOfAnotherAdministratorsChange)
{
    // Each of these records differs from the loaded layout in one field, so the title and the
    // column count tell which version the model shows: "Mine" with 4 columns is the edited copy,
    // "Desk" with 5 is the server's.
    const RestApi::Layout loaded = ButtonsLayoutFromJson(ButtonsLayoutJson(L"L1", L"Desk", 4, 3, ButtonsDeskButtons()));
    RestApi::Layout retitled = loaded;
    retitled.Info.Title = L"Renamed";
    RestApi::Layout wider = loaded;
    wider.BtnFieldColumns = 5;
    RestApi::Layout edited = loaded;
    edited.Info.Title = L"Mine";
    struct Case
    {
        const char* name;
        std::function<void()> before; // the user's part
        std::function<void()> notify;
        bool keepsEdits;
        QString title;
        int columns;
        bool modified;
    };
    const auto titleMine = [this] { model.setLayoutTitle(QStringLiteral("Mine")); };
    // A change from the server leaves an edited copy alone unless it makes the stored layout equal
    // to it. After `applyChanges` the next change of this layout counts as the answer: the copy is
    // dropped and "Desk" with 5 columns appears, although "Mine" had been sent. A refusal of that
    // request ends the waiting, and the next change is another administrator's again.
    const std::vector<Case> cases = {
        {"no edit, a change", [] {}, [&] { manager->OnLayoutChanged(retitled); }, false, QStringLiteral("Renamed"), 4,
         false},
        {"an edit, another change", titleMine, [&] { manager->OnLayoutChanged(wider); }, true, QStringLiteral("Mine"), 4,
         true},
        {"an edit, the same change by another", titleMine, [&] { manager->OnLayoutChanged(edited); }, false,
         QStringLiteral("Mine"), 4, false},
        {"an edit applied, a change",
         [&] {
             titleMine();
             EXPECT_GT(model.applyChanges(), 0);
         },
         [&] { manager->OnLayoutChanged(wider); }, false, QStringLiteral("Desk"), 5, false},
        {"an edit applied and refused, another change",
         [&] {
             titleMine();
             const int id = model.applyChanges();
             Q_EMIT bridge.requestFailed(id, QStringLiteral("Refused"), QString());
         },
         [&] { manager->OnLayoutChanged(wider); }, true, QStringLiteral("Mine"), 4, true},
        {"an edit, another layout changed", titleMine,
         [&] { manager->OnLayoutChanged(ButtonsLayoutFromJson(ButtonsLayoutJson(L"L2", L"Other", 2, 2, {}))); }, true,
         QStringLiteral("Mine"), 4, true},
        {"an edit, the layout deleted", titleMine, [&] { manager->OnLayoutDeleted(L"L1"); }, false, QString(), 0, false},
        {"an edit, a reload",
         titleMine,
         [&] {
             manager->ResetData(nullptr);
             manager->LoadMatrixLayouts(SharedLayouts({wider}));
         },
         false, QStringLiteral("Desk"), 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reload undoes what the previous case did to the stored layout, even its deletion,
        // and `resetChanges` drops a copy that was kept. The order matters: the copy has to give
        // way to the freshly loaded layout.
        manager->LoadMatrixLayouts(SharedLayouts({loaded}));
        model.resetChanges();
        c.before();
        // The spies start after the user's part, so they hold only what the notification itself
        // brings about.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy modifiedChanged(&model, &MatrixButtonsTableModel::modifiedChanged);
        const bool wasModified = model.modified();
        c.notify();
        // Works in both directions: kept edits must come without a model reset, which would cost a
        // view its selection and scroll position, and dropped ones must come with one.
        EXPECT_EQ(reset.isEmpty(), c.keepsEdits);
        EXPECT_EQ(model.layoutTitle(), c.title);
        EXPECT_EQ(model.buttonColumnCount(), c.columns);
        EXPECT_EQ(model.modified(), c.modified);
        // `modified` is signalled when it changed.
        if (wasModified != c.modified)
        {
            // An edit that is dropped has to be announced, or an editor would go on offering to
            // save it. Where there was no edit before or after, an extra signal is tolerated and
            // nothing is checked.
            ASSERT_FALSE(modifiedChanged.isEmpty());
            EXPECT_EQ(modifiedChanged.last().at(0).toBool(), c.modified);
        }
        else if (c.keepsEdits)
        {
            EXPECT_TRUE(modifiedChanged.isEmpty());
        }
    }
}

TEST_F(ButtonsTableTest, AbonentAndButtonNotificationsReachTheCellsThatShowThem)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Collects the first cell of each signal that names the role, which is enough for signals
    // about a single cell.
    const auto cellsWith = [&changed](int role) {
        std::set<std::pair<int, int>> cells;
        for (const QList<QVariant>& call : changed)
            if (call.at(2).value<QList<int>>().contains(role))
                cells.insert({call.at(0).value<QModelIndex>().row(), call.at(0).value<QModelIndex>().column()});
        return cells;
    };
    // The manager's signal is emitted directly, with no change of data behind it, so this checks
    // only how the model passes it on to its cells.
    Q_EMIT manager->matrixAbonentDataChanged(QStringLiteral("B1"), {ButtonsRoleOf(ButtonRole::AbonentTitleOrId)});
    // The set is wrapped in parentheses because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(cellsWith(ButtonsRoleOf(ButtonRole::AbonentTitleOrId)), (std::set<std::pair<int, int>>{{1, 1}}));
    changed.clear();
    Q_EMIT manager->matrixAbonentDataChanged(QStringLiteral("A1"), {});
    EXPECT_TRUE(changed.isEmpty()) << "no roles, nothing to tell";

    // A button of the stored layout, also while the edited copy is shown,
    // and one of the copy; another layout's is not ours.
    model.setLayoutTitle(QStringLiteral("Edited"));
    const QList<int> roles{ButtonsRoleOf(ButtonRole::ChannelSlotOccupied)};
    // The stored button 6 is translated to cell (1, 2) by its position, although the cells now
    // show the copy. Position 9 of the copy is cell (2, 1). The other two addresses must reach no
    // cell.
    Q_EMIT manager->matrixButtonDataChanged(EntryAddress(&StoredLayout("L1").buttons[6]), roles);
    Q_EMIT manager->matrixButtonDataChanged(ButtonPtr(9), roles);
    Q_EMIT manager->matrixButtonDataChanged(EntryAddress(&StoredLayout("L2").buttons[0]), roles);
    Q_EMIT manager->matrixButtonDataChanged(12345, roles);
    EXPECT_EQ(cellsWith(roles.front()), (std::set<std::pair<int, int>>{{1, 2}, {2, 1}}));
}

// ---------------------------------------------------------------- requests

TEST_F(ButtonsTableTest, ApplyChangesSendsTheLayoutAndAnswersTheRequestId)
{
    model.setLayoutId(QStringLiteral("L2"));
    EXPECT_EQ(model.applyChanges(), -1) << "nothing edited";
    model.setLayoutTitle(QStringLiteral("Smaller"));
    // In the two columns of L2, cell (1, 0) is position 2, the empty button. The source is a free
    // slot, so the button is sent with B4 as a whole.
    model.assignToButton(1, 0, EntryAddress(&Abonent("B4").freeSlots[0]));
    // The row count is a field of its own in the layout: 3 is sent, yet no button is added and the
    // list still has three.
    model.setButtonRowCount(3);
    const int id = model.applyChanges();
    const auto sent = client.Requests(L"ChangeMatrixLayout");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().id, id);
    EXPECT_GT(id, 0);
    // Requests are compared as text, so the expected text is brought to the same form first;
    // spacing and the order of members in the template then do not matter.
    EXPECT_EQ(sent.front().args.at(0), edittest::Canonical(ButtonsLayoutJson(
                                            L"L2", L"Smaller", 2, 3,
                                            {ButtonsWhole(L"B2"), ButtonsOnSlot(L"A2", 4), ButtonsWhole(L"B4")})));
    // The copy stays until the manager tells of the layout.
    EXPECT_TRUE(model.modified());

    // A client that refuses sends nothing: -1.
    client.SetRefusing(true);
    EXPECT_EQ(model.applyChanges(), -1);
    client.SetRefusing(false);

    // Without a manager nothing is sent.
    client.Clear();
    // The record was cleared just before, as it still held the first request; without that the
    // check for no requests could not hold.
    model.setIntercomDataManager(nullptr);
    EXPECT_EQ(model.applyChanges(), -1);
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(ButtonsTableTest, ANewLayoutStartsAsTheDefaultOneAndIsSentAsCreated)
{
    QSignalSpy modifiedChanged(&model, &MatrixButtonsTableModel::modifiedChanged);
    // An empty id means a layout yet to be created, not an unknown one, which would show nothing.
    // Its default grid is 17 columns by 6 rows, completely filled: 17 * 6 = 102 buttons.
    model.setLayoutId(QString());
    EXPECT_EQ(model.buttonColumnCount(), 17);
    EXPECT_EQ(model.buttonRowCount(), 6);
    EXPECT_EQ(model.buttonsCount(), 102);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.layoutTitle(), QString());
    modifiedChanged.clear();

    // Never modified, yet its editor hears of the edit once.
    model.setLayoutTitle(QStringLiteral("Fresh"));
    // There is no stored layout to compare a new one with, so the property stays false while the
    // signal carries true. An editor that waits for the signal can still offer to save.
    EXPECT_FALSE(model.modified());
    ASSERT_EQ(modifiedChanged.count(), 1);
    EXPECT_TRUE(modifiedChanged.front().at(0).toBool());
    // Three buttons take a single row of the grid, but the layout's row count stays 6 and is sent
    // as 6.
    model.setButtonsCount(3);
    model.assignToButton(0, 2, EntryAddress(&Abonent("A2")));
    EXPECT_EQ(AbonentAt(2), QStringLiteral("A2"));

    const int id = model.applyChanges();
    // Without an id the request is a creation; the same call on a stored layout sends
    // `ChangeMatrixLayout`.
    const auto sent = client.Requests(L"CreateMatrixLayout");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().id, id);
    std::wstring expected = ButtonsLayoutJson(L"", L"Fresh", 17, 6, {kButtonsEmpty, kButtonsEmpty, ButtonsWhole(L"A2")});
    // The default level field: ten meters in one row, none assigned.
    const std::wstring vu = LR"("VuAbonentIds":["","","","","","","","","",""])";
    // The numbers are the lengths of the searched texts, 17 characters for `"VuAbonentIds":[]`,
    // and have to change with them. If the template spelled a member differently, `find` would
    // give npos and `replace` would throw instead of leaving a wrong expectation.
    expected.replace(expected.find(L"\"VuAbonentIds\":[]"), 17, vu);
    expected.replace(expected.find(L"\"VuFieldColumns\":0"), 18, L"\"VuFieldColumns\":10");
    expected.replace(expected.find(L"\"VuFieldRows\":0"), 15, L"\"VuFieldRows\":1");
    expected.replace(expected.find(L"\"VuFieldTotal\":0"), 16, L"\"VuFieldTotal\":10");
    EXPECT_EQ(sent.front().args.at(0), edittest::Canonical(expected));
    // A created layout arrives under an id of its own: the editor resets.
    manager->OnLayoutCreated(ButtonsLayoutFromJson(ButtonsLayoutJson(L"L9", L"Fresh", 17, 6, {})), true);
    // L9 has the same title as the edit but no buttons. The 102 buttons after `resetChanges`
    // therefore show that the model is back at the default new layout and has not moved to the
    // created one.
    EXPECT_EQ(model.layoutTitle(), QStringLiteral("Fresh"));
    model.resetChanges();
    EXPECT_EQ(model.buttonsCount(), 102);
}

// ---------------------------------------------------------------- set-up

TEST_F(ButtonsTableTest, TheLayoutIdAndTheManagerChooseWhatIsShown)
{
    QSignalSpy idChanged(&model, &MatrixButtonsTableModel::layoutIdChanged);
    QSignalSpy managerChanged(&model, &MatrixButtonsTableModel::intercomDataManagerChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Setting the values that are already set must not reload, as that would reset views and drop
    // edits for nothing.
    model.setLayoutId(QStringLiteral("L1"));
    model.setIntercomDataManager(manager.get());
    EXPECT_TRUE(idChanged.isEmpty());
    EXPECT_TRUE(managerChanged.isEmpty());
    EXPECT_TRUE(reset.isEmpty());

    model.setLayoutTitle(QStringLiteral("Edited"));
    // Changing the layout drops the unsaved copy without asking: the title is that of L2 and
    // nothing counts as modified. Three buttons in two columns give two rows.
    model.setLayoutId(QStringLiteral("L2"));
    EXPECT_EQ(idChanged.count(), 1);
    EXPECT_EQ(model.layoutTitle(), QStringLiteral("Small"));
    EXPECT_FALSE(model.modified());
    EXPECT_EQ(model.rowCount(), 2);

    // An id the manager does not hold shows nothing and edits nothing.
    model.setLayoutId(QStringLiteral("nowhere"));
    // Edits are ignored here because there is neither a stored layout to copy nor a new one to
    // fill, so the title set below reads back empty and there is nothing to send.
    EXPECT_EQ(model.rowCount(), 0);
    model.setButtonsCount(4);
    model.setLayoutTitle(QStringLiteral("Ghost"));
    EXPECT_EQ(model.buttonsCount(), 0);
    EXPECT_EQ(model.layoutTitle(), QString());
    EXPECT_EQ(model.applyChanges(), -1);

    // An object that is no data manager counts as none.
    QObject stranger;
    model.setLayoutId(QStringLiteral("L1"));
    // The property accepts a plain object pointer, so QML can hand over anything. A wrong type
    // ends up as no manager and also detaches the one set before.
    model.setIntercomDataManager(&stranger);
    EXPECT_EQ(model.intercomDataManager(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    model.setButtonsCount(4);
    EXPECT_EQ(model.buttonsCount(), 0);
    model.setIntercomDataManager(manager.get());
    EXPECT_EQ(model.intercomDataManager(), manager.get());
    // The model kept its layout id while it had no manager, so L1 is back without setting the id
    // again.
    EXPECT_EQ(model.rowCount(), 3);

    // A manager that goes takes its layouts and the copy with it.
    model.setLayoutTitle(QStringLiteral("Edited"));
    managerChanged.clear();
    testers.clear();
    // The model is still attached and is not told beforehand; it has to notice the destruction
    // itself and let go of its entries, whose addresses are no longer valid. The fixture's
    // destructor then takes the model down with the manager already gone.
    manager.reset();
    EXPECT_EQ(managerChanged.count(), 1);
    EXPECT_EQ(model.intercomDataManager(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.modified());
}

// ---------------------------------------------------------------- QML

const char* const kButtonsQmlHost = R"(
import QtQuick
import admin.gui

Item {
    id: root
    property MatrixButtonsTableModel buttons: MatrixButtonsTableModel {
        intercomDataManager: _icom_data_manager
        layoutId: "L1"
    }
    Repeater {
        id: firstColumn
        model: root.buttons
        delegate: Item {
            required property string abonentId
            required property var entryPtr
            required property int rightAdjacentSameGroupCount
        }
    }
}
)";

TEST_F(ButtonsTableTest, QmlMakesTheTableAndReachesItsRolesThroughTheClassAndRole)
{
    // Local to the test, so the QML objects, with a table model of their own on this manager, are
    // gone before the fixture takes the manager down.
    guitest::QmlViewHarness harness;
    // The name has to match the one the host text binds to, and it must be set before the loading,
    // when the bindings are first evaluated.
    harness.SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
    QQuickItem* root = harness.Load(QString::fromUtf8(kButtonsQmlHost));
    ASSERT_NE(root, nullptr);
    // QML handles entries by their addresses as numbers, so the address is written into the
    // expression as a decimal literal.
    const QString b2 = QString::number(EntryAddress(&Abonent("B2")));
    struct Case
    {
        QString expression;
        QVariant expected;
    };
    // The expressions run in this order on one object: `applyChanges` gives -1 until the
    // assignment has made an edit. In `a, b` JavaScript runs the first part and answers the
    // second. The Repeater sees column 0 alone, so its items 0, 1 and 2 are positions 0, 4 and 8.
    // Role numbers are reached through `Role`; the class itself does not have them.
    const std::vector<Case> cases{
        {QStringLiteral("MatrixButtonsTableModel.Role.EntryPtr"), 0},
        {QStringLiteral("MatrixButtonsTableModel.Role.AbonentEntryPtr"), 2},
        {QStringLiteral("MatrixButtonsTableModel.Role.MatrixConnectionId"), 16},
        {QStringLiteral("MatrixButtonsTableModel.Role.MatrixConnectionHasReplicationMaster"), 22},
        {QStringLiteral("MatrixButtonsTableModel.MatrixConnectionId === undefined"), true},
        {QStringLiteral("buttons.intercomDataManager === _icom_data_manager"), true},
        {QStringLiteral("buttons.rowCount() + 'x' + buttons.columnCount()"), QStringLiteral("3x4")},
        {QStringLiteral("buttons.buttonsCount + ' ' + buttons.buttonRowCount + ' ' + buttons.layoutTitle"),
         QStringLiteral("10 3 Desk")},
        {QStringLiteral("firstColumn.count"), 3},
        {QStringLiteral("firstColumn.itemAt(2).abonentId"), QStringLiteral("B3")},
        {QStringLiteral("firstColumn.itemAt(0).rightAdjacentSameGroupCount"), 3},
        {QStringLiteral("buttons.data(buttons.index(1, 1), MatrixButtonsTableModel.Role.AbonentId)"),
         QStringLiteral("B1")},
        {QStringLiteral("buttons.data(buttons.index(1, 1), MatrixButtonsTableModel.Role.AbonentEntryPtr)"),
         QString::number(EntryAddress(&Abonent("B1")))},
        {QStringLiteral("buttons.getButtonDescription(firstColumn.itemAt(1).entryPtr)"),
         QStringLiteral("Alpha \u2013 slot %1 is unavailable due to multiple connections")
             .arg(Abonent("A1").channelSlots[6].prefix)},
        {QStringLiteral("buttons.applyChanges()"), -1},
        {QStringLiteral("buttons.assignToButton(2, 1, %1), buttons.modified").arg(b2), true},
        {QStringLiteral("buttons.data(buttons.index(2, 1), MatrixButtonsTableModel.Role.AbonentId)"),
         QStringLiteral("B2")},
        {QStringLiteral("buttons.applyChanges() > 0"), true},
        {QStringLiteral("buttons.resetChanges(), buttons.modified"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(harness.Eval(root, c.expression).toString().toStdString(), c.expected.toString().toStdString())
            << c.expression.toStdString();
    // The first `applyChanges` had nothing to send and the second sent the assignment, so there is
    // exactly one request. It reaches the fixture's client through the shared manager.
    EXPECT_EQ(client.Requests(L"ChangeMatrixLayout").size(), 1u);
}
} // namespace
} // namespace datamanagertest
