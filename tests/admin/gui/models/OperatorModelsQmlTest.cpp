// The echo canceller pairs, the control cells and the remote panels as the
// views reach them ("_interchannel_echo_canceller_config_model",
// "_control_model", "_remote_vx6xx_model"): every method the classes
// declare, in their order, each short form with its defaults, called from
// QML, with its answer as QML reads it and what it sent or stored.

#include "OperatorTreeWorld.h"
#include "QmlCallOrder.h"
#include "SettingsRequestTexts.h"

#include "models/ControlListModel.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "models/RemoteVx6xxModel.h"
#include "qtsupport/QtText.h"
#include "rest_api/EchoCancellerItem.h"
#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace operatorqmltest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

// The view turns signals into short texts in `seen`, in the order they arrive, and take() hands
// the list over and starts a new one. Signals without a handler here, such as
// startingRemoteManagement, leave no trace in it.
const char kOperatorQmlView[] = R"(
import QtQuick

Item {
    id: root
    property var seen: []
    function take() { const s = root.seen; root.seen = []; return s }
    Connections {
        target: _interchannel_echo_canceller_config_model
        function onSelectChangedRow(row) { root.seen.push("select:" + row) }
    }
    Connections {
        target: _remote_vx6xx_model
        function onSourceModelIdxForCheckCanConnectChanged() { root.seen.push("idx") }
        function onRemoteDevicesRestore(devs) { root.seen.push("restore:" + devs.length) }
        function onDeviceReset(id) { root.seen.push("reset:" + id) }
        function onStoppingRemoteManagement(id) { root.seen.push("stopping:" + id) }
    }
}
)";

// One call from QML: its form (the signature), the expression, what
// JSON.stringify gives for its answer, and what was sent or stored.
struct OperatorQmlCall
{
    // Must match the signature the meta-object gives, because it is compared with the declared
    // methods. Neighbouring rows may share one signature, and such a row may call a different
    // method, to prepare the state or to look at it afterwards.
    const char* signature;
    // Left empty for a method that is listed but not called, such as a signal.
    QString call;
    // JSON text, so a string answer carries its own quotes; a call without a result reads
    // "undefined", and a missing object "null".
    QString answer;
    // Requests come before storage calls, each group in the order it was made. An empty list
    // demands that the call sends and stores nothing.
    std::vector<std::string> effects;
};

