// The device tree as QML reads it, given as the root-context name the views
// use: rows by role name in a delegate, the column roles, the row of an
// entry address, and a cell through the item model's own invokables.

#include "models/DevAboTreeSource.h"
#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

namespace
{
using namespace devabotest;

// Each delegate writes its title at its own index into a copy and assigns the copy back, because
// changing an array in place would not signal a change of the `titles` property. Writing by index
// keeps the result independent of the order in which delegates complete. `rowOf` turns an invalid
// index into -1, so a test can tell "no row" from row 0.
const char* const kDevAboTreeQml = R"(
import QtQuick
import admin.gui

Item {
    id: root
    width: 200
    height: 200
    property var titles: []
    Repeater {
        id: rows
        model: _dev_abo_slot_tree_model
        delegate: Item {
            required property int index
            required property string treeTitleOrId
            Component.onCompleted: {
                const shown = root.titles.slice()
                shown[index] = treeTitleOrId
                root.titles = shown
            }
        }
    }
    function columnRole(column) { return _dev_abo_slot_tree_model.getColumnRole(column) }
    function rowOf(address) {
        const at = _dev_abo_slot_tree_model.getPersistentModelIndex(address)
        return at.valid ? at.row : -1
    }
    function titleCell(row) {
        const model = _dev_abo_slot_tree_model
        return model.data(model.index(row, 0), Enums.Role.TreeTitleOrId)
    }
}
)";

TEST(DevAboSlotTreeQmlTest, QmlReadsRowsByRoleNameAndCallsTheModel)
{
    DevAboTreeSource source;
    DevAboSlotTreeModel model(source);
    DevAboTreeDriver driver(source, model);
    model.SetColumns(DevAboTreeColumns());
    // The delegate's required property `treeTitleOrId` is filled by role name, so the names must
    // be installed before the QML is loaded.
    model.SetRoleNames(DevAboTreeRoleList());
    DeviceEntry& trunk = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk));
    driver.AddAbonent(trunk, entrytest::MakeAbonent(QStringLiteral("T1")));
    DeviceEntry& panel = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("P"), UiEnums::DeviceType::VX601),
                                          [](DeviceEntry& device) { entrytest::AddAbonent(device, QStringLiteral("P1")); });
    // The title is set after the row is in and without a change signal. That is enough here
    // because QML first reads the model at the load below.
    panel.data.title = QStringLiteral("Panel");

    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &model);
    QQuickItem* root = harness.Load(QString::fromUtf8(kDevAboTreeQml));
    ASSERT_NE(root, nullptr);
    harness.Settle();

    const QStringList titles = harness.Eval(root, QStringLiteral("root.titles")).toStringList();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0], model.data(model.index(0, 0)).toString());
    EXPECT_EQ(titles[1], model.data(model.index(1, 0)).toString());
    EXPECT_FALSE(titles[1].isEmpty());

    EXPECT_EQ(harness.Eval(root, QStringLiteral("columnRole(0) === Enums.Role.TreeTitleOrId")).toBool(), true);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("columnRole(1)")).toInt(), static_cast<int>(Role::TreeId));
    EXPECT_EQ(harness.Eval(root, QStringLiteral("columnRole(-1)")).toInt(), -1);
    // The column table has 54 entries and no custom titles were given, so 53 is the last column
    // and 54 the first number past the end.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("columnRole(54)")).toInt(), -1);

    // The panel's abonent is shown in the panel's row.
    const auto rowOf = [&](const EntryBase* entry) {
        // The entry's address goes into the script as a decimal number, the form
        // `getPersistentModelIndex` is called with from QML. The row that comes back counts within
        // its parent, so for an abonent with a row of its own it is the place under the device.
        return harness.Eval(root, QStringLiteral("rowOf(%1)").arg(EntryAddress(entry))).toInt();
    };
    EXPECT_EQ(rowOf(&panel), 1);
    EXPECT_EQ(rowOf(&panel.abonents.front()), 1);
    EXPECT_EQ(rowOf(&trunk.abonents.front()), 0);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("rowOf(0)")).toInt(), -1);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("titleCell(1)")).toString(), titles[1]);
}
} // namespace
