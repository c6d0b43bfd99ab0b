// The metrics table over the real metrics model and base proxy, fed by a
// stand-in source, one table of each kind: the cells show the source's
// texts under the model's titles; the validation lamp of every verdict (and
// of values that are none); both kinds 571 pixels wide with rows 26 high and
// only the lamp column kept from resizing; clicks and drags that neither
// select, sort nor move; the tool tip of a cut-off name; new metrics from the
// source shown at once.

#include "models/BaseSortFilterProxyModel.h"
#include "models/IMetricsSource.h"
#include "models/MetricsModel.h"
#include "qtsupport/UiEnums.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

#include <cstddef>
#include <iterator>
#include <ostream>
#include <tuple>
#include <vector>

namespace metricstabletest
{
using OrvAdmin::Ui::MetricsModelRole;
using OrvAdmin::Ui::MetricsSide;
using OrvAdmin::Ui::MetricsTableType;

// One metric as the source holds it; a counters row uses `value`.
struct MetricsTableRow
{
    // Held as a QVariant so that a row can carry a number, a text, a fraction or no value at all.
    // The lamp test feeds each of these in. The rows below are filled by position, so the order of
    // these fields has to match the braces there.
    QVariant validation;
    QString name;
    QString avg;
    QString min;
    QString max;
    QString steps;
    QString value;
};

// Both statistics tables read `statistics`, both counters tables `counters`;
// a role without a text gives no value.
class MetricsTableSource final : public OrvAdmin::Ui::IMetricsSource
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IMetricsSource)

public:
    // Tests write these two lists directly, and a write alone emits nothing. Rows set before
    // Load() are there when the tables are made; rows changed after it need Announce() to tell the
    // model.
    std::vector<MetricsTableRow> statistics;
    std::vector<MetricsTableRow> counters;

    // Reads the size of the list at the moment of the call, so the count and the texts of
    // metricsData() come from the same rows even after a test has swapped the list.
    int metricsRowCount(MetricsTableType type) const override { return static_cast<int>(RowsOf(type).size()); }
    // The side has no parameter name and plays no part in the answer: the host asks for the server
    // side in one table and the client side in the other, and only the table type picks the list.
    QVariant metricsData(int role, int row, MetricsTableType type, MetricsSide) const override
    {
        const std::vector<MetricsTableRow>& rows = RowsOf(type);
        // A row outside the list gives an invalid QVariant, not a read past the end. With three
        // rows, 0 to 2 are answered, and both 3 and -1 are turned away here.
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
            return {};
        const MetricsTableRow& metric = rows[static_cast<std::size_t>(row)];
        // The role arrives as a plain int from the model interface. One that matches none of the
        // enumerators listed here ends in the default branch and gives an invalid QVariant.
        switch (static_cast<MetricsModelRole>(role))
        {
        case MetricsModelRole::ValidationField:
            return metric.validation;
        case MetricsModelRole::Name:
            return metric.name;
        case MetricsModelRole::Avg:
            return metric.avg;
        case MetricsModelRole::Min:
            return metric.min;
        case MetricsModelRole::Max:
            return metric.max;
        case MetricsModelRole::Steps:
            return metric.steps;
        case MetricsModelRole::Value:
            return metric.value;
        default:
            return {};
        }
    }
    // Emits the signal that comes with the source interface. Call it after the lists have been
    // changed: a listener that reads the rows during the signal would otherwise still get the old
    // ones.
    void Announce() { Q_EMIT metricsReceived(); }

private:
    // The two statistics types share one list, and whatever else comes in reads the counters. The
    // result is a reference to the member, so nothing is copied, and it stays usable only as long
    // as that list is not changed.
    const std::vector<MetricsTableRow>& RowsOf(MetricsTableType type) const
    {
        return type == MetricsTableType::StatisticsPeriod || type == MetricsTableType::StatisticsLifecycle
                   ? statistics
                   : counters;
    }
};

// What the table's selection reads of the bridge: whether data are loaded.
class MetricsTableBridge final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dataLoaded READ dataLoaded NOTIFY dataLoadedChanged)

public:
    // Constant for the whole run, so the selection code works as it does with data present. A test
    // that finds nothing selected therefore can't owe that to data not being loaded.
    bool dataLoaded() const { return true; }

Q_SIGNALS:
    // Named by the property's NOTIFY, which lets QML bind to dataLoaded without a warning. The
    // value is constant, so the signal is not emitted here.
    void dataLoadedChanged();
};

