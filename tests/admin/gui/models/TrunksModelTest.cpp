// The trunks table: rows and cells of the loaded trunks, the server's
// create, change and delete notifications (a change is laid over the entry:
// fields the record leaves out keep their values, and the trunk's object
// keeps the edits of what did not change), the rows behind a removed one,
// the create dialog's trunk, the objects QML reaches by row, id and
// address, and the requests of the view's calls as the server gets them.

#include "../controller/RecordingReceivers.h"
#include "../entryobjects/EntryObjectTestSupport.h"
#include "../objects/EditTestSupport.h"

#include "ParsedJson.h"
#include "SettingsRequestTexts.h"

#include "entries/TrunkStateEntry.h"
#include "entryobjects/TrunkStateObject.h"
#include "models/TrunksModel.h"
#include "rest_api/TrunkState.h"

#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using TrunksR = TrunksModelRole;
using TrunkLink = OrvanelCommon::Ui::DeviceConnectionState;

constexpr int TrunksRoleOf(TrunksR role) { return static_cast<int>(role); }

// EXPECT_NO_THROW is used because the ASSERT forms need a function that returns void. A record
// that does not parse marks the running test failed, and the state is still returned, with
// whatever FromJson had filled in by then.
RestApi::TrunkState TrunkRecord(const std::string& json)
{
    RestApi::TrunkState state;
    EXPECT_NO_THROW(state.FromJson(testsupport::ParsedJson(std::string_view(json))));
    return state;
}

// A trunk as the server lists it, with both ends and their link states.
std::string TrunkJson(const char* id, const char* title, bool enabled, const char* mode)
{
    // The arguments are pasted in without escaping, so an id or title must hold no quote or
    // backslash. The id goes in twice: "T1" gives UniqueId "T1" and Comment "c-T1", which lets a
    // cell be traced to its trunk. The two sides differ in port, address and overall link state,
    // so that a mix-up of X and Y shows.
    return std::string(R"({"Config":{"UniqueId":")") + id + R"(","Title":")" + title +
           R"(","Comment":"c-)" + id + R"(","NumOfChannels":4,"Enabled":)" + (enabled ? "true" : "false") +
           R"(,"OperationMode":")" + mode +
           R"(","X":{"AServerIpAddr0":"10.0.0.1","AServerTcpPort":15351,"TrunkIpAddrA0":"10.0.0.9"},)"
           R"("Y":{"AServerIpAddr0":"192.0.2.1","AServerTcpPort":15352,"ServerSecureTCP":true}},)"
           R"("Status":{"X":{"OverallLinkState":"Connected","LinkStateA1":"Connected"},)"
           R"("Y":{"OverallLinkState":"Disconnected"}}})";
}

class TrunksModelTest : public ::testing::Test
{
protected:
    // The members below are built before this body runs, so the tester already watches the model
    // while LoadTrunks fills it.
    TrunksModelTest()
    {
        auto trunks = std::make_shared<std::vector<RestApi::TrunkState>>();
        trunks->push_back(TrunkRecord(TrunkJson("T1", "North", true, "Conference")));
        // T2 is the only disabled trunk and sits in the middle, so its row has a neighbour on
        // either side.
        trunks->push_back(TrunkRecord(TrunkJson("T2", "South", false, "Proxy")));
        trunks->push_back(TrunkRecord(TrunkJson("T3", "East", true, "Proxy")));
        model.LoadTrunks(trunks);
    }

    // Reading also clears the client, so each call returns only what was sent since the call
    // before. The model is built on this same client.
    std::vector<std::wstring> Sent() { return settingsmodeltest::TakeRequests(editor.client); }

    QVariant Cell(int row, int column, int role = Qt::DisplayRole) { return model.data(model.index(row, column), role); }

    // The row's object, handed to the engine as the views get it.
    TrunkStateObject& Object(int row) { return entryobjecttest::Own(*engine, model.getTrunkObject(row)); }
    // Evaluates the text as QML with scope as its context object, so "dataObj.title = 'Edited'"
    // goes through the properties of the object just as a binding or handler in a view would.
    QVariant Run(QObject* scope, const char* expression)
    {
        return qttest::Evaluate(*engine, scope, QString::fromUtf8(expression));
    }