// The world is a base class, so its tree, editor, source and storage exist before the models
// below, which are constructed from them, and are destroyed after them.
class OperatorModelsQmlTest : public ::testing::Test, protected operatortreetest::OperatorTreeWorld
{
protected:
    OperatorModelsQmlTest()
    {
        // P has one abonent and G has two, so assigning P takes one control cell and assigning G
        // takes two. The titles "Desk" and "Panel" differ from the ids, so an answer shows which
        // of the two a model used.
        DeviceEntry& panel = driver.AddDevice(entrytest::MakeDevice("P", UiEnums::DeviceType::VX604), [](DeviceEntry& d) {
            entrytest::AddAbonent(d, "P.1").data.title = "Desk";
        });
        panel.data.title = "Panel";
        driver.AddDevice(entrytest::MakeDevice("G", UiEnums::DeviceType::Virtual), [](DeviceEntry& d) {
            entrytest::AddAbonent(d, "G.1");
            entrytest::AddAbonent(d, "G.2");
        });
        auto config = std::make_shared<RestApi::InterchannelEchoCancellerConfig>();
        // The fields run abonent, its direction flag, reference abonent, its direction flag, delay
        // and enabled. Row 0 is thus P.1 against G.1 with delay 10, switched on; row 1 is G.2
        // against P.1 with delay 20, switched off.
        config->echoCancellerItems = {{L"P.1", true, L"G.1", false, 10, true}, {L"G.2", false, L"P.1", true, 20, false}};
        echo.LoadConfig(config);
        // Drops whatever setting up the world has sent, so the tests begin with an empty list of
        // requests.
        editor.client.Clear();
        // The names are set before Load() because the Connections in the view look up their
        // targets while it is created.
        harness.SetContextProperty(QStringLiteral("_interchannel_echo_canceller_config_model"), &echo);
        harness.SetContextProperty(QStringLiteral("_control_model"), &cells);
        harness.SetContextProperty(QStringLiteral("_remote_vx6xx_model"), &panels);
        harness.SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &tree);
        root = harness.Load(QString::fromUtf8(kOperatorQmlView));
    }

    // The requests sent and the storage calls made since the last call.
    std::vector<std::string> Effects()
    {
        std::vector<std::string> effects;
        // Both lists are drained, so each call reports what happened since the one before.
        // Requests and storage calls are joined one after the other, so their order relative to
        // each other is lost.
        for (const std::wstring& request : settingsmodeltest::TakeRequests(editor.client))
            effects.push_back(WideToUtf8(request));
        effects.insert(effects.end(), storage.calls.begin(), storage.calls.end());
        storage.calls.clear();
        return effects;
    }

    // Checks the list of signatures against the class, then runs the calls one by one on the same
    // model. State carries over from row to row, so moving or removing a row can change what later
    // rows answer, and one failure may bring others after it.
    void RunCalls(const QObject& model, const std::vector<OperatorQmlCall>& calls)
    {
        // The order is compared too, so a method added to the class, removed or moved makes this
        // fail until the table follows.
        EXPECT_EQ(qmlcallorder::CalledMethods(calls), qmlcallorder::DeclaredMethods(*model.metaObject()))
            << model.metaObject()->className();
        for (const OperatorQmlCall& c : calls)
        {
            SCOPED_TRACE(c.call.toStdString());
            // Empties both lists first, so that the effects compared below belong to this call
            // alone.
            Effects();
            if (c.call.isEmpty())
                continue;
            // JSON.stringify gives undefined, not a text, for a call that returns nothing;
            // String() turns that into "undefined", so each answer can be compared as a string.
            const QString expression = QStringLiteral("String(JSON.stringify(%1))").arg(c.call);
            EXPECT_EQ(harness.Eval(root, expression).toString(), c.answer);
            std::vector<std::string> expected;
            for (const std::string& effect : c.effects)
                expected.push_back(effect.rfind("Set", 0) == 0
                                       ? WideToUtf8(settingsmodeltest::CanonicalRequest(Utf8ToWide(effect)))
                                       : effect);
            EXPECT_EQ(Effects(), expected);
        }
    }

    // Reading empties the list in the view, so a second call returns only signals that came after
    // the first.
    QStringList Seen() { return harness.Eval(root, QStringLiteral("take()")).toStringList(); }

    InterchannelEchoCancellerConfigModel echo{editor.client, source};
    ControlListModel cells{tree, editor, source, storage};
    RemoteVx6xxModel panels{tree, editor, storage};
    // Declared after the models, the harness is destroyed before them, so the view goes while the
    // objects it refers to still exist.
    guitest::QmlViewHarness harness;
    // Stays null if the view fails to load; the tests assert on it before they evaluate anything.
    QQuickItem* root = nullptr;
};

// Changing one pair sends the whole list: the second pair has delay 25 instead of 20, and the
// first goes along unchanged.
const char kEchoSentAfterSet[] =
    R"(SetInterchannelEchoCancellerConfig {"EchoCancellerItems":[)"
    R"({"AbonentId":"P.1","AbonentIn":true,"RefAbonentId":"G.1","RefAbonentIn":false,"EchoDelayMs":10,"Enabled":true},)"
    R"({"AbonentId":"G.2","AbonentIn":false,"RefAbonentId":"P.1","RefAbonentIn":true,"EchoDelayMs":25,"Enabled":false}]})";
// Builds on the request before: the first pair is now switched off, and the second keeps its delay
// of 25.
const char kEchoSentAfterActivate[] =
    R"(SetInterchannelEchoCancellerConfig {"EchoCancellerItems":[)"
    R"({"AbonentId":"P.1","AbonentIn":true,"RefAbonentId":"G.1","RefAbonentIn":false,"EchoDelayMs":10,"Enabled":false},)"
    R"({"AbonentId":"G.2","AbonentIn":false,"RefAbonentId":"P.1","RefAbonentIn":true,"EchoDelayMs":25,"Enabled":false}]})";
// With row 0 removed, the former second pair is the only one left in the list.
const char kEchoSentAfterRemove[] =
    R"(SetInterchannelEchoCancellerConfig {"EchoCancellerItems":[)"
    R"({"AbonentId":"G.2","AbonentIn":false,"RefAbonentId":"P.1","RefAbonentIn":true,"EchoDelayMs":25,"Enabled":false}]})";

