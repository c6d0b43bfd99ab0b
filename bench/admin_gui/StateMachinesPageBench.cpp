// The Automation tab's state machines page (`StateMachinesArea`) over the
// state machine model of a data manager that loaded the largest generated
// configuration with 5,000 state machines (the lists handed over as the
// server's answers bring them, the machines last), in a shown 1400 x 900
// window.
//
// Measured, each round: opening the page (made, its first frame and the
// layouts it puts off to the end of that turn drawn), scrolling its table
// from the top to the end page by page (the table's height less 40, each
// page drawn), and sorting by "Name" with a left click on that column's
// header cell, drawn with the layout it puts off. Reference in the same run,
// in turn each round: a plain TableView with one Text per cell over a proxy
// of the same kind over the same model, at the page's table's place and
// size with its row height, column widths and spacings; it takes the same
// steps, its sort asked of its proxy directly. The figures that matter are
// the ratios of the two (target: at most 2.5).
//
// To tell apart where the time goes: the page whose table has the plain
// cells (scrolled and sorted: what the page's cells cost against the plain
// ones), each view opened alone and the page over a model without rows
// (`StateMachinesPageOpen`: what the rows cost the opening), and a frame of
// either with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=StateMachinesPage --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"
#include "TablePageBench.h"
#include "WarningRecorder.h"

#include "models/AutomationStateMachineModel.h"
#include "models/BaseSortFilterProxyModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

namespace
{
namespace smpagebench
{
using namespace OrvAdmin::Ui;

constexpr int kMachines = 5000;
constexpr int kStillFrames = 20;
constexpr int kNameRole = static_cast<int>(AutomationStateMachineRole::Name);

// The largest configuration's lists with 5,000 state machines, made once.
benchsupport::LargestLists MakeLists()
{
    benchsupport::LargestLists lists;
    testserver::gen::GeneratorOptions options = testserver::gen::LargestOptions(7);
    options.stateMachines = kMachines;
    lists.configuration = testserver::gen::Generate(options);
    lists.text = entrytest::GeneratedConfigJson(lists.configuration).dump();
    JSON::Value value;
    if (!entrytest::ParseConfigText(lists.text, value))
        return lists;
    const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
    lists.devices = benchsupport::Shared(records.devices);
    lists.connections = benchsupport::Shared(records.connections);
    lists.groups = benchsupport::Shared(records.groups);
    lists.layouts = benchsupport::Shared(records.layouts);
    lists.stateMachines = benchsupport::Shared(records.stateMachines);
    return lists;
}

// The data manager and its state machine model with every list loaded, and
// one that loaded nothing; made once. The page's stored layout goes to the
// manager's folder, never the user's.
struct SmBenchData
{
    SmBenchData()
    {
        benchsupport::UseBenchSettings(made.folder.path(), {&made.manager, &made.bridge, &made.stateMachines,
                                                            &empty.manager, &empty.stateMachines});
        const benchsupport::LargestLists lists = MakeLists();
        if (!lists.stateMachines)
        {
            error = QStringLiteral("the generated configuration's text does not parse");
            return;
        }
        benchsupport::LoadAll(made, lists);
        QCoreApplication::processEvents();
        if (made.stateMachines.rowCount() != kMachines)
            error =
                QStringLiteral("the model holds %1 machines of %2").arg(made.stateMachines.rowCount()).arg(kMachines);
        for (int row = 0; row < made.stateMachines.rowCount() && error.isEmpty(); ++row)
        {
            const QModelIndex index = made.stateMachines.index(row, 0);
            if (!index.data(static_cast<int>(AutomationStateMachineRole::ErrorRuntime)).toString().isEmpty())
                ++runtimeErrors;
        }
    }