    // The declaration order matters here: the bridge takes the log, the model takes the editor's
    // client, the bridge and the editor, and the tester takes the model. Destruction runs in
    // reverse, so the tester goes before the model it watches, and the model before everything it
    // holds references to.
    std::shared_ptr<OrvAdmin::testdouble::CallLog> log = std::make_shared<OrvAdmin::testdouble::CallLog>();
    OrvAdmin::testdouble::RecordingBridge bridge{log};
    edittest::TestEditor editor;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    TrunksModel model{editor.client, bridge, editor};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TrunksModelTest, RowsShowTheTrunksColumnByColumn)
{
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 6);
    const char* const titles[] = {"Activity", "Id", "Title", "Comment", "Channels", "Operation Mode"};
    // The numbers are written out, so a role inserted ahead of these in the enum fails here. They
    // do not follow the column order: Activity is the first column but has 262, while Id, Title,
    // Comment and Channels have 258 to 261.
    const int roles[] = {262, 258, 259, 260, 261, 263};
    for (int column = 0; column < 6; ++column)
    {
        const QVariantMap header = model.headerData(column, Qt::Horizontal).toMap();
        EXPECT_EQ(header.value("text").toString(), QString::fromLatin1(titles[column]));
        EXPECT_EQ(model.getColumnRole(column), roles[column]);
    }
    // Six columns are numbered 0 to 5, so 6 is the first one past the end. Both outer sides answer
    // -1, not the role of the nearest column.
    EXPECT_EQ(model.getColumnRole(6), -1);
    EXPECT_EQ(model.getColumnRole(-1), -1);
    const QStringList rows[] = {
        {"Active", "T1", "North", "c-T1", "4", "Conference"},
        {"Not Active", "T2", "South", "c-T2", "4", "Proxy"},
        {"Active", "T3", "East", "c-T3", "4", "Proxy"},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column)
        {
            EXPECT_EQ(Cell(row, column).toString(), rows[row][column]) << row << "," << column;
            // The edit role must give the same text as the display role in every column, including
            // the computed "Active" and "Not Active".
            EXPECT_EQ(Cell(row, column, Qt::EditRole).toString(), rows[row][column]) << row << "," << column;
        }
    // Column 3 is Comment, yet asking it for the channels role gives 4: a named role depends on
    // the row alone, whichever column the index has.
    EXPECT_EQ(Cell(1, 3, TrunksRoleOf(TrunksR::NumOfChannels)).toUInt(), 4u);
    // The entry's address travels as an integer. It is the same number getObject and
    // getPersistentModelIndex accept to find the trunk again.
    EXPECT_EQ(Cell(1, 0, TrunksRoleOf(TrunksR::EntryPtr)).toULongLong(),
              reinterpret_cast<std::uintptr_t>(model.Rows()[1]));
    // A role without a value reads as empty text.
    EXPECT_EQ(Cell(1, 0, 999).metaType(), QMetaType::fromType<QString>());
    // The Id role is one of these, although the trunk's id is T2. The id is read through the
    // display role of column 1.
    EXPECT_EQ(Cell(1, 0, TrunksRoleOf(TrunksR::Id)).toString(), "");
    // model.index gives an invalid index for row 3, and data answers that with an invalid
    // QVariant, which differs from the empty text of an unknown role on a real row.
    EXPECT_FALSE(model.data(model.index(3, 0), Qt::DisplayRole).isValid());
    // Each entry stores its own position. Index lookups by entry depend on it, so it has to match
    // the place in Rows() after a load and after each removal.
    for (std::size_t row = 0; row < 3; ++row)
        EXPECT_EQ(model.Rows()[row]->row, row);
    // After a load the last trunk is the one to switch to.
    EXPECT_EQ(model.getSwitchToCreatedIdPtr(), reinterpret_cast<std::uintptr_t>(model.Rows()[2]));
}

