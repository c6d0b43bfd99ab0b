// The metrics table over a stand-in source: its two column sets, cells and
// visual types, the resets new metrics bring, a side change that every cell
// follows, and QML creating the table and a base proxy over it.

#include "models/MetricsModel.h"

#include "models/BaseSortFilterProxyModel.h"
#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace OrvAdmin::testdouble
{
// Cells "<role>/<row>/<side>"; the validation column gives `Warning`.
class MetricsStandInSource : public Ui::IMetricsSource
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IMetricsSource)

public:
    // Three rows make row 2 the last one, which the expected cell texts and the end of the changed
    // range below depend on.
    int rows = 3;

    int metricsRowCount(Ui::MetricsTableType type) const override
    {
        return type == Ui::MetricsTableType::StatisticsLifecycle ? 0 : rows;
    }
    QVariant metricsData(int role, int row, Ui::MetricsTableType, Ui::MetricsSide side) const override
    {
        // The check comes first because the validation column needs an enum number; the formatted
        // text below would turn into 0 through toInt().
        if (role == static_cast<int>(Ui::MetricsModelRole::ValidationField))
            return static_cast<int>(Ui::MetricsValidationType::Warning);
        // The side is written as its number, so role 259 in row 1 on side 0 reads "259/1/0". A
        // cell's text thus shows which role, row and side the model asked for.
        return QStringLiteral("%1/%2/%3").arg(role).arg(row).arg(static_cast<int>(side));
    }
    void Announce() { Q_EMIT metricsReceived(); }
};
} // namespace OrvAdmin::testdouble

namespace
{
using namespace OrvAdmin::Ui;
using OrvAdmin::testdouble::MetricsStandInSource;

// A header section answers with a map, not a plain string; the caption is its "text" entry.
QStringList MetricsHeaderTexts(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts.append(model.headerData(c, Qt::Horizontal).toMap().value("text").toString());
    return texts;
}

TEST(MetricsModelTest, TheTableTypeChoosesTheColumnsAndTheSourceTheCells)
{
    MetricsModel model;
    // In Fatal mode the tester aborts the run at the first broken model rule, so the resets and
    // type changes below are checked without an EXPECT of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(MetricsHeaderTexts(model), (QStringList{"", "Name", "Avg", "Min", "Max", "Steps"}));
    // Six columns have sections 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(model.headerData(6, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toMap().value("index").toULongLong(), 2u);

    MetricsStandInSource source;
    model.setMetricsSource(&source);
    // The spy starts after the source is set, so the one reset it counts comes from Announce() and
    // not from attaching the source.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    source.Announce();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 3);
    // Every role of a cell gives the column's value; the entry role none.
    EXPECT_EQ(model.index(1, 1).data().toString(), "259/1/0");
    // Asking for role 260 in column 1 still gives the text of role 259: the column decides which
    // role goes to the source, not the role in the call.
    EXPECT_EQ(model.index(1, 1).data(260).toString(), "259/1/0");
    EXPECT_FALSE(model.index(1, 1).data(static_cast<int>(MetricsModelRole::EntryPtr)).isValid());
    EXPECT_EQ(model.index(0, 0).data().toInt(), static_cast<int>(MetricsValidationType::Warning));
    const int visual = static_cast<int>(MetricsModelRole::VisualType);
    EXPECT_EQ(model.index(0, 0).data(visual).toInt(), 1);
    EXPECT_EQ(model.index(0, 3).data(visual).toInt(), 0);

    resets.clear();
    model.setTableType(MetricsTableType::CountersPeriod);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(MetricsHeaderTexts(model), (QStringList{"Name", "Value"}));
    // Column 0 now holds the name instead of the validation mark, so its visual type is 0 where it
    // was 1 before: it follows the column set, not the column number.
    EXPECT_EQ(model.index(0, 0).data(visual).toInt(), 0);
    EXPECT_EQ(model.index(2, 1).data().toString(), "264/2/0");
    // The way back passes through a type for which the source has no rows, so the table shrinks to
    // none and grows again under the tester.
    model.setTableType(MetricsTableType::StatisticsLifecycle);
    model.setTableType(MetricsTableType::StatisticsPeriod);
    EXPECT_EQ(model.columnCount(), 6);
    const QVariantList columns = model.allColumns();
    ASSERT_EQ(columns.size(), 6);
    // The whole map is compared, so an added or missing key fails here just as a wrong value does.
    EXPECT_EQ(columns[1].toMap(), (QVariantMap{{"name", "Name"}, {"role", 259}, {"title", "Name"}}));
}

TEST(MetricsModelTest, ASideChangeSignalsEveryCellWithoutAReset)
{
    MetricsStandInSource source;
    MetricsModel model;
    // No Announce() follows in this test: setting the source is enough for its three rows to show.
    model.setMetricsSource(&source);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy sideChanged(&model, &MetricsModel::metricsSideChanged);
    model.setMetricsSide(MetricsSide::ServerB);
    EXPECT_EQ(sideChanged.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    // Three rows by six columns end at row 2, column 5, so the single signal spans the whole
    // table.
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), model.index(2, 5));
    EXPECT_EQ(model.index(0, 1).data().toString(), "259/0/3");
    // Setting the side the table already has must stay silent, so the count remains 1.
    model.setMetricsSide(MetricsSide::ServerB);
    EXPECT_EQ(sideChanged.count(), 1);
    // A source gone from under the table leaves it without rows.
    model.setMetricsSource(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(MetricsModelQmlTest, QmlCreatesTheTableAndAProxyFiltersItsColumns)
{
    // Declared before the harness, the source outlives the QML objects that refer to it.
    MetricsStandInSource source;
    guitest::QmlViewHarness harness;
    // The name must exist before Load(), because the metricsSource binding looks it up while the
    // view is being created.
    harness.SetContextProperty("standInSource", &source);
    QQuickItem* root = harness.Load(R"(
import QtQuick
import admin.gui

Item {
    property alias table: table
    property alias proxy: proxy
    MetricsModel {
        id: table
        metricsSource: standInSource
        tableType: Enums.MetricsTableType.CountersPeriod
        metricsSide: Enums.MetricsSide.Server
    }
    BaseSortFilterProxyModel {
        id: proxy
        sourceBaseItemModel: table
        columnsFilter: [264]
    }
    property string firstValue: proxy.count > 0 ? proxy.data(proxy.index(0, 0), 0) : ""
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(harness.Eval(root, "table.columnCount()").toInt(), 2);
    // The filter narrows columns and leaves rows alone: all three rows pass, while two columns
    // become one. Proxy column 0 is then the table's column 1, with role 264.
    EXPECT_EQ(harness.Eval(root, "proxy.count").toInt(), 3);
    EXPECT_EQ(harness.Eval(root, "proxy.columnCount()").toInt(), 1);
    EXPECT_EQ(harness.Eval(root, "proxy.getColumnRole(0)").toInt(), 264);
    EXPECT_EQ(root->property("firstValue").toString(), "264/0/1");
    EXPECT_EQ(harness.Eval(root, "table.allColumns[1].name").toString(), "Value");
}
} // namespace

#include "MetricsModelTest.moc"
