// QML reads the intercom connections tree as the connection views do: the
// model under its root-context name, rows by role name in a delegate, cells
// through the item model's invokables with the scoped role enumeration,
// `allColumns`, `getColumnRole` and `getPersistentModelIndex` with entry
// addresses. Any QML warning fails the test.

#include "ConnectionTreeSource.h"

#include "entries/EntryBase.h"
#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace conntreetest;
namespace UiEnums = OrvanelCommon::Ui;

const char* const kIcomTreeQmlHost = R"(
import QtQuick
import admin.gui

Item {
    id: root
    width: 300
    height: 200
    property var tree: _icom_conns_tree_model
    Repeater {
        id: rows
        objectName: "rows"
        model: root.tree
        delegate: Item {
            required property string treeTitleOrId
            required property int selectorVisualType
        }
    }
}
)";

TEST(IcomConnectionsTreeQmlTest, QmlReadsRowsByRoleNameAndCallsTheInvokables)
{
    DeviceEntry device(entrytest::MakeDevice(QStringLiteral("dev1"), UiEnums::DeviceType::VX604), DeviceStateData{}, 0);
    AbonentEntry& alpha = entrytest::AddAbonent(device, QStringLiteral("A1"));
    alpha.data.title = QStringLiteral("Alpha");
    AbonentEntry& beta = entrytest::AddAbonent(device, QStringLiteral("A2"));
    ConnectionTreeSource source;
    source.AddAttribute(QStringLiteral("Colour"), 0);
    DrivenConnectionsTree model(source);
    source.InstallColumns(model);
    IcomConnectionEntry& pair =
        source.MakeConnection(QStringLiteral("p1"), UiEnums::IntercomConnectionType::PartnerConnection);
    pair.data.name = QStringLiteral("Pair");
    IcomConnectionEntry& group =
        source.MakeConnection(QStringLiteral("g1"), UiEnums::IntercomConnectionType::GroupConnection);
    group.customAttributeValues = {QStringLiteral("red")};
    source.AppendConnection(model, pair);
    source.AppendConnection(model, group);
    source.AppendMembers(model, group, {&alpha, &beta});

    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("_icom_conns_tree_model"), &model);
    QQuickItem* root = harness.Load(QString::fromUtf8(kIcomTreeQmlHost));
    ASSERT_NE(root, nullptr);

    const QString member = QString::number(EntryAddress(&group.members[1]));
    const QString connection = QString::number(EntryAddress(&group));
    const QString nowhere = QString::number(EntryAddress(&alpha));
    struct Case
    {
        QString expression;
        QVariant expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("rows.count"), 2},
        {QStringLiteral("rows.itemAt(0).treeTitleOrId"), QStringLiteral("Pair")},
        {QStringLiteral("rows.itemAt(1).treeTitleOrId"), QStringLiteral("g1")},
        {QStringLiteral("rows.itemAt(0).selectorVisualType"), static_cast<int>(VisualType::Text)},
        {QStringLiteral("tree.rowCount(tree.index(1, 0))"), 2},
        {QStringLiteral("tree.data(tree.index(1, 0, tree.index(1, 0)), Enums.Role.TreeTitleOrId)"),
         QStringLiteral("A2")},
        {QStringLiteral("tree.data(tree.index(1, 21), Enums.Role.FirstCustom)"), QStringLiteral("red")},
        {QStringLiteral("tree.data(tree.index(0, 20), Enums.Role.SelectorVisualType)"), 8},
        {QStringLiteral("tree.data(tree.index(1, 20), Enums.Role.SelectorVisualType) === "
                        "Enums.VisualType.AbonentInGainSpinBox"),
         true},
        {QStringLiteral("tree.index(-1, -1).valid"), false},
        {QStringLiteral("tree.getColumnRole(0) === Enums.Role.TreeTitleOrId"), true},
        {QStringLiteral("tree.getColumnRole(21) === Enums.Role.FirstCustom"), true},
        {QStringLiteral("tree.getColumnRole(-1)"), -1},
        {QStringLiteral("tree.getColumnRole(22)"), -1},
        {QStringLiteral("tree.allColumns.length"), 22},
        {QStringLiteral("tree.allColumns[20].usedInIcomConnectionsTree"), false},
        {QStringLiteral("tree.allColumns[20].usedInIcomAbonentsSelectorTable"), true},
        {QStringLiteral("tree.allColumns[21].name"), QStringLiteral("Colour")},
        {QStringLiteral("tree.getPersistentModelIndex(0).valid"), false},
        {QStringLiteral("tree.getPersistentModelIndex(%1).valid").arg(nowhere), false},
        {QStringLiteral("tree.getPersistentModelIndex(%1).row").arg(connection), 1},
        {QStringLiteral("tree.getPersistentModelIndex(%1).row").arg(member), 1},
        {QStringLiteral("tree.getPersistentModelIndex(%1).parent.row").arg(member), 1},
        {QStringLiteral("tree.data(tree.getPersistentModelIndex(%1), Enums.Role.EntryPtr) == %1").arg(member), true},
    };
    for (const Case& c : cases)
    {
        const QVariant actual = harness.Eval(root, c.expression);
        EXPECT_EQ(actual.toString().toStdString(), c.expected.toString().toStdString()) << c.expression.toStdString();
    }
    // QML sees a member join.
    source.AppendMembers(model, pair, {&beta});
    EXPECT_EQ(harness.Eval(root, QStringLiteral("tree.rowCount(tree.index(0, 0))")).toInt(), 1);
    EXPECT_TRUE(harness.Warnings().isEmpty());
}
} // namespace