// A statistics table (`%1` pixels wide) over `_metrics_source` above a
// counters table, as the metrics pages stack them; `host.events` records
// left clicks on cells.
const char* const kMetricsTableHost = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property list<string> events: []
    property alias statsProxy: stats_proxy
    property alias countersProxy: counters_proxy

    MetricsModel {
        id: stats_model
        metricsSource: _metrics_source
        tableType: Enums.MetricsTableType.StatisticsPeriod
        metricsSide: Enums.MetricsSide.Server
    }
    BaseSortFilterProxyModel { id: stats_proxy; sourceBaseItemModel: stats_model }
    MetricsModel {
        id: counters_model
        metricsSource: _metrics_source
        tableType: Enums.MetricsTableType.CountersLifecycle
        metricsSide: Enums.MetricsSide.Client
    }
    BaseSortFilterProxyModel { id: counters_proxy; sourceBaseItemModel: counters_model }

    MetricsTable {
        id: stats
        objectName: "stats"
        width: %1
        height: 310
        model: stats_proxy
        onDelegateLeftClicked: (point, idx) => host.events.push("stats " + idx.row + " " + idx.column)
    }
    MetricsTable {
        id: counters
        objectName: "counters"
        y: 320
        width: 700
        height: 270
        model: counters_proxy
        onDelegateLeftClicked: (point, idx) => host.events.push("counters " + idx.row + " " + idx.column)
    }
    TextInput { id: elsewhere; objectName: "elsewhere" }

    function table(name) { return name === "stats" ? stats : counters }
    function cell(name, column, row) { return host.table(name).tableView.itemAtCell(Qt.point(column, row)) }
    function headerCell(name, column) {
        return Array.from(host.table(name).tableHeader.contentItem.children)
            .find(item => item.objectName === "headerCell" + column) ?? null
    }
    function headerTexts(name) {
        const texts = []
        for (let column = 0; column < host.table(name).model.columnCount(); ++column)
            texts.push(host.headerCell(name, column)?.text ?? "<none>")
        return texts
    }
    function byName(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = host.byName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function bulb(row) { return host.byName(host.cell("stats", 0, row), "validationBulb") }
    function rolesShown(name) {
        const roles = []
        const model = host.table(name).model
        for (let column = 0; column < model.columnCount(); ++column)
            roles.push(model.getColumnRole(column))
        return roles
    }
    // The tool tip every item shares.
    function toolTip() { return ToolTip.toolTip }
}
)";

// Wider than the whole table, so that even a fitted column cuts it.
const QString kMetricsTableLongName = QStringLiteral(
    "Jitter buffer late packets of the second receiver, counted since the stream began, per period, "
    "and again for the third receiver, counted since that stream began, per period");

// The names stand in neither alphabetical order: ascending would give alpha, mu, zeta and
// descending zeta, mu, alpha. A sort by name in either direction therefore changes the sequence,
// which the test for unwanted sorting relies on.
std::vector<MetricsTableRow> MetricsTableStatistics()
{
    // Values go by position: verdict, name, average, minimum, maximum, steps, and last the
    // counters' value, left empty. The first row thus reads 12 on average, between 3 and 40, over
    // 100 steps.
    return {
        {0, QStringLiteral("zeta jitter"), "12", "3", "40", "100", {}},
        {1, QStringLiteral("alpha loss"), "1", "0", "9", "55", {}},
        {2, QStringLiteral("mu delay"), "80", "20", "250", "1000", {}},
    };
}

// Only the name and the last field carry text, since the counters table has just those two
// columns. There are two rows, so tests that loop over both tables may go no further than row 1.
std::vector<MetricsTableRow> MetricsTableCounters()
{
    return {
        {3, QStringLiteral("packets received"), {}, {}, {}, {}, "123456"},
        {3, QStringLiteral("bytes sent"), {}, {}, {}, {}, "98765432"},
    };
}

// Tests use it in a fixed order: SetUp() fills the source, the test body changes rows or
// statsWidth as it needs, and then calls Load(). Everything after that is asked of the loaded
// scene through Eval(), with Cell() called first wherever a cell has to exist.
class MetricsTableTest : public ::testing::Test
{
protected:
    // Leaves the loading to the test body, because several tests replace names, figures or all the
    // rows and want the table to meet those on its first show.
    void SetUp() override
    {
        source.statistics = MetricsTableStatistics();
        source.counters = MetricsTableCounters();
    }

