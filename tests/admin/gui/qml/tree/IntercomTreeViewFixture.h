/*
 * Builds a small QML document around the view under test and lets C++ tests question it through
 * expression strings. The constructor ties the proxy to the manager's tree, Load publishes both as
 * context properties and creates the document, and only then is there a root for Eval and the
 * helpers built on it. Eval returns at once, while Run also settles the scene, so a step that
 * changes the view goes through Run or is followed by Settle. The QML functions on the host item
 * do the lookups by role and row, and the C++ helpers mostly format calls to them.
 */
#pragma once
// The tree table over the real device tree proxy of a generated
// configuration, in a host item with helpers to read its cells, widths and
// selection; the data manager records every request it would send.

#include "../../datamanager/DataManagerFixture.h"
#include "../../support/QmlViewHarness.h"

#include "models/DevAboSlotSortFilterModel.h"
#include "qtsupport/QtText.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WaitFor.h"

namespace intercomtreeviewtest
{
using namespace datamanagertest;
using OrvAdmin::Ui::Role;

inline int R(Role role)
{
    return static_cast<int>(role);
}

class IntercomTreeViewFixture : public DataManagerFixture
{
protected:
    IntercomTreeViewFixture()
    {
        InstallTreeColumns();
        // The proxy refers to a tree inside the manager. The manager belongs to the base class, so
        // it is destroyed after this member.
        proxy.setSourceDevAboSlotTreeModel(&manager->DevAboSlotTree());
        // The helpers find a column by its role, not by its place in this list; for a role without
        // a column, columnOf gives -1.
        proxy.setColumnsFilter({R(Role::TreeTitleOrId), R(Role::TreeId), R(Role::TreeType), R(Role::VuIndicator),
                                R(Role::Status), R(Role::DeviceConnectionStateA1), R(Role::RtpState),
                                R(Role::AbonentId)});
    }
    // The view goes before the manager whose objects it holds.
    ~IntercomTreeViewFixture() override { harness.reset(); }