    benchsupport::Manager made;
    // Loaded nothing: its state machine model has no rows.
    benchsupport::Manager empty;
    int runtimeErrors = 0;
    QString error;
};

SmBenchData& Data()
{
    static SmBenchData* data = new SmBenchData;
    return *data;
}

enum class SmViewKind
{
    Page = 0,
    Plain = 1,
    // The page whose table has the plain cells.
    PagePlainCells = 2,
    // Opened only: the page over a model without rows.
    PageEmpty = 3,
};

// The plain cell: the display text.
const char* const kSmPlainCell = R"(        Text {
            required property var display
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Style.tableTextPixelSize
            text: display === undefined || display === null ? "" : String(display)
        }
)";

const char* const kSmPageView = R"(Component {
        StateMachinesArea {}
    })";

// A plain table at the page's table's place and size (`%1` .. `%4`) with its
// spacings (`%5`, `%6`), row height (`%7`) and column widths (`%8`, by
// column) over a proxy of the page's kind.
const char* const kSmPlainView = R"(Component {
        Item {
            id: plain
            readonly property var smModel: proxy
            readonly property var widths: %8
            BaseSortFilterProxyModel {
                id: proxy
                sourceBaseItemModel: _automation_state_machine_model
            }
            TableView {
                objectName: "benchTable"
                x: %1
                y: %2
                width: %3
                height: %4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                rowSpacing: %5
                columnSpacing: %6
                rowHeightProvider: () => %7
                columnWidthProvider: column => plain.widths[column] ?? 100
                model: proxy
                delegate: window.plainCell
            }
        }
    })";

// Where the page's table lies, its spacings, row height and column widths.
struct SmGeometry : benchsupport::TableGeometry
{
    double rowHeight = 0;
};

class SmBench : public benchsupport::TablePageBench
{
public:
    explicit SmBench(SmViewKind kind, const SmGeometry& geometry = {})
        : TablePageBench(HostQml(kind, geometry), QStringLiteral("StateMachinesPage%1").arg(static_cast<int>(kind)),
                         {{"_automation_state_machine_model",
                           kind == SmViewKind::PageEmpty ? &Data().empty.stateMachines : &Data().made.stateMachines},
                          {"_icom_data_manager", &Data().made.manager},
                          {"_qml_bridge", &Data().made.bridge}},
                         QSize(1400, 900), kind == SmViewKind::PagePlainCells),
          m_kind(kind)
    {
        if (!Opened(Data().error))
            return;
        if (Proxy() == nullptr)
            m_error = QStringLiteral("the view has no state machine proxy");
        else if (const int rows = kind == SmViewKind::PageEmpty ? 0 : kMachines; Rows() != rows)
            m_error = QStringLiteral("the table shows %1 rows of %2").arg(Rows()).arg(rows);
    }

    // The page's table area (its header and scrolling table); null for the
    // plain table.
    QQuickItem* Area() const
    {
        return m_kind == SmViewKind::Plain ? nullptr : InView(QStringLiteral("stateMachinesTable"));
    }
    QQuickItem* Table() const override
    {
        if (m_kind == SmViewKind::Plain)
            return InView(QStringLiteral("benchTable"));
        QQuickItem* area = Area();
        return area ? qvariant_cast<QQuickItem*>(area->property("tableView")) : nullptr;
    }
    BaseSortFilterProxyModel* Proxy() const
    {
        QQuickItem* view = View();
        if (view == nullptr)
            return nullptr;
        QObject* proxy = nullptr;
        if (m_kind == SmViewKind::Plain)
            proxy = qvariant_cast<QObject*>(view->property("smModel"));
        else if (QQuickItem* table = InView(QStringLiteral("stateMachinesTableView")))
            proxy = qvariant_cast<QObject*>(table->property("model"));
        return qobject_cast<BaseSortFilterProxyModel*>(proxy);
    }
    // The column that shows the machines' names; -1 without one.
    int NameColumn() const
    {
        const BaseSortFilterProxyModel* proxy = Proxy();
        for (int column = 0; proxy != nullptr && column < proxy->columnCount(); ++column)
            if (proxy->getColumnRole(column) == kNameRole)
                return column;
        return -1;
    }