    void Load()
    {
        // The context properties come before the load, since the host's bindings look these names
        // up while its items are being made. The harness gets plain addresses of fixture members.
        harness.SetContextProperty(QStringLiteral("_metrics_source"), &source);
        // The base table reads the data manager and the bridge by name; no
        // row of these tables has an entry, so the manager is never asked.
        harness.SetContextProperty(QStringLiteral("_icom_data_manager"), &dataManager);
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        // Puts the width in for the single %1 of the host text. A later change of statsWidth has
        // no effect; from here on the width is changed through the item itself.
        root = harness.Load(QString::fromUtf8(kMetricsTableHost).arg(statsWidth));
        ASSERT_NE(root, nullptr);
        // A TableView makes its cells while it lays itself out, so they need not exist as soon as
        // the host does. Both tables are waited for, which means that each list needs at least one
        // row when Load() is called. A failed assertion leaves only this function, hence the
        // ASSERT_NO_FATAL_FAILURE around each call.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return Eval("cell('stats', 0, 0) !== null && cell('counters', 0, 0) !== null").toBool();
        }));
    }
    QVariant Eval(const QString& expression) { return harness.Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    // For statements run for their effect: the result is dropped and the scene is given time to
    // settle. Eval() does not settle, so a change made through it may not have reached the layout
    // when the next line reads it.
    void Run(const QString& statement)
    {
        Eval(statement);
        harness.Settle();
    }
    void Run(const char* statement) { Run(QString::fromUtf8(statement)); }
    // The cell scrolled into view.
    QQuickItem* Cell(const char* table, int column, int row)
    {
        // A TableView keeps items only for cells in or near its viewport, so a row further down
        // has none until it is scrolled to. Contain leaves the view alone if the row is already
        // fully visible. Only rows are scrolled, so a column beyond the right edge is not brought
        // in.
        Run(QStringLiteral("table('%1').tableView.positionViewAtRow(%2, TableView.Contain)")
                .arg(QString::fromUtf8(table))
                .arg(row));
        QQuickItem* cell = nullptr;
        // The item is looked up anew on each try, as it may appear only after a layout pass. When
        // time runs out, a failure is recorded and null is returned, so callers check the pointer
        // before they use it. Don't keep it across scrolling or a model reset, since the view may
        // drop or reuse the item.
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            cell = qobject_cast<QQuickItem*>(
                Eval(QStringLiteral("cell('%1', %2, %3)").arg(QString::fromUtf8(table)).arg(column).arg(row))
                    .value<QObject*>());
            return cell != nullptr;
        }));
        return cell;
    }
    QString CellText(const char* table, int column, int row)
    {
        return Eval(QStringLiteral("cell('%1', %2, %3)?.textItem?.text ?? '<none>'")
                        .arg(QString::fromUtf8(table))
                        .arg(column)
                        .arg(row))
            .toString();
    }
    QQuickItem* HeaderCell(const char* table, int column)
    {
        // Gives null when the header has no child of that name. The item is searched for on each
        // call, so asking again after a click or a drag finds the header as it is then.
        return qobject_cast<QQuickItem*>(
            Eval(QStringLiteral("headerCell('%1', %2)").arg(QString::fromUtf8(table)).arg(column)).value<QObject*>());
    }
    void Drag(QPoint from, QPoint to)
    {
        // Press, a short first step of 5 and 2 pixels, the full way, then release. The short step
        // lets the scene see the pointer start to move near the press before it arrives at the
        // target, and settling after each event keeps them from being handled as one jump.
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, from);
        harness.Settle();
        for (const QPoint at : {from + QPoint(5, 2), to})
        {
            QTest::mouseMove(&harness.View(), at);
            harness.Settle();
        }
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, to);
        harness.Settle();
    }
    // The rows' texts of a column, top to bottom.
    QStringList ColumnTexts(const char* table, int column, int rows)
    {
        QStringList texts;
        for (int row = 0; row < rows; ++row)
            texts.append(CellText(table, column, row));
        return texts;
    }

    // The statistics table's width when it is made.
    int statsWidth = 700;
    // Members are destroyed in reverse order, so the harness with its view goes first, and the
    // source, the manager and the bridge that its QML refers to outlive it. Keep these three above
    // the harness.
    MetricsTableSource source;
    QObject dataManager;
    MetricsTableBridge bridge;
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(MetricsTableTest, CellsShowTheSourcesTextsUnderTheModelsTitles)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // The first title is empty: it belongs to the lamp column, which still counts as a column, so
    // the name is column 1 here and column 0 in the counters table.
    EXPECT_EQ(Eval("headerTexts('stats')").toStringList(),
              (QStringList{"", "Name", "Avg", "Min", "Max", "Steps"}));
    EXPECT_EQ(Eval("headerTexts('counters')").toStringList(), (QStringList{"Name", "Value"}));
    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        const MetricsTableRow& metric = source.statistics[static_cast<std::size_t>(row)];
        ASSERT_NE(Cell("stats", 0, row), nullptr);
        const QStringList shown = {CellText("stats", 1, row), CellText("stats", 2, row), CellText("stats", 3, row),
                                   CellText("stats", 4, row), CellText("stats", 5, row)};
        EXPECT_EQ(shown, (QStringList{metric.name, metric.avg, metric.min, metric.max, metric.steps}));
        // The lamp column holds a lamp and no text.
        EXPECT_EQ(CellText("stats", 0, row), "<none>");
        EXPECT_TRUE(Eval(QStringLiteral("bulb(%1) !== null").arg(row)).toBool());
    }
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(row);
        const MetricsTableRow& metric = source.counters[static_cast<std::size_t>(row)];
        ASSERT_NE(Cell("counters", 1, row), nullptr);
        EXPECT_EQ(CellText("counters", 0, row), metric.name);
        EXPECT_EQ(CellText("counters", 1, row), metric.value);
    }
    // The loops above look only at rows that are expected. These counts make sure that no further
    // rows are shown after them.
    EXPECT_EQ(Eval("stats.tableView.rows").toInt(), 3);
    EXPECT_EQ(Eval("counters.tableView.rows").toInt(), 2);
}

