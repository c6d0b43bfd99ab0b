// QML creates the connections filter, the members table and the GPIO filter
// with their required sources, names the condition filter's keys through
// the class, and calls their invokables as the views do. Any QML warning
// fails the test.

#include "ConnectionTreeSource.h"
#include "ListModelsSource.h"

#include "entries/DeviceEntry.h"
#include "models/GPIOSortFilterModel.h"
#include "models/IcomConnectionAbonentsTableModel.h"
#include "models/IcomConnectionsSortFilterModel.h"
#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <vector>

namespace connfiltersqmltest
{
namespace UiEnums = OrvanelCommon::Ui;
using namespace conntreetest;

// The ids and the two root properties are the names the test's expressions use. `tree` and
// `gpioModel` hold the same objects the sources are set to, so identity can be checked with ===.
// The members table starts without a root index; a later expression sets it.
const char* const kConnFiltersQmlHost = R"(
import QtQuick
import admin.gui

Item {
    id: root
    property var tree: _icom_conns_tree_model
    property var gpioModel: _gpio_model
    IcomConnectionsSortFilterModel {
        id: filter
        sourceIcomConnectionsTreeModel: _icom_conns_tree_model
        conditionFilter: IcomConnectionsSortFilterModel.IncludeOnlyAutoGroupsOrAdminGroups
    }
    IcomConnectionAbonentsTableModel {
        id: table
        sourceIcomConnectionsTreeModel: _icom_conns_tree_model
    }
    BaseSortFilterProxyModel {
        id: tableProxy
        sourceBaseItemModel: table
    }
    GPIOSortFilterModel {
        id: gpio
        sourceGPIOModel: _gpio_model
    }
}
)";

TEST(IcomConnectionFiltersQmlTest, QmlCreatesTheModelsWithTheirSources)
{
    DeviceEntry device(entrytest::MakeDevice(QStringLiteral("dev1"), UiEnums::DeviceType::VX604), DeviceStateData{}, 0);
    AbonentEntry& alpha = entrytest::AddAbonent(device, QStringLiteral("A1"));
    AbonentEntry& beta = entrytest::AddAbonent(device, QStringLiteral("A2"));
    ConnectionTreeSource source;
    // The attribute has to be added before InstallColumns for the tree's columns to include it.
    source.AddAttribute(QStringLiteral("Colour"), 0, true);
    DrivenConnectionsTree tree(source);
    source.InstallColumns(tree);
    IcomConnectionEntry& pair =
        source.MakeConnection(QStringLiteral("p1"), UiEnums::IntercomConnectionType::PartnerConnection);
    IcomConnectionEntry& group =
        source.MakeConnection(QStringLiteral("g1"), UiEnums::IntercomConnectionType::GroupConnection);
    // This makes the group pass the host's condition filter, while the partner connection stays
    // out: one row of two.
    group.data.commutationType = UiEnums::IntercomCommutationType::Admin;
    group.customAttributeValues = {QStringLiteral("red")};
    // The order of appending fixes the rows: the pair is row 0 of the tree and the group row 1. In
    // the filtered model the group is row 0.
    source.AppendConnection(tree, pair);
    source.AppendConnection(tree, group);
    source.AppendMembers(tree, group, {&alpha, &beta});

    listmodelstest::ListModelsSource gpioSource;
    GPIOModel gpioModel(gpioSource);
    for (const char* id : {"D1", "D2"})
        listmodelstest::AppendGpioRow(
            gpioModel, gpioSource.gpio,
            listmodelstest::MakeGpioEntry(QString::fromUtf8(id), UiEnums::DeviceType::VX604, QString(), {}, {}));
    // Applied before QML creates the GPIO filter, which therefore has to honour a filter already
    // in place: of D1 and D2 only D2 is left.
    gpioModel.ApplyAutomationDevicesFilter({L"D2"});

    guitest::QmlViewHarness harness;
    // Both names must be set before Load, because the host's bindings read them while its objects
    // are being created.
    harness.SetContextProperty(QStringLiteral("_icom_conns_tree_model"), &tree);
    harness.SetContextProperty(QStringLiteral("_gpio_model"), &gpioModel);
    QQuickItem* root = harness.Load(QString::fromUtf8(kConnFiltersQmlHost));
    ASSERT_NE(root, nullptr);

    // Decimal digits, pasted into an expression below as a number literal. The second member is
    // expected at row 1.
    const QString member = QString::number(EntryAddress(&group.members[1]));
    struct Case
    {
        QString expression;
        QVariant expected;
    };
    // The cases run in order on the same objects, so an expression may depend on an earlier one.
    // The filter's row count goes from 1 to 0 when only 'blue' is included, back to 1 with all
    // values included, and to 2 once the condition is None. The table's root must be set before
    // the proxy can count 2 members. A comma expression makes the change first and then yields the
    // count. With 22 columns the last is 21, so column 22 has role -1.
    const std::vector<Case> cases{
        {QStringLiteral("IcomConnectionsSortFilterModel.None"), 0},
        {QStringLiteral("IcomConnectionsSortFilterModel.IncludeOnlyAutoGroupsOrAdminGroups"), 1},
        {QStringLiteral("filter.conditionFilter === IcomConnectionsSortFilterModel.IncludeOnlyAutoGroupsOrAdminGroups"),
         true},
        {QStringLiteral("filter.sourceIcomConnectionsTreeModel === tree"), true},
        {QStringLiteral("filter.rowCount()"), 1},
        {QStringLiteral("filter.checkIndexReachable(filter.index(1, 0, filter.index(0, 0)))"), true},
        {QStringLiteral("filter.getCustomAttributeFilterValuesByIdx(0)[0].value"), QStringLiteral("red")},
        {QStringLiteral("filter.setCustomAttributeIncludedValues(Enums.Role.FirstCustom, ['blue']), filter.rowCount()"),
         0},
        {QStringLiteral("filter.setCustomAttributeIncludeAll(Enums.Role.FirstCustom), filter.rowCount()"), 1},
        {QStringLiteral("filter.conditionFilter = IcomConnectionsSortFilterModel.None, filter.rowCount()"), 2},
        {QStringLiteral("table.sourceIcomConnectionsTreeModel === tree"), true},
        {QStringLiteral("tableProxy.columnCount()"), 22},
        {QStringLiteral("table.getColumnRole(0) === Enums.Role.TreeTitleOrId"), true},
        {QStringLiteral("table.getColumnRole(22)"), -1},
        {QStringLiteral("table.rootIndex = tree.index(1, 0), table.rowCount()"), 2},
        {QStringLiteral("tableProxy.count"), 2},
        {QStringLiteral("tableProxy.getPersistentModelIndex(%1).row").arg(member), 1},
        {QStringLiteral("gpio.sourceGPIOModel === gpioModel"), true},
        {QStringLiteral("gpio.rowCount()"), 1},
        {QStringLiteral("gpio.data(gpio.index(0, 0), Enums.GpioRole.Id)"), QStringLiteral("D2")},
    };
    for (const Case& c : cases)
    {
        const QVariant actual = harness.Eval(root, c.expression);
        // Compared as text because a JavaScript number may arrive as an int or a double. An
        // undefined result becomes an empty string, which matches none of the expected values.
        EXPECT_EQ(actual.toString().toStdString(), c.expected.toString().toStdString()) << c.expression.toStdString();
    }
    // Checked last so that it covers the evaluated expressions as well as the loading.
    EXPECT_TRUE(harness.Warnings().isEmpty()) << harness.Warnings().join(QLatin1Char('\n')).toStdString();
}
} // namespace connfiltersqmltest