TEST_F(TrunksModelTest, ALoadWithAnIdTwiceKeepsTheFirstAndReportsTheSecond)
{
    auto trunks = std::make_shared<std::vector<RestApi::TrunkState>>();
    trunks->push_back(TrunkRecord(TrunkJson("T1", "First", true, "Proxy")));
    trunks->push_back(TrunkRecord(TrunkJson("T1", "Second", true, "Proxy")));
    model.LoadTrunks(trunks);
    // The fixture had already loaded three trunks, so a count of one shows two things: a load
    // replaces the earlier rows, and the second T1 was dropped.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Cell(0, 2).toString(), "First");
    EXPECT_TRUE(log->Contains("bridge.logError(Created trunk already exists, ignoring: T1,2)"));
    model.OnTrunkCreated(TrunkRecord(TrunkJson("T1", "Third", true, "Proxy")));
    EXPECT_EQ(model.rowCount(), 1);
    // One message comes from the load and one from the create notification, so both paths refuse a
    // known id with the same wording.
    EXPECT_EQ(log->TextsStartingWith("bridge.logError(Created trunk").size(), 2u);
}

TEST_F(TrunksModelTest, UnknownTrunksChangedOrDeletedAreReportedAndIgnored)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.OnTrunkChanged(TrunkRecord(TrunkJson("T9", "x", true, "Proxy")));
    model.OnTrunkDeleted(L"T9");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(log->Contains("bridge.logError(Unknown trunk changed, ignoring: T9,1)"));
    EXPECT_TRUE(log->Contains("bridge.logError(Unknown trunk deleted, ignoring: T9,1)"));
}

TEST_F(TrunksModelTest, AChangeReportsEachColumnWithTheChangedRoles)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.OnTrunkChanged(
        TrunkRecord(R"({"Config":{"UniqueId":"T2","Title":"South 2","Comment":"new"},"Status":{}})"));
    const QList<int> roles{TrunksRoleOf(TrunksR::Title), TrunksRoleOf(TrunksR::Comment)};
    // Two columns changed their text, which gives two signals with the display role (columns 2 and
    // 3). Then each of the six columns reports the full list of changed roles, since a named role
    // can be read from any column: 2 + 6 = 8.
    ASSERT_EQ(changed.count(), 8);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 2));
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});
    EXPECT_EQ(changed[1][0].toModelIndex(), model.index(1, 3));
    EXPECT_EQ(changed[1][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});
    for (int column = 0; column < 6; ++column)
    {
        EXPECT_EQ(changed[2 + column][0].toModelIndex(), model.index(1, column));
        EXPECT_EQ(changed[2 + column][2].value<QList<int>>(), roles);
    }
    // What the record left out stays as it was.
    EXPECT_EQ(Cell(1, 4).toString(), "4");
    EXPECT_EQ(Cell(1, 5).toString(), "Proxy");
    // The record had no side X at all, and the stored side is untouched, not reset to defaults.
    EXPECT_EQ(model.Rows()[1]->data.sideX.trunkIpAddrA0, "10.0.0.9");

    // The cases run in order on the same row and build on each other. The fourth reports nothing
    // because "Conference" was set by the third and "South 2" by the change above. The fifth does
    // change the entry, but side fields have no column or role, so no signal is due.
    const struct
    {
        const char* config;
        QList<int> roles;
    } cases[] = {
        {R"("NumOfChannels":8)", {TrunksRoleOf(TrunksR::NumOfChannels)}},
        {R"("Enabled":true)", {TrunksRoleOf(TrunksR::Enabled)}},
        {R"("OperationMode":"Conference")", {TrunksRoleOf(TrunksR::OperationMode)}},
        {R"("OperationMode":"Conference","Title":"South 2")", {}},
        {R"("X":{"AServerTcpPort":1},"Y":{"ServerSecureTCP":false})", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.config);
        changed.clear();
        // The fragment lands inside Config: the first case becomes
        // {"Config":{"UniqueId":"T2","NumOfChannels":8}}. Status is missing altogether here, which
        // must work just like the empty Status above.
        model.OnTrunkChanged(TrunkRecord(std::string(R"({"Config":{"UniqueId":"T2",)") + c.config + "}}"));
        if (c.roles.isEmpty())
            EXPECT_EQ(changed.count(), 0);
        else
        {
            ASSERT_FALSE(changed.isEmpty());
            // Only the last signal is compared, because the display-role signals of single columns
            // come first and the ones with the role list follow.
            EXPECT_EQ(changed.back()[2].value<QList<int>>(), c.roles);
        }
    }
    EXPECT_EQ(model.Rows()[1]->data.sideX.aServerTcpPort, 1);
    EXPECT_FALSE(model.Rows()[1]->data.sideY.serverSecureTCP);
    // The record named only ServerSecureTCP for side Y, so the address surviving shows that a
    // change is merged field by field within a side and does not replace the side as a whole.
    EXPECT_EQ(model.Rows()[1]->data.sideY.aServerIpAddr0, "192.0.2.1");
}