// Each case becomes one row of the same table, so a single load covers them all and the row number
// is the case's index. Three looks come out: a filled disc with an outline, nothing at all, and an
// empty outlined ring. Verdict 0 gives the first, 3 or no value the second, and 7, -1, a text or
// 1.5 the third.
TEST_F(MetricsTableTest, EachVerdictLightsItsLampAndNoneLightsNothing)
{
    const struct
    {
        const char* name;
        QVariant value;
        const char* fill; // a QML expression
        int border;
    } cases[] = {
        {"Ok", 0, "Style.colorGroup.lampGreen", 1},
        {"Warning", 1, "Style.colorGroup.lampYellow", 1},
        {"Error", 2, "Style.colorGroup.lampRed", 1},
        {"None", 3, "'transparent'", 0},
        {"no value", QVariant(), "'transparent'", 0},
        {"an unknown verdict", 7, "'transparent'", 1},
        {"a negative number", -1, "'transparent'", 1},
        {"a text", QStringLiteral("Ok"), "'transparent'", 1},
        {"a fraction", 1.5, "'transparent'", 1},
    };
    source.statistics.clear();
    for (const auto& c : cases)
        source.statistics.push_back({c.value, QString::fromUtf8(c.name), "1", "2", "3", "4", {}});
    ASSERT_NO_FATAL_FAILURE(Load());
    // The loop below counts rows along with the cases, so a missing row would set each later
    // verdict against the wrong lamp.
    ASSERT_EQ(Eval("stats.tableView.rows").toInt(), static_cast<int>(std::size(cases)));
    int row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QQuickItem* cell = Cell("stats", 0, row);
        ASSERT_NE(cell, nullptr);
        const QString bulb = QStringLiteral("bulb(%1)").arg(row);
        auto* lamp = qobject_cast<QQuickItem*>(Eval(bulb).value<QObject*>());
        ASSERT_NE(lamp, nullptr);
        // The comparison is made in QML, where the expected colour may be a property of the style
        // or a name such as transparent. Qt.colorEqual takes both forms.
        EXPECT_TRUE(Eval(QStringLiteral("Qt.colorEqual(%1.color, %2)").arg(bulb, QString::fromUtf8(c.fill))).toBool())
            << Eval(bulb + QStringLiteral(".color")).toString().toStdString();
        EXPECT_EQ(Eval(bulb + QStringLiteral(".border.width")).toInt(), c.border);
        // An outline of width 0 is not drawn, so its colour is checked only for the cases that
        // have one.
        if (c.border > 0)
        {
            EXPECT_TRUE(Eval(QStringLiteral("Qt.colorEqual(%1.border.color, stats.palette.midlight)").arg(bulb)).toBool());
        }
        // A disc 16 across in the middle of its cell.
        EXPECT_EQ(lamp->width(), 16);
        EXPECT_EQ(lamp->height(), 16);
        // Half of 16, which turns the square item into a full circle. The next check compares its
        // centre (8, 8) with the cell's centre in scene coordinates.
        EXPECT_EQ(Eval(bulb + QStringLiteral(".radius")).toInt(), 8);
        EXPECT_EQ(lamp->mapToScene(QPointF(8, 8)), cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)));

        // What is painted at its middle: the lamp's colour, or the cell's
        // own background where no lamp is lit.
        const QImage image = harness.Grab();
        // Scene positions are in logical pixels while the grabbed image has device pixels. At a
        // ratio of 2 the scene point (20, 40) is image pixel (40, 80), so without the factor a
        // scaled screen would be read in the wrong place.
        const QPointF middle = lamp->mapToScene(QPointF(8, 8)) * image.devicePixelRatio();
        const QColor painted = image.pixelColor(middle.toPoint());
        // An empty ring has an outline of 1 but nothing in its middle, so it counts with the unlit
        // lamps here: 7 expects the cell's background, just as 3 does.
        const QString expected = c.border == 1 && QString::fromUtf8(c.fill) != "'transparent'"
                                     ? QString::fromUtf8(c.fill)
                                     : QStringLiteral("cell('stats', 0, %1).backgroundColor").arg(row);
        // String() turns the QML colour into text, which QVariant converts to a QColor. The check
        // for validity catches an expression that gave no colour. The comparison then uses rgb(),
        // which leaves the alpha out.
        const QColor wanted = Eval(QStringLiteral("String(%1)").arg(expected)).value<QColor>();
        ASSERT_TRUE(wanted.isValid());
        EXPECT_EQ(painted.rgb(), wanted.rgb()) << painted.name().toStdString() << " for " << wanted.name().toStdString();
        ++row;
    }
}