TEST_F(OperatorModelsQmlTest, TheEchoCancellerModelAnswersEveryCallAsDeclared)
{
    ASSERT_NE(root, nullptr);
    const QString e = QStringLiteral("_interchannel_echo_canceller_config_model.");
    // The rows tell one story. Column 8 has no role and gives -1, and get(2), past the two pairs,
    // gives an object without keys. Setting row 1 to the values it already has sends nothing,
    // while delay 25 sends the list and makes 1 the changed row. remove(5) meets no row and sends
    // nothing. The removal that does send stands last, under the signature of
    // activateEchoCanceller, because its expected list needs the switched off pair gone.
    const std::vector<OperatorQmlCall> calls = {
        {"columnsFilterChanged()", "", "", {}},
        {"selectChangedRow(int)", "", "", {}},
        {"getColumnRole(int)", e + "getColumnRole(3)", "259", {}},
        {"getColumnRole(int)", e + "getColumnRole(8)", "-1", {}},
        {"get(int)", e + "get(0).abonentTitle", "\"Desk\"", {}},
        {"get(int)", e + "get(1).refAbonentIn", "true", {}},
        {"get(int)", "Object.keys(" + e + "get(2)).length", "0", {}},
        {"set(int,QString,bool,QString,bool,int,bool)", e + "set(1, \"G.2\", false, \"P.1\", true, 20, false)",
         "undefined", {}},
        {"set(int,QString,bool,QString,bool,int,bool)", e + "set(1, \"G.2\", false, \"P.1\", true, 25, false)",
         "undefined", {kEchoSentAfterSet}},
        {"remove(int)", e + "remove(5)", "undefined", {}},
        {"getChangedRow()", e + "getChangedRow()", "1", {}},
        {"activateEchoCanceller(int,bool)", e + "activateEchoCanceller(0, false)", "undefined",
         {kEchoSentAfterActivate}},
        {"activateEchoCanceller(int,bool)", e + "remove(0)", "undefined", {kEchoSentAfterRemove}},
    };
    RunCalls(echo, calls);
    // The changed row was 1 after the set; once row 0 has been switched off and removed it is back
    // to -1.
    EXPECT_EQ(echo.getChangedRow(), -1);
    // Throws away the signals of the calls above, so the next check sees those of LoadConfig()
    // alone.
    Seen();
    echo.LoadConfig(std::make_shared<RestApi::InterchannelEchoCancellerConfig>());
    // Loading an empty configuration still announces the changed row, once, with -1.
    EXPECT_EQ(Seen(), QStringList{"select:-1"});
}