TEST_F(TrunksModelTest, AChangeKeepsTheObjectsEditsOfWhatItDidNotChange)
{
    TrunkStateObject& object = Object(0);
    // Both edits are made before the spies are attached, so the counts below contain only what the
    // server's change caused. One edit is on the trunk itself and one on a side, as the merge has
    // to respect both levels.
    Run(&object, "dataObj.title = 'Edited'");
    Run(&object, "dataObj.sideY.aServerIpAddr1 = '192.0.2.77'");
    ASSERT_TRUE(object.modified());
    QSignalSpy titleChanged(object.dataObj(), &TrunkDataObject::titleChanged);
    QSignalSpy commentChanged(object.dataObj(), &TrunkDataObject::commentChanged);
    QSignalSpy overall(object.statusObj()->xStatus(), &TrunkSideStatusObject::overallLinkStateChanged);
    QSignalSpy a1(object.statusObj()->xStatus(), &TrunkSideStatusObject::linkStateA1Changed);
    // The port signal is named through TrunkDataSideYObject, although the object watched is side
    // X. This compiles because side X's object converts to that type.
    QSignalSpy portChanged(object.dataObj()->sideX(), &TrunkDataSideYObject::aServerTcpPortChanged);

    // A link state, a comment and a side X port change: those are taken,
    // the edited title and side Y address stay.
    model.OnTrunkChanged(TrunkRecord(R"({"Config":{"UniqueId":"T1","Comment":"moved","X":{"AServerTcpPort":16000}},
        "Status":{"X":{"OverallLinkState":"Disconnected","LinkStateA1":"Connected"},"Y":{}}})"));
    EXPECT_EQ(Run(&object, "dataObj.title").toString(), "Edited");
    EXPECT_EQ(Run(&object, "dataObj.sideY.aServerIpAddr1").toString(), "192.0.2.77");
    EXPECT_EQ(Run(&object, "dataObj.comment").toString(), "moved");
    EXPECT_EQ(Run(&object, "dataObj.sideX.aServerTcpPort").toInt(), 16000);
    // The comment and the port were taken over, but the title and the side Y address still differ
    // from the entry, so the object stays modified.
    EXPECT_TRUE(object.modified());
    EXPECT_EQ(titleChanged.count(), 0);
    EXPECT_EQ(commentChanged.count(), 1);
    EXPECT_EQ(portChanged.count(), 1);
    EXPECT_EQ(overall.count(), 1);
    // LinkStateA1 was Connected from the load and the record repeats it, so it is present in the
    // change but is no change. OverallLinkState went from Connected to Disconnected and is
    // announced once.
    EXPECT_EQ(a1.count(), 0) << "only the states that changed are announced";
    EXPECT_EQ(Run(&object, "statusObj.xStatus.overallLinkState").toInt(), static_cast<int>(TrunkLink::Disconnected));
    // The title was not changed by the server: the row still shows its own.
    EXPECT_EQ(Cell(0, 2).toString(), "North");

    // The server takes the edits: nothing is left to apply.
    model.OnTrunkChanged(TrunkRecord(
        R"({"Config":{"UniqueId":"T1","Title":"Edited","Y":{"AServerIpAddr1":"192.0.2.77"}},"Status":{}})"));
    // Modified is a matter of comparison with the entry: once the server's title and side Y
    // address equal the edited ones, the flag drops without any apply or reset call on the object.
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Run(&object, "dataObj.title").toString(), "Edited");
    EXPECT_EQ(titleChanged.count(), 0) << "the object showed it already";
}