TEST_F(MetricsTableTest, EachFigureIsReadWholeTheNameTakesTheFreeWidthAndRowsAre26High)
{
    // Five-digit figures, which a column the width of three digits cut.
    for (auto& metric : source.statistics)
    {
        // Set before Load(), so the columns are first measured with the long figures. Steps and
        // the counters keep their usual texts.
        metric.avg = QStringLiteral("12345.5");
        metric.min = QStringLiteral("10234");
        metric.max = QStringLiteral("99871");
    }
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const char* kind : {"stats", "counters"})
    {
        SCOPED_TRACE(kind);
        const QString table = QStringLiteral("table('%1')").arg(QString::fromUtf8(kind));
        // Taken from the model, as the two tables differ: six columns in one and two in the other.
        const int columns = Eval(table + QStringLiteral(".model.columnCount()")).toInt();
        ASSERT_GT(columns, 1);
        // The columns span the table: the name column takes what the
        // figures leave.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return std::abs(Eval(table + QStringLiteral(".tableView.contentWidth")).toDouble() -
                            Eval(table + QStringLiteral(".tableView.width - ") + table +
                                 QStringLiteral(".tableView.rightMargin"))
                                .toDouble()) <= 1.0;
        })) << Eval(table + QStringLiteral(".tableView.contentWidth")).toDouble();
        // Each header cell has to share its position and width with the cells below it, or titles
        // would stand beside their figures. Two rows are enough, and the counters table has no
        // more.
        for (int column = 0; column < columns; ++column)
        {
            SCOPED_TRACE(testing::Message() << "column " << column);
            QQuickItem* header = HeaderCell(kind, column);
            ASSERT_NE(header, nullptr);
            for (int row = 0; row < 2; ++row)
            {
                QQuickItem* cell = Cell(kind, column, row);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(header->width(), cell->width());
                EXPECT_EQ(header->x(), cell->x());
                // The lamp's cell gives a null pointer here, having no text item, and skips the
                // check. For the others, truncated tells whether the text was cut to fit the
                // column.
                const QObject* text = cell->property("textItem").value<QObject*>();
                if (text != nullptr)
                {
                    EXPECT_FALSE(text->property("truncated").toBool())
                        << text->property("text").toString().toStdString();
                }
            }
        }
        EXPECT_EQ(Eval(table + QStringLiteral(".rowHeight")).toInt(), 26);
        QQuickItem* first = Cell(kind, 0, 0);
        QQuickItem* second = Cell(kind, 0, 1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->height(), 26);
        // The step from one row to the next is 26 pixels of row plus 1 pixel between the rows.
        EXPECT_EQ(second->y() - first->y(), 27);
    }
    // The lamps keep their square column.
    QQuickItem* lamp = HeaderCell("stats", 0);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->width(), 26);
}

// A metrics table first shown `firstWidth` wide, then made `width` wide.
struct MetricsTableNarrowCase
{
    const char* name;
    int firstWidth;
    int width;
    // The figures fit beside the name's heading.
    bool figuresWithin;
};

// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. It makes
// a failure name the case instead of dumping the bytes of the parameter.
void PrintTo(const MetricsTableNarrowCase& c, std::ostream* out) { *out << c.name; }

// A suite of its own, because TEST_F and TEST_P can't share one suite name. WithParamInterface
// adds just the parameter; TestWithParam would bring in ::testing::Test a second time beside the
// one the fixture already has.
class MetricsTableNarrowTest : public MetricsTableTest, public ::testing::WithParamInterface<MetricsTableNarrowCase>
{
};

// A name too long for the table gives way to the figures, down to its
// heading, whether the table is narrow when first shown or made narrower
// later; a table too narrow even for that scrolls sideways, the name kept
// readable.
TEST_P(MetricsTableNarrowTest, ALongNameGivesWayToTheFiguresDownToItsHeading)
{
    const MetricsTableNarrowCase& c = GetParam();
    source.statistics[1].name = kMetricsTableLongName;
    for (auto& metric : source.statistics)
        metric.avg = QStringLiteral("12345.5");
    // Has to precede Load(), which writes it into the host text. The later assignment to
    // stats.width then narrows the shown table, for instance from 700 to 420; in the case that
    // starts at 420 it changes nothing.
    statsWidth = c.firstWidth;
    ASSERT_NO_FATAL_FAILURE(Load());
    Run(QStringLiteral("stats.width = %1").arg(c.width));
    const double room = Eval("stats.tableView.width - stats.tableView.rightMargin").toDouble();
    const double columns = Eval("stats.tableView.contentWidth").toDouble();
    QQuickItem* name = HeaderCell("stats", 1);
    ASSERT_NE(name, nullptr);
    // The lower bound for both outcomes: however little room there is, the name column keeps the
    // width its own heading asks for, rounded up to whole pixels.
    EXPECT_GE(name->width(), Eval("Math.ceil(headerCell('stats', 1).desiredWidth())").toDouble());
    // Columns wider than the room mean that the table scrolls sideways. At 240 pixels the name
    // alone, at 350 or more, is wider than the table. The case ends here because Cell() scrolls
    // only rows, so the figures' cells past the right edge may not exist.
    if (!c.figuresWithin)
    {
        EXPECT_GT(columns, room);
        EXPECT_GE(name->width(), 350.0);
        return;
    }
    // Every figure's column ends within the table; the long name alone is
    // cut.
    EXPECT_LE(columns, room) << "the name is " << name->width() << " wide";
    EXPECT_LT(name->width(), 350.0);
    for (int row = 0; row < 3; ++row)
        for (int column = 1; column < 6; ++column)
        {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            ASSERT_NE(Cell("stats", column, row), nullptr);
            // Of the fifteen cells looked at, only the long name in row 1 may be cut. Comparing
            // with the condition checks both directions: the figures stay whole, and the long name
            // really is too long.
            EXPECT_EQ(Eval(QStringLiteral("cell('stats', %1, %2).textItem.truncated").arg(column).arg(row)).toBool(),
                      column == 1 && row == 1);
        }
}

