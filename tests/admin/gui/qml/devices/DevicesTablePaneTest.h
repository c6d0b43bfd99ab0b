#pragma once
// A devices table pane of the Devices tab with its actions and dialogs over
// the real data manager of a small configuration, the requests it sends
// recorded: panels p1 (connected), p2 (disconnected), p3 (disabled), p4
// (connected), DECT bases d1 (one handset) and d0 (none), a connected
// virtual device v1, trunks t1 (master) and t2 (partner), a connected
// Merivo logging service s1 and a disconnected one s2. The creation and
// replacement forms are stand-ins with the forms' members.

#include "../../datamanager/DataManagerDeviceRecords.h"
#include "../../datamanager/DataManagerQmlFixture.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace devicestablepanetest
{
using namespace datamanagertest;

// `%1`: the pane's type, `%2` and `%3`: the stored type and state choices.
inline const char* const kPaneHost = R"(
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: host
    width: 800
    height: 600

    QtObject {
        id: stored
        property var typeFilterSelectedValues: %2
        property var stateFilterSelectedValues: %3
    }
    DeviceActions {
        id: actions
        dataManager: _icom_data_manager
        objectSelection: pane.deviceTable.objectSelection
    }
    DevicesTabDialogs {
        id: dialogs
        anchors.fill: parent
        actions: actions
        createForm: Item {
            signal applyPressed()
            signal cancelPressed()
            property string deviceId: ""
            property int type: 0
            property string title: ""
            property string abonentsCount: ""
            readonly property bool modified: deviceId !== "" || title !== ""
            property int cleared: 0
            function clear() { deviceId = ""; title = ""; ++cleared }
            function forceIdTextField() { id_field.forceActiveFocus() }
            TextInput { id: id_field; objectName: "standInIdField"; width: 100; height: 20 }
        }
        replaceForm: Item {
            signal replacePressed()
            signal cancelPressed()
            property var deviceObj: null
            readonly property string replaceeDeviceId: deviceObj ? deviceObj.deviceId : ""
            property string substituteDeviceId: ""
        }
    }
    DevicesTablePane {
        id: pane
        objectName: "pane"
        anchors.fill: parent
        type: %1
        actions: actions
        dialogs: dialogs
        settings: stored
        labelParent: host
        isCurrent: true
    }

    function indexOf(id) { return pane.deviceModel.getDevicePersistentModelIndex(id) }
    function objectOf(id) { return _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id)) }
    // As clicks do: the first alone, the others added as Ctrl+clicks.
    function select(ids) {
        const view = pane.deviceTable.tableView
        if (ids.length === 0) {
            view.selectionModel.clearSelection()
            return
        }
        view.clearSelectionAndSetCurrentSelectedRow(rowOf(ids[0]))
        for (let i = 1; i < ids.length; ++i)
            view.toggleSelectionAndSetCurrentRow(rowOf(ids[i]))
    }
    function selectedIds() { return actions.selected().map(object => object.deviceId).join(",") }
    function shownIds() {
        const ids = []
        const m = pane.deviceModel
        for (let r = 0; r < m.rowCount(); ++r) {
            const o = _icom_data_manager.getObject(m.data(m.index(r, 0), Enums.Role.EntryPtr))
            ids.push(o ? o.deviceId : "<none>")
        }
        return ids.sort().join(",")
    }
    function cell(column, row) { return pane.deviceTable.tableView.itemAtCell(Qt.point(column, row)) }
    function rowOf(id) { return indexOf(id).row }
}
)";

// Enabled unless `extra` says otherwise.
inline std::string PaneDevice(const char* id, const char* type, nlohmann::json abonents,
                              nlohmann::json extra = nlohmann::json::object())
{
    if (!extra.contains("Enabled"))
        extra["Enabled"] = true;
    return JsonMembers(DeviceJson(id, type, std::move(abonents), std::move(extra)));
}

