#pragma once
// The context-menu builder over the real objects of a generated
// configuration: a menu and a member's menu in a host item with helpers that
// find objects in the manager's trees and describe built entries; the data
// manager records every request it would send.

#include "../datamanager/DataManagerFixture.h"
#include "../support/QmlViewHarness.h"

#include "qtsupport/QtText.h"
#include "WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace basemenutest
{
using namespace datamanagertest;

class BaseMenuFixture : public DataManagerFixture
{
protected:
    BaseMenuFixture() { InstallTreeColumns(); }
    // The menus go before the manager whose objects they hold.
    ~BaseMenuFixture() override { harness.reset(); }

    // The generated devices (or `devices`, changed from them) and
    // connections, then the host.
    void Load(const std::vector<RestApi::Device>& devices = GeneratedRecords().devices)
    {
        manager->LoadDevices(SharedDevices(devices));
        manager->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
        manager->LoadConnections(std::make_shared<const std::vector<RestApi::OrvIntercomConnection>>(
            GeneratedRecords().connections));
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        harness->SetContextProperty(QStringLiteral("_test_devices"), &manager->DevAboSlotTree());
        harness->SetContextProperty(QStringLiteral("_test_connections"), &manager->IcomConnectionsTree());
        root = harness->Load(QString::fromUtf8(R"(
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: host
    width: 900
    height: 700
    property alias menu: menu
    property alias icomMenu: icomMenu
    property int connects: 0
    property var picked: null
    property var kept: null
    BaseMenu {
        id: menu
        onCreateIcomConnection: host.connects++
    }
    IntercomAbonentContextMenu { id: icomMenu }
    MultiIntercomAbonentAggregateObject { id: aggregate; objects: [] }

    // The objects of a tree model's rows down to `levels` below the top,
    // depth first.
    function objectsOf(model: var, levels: int): var {
        const found = []
        const walk = (parent, depth) => {
            for (let row = 0; row < model.rowCount(parent); ++row) {
                const idx = model.index(row, 0, parent)
                const object = _icom_data_manager.getObject(model.data(idx, Enums.Role.EntryPtr))
                if (object)
                    found.push(object)
                if (depth < levels)
                    walk(idx, depth + 1)
            }
        }
        walk(model.index(-1, -1), 0)
        return found
    }
    // The objects of every device, abonent (by the ids the test hands over)
    // and connection member, taken once and held, so that each keeps its
    // one object.
    property var abonentIds: []
    property var deviceList: []
    property var abonentList: []
    property var memberList: []
    function takeObjects() {
        deviceList = objectsOf(_test_devices, 0).filter(o => o.type === Enums.EntryType.Device)
        memberList = objectsOf(_test_connections, 1).filter(o => o.type === Enums.EntryType.IcomAbonent)
        abonentList = abonentIds.map(id => _icom_data_manager.getAbonentObjectFromEntryPtr(
                                         _icom_data_manager.getAbonentEntryPtrById(id))).filter(o => !!o)
    }
    function devices(): var { return deviceList }
    function abonents(): var { return abonentList }
    function members(): var { return memberList }
    function dev(abonent: var): var { return abonent.getParentDeviceObject() }
    // An abonent with nothing on: no test mode, no PFL, not controlled, no
    // trunk link.
    function quiet(abonent: var): bool {
        return abonent.testMode === 0 && !abonent.controlled && abonent.getTrunkLinkedAbonentId() === ""
            && _icom_data_manager.pflParams.abonentId !== abonent.abonentId
    }
    // A device whose abonents have no test mode or PFL on.
    function off(device: var): bool { return device.pflTypeAboAggregated === 0 && device.testModeAboAggregated === 0 }
    // The first object of `list` that passes `test`, null when none does.
    function first(list: var, test: var): var { return list.find(test) ?? null }

    // An entry as text: a submenu by its title, a separator as "-"; "*"
    // marks a checked entry, "~" a disabled one.
    function entryText(item: var, menu: var): string {
        if (item.subMenu)
            return item.subMenu.title
        if (item.text === undefined)
            return "-"
        const radio = menu.currentValue !== undefined && item.value !== undefined && item.value === menu.currentValue
        return item.text + ((item.checkable && item.checked) || radio ? "*" : "") + (item.enabled ? "" : "~")
    }
    // The entries of a menu, joined by "|".
    function describe(m: var): string {
        const texts = []
        for (let i = 0; i < m.count; ++i)
            texts.push(entryText(m.itemAt(i), m))
        return texts.join("|")
    }
    // The submenu of `m` whose title starts with `title`.
    function submenu(m: var, title: string): var {
        for (let i = 0; i < m.count; ++i) {
            const item = m.itemAt(i)
            if (item.subMenu && item.subMenu.title.startsWith(title))
                return item.subMenu
        }
        return null
    }
    // Open and laid out: its list holds every entry, one below the other.
    function laidOut(m: var): bool {
        if (!m || !m.opened)
            return false
        if (m.count === 0)
            return true
        const last = m.itemAt(m.count - 1)
        const list = m.contentItem
        return list.contentHeight > 0 && Math.abs(last.y + last.height - list.contentHeight) < 0.5
            && list.height >= list.contentHeight - 0.5
    }
    // The entry of `m` whose text is `text`.
    function entry(m: var, text: string): var {
        for (let i = 0; i < m.count; ++i) {
            const item = m.itemAt(i)
            if (!item.subMenu && item.text === text)
                return item
        }
        return null
    }
}
)"));
        ASSERT_NE(root, nullptr);
        QJsonArray ids;
        for (const RestApi::Device& device : devices)
            for (const RestApi::Abonent& abonent : device.abonents)
                ids.append(QtCommon::ToQString(abonent.id));
        Run(QStringLiteral("abonentIds = ") + QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
        Run(QStringLiteral("takeObjects()"));
    }

    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QQuickItem* Item(const QString& expression) { return qobject_cast<QQuickItem*>(Eval(expression).value<QObject*>()); }
    // Opens `menuName` after `build` (statements of the host) and describes
    // it.
    std::string BuildAndDescribe(const QString& menuName, const QString& build)
    {
        Run(build);
        Open(menuName);
        return Text(QStringLiteral("describe(%1)").arg(menuName));
    }
    // Opens the menu (or submenu) and waits until its entries are laid out
    // (on a later frame), so that a click finds them.
    void Open(const QString& menuName)
    {
        Run(menuName + QStringLiteral(".open()"));
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness->Settle();
                return Bool(QStringLiteral("laidOut(%1)").arg(menuName));
            }))
            << menuName.toStdString();
    }
    // Closes the menu and waits until it is closed and its built entries
    // are gone.
    bool CloseEmpties(const QString& menuName)
    {
        Run(menuName + QStringLiteral(".close()"));
        return testsupport::WaitFor(
            [&]
            {
                harness->Settle();
                return Bool(QStringLiteral("!%1.visible && %1.count === 0 && %1.menuItems.length === 0").arg(menuName));
            });
    }
    // Clicks the entry `text` of `menu` (a host expression), opening the
    // menu's parent entry first when it is a submenu.
    void ClickEntry(const QString& menu, const QString& text)
    {
        QQuickItem* item = Item(QStringLiteral("entry(%1, '%2')").arg(menu, text));
        ASSERT_NE(item, nullptr) << text.toStdString();
        harness->Click(item);
        harness->Settle();
    }
    std::string Text(const QString& expression) { return Eval(expression).toString().toStdString(); }
    bool Bool(const QString& expression) { return Eval(expression).toBool(); }
    void Run(const QString& statement)
    {
        Eval(statement);
        harness->Settle();
    }

    // The texts of the requests named `name` the client recorded.
    std::vector<std::string> RequestTexts(const std::wstring& name) const { return client.ArgumentTexts(name); }

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
};
} // namespace basemenutest