TEST_F(TrunksModelTest, ALinkTheServerReportsNotConfiguredShowsSoInItsRowAndStatusObjects)
{
    model.OnTrunkCreated(TrunkRecord(R"({"Config":{"UniqueId":"T4","Title":"West"},
        "Status":{"X":{"OverallLinkState":"NotConfigured","LinkStateB2":"NotConfigured"},
                  "Y":{"OverallLinkState":"Connected","LinkStateA1":"NotConfigured"}}})"));
    ASSERT_EQ(model.rowCount(), 4);
    const TrunkStateEntry& row = *model.Rows()[3];
    EXPECT_EQ(row.linkStates[TrunkStateEntry::kSideX].overall, TrunkLink::NotConfigured);
    EXPECT_EQ(row.linkStates[TrunkStateEntry::kSideX].b2, TrunkLink::NotConfigured);
    // The record gave side X no LinkStateA1. An absent state reads as Disconnected, which must
    // stay distinct from a reported NotConfigured.
    EXPECT_EQ(row.linkStates[TrunkStateEntry::kSideX].a1, TrunkLink::Disconnected);
    EXPECT_EQ(row.linkStates[TrunkStateEntry::kSideY].a1, TrunkLink::NotConfigured);
    TrunkStateObject& object = Object(3);
    const struct
    {
        const char* expression;
        TrunkLink shown;
    } reads[] = {
        {"statusObj.xStatus.overallLinkState", TrunkLink::NotConfigured},
        {"statusObj.xStatus.linkStateB2", TrunkLink::NotConfigured},
        {"statusObj.xStatus.linkStateA1", TrunkLink::Disconnected},
        {"statusObj.yStatus.overallLinkState", TrunkLink::Connected},
        {"statusObj.yStatus.linkStateA1", TrunkLink::NotConfigured},
    };
    // The states are compared as integers, the form in which the enum values come back from an
    // evaluated expression. These reads go through the object, while the checks above looked at
    // the entry itself.
    for (const auto& read : reads)
        EXPECT_EQ(Run(&object, read.expression).toInt(), static_cast<int>(read.shown)) << read.expression;
    // A change to NotConfigured reads so too.
    model.OnTrunkChanged(TrunkRecord(R"({"Config":{"UniqueId":"T4"},"Status":{"Y":{"OverallLinkState":"NotConfigured"}}})"));
    EXPECT_EQ(Run(&object, "statusObj.yStatus.overallLinkState").toInt(), static_cast<int>(TrunkLink::NotConfigured));
}

TEST_F(TrunksModelTest, DeletingTheFirstRowMovesTheOthersUpAndTheirEntriesSaySo)
{
    // The pointers are taken before the removal and used after it, so entries must keep their
    // address when a row in front of them goes.
    const TrunkStateEntry* second = model.Rows()[1];
    const TrunkStateEntry* third = model.Rows()[2];
    TrunkStateObject& object = Object(0);
    model.OnTrunkDeleted(L"T1");
    ASSERT_EQ(model.rowCount(), 2);
    // The object outlives its trunk because the engine owns it. It can still be asked, and has to
    // say that it is no longer valid.
    EXPECT_FALSE(object.valid());
    EXPECT_EQ(second->row, 0u);
    EXPECT_EQ(third->row, 1u);
    EXPECT_EQ(model.persistentIndexOfEntry(second).row(), 0);
    EXPECT_EQ(model.persistentIndexOfEntry(third).row(), 1);
    EXPECT_EQ(model.getPersistentModelIndex(reinterpret_cast<std::uintptr_t>(third)).row(), 1);
    EXPECT_EQ(Cell(0, 1).toString(), "T2");
    // The last created trunk is gone: nothing to switch to.
    model.OnTrunkDeleted(L"T3");
    // T3 was the last trunk of the load. When it goes, the address becomes 0 and does not fall
    // back to T2, which is still listed.
    EXPECT_EQ(model.getSwitchToCreatedIdPtr(), 0u);
    model.OnTrunkCreated(TrunkRecord(TrunkJson("T5", "New", true, "Proxy")));
    // Only T2 was left, at row 0, so the new trunk is at row 1.
    EXPECT_EQ(model.getSwitchToCreatedIdPtr(), reinterpret_cast<std::uintptr_t>(model.Rows()[1]));
}