    // Sorted by name ascending, as a user sorts the page (a left click on
    // the column's header cell) or, for the plain table, through its proxy;
    // drawn with the layout it puts off. An error unless the proxy sorts by
    // names and the cells in view show its sorted rows.
    void SortByName()
    {
        BaseSortFilterProxyModel* proxy = Proxy();
        const int column = NameColumn();
        if (proxy == nullptr || column < 0)
        {
            m_error = QStringLiteral("no name column to sort by");
            return;
        }
        if (m_kind == SmViewKind::Plain)
            proxy->setSortParams(kNameRole, Qt::AscendingOrder);
        else if (QQuickItem* cell = HeaderCell(column))
            QTest::mouseClick(&m_view.Window(), Qt::LeftButton, {},
                              cell->mapToScene(QPointF(cell->width() / 3, cell->height() / 2)).toPoint());
        Relaid();
        if (!m_error.isEmpty())
            return;
        if (proxy->roleForSortColumn() != kNameRole || proxy->sortColumn() != column ||
            proxy->sortOrder() != Qt::AscendingOrder)
            m_error = QStringLiteral("the table is not sorted by name ascending");
        else
            CheckShownNames();
    }

    // An error unless the name cells in view show the proxy's rows, in
    // order by name (case aside).
    void CheckShownNames()
    {
        const BaseSortFilterProxyModel* proxy = Proxy();
        QQuickItem* table = Table();
        const int column = NameColumn();
        if (proxy == nullptr || table == nullptr || column < 0)
            return;
        const int top = table->property("topRow").toInt();
        const int bottom = table->property("bottomRow").toInt();
        QString previous;
        for (int row = top; row <= bottom && m_error.isEmpty(); ++row)
        {
            const QString expected = proxy->index(row, column).data().toString();
            const QString shown = ShownText(row, column);
            if (shown != expected)
                m_error = QStringLiteral("row %1 shows \"%2\", not \"%3\"").arg(row).arg(shown, expected);
            else if (row > top && QString::compare(previous, expected, Qt::CaseInsensitive) > 0)
                m_error = QStringLiteral("row %1's name \"%2\" comes after \"%3\"").arg(row).arg(expected, previous);
            previous = expected;
        }
    }

    SmGeometry Geometry() const
    {
        SmGeometry geometry;
        static_cast<benchsupport::TableGeometry&>(geometry) = TablePageBench::Geometry();
        if (QQuickItem* table = Table())
            geometry.rowHeight = table->property("rowHeight").toDouble();
        return geometry;
    }

private:
    QQuickItem* HeaderCell(int column)
    {
        QQuickItem* area = Area();
        auto* header = area ? qvariant_cast<QQuickItem*>(area->property("tableHeader")) : nullptr;
        // The header's cells are items of its content, not its QObject
        // children.
        auto* content = header ? qvariant_cast<QQuickItem*>(header->property("contentItem")) : nullptr;
        QQuickItem* cell = nullptr;
        for (QQuickItem* item : content ? content->childItems() : QList<QQuickItem*>{})
            if (item->objectName() == QStringLiteral("headerCell%1").arg(column))
                cell = item;
        if (cell == nullptr && m_error.isEmpty())
            m_error = QStringLiteral("the header has no cell for column %1").arg(column);
        return cell;
    }

    // The text the cell shows: its own, or its content item's (the page's
    // text cell).
    QString ShownText(int row, int column) const
    {
        QQuickItem* table = Table();
        QQuickItem* cell = nullptr;
        if (table != nullptr)
            QMetaObject::invokeMethod(table, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                                      Q_ARG(QPoint, QPoint(column, row)));
        if (cell == nullptr)
            return QStringLiteral("<no cell>");
        if (auto* content = qvariant_cast<QQuickItem*>(cell->property("contentItem")))
            return content->property("text").toString();
        return cell->property("text").toString();
    }