// 420 is reached in two ways, at the first show and by shrinking from 700, and both have to give
// the same result. The lambda uses each case's name as the test's name, so names need to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Widths, MetricsTableNarrowTest,
                         ::testing::Values(MetricsTableNarrowCase{"NarrowAtItsFirstShow", 420, 420, true},
                                           MetricsTableNarrowCase{"NarrowedAfterItsFirstShow", 700, 420, true},
                                           MetricsTableNarrowCase{"TooNarrowForTheFiguresAndTheHeading", 700, 240,
                                                                  false}),
                         [](const ::testing::TestParamInfo<MetricsTableNarrowCase>& info) { return info.param.name; });

TEST_F(MetricsTableTest, EveryColumnButTheLampsCanBeWidenedByHand)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const int name = static_cast<int>(MetricsModelRole::Name);
    const int value = static_cast<int>(MetricsModelRole::Value);
    const struct
    {
        const char* table;
        int column;
        int role;
        bool resizable;
    } cases[] = {
        {"stats", 0, static_cast<int>(MetricsModelRole::ValidationField), false},
        // The last column first: the wider name pushes it past the edge.
        {"stats", 5, static_cast<int>(MetricsModelRole::Steps), true},
        {"stats", 1, name, true},
        {"counters", 1, value, true},
    };
    // The cases share one loaded table, so the columns widened earlier stay wide. That is why the
    // header is looked up and its width read afresh in each round.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.table << " column " << c.column);
        QQuickItem* header = HeaderCell(c.table, c.column);
        ASSERT_NE(header, nullptr);
        const double before = header->width();
        const double after = c.resizable ? before + 30 : before;
        EXPECT_EQ(header->property("resizeEnabled").toBool(), c.resizable);
        // From just inside the right edge, where the handle is (the last
        // column's edge is the table's), 30 pixels to the right.
        const QPoint from = header->mapToScene(QPointF(before - 2, header->height() / 2)).toPoint();
        Drag(from, from + QPoint(30, 0));
        // Measures the cell and not the header, so it also shows that the body follows the header.
        // For the lamp column this holds from the first look, and the check for a missing manual
        // width below adds that the drag left no record.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            QQuickItem* cell = Cell(c.table, c.column, 0);
            return cell != nullptr && std::abs(cell->width() - after) <= 1.0;
        })) << Cell(c.table, c.column, 0)->width();
        // Widths set by hand are kept under the column's role, not its position. Column 5 of the
        // statistics is therefore looked up by its Steps role.
        const QString manual = QStringLiteral("table('%1').tableHeader.manualColumnWidths[%2]")
                                   .arg(QString::fromUtf8(c.table))
                                   .arg(c.role);
        if (!c.resizable)
            EXPECT_TRUE(Eval(manual + QStringLiteral(" === undefined")).toBool());
        else
            EXPECT_NEAR(Eval(manual).toDouble(), after, 1.0);
        // Nor did the drag sort or move anything.
        EXPECT_EQ(Eval("host.events").toStringList(), QStringList());
    }
}