TEST_F(OperatorModelsQmlTest, TheControlModelAnswersEveryCallAsDeclared)
{
    ASSERT_NE(root, nullptr);
    const QString c = QStringLiteral("_control_model.");
    // The index is fetched through QML as part of each expression, so the call receives it the way
    // a view would pass it. It stands for the whole device, and assigning it puts its abonent P.1
    // into a cell.
    const QString p1 = QStringLiteral("_dev_abo_slot_tree_model.getDevicePersistentModelIndex(\"P\")");
    // With two abonents, G fills two cells: assigned while there are none, it stores cell 0 empty
    // and then with G.1, then cell 1 empty and then with G.2.
    const QString g = QStringLiteral("_dev_abo_slot_tree_model.getDevicePersistentModelIndex(\"G\")");
    // Passing false to deleteAllCells or clearAllAbonents stores nothing, while the forms without
    // arguments do. Messages count cells from 1, so row 0 is "control cell 1". After that check
    // the first highlighted row is 0, until resetHighlight() makes it -1. Selecting row 2 and then
    // row 0 leaves 2 as the last selected row: the highest counts, not the latest. shiftCells
    // moves P.1 from row 2 to row 0 and stores rows 2, 1 and 0 in that order.
    const std::vector<OperatorQmlCall> calls = {
        {"controlledAbonentsReset(std::set<std::wstring>)", "", "", {}},
        {"abonentAssignedToControlCell(std::wstring)", "", "", {}},
        {"abonentRemovedFromAllControlCells(std::wstring)", "", "", {}},
        {"abonentRemovedDeviceNotify(std::wstring)", "", "", {}},
        {"addCells(int)", c + "addCells(2)", "undefined", {"StoreCell 1 "}},
        {"addCells(int)", c + "addCells(0)", "undefined", {}},
        {"deleteCell(int)", c + "deleteCell(1)", "undefined", {"RemoveCell 1"}},
        {"deleteCell(int)", c + "deleteCell(4)", "undefined", {}},
        {"deleteCell(QPersistentModelIndex)", c + "deleteCell(" + g + ")", "undefined", {}},
        {"deleteSelectedCells(bool)", c + "deleteSelectedCells(true)", "undefined", {}},
        {"deleteSelectedCells()", c + "selectCell(0, true)", "undefined", {}},
        {"deleteSelectedCells()", c + "deleteSelectedCells()", "undefined", {"RemoveCell 0"}},
        {"deleteAllCells(bool,bool)", c + "deleteAllCells(false, false)", "undefined", {}},
        {"deleteAllCells(bool)", c + "deleteAllCells(false)", "undefined", {}},
        {"deleteAllCells()", c + "deleteAllCells()", "undefined", {"RemoveAllCells"}},
        {"checkAlreadyAssigned(QPersistentModelIndex,bool)", c + "checkAlreadyAssigned(" + p1 + ", false)", "\"\"",
         {}},
        {"checkAlreadyAssigned(QPersistentModelIndex)", c + "assign(" + g + ")", "undefined",
         {"StoreCell 0 ", "StoreCell 0 G.1", "StoreCell 1 ", "StoreCell 1 G.2"}},
        {"checkAlreadyAssigned(QPersistentModelIndex)", c + "checkAlreadyAssigned(" + g + ")",
         "\"Abonent G.1 is already assigned to control cell 1\\nAbonent G.2 is already assigned to control cell 2\"",
         {}},
        {"resetHighlight()", c + "getFirstHighlightedRow()", "0", {}},
        {"resetHighlight()", c + "resetHighlight()", "undefined", {}},
        {"getFirstHighlightedRow()", c + "getFirstHighlightedRow()", "-1", {}},
        {"getLastSelectedRow()", c + "getLastSelectedRow()", "-1", {}},
        {"clearDevAboCells(QPersistentModelIndex)", c + "clearDevAboCells(" + g + ")", "undefined",
         {"StoreCell 0 ", "StoreCell 1 "}},
        {"assign(QPersistentModelIndex,int)", c + "assign(" + p1 + ", 3)", "undefined", {"StoreCell 3 P.1"}},
        {"assign(QPersistentModelIndex,int)", c + "assign(" + p1 + ", -2)", "undefined", {}},
        {"assign(QPersistentModelIndex)", c + "assign(" + p1 + ")", "undefined", {"StoreCell 0 P.1"}},
        {"clearAbonent(int)", c + "clearAbonent(3)", "undefined", {"StoreCell 3 "}},
        {"clearSelectedAbonents(bool)", c + "clearSelectedAbonents(true)", "undefined", {}},
        {"clearSelectedAbonents()", c + "clearSelectedAbonents()", "undefined", {}},
        {"clearAllAbonents(bool)", c + "clearAllAbonents(false)", "undefined", {}},
        {"clearAllAbonents()", c + "clearAllAbonents()", "undefined", {"ClearAllCells"}},
        {"clearAllAbonents()", c + "assign(" + p1 + ", 2)", "undefined", {"StoreCell 2 P.1"}},
        {"getAbonentObject(int)", c + "getAbonentObject(2).abonentId", "\"P.1\"", {}},
        {"getAbonentObject(int)", c + "getAbonentObject(1)", "null", {}},
        {"getAbonentObject(QString)", c + "getAbonentObject(\"P.1\").abonentId", "\"P.1\"", {}},
        {"getFirstAbonentRow(QString)", c + "getFirstAbonentRow(\"P.1\")", "2", {}},
        {"selectCell(int,bool)", c + "selectCell(2, true)", "undefined", {}},
        {"selectCell(int,bool)", c + "selectCell(0, true)", "undefined", {}},
        {"clearSelection()", c + "getLastSelectedRow()", "2", {}},
        {"clearSelection()", c + "inMultipleSelection()", "true", {}},
        {"clearSelection()", c + "clearSelection()", "undefined", {}},
        {"inMultipleSelection()", c + "inMultipleSelection()", "false", {}},
        {"inMultipleSelectionWithTestModes()", c + "inMultipleSelectionWithTestModes()", "false", {}},
        {"shiftCells(QString,int)", c + "shiftCells(\"P.1\", 0)", "undefined",
         {"StoreCell 2 ", "StoreCell 1 ", "StoreCell 0 P.1"}},
        {"shiftCells(QString,int)", c + "shiftCells(\"nobody\", 1)", "undefined", {}},
    };
    RunCalls(cells, calls);
}