    static QString HostQml(SmViewKind kind, const SmGeometry& geometry)
    {
        const QString view = kind == SmViewKind::Plain ? benchsupport::PlacedQml(kSmPlainView, geometry.table)
                                                             .arg(geometry.rowSpacing)
                                                             .arg(geometry.columnSpacing)
                                                             .arg(geometry.rowHeight)
                                                             .arg(benchsupport::JsonNumbers(geometry.columnWidths))
                                                       : QString::fromUtf8(kSmPageView);
        return benchsupport::TablePageHostQml(1400, {}, QString::fromUtf8(benchsupport::kTablePageMembers),
                                              QString::fromUtf8(kSmPlainCell), view);
    }

    SmViewKind m_kind;
};

// The page's table's geometry, learnt once from a page made for it.
const SmGeometry& PageGeometry()
{
    static const SmGeometry geometry = SmBench(SmViewKind::Page).Geometry();
    return geometry;
}

std::unique_ptr<SmBench> MakeSmBench(SmViewKind kind)
{
    return benchsupport::PlainCellsFromTheStart(
        std::make_unique<SmBench>(kind, kind == SmViewKind::Plain ? PageGeometry() : SmGeometry{}));
}

using benchsupport::WarningRecorder;

// The steps of a round.
enum Measure
{
    Open = 0,
    Scroll = 1,
    Sort = 2,
    MeasureCount = 3,
};
const std::array<const char*, MeasureCount> kMeasureNames{"open", "scroll", "sort"};

// One side's round: opened, scrolled to the end, sorted by name, dropped:
// the seconds of each step and the pages; an error of the side when a step
// failed.
using RoundResult = benchsupport::PageRound<MeasureCount>;

RoundResult Round(SmBench& bench)
{
    RoundResult result;
    result.seconds[Open] = benchsupport::TimeOpening(bench, kMachines, result.error);
    result.seconds[Scroll] =
        benchsupport::TimeScrollToEnd(bench, kMachines, result.pages, result.error, [&] { bench.Frame(); });
    if (result.error.isEmpty())
    {
        const auto start = std::chrono::steady_clock::now();
        bench.SortByName();
        result.seconds[Sort] = benchsupport::SecondsSince(start);
    }
    benchsupport::EndRound(bench, result.error);
    return result;
}

// The measured view (the arg: an SmViewKind) and the plain table in turn
// each round, the first of each pair alternating. The time is the measured
// view's round; the counters give both sides' means of each step and the
// medians of the rounds' ratios.
void StateMachinesPageSideBySide(benchmark::State& state)
{
    (void)Data(); // the configuration's making and loading are nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<SmBench> measured = MakeSmBench(static_cast<SmViewKind>(state.range(0)));
        const std::unique_ptr<SmBench> plain = MakeSmBench(SmViewKind::Plain);
        if (!benchsupport::TimePageRounds(state, *measured, *plain, kMeasureNames, Round,
                                          [](const std::array<RoundResult, 2>&) {}))
            return;
        state.counters["rows"] = kMachines;
        state.counters["runtime_errors"] = Data().runtimeErrors;
        benchsupport::CountMadeView(state, *measured, "view_", kStillFrames);
        benchsupport::CountMadeView(state, *plain, "plain_", kStillFrames);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(StateMachinesPageSideBySide)
    ->Arg(static_cast<int>(SmViewKind::Page))
    ->Arg(static_cast<int>(SmViewKind::PagePlainCells))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Made until its first frame and the layouts it put off to the end of that
// turn are drawn, alone (for a profile, and the page over a model without
// rows). The arg: the SmViewKind.
void StateMachinesPageOpen(benchmark::State& state)
{
    (void)Data();
    benchsupport::TimeTableOpenings(
        state, [&] { return MakeSmBench(static_cast<SmViewKind>(state.range(0))); },
        [](SmBench& bench) { bench.Drop(); });
}
BENCHMARK(StateMachinesPageOpen)
    ->Arg(static_cast<int>(SmViewKind::Page))
    ->Arg(static_cast<int>(SmViewKind::Plain))
    ->Arg(static_cast<int>(SmViewKind::PageEmpty))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
} // namespace smpagebench
} // namespace