TEST_F(MetricsTableTest, ClicksAndDragsNeitherSelectNorSortNorMove)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const QStringList names = {"zeta jitter", "alpha loss", "mu delay"};
    ASSERT_EQ(ColumnTexts("stats", 1, 3), names);
    const QString rolesBefore = Eval("rolesShown('stats').join(',')").toString();
    // The roles in the order of their columns, as one string. If the name were moved behind the
    // minimum, it would begin 258,260,261,259, so a later comparison shows a move at once.
    ASSERT_EQ(rolesBefore, "258,259,260,261,262,263");
    // The sort role and column order are read at the start instead of being written out, so the
    // test holds for whatever defaults the proxy has.
    const int sortRoleBefore = Eval("statsProxy.roleForSortColumn").toInt();
    const QString orderBefore = Eval("Array.from(statsProxy.columnsOrder).join(',')").toString();
    // Gives the focus to an item outside both tables. Without it, the later check that neither
    // table has the focus would not show that the clicks left it where it was.
    Run("elsewhere.forceActiveFocus()");

    // Clicks on every kind of cell, plain, with Shift and with Ctrl.
    for (const auto& [table, column, row] : {std::tuple{"stats", 1, 1}, {"stats", 0, 2}, {"stats", 4, 0},
                                            {"counters", 0, 1}, {"counters", 1, 0}})
        for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                           Qt::KeyboardModifiers(Qt::ControlModifier)})
            harness.Click(Cell(table, column, row), Qt::LeftButton, mods);
    EXPECT_EQ(Eval("host.events").toStringList(), QStringList());
    for (const auto& [table, columns, rows] : {std::tuple{"stats", 6, 3}, {"counters", 2, 2}})
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                const QString cell = QStringLiteral("cell('%1', %2, %3)").arg(QString::fromUtf8(table)).arg(column).arg(row);
                EXPECT_FALSE(Eval(cell + QStringLiteral(".isSelected")).toBool()) << table << column << row;
                // Looks at the painted state as well as the flag: a cell drawn as selected would
                // differ from the palette's light colour. Both %1 are replaced by the one
                // argument.
                EXPECT_TRUE(Eval(QStringLiteral("Qt.colorEqual(%1.backgroundColor, %1.tableView.palette.light)").arg(cell))
                                .toBool())
                    << table << column << row;
            }
    EXPECT_EQ(Eval("stats.objectSelection.selectedObjects.length").toInt(), 0);
    EXPECT_EQ(Eval("counters.objectSelection.selectedObjects.length").toInt(), 0);
    EXPECT_FALSE(Eval("stats.activeFocus || counters.activeFocus").toBool());

    // A click on each title, twice: no sort, no sort arrow.
    for (int column = 0; column < 6; ++column)
        for (int click = 0; click < 2; ++click)
        {
            QQuickItem* header = HeaderCell("stats", column);
            ASSERT_NE(header, nullptr);
            harness.ClickAt(header, QPointF(header->width() / 2, header->height() / 2));
            // Asked anew: a sort would have made the header's cells again.
            QQuickItem* after = HeaderCell("stats", column);
            ASSERT_NE(after, nullptr);
            EXPECT_FALSE(after->property("showSortIndicator").toBool()) << column;
        }
    EXPECT_EQ(Eval("statsProxy.roleForSortColumn").toInt(), sortRoleBefore);
    EXPECT_EQ(ColumnTexts("stats", 1, 3), names);

    // A title dragged onto another column's halves moves nothing.
    for (const auto& [dragged, target, x] : {std::tuple{1, 3, 30.0}, {2, 4, 35.0}, {4, 1, 300.0}, {5, 1, 20.0}})
    {
        SCOPED_TRACE(testing::Message() << "column " << dragged << " onto " << target);
        QQuickItem* from = HeaderCell("stats", dragged);
        QQuickItem* onto = HeaderCell("stats", target);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(onto, nullptr);
        // The middle of the title, well away from the resize handle at the right edge, so that the
        // drag can only be taken for a move of the column.
        const QPoint start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint end = onto->mapToScene(QPointF(x, onto->height() / 2)).toPoint();
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&harness.View(), start + QPoint(5, 2));
        harness.Settle();
        // Asked while the button is still down, because a flag for a running drag might be cleared
        // again by the release. The Drag() helper runs straight through to the release, so the
        // events are sent one by one here.
        EXPECT_FALSE(Eval("stats.tableHeader.headerDragged").toBool());
        QTest::mouseMove(&harness.View(), end);
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, end);
        harness.Settle();
        // Checks both the roles that the columns show and the order that the proxy stores, since a
        // move might change one without the other.
        EXPECT_EQ(Eval("rolesShown('stats').join(',')").toString(), rolesBefore);
        EXPECT_EQ(Eval("Array.from(statsProxy.columnsOrder).join(',')").toString(), orderBefore);
    }
    EXPECT_EQ(Eval("statsProxy.roleForSortColumn").toInt(), sortRoleBefore);
    EXPECT_EQ(Eval("headerTexts('stats')").toStringList(), (QStringList{"", "Name", "Avg", "Min", "Max", "Steps"}));
    EXPECT_EQ(ColumnTexts("stats", 1, 3), names);
    EXPECT_EQ(Eval("host.events").toStringList(), QStringList());
}