TEST_F(OperatorModelsQmlTest, TheRemotePanelModelAnswersEveryCallAsDeclared)
{
    ASSERT_NE(root, nullptr);
    const QString r = QStringLiteral("_remote_vx6xx_model.");
    const QString p = QStringLiteral("_dev_abo_slot_tree_model.getDevicePersistentModelIndex(\"P\")");
    // The first row sets a property and reads it back inside a function, since an assignment alone
    // would not show what the model kept; P is the first device, so its row is 0. Assigning P with
    // no panels stores panel 0, and assigning it again stores nothing. The message uses the title
    // "Panel" and counts controls from 1. After clearAllDevices() P is found nowhere: null
    // objects, row -1, not managed.
    const std::vector<OperatorQmlCall> calls = {
        {"sourceModelIdxForCheckCanConnectChanged()",
         "(function() { " + r + "sourceModelIdxForCheckCanConnect = " + p + "; return " + r +
             "sourceModelIdxForCheckCanConnect.row })()",
         "0", {}},
        {"remoteControlledDevicesReset(std::set<std::wstring>)", "", "", {}},
        {"deviceAssignedToRemote(std::wstring)", "", "", {}},
        {"deviceRemovedFromRemote(std::wstring)", "", "", {}},
        {"remoteDevicesRestore(QVariantList)", "", "", {}},
        {"deviceReset(QString)", "", "", {}},
        {"clearScreen(QString,int)", "", "", {}},
        {"stoppingRemoteManagement(QString)", "", "", {}},
        {"startingRemoteManagement(QString)", "", "", {}},
        {"addPanels(int)", r + "addPanels(2)", "undefined", {"StorePanel 1 "}},
        {"deletePanel(int)", r + "deletePanel(0)", "undefined", {"RemovePanel 0"}},
        {"deletePanel(QPersistentModelIndex)", r + "deletePanel(" + p + ")", "undefined", {}},
        {"deleteAllPanels(bool)", r + "deleteAllPanels(false)", "undefined", {}},
        {"deleteAllPanels()", r + "deleteAllPanels()", "undefined", {"RemoveAllPanels"}},
        {"checkAlreadyAssigned(QPersistentModelIndex)", r + "checkAlreadyAssigned(" + p + ")", "\"\"", {}},
        {"assign(QPersistentModelIndex)", r + "assign(" + p + ")", "undefined", {"StorePanel 0 P"}},
        {"assign(QPersistentModelIndex)", r + "assign(" + p + ")", "undefined", {}},
        {"clearAllDevices(bool)", r + "checkAlreadyAssigned(" + p + ")",
         "\"Device Panel is already assigned to control 1\"", {}},
        {"clearAllDevices(bool)", r + "clearAllDevices(false)", "undefined", {}},
        {"clearAllDevices()", r + "clearAllDevices()", "undefined", {"RemoveAllPanels"}},
        {"getDeviceObject(int)", r + "getDeviceObject(0)", "null", {}},
        {"getDeviceObject(QString)", r + "getDeviceObject(\"P\")", "null", {}},
        {"getDeviceRow(QString)", r + "getDeviceRow(\"P\")", "-1", {}},
        {"getManaged(QString)", r + "getManaged(\"P\")", "false", {}},
        {"setManaged(QString,bool)", r + "setManaged(\"P\", true)", "undefined", {}},
    };
    RunCalls(panels, calls);
    // "idx" comes from the property set in the first row; the four restores that follow each carry
    // an empty list. No "stopping" or "reset" appears, although setManaged was called for P, which
    // had no panel at that point.
    EXPECT_EQ(Seen(), (QStringList{"idx", "restore:0", "restore:0", "restore:0", "restore:0"}));

    // Assigned again after the clearing, P is found in row 1, not in row 0 as on its first
    // assignment, so the calls below use 1.
    panels.assign(tree.getDevicePersistentModelIndex("P"));
    EXPECT_EQ(harness.Eval(root, r + "getDeviceRow(\"P\")").toInt(), 1);
    EXPECT_EQ(harness.Eval(root, r + "getDeviceObject(\"P\").deviceId").toString(), "P");
    EXPECT_EQ(harness.Eval(root, r + "getDeviceObject(1).deviceId").toString(), "P");
    // Unlike the same call in the table above, this one finds P on a panel, and the flag is kept.
    harness.Eval(root, r + "setManaged(\"P\", true)");
    EXPECT_TRUE(harness.Eval(root, r + "getManaged(\"P\")").toBool());
    harness.Eval(root, r + "setManaged(\"P\", false)");
    harness.Eval(root, r + "deletePanel(1)");
    // The list was emptied by the check above, so it covers the steps from the new assignment on:
    // remote management of P stops before the device is reset.
    EXPECT_EQ(Seen(), (QStringList{"stopping:P", "reset:P"}));
}
} // namespace operatorqmltest