TEST_F(TrunksModelTest, ObjectsAreReachedByRowIdAndAddressOfALiveTrunkOnly)
{
    TrunkStateObject* byRow = model.getTrunkObject(1);
    ASSERT_NE(byRow, nullptr);
    entryobjecttest::Own(*engine, byRow);
    // By id, by address and by row lead to the same object: it is made once per trunk, and asking
    // again gives no second one. The argument's type picks the overload, QString for an id and
    // qulonglong for an address.
    EXPECT_EQ(model.getObject(QStringLiteral("T2")), byRow);
    EXPECT_EQ(model.getObject(model.getTrunkObjectPtrById("T2")), byRow);
    EXPECT_EQ(model.getTrunkObjectPtrById("T2"), reinterpret_cast<std::uintptr_t>(model.Rows()[1]));
    EXPECT_EQ(model.getTrunkObjectPtrById(""), 0u);
    EXPECT_EQ(model.getTrunkObjectPtrById("T9"), 0u);
    EXPECT_EQ(model.getObject(qulonglong{0}), nullptr);
    EXPECT_EQ(model.getObject(QStringLiteral("T9")), nullptr);
    EXPECT_EQ(model.getTrunkObject(-1), nullptr);
    EXPECT_EQ(model.getTrunkObject(3), nullptr);
    // An address that is no live trunk of this list reaches nothing.
    const qulonglong gone = model.getTrunkObjectPtrById("T3");
    model.OnTrunkDeleted(L"T3");
    // The address belonged to a trunk that has just been removed. It may be compared with the
    // rows' addresses but not read through, since its entry may no longer exist.
    EXPECT_EQ(model.getObject(gone), nullptr);
    const qulonglong notAnEntry = reinterpret_cast<std::uintptr_t>(&model);
    EXPECT_EQ(model.getObject(notAnEntry), nullptr);
    // This is a well-formed entry with a valid record, but it is in no row. Belonging to this
    // model's list is what counts.
    TrunkStateEntry outside(TrunkRecord(TrunkJson("T7", "x", true, "Proxy")));
    EXPECT_EQ(model.getObject(reinterpret_cast<std::uintptr_t>(&outside)), nullptr);
    EXPECT_FALSE(model.persistentIndexOfEntry(&outside).isValid());
}

TEST_F(TrunksModelTest, TheCreateDialogsTrunkIsOneObjectWithDefaultsInNoRow)
{
    TrunkStateObject* empty = model.getEmptyTrunk();
    ASSERT_NE(empty, nullptr);
    entryobjecttest::Own(*engine, empty);
    // Asking twice gives the same object, so what the dialog has typed into it is still there the
    // next time it is fetched.
    EXPECT_EQ(model.getEmptyTrunk(), empty);
    EXPECT_EQ(model.rowCount(), 3);
    // These are the dialog's own defaults. The two sides differ: X listens on 15351 without secure
    // TCP, Y on 15352 with it.
    const entryobjecttest::Read reads[] = {
        {"dataObj.numOfChannels", 16},
        {"dataObj.trunkEnabled", false},
        {"dataObj.uniqueId", QString()},
        {"dataObj.operationMode", static_cast<int>(OrvanelCommon::Ui::TrunkOperationMode::Conference)},
        {"dataObj.sideX.aServerTcpPort", 15351},
        {"dataObj.sideX.bServerTcpPort", 15351},
        {"dataObj.sideX.serverSecureTCP", false},
        {"dataObj.sideY.aServerTcpPort", 15352},
        {"dataObj.sideY.bServerTcpPort", 15352},
        {"dataObj.sideY.serverSecureTCP", true},
    };
    entryobjecttest::ExpectReads(*engine, empty, reads);
    // The object does have an entry behind it, but as that entry is in no row, its address finds
    // nothing.
    EXPECT_EQ(model.getObject(reinterpret_cast<std::uintptr_t>(empty->getEntryPtr())), nullptr);
}