TEST_F(MetricsTableTest, ACutOffNameShowsInFullInAToolTipWhileHoveredAndAShortOneShowsNone)
{
    source.statistics[1].name = kMetricsTableLongName;
    source.counters[0].name = kMetricsTableLongName;
    ASSERT_NO_FATAL_FAILURE(Load());
    // Only moves the pointer; the caller waits for the cell to notice. An assertion inside a
    // lambda leaves just the lambda, so each call is wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto hover = [&](const char* table, int column, int row) {
        QQuickItem* cell = Cell(table, column, row);
        ASSERT_NE(cell, nullptr);
        QTest::mouseMove(&harness.View(), cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
    };
    const struct
    {
        const char* table;
        int column;
        int row;
        bool cutOff;
    } cases[] = {
        {"stats", 1, 1, true},
        {"stats", 1, 0, false},
        {"counters", 0, 0, true},
        {"counters", 0, 1, false},
        {"counters", 1, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.column << " " << c.row);
        // Away first, and the shared tool tip emptied, so that each case
        // starts without one: a cell that offers its text sets it at once.
        QTest::mouseMove(&harness.View(), QPoint(790, 590));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return !Eval("toolTip().visible").toBool();
        }));
        Run("toolTip().text = ''");
        ASSERT_NO_FATAL_FAILURE(hover(c.table, c.column, c.row));
        const QString cell =
            QStringLiteral("cell('%1', %2, %3)").arg(QString::fromUtf8(c.table)).arg(c.column).arg(c.row);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return Eval(cell + QStringLiteral(".hovered")).toBool();
        }));
        EXPECT_EQ(Eval(cell + QStringLiteral(".textItem.truncated")).toBool(), c.cutOff);
        if (c.cutOff)
        {
            // A tool tip may open after a delay, so it is waited for, and its text has to be the
            // full name and not the shortened one on screen.
            EXPECT_TRUE(testsupport::WaitFor([&] {
                harness.Settle();
                return Eval("toolTip().visible").toBool() && Eval("toolTip().text").toString() == kMetricsTableLongName;
            }));
        }
        else
        {
            // Asked without a wait: the cell is known to be hovered by now, and an offered text
            // would already be set even if the tip were not yet visible.
            EXPECT_EQ(Eval("toolTip().text").toString(), QString());
            EXPECT_FALSE(Eval("toolTip().visible").toBool());
        }
    }
}

TEST_F(MetricsTableTest, NewMetricsFromTheSourceAreShown)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Fixes the starting point, as the first step turns this row's verdict from 0 to 2.
    ASSERT_TRUE(Eval("Qt.colorEqual(bulb(0).color, Style.colorGroup.lampGreen)").toBool());
    // The row counts go from 3 and 2 to 4 and 1, then to none, then back to 3 and 2. Both counts
    // change at each step, so the wait on them below can't be met by the rows of the step before.
    const struct
    {
        const char* step;
        std::vector<MetricsTableRow> statistics;
        std::vector<MetricsTableRow> counters;
    } steps[] = {
        {"changed and one more",
         {{2, "zeta jitter", "13", "2", "41", "101", {}},
          {1, "alpha loss", "1", "0", "9", "56", {}},
          {0, "mu delay", "79", "19", "251", "1001", {}},
          {QVariant(), "nu reorder", "0", "0", "0", "1", {}}},
         {{3, "packets received", {}, {}, {}, {}, "123999"}}},
        {"none", {}, {}},
        {"back again", MetricsTableStatistics(), MetricsTableCounters()},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        // Both lists are replaced before the one signal, so a model that reads during it finds the
        // new rows of either kind.
        source.statistics = step.statistics;
        source.counters = step.counters;
        source.Announce();
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return Eval("stats.tableView.rows").toInt() == static_cast<int>(step.statistics.size()) &&
                   Eval("counters.tableView.rows").toInt() == static_cast<int>(step.counters.size());
        }));
        for (std::size_t row = 0; row < step.statistics.size(); ++row)
        {
            const MetricsTableRow& metric = step.statistics[row];
            const int r = static_cast<int>(row);
            ASSERT_NE(Cell("stats", 0, r), nullptr);
            EXPECT_EQ((QStringList{CellText("stats", 1, r), CellText("stats", 2, r), CellText("stats", 5, r)}),
                      (QStringList{metric.name, metric.avg, metric.steps}));
            // A row without a verdict is expected to read as state 3, the same as an explicit 3.
            // The fourth row of the first step covers this.
            const int expected = metric.validation.isValid() ? metric.validation.toInt() : 3;
            EXPECT_EQ(Eval(QStringLiteral("bulb(%1).state").arg(r)).toInt(), expected) << row;
        }
        for (std::size_t row = 0; row < step.counters.size(); ++row)
        {
            const int r = static_cast<int>(row);
            ASSERT_NE(Cell("counters", 1, r), nullptr);
            EXPECT_EQ(CellText("counters", 0, r), step.counters[row].name);
            EXPECT_EQ(CellText("counters", 1, r), step.counters[row].value);
        }
    }
    // Still nothing selected after the resets.
    EXPECT_FALSE(Eval("cell('stats', 1, 0).isSelected").toBool());
    EXPECT_EQ(Eval("stats.objectSelection.selectedObjects.length").toInt(), 0);
}
} // namespace metricstabletest

#include "MetricsTableTest.moc"