    // `extra`: more QML inside the host item (a second view, helpers);
    // `viewWidth`: the view's width, a QML expression.
    void Load(const QString& extra = QString(), const QString& viewWidth = QStringLiteral("host.width"))
    {
        // The context properties come before the document is created, because bindings such as
        // `model: _test_proxy` are evaluated during creation.
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        harness->SetContextProperty(QStringLiteral("_test_proxy"), &proxy);
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        harness->AppWindow()->setProperty("defaultTableTextWidths", bridge.getDefaultTableTextWidths());
        // The two-argument arg() fills both places in one pass, so a "%2" inside `extra` stays as
        // written; chained calls would replace it. `extra` lands inside the host item and can
        // therefore use `view`, `metrics` and the functions above it.
        root = harness->Load(QString::fromUtf8(R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: host
    width: 1400
    height: 500
    property var dragged: []
    property var select: null
    property var toggles: []
    property real viewWidth: %2
    IntercomTreeView {
        id: view
        objectName: "view"
        width: host.viewWidth
        height: host.height
        model: _test_proxy
        globalDragParent: appWindow.globalDragParentItem
        globalDraggedObjects: host.dragged
        currentAreaType: 0
    }
    FontMetrics { id: metrics; font.pixelSize: Style.tableTextPixelSize }
    function averageCharacterWidth(): real { return metrics.averageCharacterWidth }
    function roleWidth(role: int): var { return view.columnWidths[role] }
    function columnOf(role: int): int {
        for (let column = 0; column < view.treeView.columns; ++column)
            if (view.model.getColumnRole(column) === role)
                return column
        return -1
    }
    function cell(role: int, row: int): var { return view.treeView.itemAtCell(columnOf(role), row) }
    // The view rows of the selected indexes, ascending.
    function selectedRows(): string {
        return view.treeView.selectionModel.selectedIndexes.map(idx => view.treeView.cellAtIndex(idx).y)
            .sort((a, b) => a - b).join(",")
    }
    function rowOf(idx: var): int { return idx && idx.valid ? view.treeView.cellAtIndex(idx).y : -1 }
    function objectAt(row: int): var {
        return _icom_data_manager.getObject(view.model.data(view.treeView.modelIndex(0, row), Enums.Role.EntryPtr))
    }
    // The first shown row whose object passes `test`, -1 when none does.
    function findRow(test: var): int {
        for (let row = 0; row < view.treeView.rows; ++row) {
            const object = objectAt(row)
            if (object && test(object, row))
                return row
        }
        return -1
    }
    // The owner's part: the window's list of dragged objects follows the view's.
    Connections {
        target: view
        function onDraggedObjectsChanged() { host.dragged = view.draggedObjects }
    }
    %1
}
)").arg(extra, viewWidth));
        // A fatal assertion leaves only this function. A caller that must not go on checks
        // HasFatalFailure(), as LoadMenus does.
        ASSERT_NE(root, nullptr);
        Settle();
    }
    // The generated devices, layouts and connections, then the view with
    // its rows.
    void LoadWithConnections(const QString& extra, const QString& viewWidth = QStringLiteral("host.width"))
    {
        LoadGenerated();
        manager->LoadConnections(std::make_shared<const std::vector<RestApi::OrvIntercomConnection>>(
            GeneratedRecords().connections));
        Load(extra, viewWidth);
        // Eight is a lower bound that shows the rows have arrived, not the exact count.
        ASSERT_TRUE(RowsBecome([](double rows) { return rows >= 8; }));
    }
    // Lets the deferred width, layout and frame updates run.
    void Settle()
    {
        // One turn can queue work for the next, such as a new width that asks for another layout.
        // The number of turns is fixed; to wait for a condition, use RowsBecome.
        for (int turn = 0; turn < 3; ++turn)
            harness->Settle();
    }
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    // A value that does not convert, such as undefined, reads as 0.
    double Number(const QString& expression) { return Eval(expression).toDouble(); }
    std::string Text(const QString& expression) { return Eval(expression).toString().toStdString(); }
    double RoleWidth(Role role) { return Number(QStringLiteral("roleWidth(%1)").arg(R(role))); }
    // The largest desired width of the loaded cells of a role's column in
    // the visible rows; a failure when no rows are visible.
    double WidestLoadedCell(Role role)
    {
        double widest = 0;
        const int top = static_cast<int>(Number(QStringLiteral("view.treeView.topRow")));
        const int bottom = static_cast<int>(Number(QStringLiteral("view.treeView.bottomRow")));
        EXPECT_GT(bottom, top);
        // Both ends are included, and a cell that is not loaded counts as 0: desired widths of 80,
        // none and 120 give 120.
        for (int row = top; row <= bottom; ++row)
            widest = std::max(widest, Number(QStringLiteral("cell(%1, %2) ? cell(%1, %2).getDesiredWidth() : 0")
                                                  .arg(R(role))
                                                  .arg(row)));
        return widest;
    }
    // Tells a role without a width entry from one whose width is 0; RoleWidth gives 0 for both.
    bool RoleHasWidth(Role role)
    {
        return Eval(QStringLiteral("roleWidth(%1) !== undefined").arg(R(role))).toBool();
    }
    // The tree counts its rows anew when it lays out, on a later frame.
    bool RowsBecome(const std::function<bool(double)>& wanted)
    {
        // Settling inside the polled condition lets the layout advance between reads. The outcome
        // is returned, not asserted, so the caller has to check it.
        return testsupport::WaitFor(
            [&]
            {
                harness->Settle();
                return wanted(Number(QStringLiteral("view.treeView.rows")));
            });
    }
    void Run(const QString& statement)
    {
        Eval(statement);
        Settle();
    }
    // `member` is pasted in as a property path on the cell. The row must be loaded, since cell()
    // gives null otherwise.
    std::string CellColour(Role role, int row, const char* member)
    {
        return Text(QStringLiteral("cell(%1, %2).%3.toString()").arg(R(role)).arg(row).arg(QString::fromUtf8(member)));
    }
    // Depends on the title cell's structure: it reads the first child of the content item, so a
    // delegate that puts another item first changes what is measured.
    std::string TextColour(int row)
    {
        return Text(QStringLiteral("cell(%1, %2).contentItem.children[0].color.toString()")
                        .arg(R(Role::TreeTitleOrId))
                        .arg(row));
    }
    // Gives the same string form as CellColour and TextColour, so the results can be compared
    // directly.
    std::string Palette(const char* colour)
    {
        return Text(QStringLiteral("view.palette.%1.toString()").arg(QString::fromUtf8(colour)));
    }

    DevAboSlotSortFilterModel proxy;
    // Declared after the proxy, so it would be destroyed first even without the explicit reset.
    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    // Null until Load has run.
    QQuickItem* root = nullptr;
};
} // namespace intercomtreeviewtest