TEST_F(TrunksModelTest, EveryRequestCarriesWhatTheServerExpects)
{
    TrunkStateObject& empty = entryobjecttest::Own(*engine, model.getEmptyTrunk());
    Run(&empty, "dataObj.title = 'Fresh'");
    Run(&empty, "dataObj.sideX.trunkIpAddrB1 = '10.9.9.9'");
    Run(&empty, "dataObj.sideY.aServerIpAddr0 = '198.51.100.1'");
    TrunkData record;
    record.uniqueId = "R1";
    record.title = "By record";
    record.numOfChannels = 2;
    // A TrunkData filled in by hand has the same defaults on both sides, port 15352 and secure
    // TCP, unlike the dialog's trunk, whose side X starts with 15351 and no secure TCP. The braces
    // are left out so that side X can add its four TrunkIpAddr fields before closing.
    const std::wstring sideDefaults =
        LR"("AServerIpAddr0":"","AServerIpAddr1":"","AServerTcpPort":15352,"BServerIpAddr0":"","BServerIpAddr1":"",)"
        LR"("BServerTcpPort":15352,"ServerSecureTCP":true)";
    const struct
    {
        const char* what;
        std::function<void()> call;
        std::vector<std::wstring> sent;
    } cases[] = {
        {"the dialog's object with its sides' edits",
         [&] { model.createTrunk(&empty); },
         {LR"(CreateTrunk {"UniqueId":"","Title":"Fresh","Comment":"","NumOfChannels":16,"Enabled":false,)"
          LR"("OperationMode":"Conference","X":{"AServerIpAddr0":"","AServerIpAddr1":"","AServerTcpPort":15351,)"
          LR"("BServerIpAddr0":"","BServerIpAddr1":"","BServerTcpPort":15351,"ServerSecureTCP":false,)"
          LR"("TrunkIpAddrA0":"","TrunkIpAddrA1":"","TrunkIpAddrB0":"","TrunkIpAddrB1":"10.9.9.9"},)"
          LR"("Y":{"AServerIpAddr0":"198.51.100.1","AServerIpAddr1":"","AServerTcpPort":15352,"BServerIpAddr0":"",)"
          LR"("BServerIpAddr1":"","BServerTcpPort":15352,"ServerSecureTCP":true}})"}},
        {"a record",
         [&] { model.createTrunk(record); },
         {LR"(CreateTrunk {"UniqueId":"R1","Title":"By record","Comment":"","NumOfChannels":2,"Enabled":false,)"
          LR"("OperationMode":"Conference","X":{)" + sideDefaults +
              LR"(,"TrunkIpAddrA0":"","TrunkIpAddrA1":"","TrunkIpAddrB0":"","TrunkIpAddrB1":""},"Y":{)" +
              sideDefaults + L"}}"}},
        {"no object, no request", [&] { model.createTrunk(static_cast<TrunkStateObject*>(nullptr)); }, {}},
        {"delete", [&] { model.deleteTrunk("T2"); }, {L"DeleteTrunk T2"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.call();
        // Both sides go through the same canonical form, so the key order in the expected texts
        // does not matter. "DeleteTrunk T2" has no JSON argument and is compared as it stands.
        EXPECT_EQ(Sent(), settingsmodeltest::CanonicalRequests(c.sent));
    }
    EXPECT_EQ(model.rowCount(), 3) << "the rows wait for the server";
}
} // namespace