inline std::vector<std::string> PaneDevices()
{
    const auto abonent = [](const char* id) { return nlohmann::json::array({{{"Id", id}, {"Title", id}}}); };
    const nlohmann::json connected = {{"State", "Connected"}, {"ConnectionStateA1", "Connected"}};
    const nlohmann::json none = nlohmann::json::array();
    return {
        PaneDevice("p1", "VX612", abonent("a1"), connected),
        PaneDevice("p2", "VX612", abonent("a2")),
        PaneDevice("p3", "VX612", abonent("a3"), {{"Enabled", false}}),
        PaneDevice("p4", "VX612", abonent("a4"), connected),
        PaneDevice("d1", "DECT", abonent("h1")),
        PaneDevice("d0", "DECT", none),
        PaneDevice("v1", "Virtual", abonent("va"), connected),
        PaneDevice("t1", "Trunk", abonent("ta"),
                   {{"TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Conference"}}}}),
        PaneDevice("t2", "Trunk", abonent("tb"),
                   {{"TrunkSpecific", {{"Role", "Partner"}, {"OperationMode", "Conference"}}}}),
        PaneDevice("s1", "MERIVO", abonent("sa"),
                   {{"State", "Connected"}, {"MerivoSpecific", {{"ServiceType", "Logging"}}}}),
        PaneDevice("s2", "MERIVO", abonent("sb"), {{"MerivoSpecific", {{"ServiceType", "Logging"}}}}),
    };
}

class DevicesTablePaneFixture : public DeviceRecordsFixture
{
protected:
    DevicesTablePaneFixture()
    {
        InstallTreeColumns();
        LoadDevices(PaneDevices());
    }
    // The pane goes before the manager whose objects it holds.
    ~DevicesTablePaneFixture() override { harness.reset(); }

    // `type` 0 the Devices pane, 1 the Services pane.
    void Load(int type = 0, const QString& storedTypes = QStringLiteral("[]"),
              const QString& storedStates = QStringLiteral("\"\""))
    {
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        root = harness->Load(QString::fromUtf8(kPaneHost).arg(type).arg(storedTypes, storedStates));
        ASSERT_NE(root, nullptr);
        pane = root->findChild<QObject*>(QStringLiteral("pane"));
        ASSERT_NE(pane, nullptr);
        Settle();
    }
    void Settle() { harness->Settle(); }
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    void Run(const QString& statement)
    {
        Eval(statement);
        Settle();
    }
    void Run(const char* statement) { Run(QString::fromUtf8(statement)); }
    // An expression among the pane's own ids (pane_ctx, the menus, ...).
    QVariant InPane(const QString& expression)
    {
        return harness->Eval(root->findChild<QObject*>(QStringLiteral("devicesFilterRow")), expression);
    }
    QVariant InPane(const char* expression) { return InPane(QString::fromUtf8(expression)); }
    // Selects the devices as clicks would, once the delayed list follows.
    void Select(const std::vector<std::string>& ids)
    {
        QStringList list;
        for (const std::string& id : ids)
            list.append(QStringLiteral("'%1'").arg(QString::fromStdString(id)));
        Run(QStringLiteral("select([%1])").arg(list.join(',')));
        QStringList plain;
        for (const std::string& id : ids)
            plain.append(QString::fromStdString(id));
        plain.sort();
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            QStringList got = Eval("selectedIds()").toString().split(',', Qt::SkipEmptyParts);
            got.sort();
            return got == plain;
        })) << Eval("selectedIds()").toString().toStdString();
    }
    QQuickItem* Named(const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    QObject* NamedObject(const char* name) { return root->findChild<QObject*>(QString::fromLatin1(name)); }
    // The requests sent since the last call, one line each: the name and
    // the arguments as sent.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> lines;
        for (const auto& request : client.Requests())
        {
            std::string line = WideToUtf8(request.name);
            for (const std::wstring& arg : request.args)
                line += " " + WideToUtf8(arg);
            lines.push_back(line);
        }
        client.Clear();
        return lines;
    }
    std::vector<std::string> SentNames()
    {
        std::vector<std::string> names;
        for (const std::string& line : Sent())
            names.push_back(line.substr(0, line.find(' ')));
        return names;
    }

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
    QObject* pane = nullptr;
};
} // namespace devicestablepanetest
