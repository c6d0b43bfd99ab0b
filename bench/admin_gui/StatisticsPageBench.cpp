// The Statistics page of the logging area over the connection statistics of
// the largest generated configuration's connections (5,000 rows of the
// test server's seeded page, loaded into the statistics model as a request
// loads it), in a shown 1600 x 900 window. Measured: opening the page (made,
// its first frame and the layout it puts off to the end of that turn
// drawn), scrolling its table from the top to the end page by page (the
// table's height less 40, each page drawn), and sorting by a column (the
// proxy sorts, the table is laid out again and drawn). Reference in the same
// run: a plain TableView with one Text per cell over a sort proxy of the
// same model, at the page's table's place and size, with the page's row
// heights and the column widths the page resolved, opened, scrolled and
// sorted the same way. The figures that matter are the ratios of the two
// (target: at most 3).
//
// To tell apart where the time goes: the page whose table has the plain
// cells (scrolled and sorted: what the table's cells cost, list cells and
// width growth included), the logging table alone at the page's table's
// place (opened: the filters, totals, chooser and menu are what the two
// differ by), the page over an empty model (opened: what the rows cost the
// opening), and a frame of each with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=StatisticsPage
// (StatisticsPageSideBySide and StatisticsPageSortPairs give both sides and
// their ratios from one run).

#include "LargestDataManager.h"
#include "TablePageBench.h"
#include "WarningRecorder.h"

#include "gen_model/Generator.h"
#include "gen_model/LogPages.h"
#include "logs/StatisticsModel.h"
#include "models/BaseSortFilterProxyModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
namespace statisticspagebench
{
using namespace OrvAdmin::Ui;

constexpr std::uint64_t kStatisticsBenchSeed = 84;
constexpr int kStatisticsBenchStillFrames = 20;

// The measured views.
enum class StatisticsViewKind
{
    Page = 0,
    Plain = 1,
    // Scrolled and sorted only: the page whose table has the plain cells.
    PagePlainCells = 2,
    // Opened only: the logging table alone at the page's table's place.
    TableAlone = 3,
    // Opened only: the page over a model without rows.
    PageEmpty = 4,
};

// The statistics model with the largest configuration's connections, one
// without rows, the bridge (the date pickers read its locale) and the
// settings folder the page stores its layout in (never the user's), made
// once.
struct StatisticsBenchModels
{
    StatisticsBenchModels()
    {
        benchsupport::UseBenchSettings(made.folder.path(), {&statistics, &emptyStatistics, &made.bridge});
        connections = testserver::gen::LargestOptions(kStatisticsBenchSeed).connections;
        (void)statistics.setJsonData(
            QString::fromStdString(testserver::gen::MakeStatisticsPage(kStatisticsBenchSeed, connections)));
    }

    benchsupport::Manager made;
    std::size_t connections = 0;
    StatisticsModel statistics;
    StatisticsModel emptyStatistics;
};

StatisticsBenchModels& Models()
{
    static StatisticsBenchModels* models = new StatisticsBenchModels;
    return *models;
}

// The members of the main window the page reads besides those of every
// page, and a stand-in for the tab area's service chooser (`url_combobox`,
// which the page finds by name).
const char* const kStatisticsMembers = R"(    signal resetSelection()
    ComboBox {
        id: url_combobox
        visible: false
        textRole: "text"
        valueRole: "url"
        model: [{ "text": "http://127.0.0.1:9", "url": "http://127.0.0.1:9" }]
    }
)";

// The plain cell: the display text.
const char* const kStatisticsPlainCell = R"(        Text {
            required property var display
            font.pixelSize: 14
            text: display === undefined ? "" : String(display)
        }
)";

const char* const kStatisticsPageView = R"(Component {
        StatisticsArea {}
    })";

// A plain table at the page's table's place and size (`%1` .. `%4`) with
// the page's column widths (`%5`, by column) over a sort proxy of the same
// rows showing the page's columns.
const char* const kStatisticsPlainView = R"(Component {
        Item {
            id: plain
            readonly property alias model: proxy
            readonly property var widths: %5
            StatisticsSortModel {
                id: proxy
                sourceStatisticsModel: _statistics_model
                columnsFilter: [267, 258, 259, 260, 261, 262, 263, 264, 265, 266, 268]
            }
            TableView {
                objectName: "benchTable"
                x: %1
                y: %2
                width: %3
                height: %4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                rowSpacing: 1
                columnSpacing: 1
                rowHeightProvider: row => {
                    const height = proxy.getRowHeight(row)
                    return height > 0 ? height : 24
                }
                columnWidthProvider: column => {
                    const width = plain.widths[column] ?? 0
                    return width > 0 ? width : 100
                }
                model: proxy
                delegate: window.plainCell
            }
        }
    })";

// The logging table alone at the page's table's place, as the page sets it
// up (the same sort model and default widths).
const char* const kStatisticsTableView = R"(Component {
        Item {
            readonly property alias model: proxy
            StatisticsSortModel {
                id: proxy
                sourceStatisticsModel: _statistics_model
                columnsFilter: [267, 258, 259, 260, 261, 262, 263, 264, 265, 266, 268]
            }
            StatisticsTable {
                x: %1
                y: %2
                width: %3
                height: %4
                model: proxy
                loadedCount: _statistics_model.totalConnections
                defaultColumnWidths: ({ 267: 100, 258: 200, 259: 200, 260: 100, 261: 200, 262: 120, 263: 100,
                                        264: 100, 265: 100, 266: 220, 268: 100 })
                Component.onCompleted: table.objectName = "benchTable"
            }
        }
    })";

using StatisticsTableGeometry = benchsupport::TableGeometry;

class StatisticsBench : public benchsupport::TablePageBench
{
public:
    explicit StatisticsBench(StatisticsViewKind kind, const StatisticsTableGeometry& geometry = {})
        : TablePageBench(HostQml(kind, geometry), QStringLiteral("StatisticsPage%1").arg(static_cast<int>(kind)),
                         {{"_statistics_model", kind == StatisticsViewKind::PageEmpty ? &Models().emptyStatistics
                                                                                        : &Models().statistics},
                          {"_qml_bridge", &Models().made.bridge}},
                         QSize(1600, 900), kind == StatisticsViewKind::PagePlainCells),
          m_kind(kind)
    {
        if (!Opened({}))
            return;
        const int expected = kind == StatisticsViewKind::PageEmpty ? 0 : Models().statistics.rowCount();
        if (Rows() != expected)
            m_error = QStringLiteral("the table shows %1 rows of %2").arg(Rows()).arg(expected);
        else if (kind != StatisticsViewKind::PageEmpty && expected < 5000)
            m_error = QStringLiteral("the largest configuration holds %1 connections").arg(expected);
    }

    QQuickItem* Table() const override
    {
        if (m_kind == StatisticsViewKind::Page || m_kind == StatisticsViewKind::PagePlainCells ||
            m_kind == StatisticsViewKind::PageEmpty)
        {
            QQuickItem* table = InView(QStringLiteral("statisticsTable"));
            return table ? qvariant_cast<QQuickItem*>(table->property("table")) : nullptr;
        }
        return InView(QStringLiteral("benchTable"));
    }
    // The sort proxy the table shows.
    BaseSortFilterProxyModel* Proxy() const
    {
        QQuickItem* view = View();
        return view ? qobject_cast<BaseSortFilterProxyModel*>(view->property("model").value<QObject*>()) : nullptr;
    }

private:
    static QString HostQml(StatisticsViewKind kind, const StatisticsTableGeometry& geometry)
    {
        QString view;
        switch (kind)
        {
        case StatisticsViewKind::Page:
        case StatisticsViewKind::PagePlainCells:
        case StatisticsViewKind::PageEmpty:
            view = QString::fromUtf8(kStatisticsPageView);
            break;
        case StatisticsViewKind::Plain:
            view = benchsupport::PlacedQml(kStatisticsPlainView, geometry.table)
                       .arg(benchsupport::JsonNumbers(geometry.columnWidths));
            break;
        case StatisticsViewKind::TableAlone:
            view = benchsupport::PlacedQml(kStatisticsTableView, geometry.table);
            break;
        }
        return benchsupport::TablePageHostQml(1600, {}, QString::fromUtf8(kStatisticsMembers),
                                              QString::fromUtf8(kStatisticsPlainCell), view);
    }

    StatisticsViewKind m_kind;
};

// The page's table's geometry, learnt once from a page made for it.
const StatisticsTableGeometry& PageTableGeometry()
{
    static const StatisticsTableGeometry geometry = StatisticsBench(StatisticsViewKind::Page).Geometry();
    return geometry;
}

std::unique_ptr<StatisticsBench> MakeStatisticsBench(StatisticsViewKind kind)
{
    const bool needsGeometry = kind == StatisticsViewKind::Plain || kind == StatisticsViewKind::TableAlone;
    return benchsupport::PlainCellsFromTheStart(
        std::make_unique<StatisticsBench>(kind, needsGeometry ? PageTableGeometry() : StatisticsTableGeometry{}));
}

int StatisticsScrollToEnd(StatisticsBench& bench)
{
    QQuickItem* table = bench.Table();
    return table == nullptr ? 0 : benchsupport::ContentScrollToEnd(*table, [&] { bench.Frame(); });
}

// One sort of the view's proxy by the creators' names, in `order`, and the
// table laid out again and drawn.
void SortAndDraw(StatisticsBench& bench, Qt::SortOrder order)
{
    if (BaseSortFilterProxyModel* proxy = bench.Proxy())
        proxy->setSortParams(static_cast<int>(StatisticsModelRole::CreationAuthor), order);
    bench.Relaid();
}

double StillFrameMs(StatisticsBench& bench) { return benchsupport::StillFrameMs(bench, kStatisticsBenchStillFrames); }

using benchsupport::ReadyOrSkip;
using benchsupport::WarningRecorder;

// Made until its first frame and the layout it put off to the end of that
// turn are drawn. The arg: the StatisticsViewKind.
void StatisticsPageOpen(benchmark::State& state)
{
    (void)Models(); // the generator and the model's load are nobody's measure
    benchsupport::TimeTableOpenings(
        state, [&] { return MakeStatisticsBench(static_cast<StatisticsViewKind>(state.range(0))); },
        [&](StatisticsBench& bench) { state.counters["still_frame_ms"] = StillFrameMs(bench); });
}
BENCHMARK(StatisticsPageOpen)
    ->Arg(static_cast<int>(StatisticsViewKind::Page))
    ->Arg(static_cast<int>(StatisticsViewKind::Plain))
    ->Arg(static_cast<int>(StatisticsViewKind::TableAlone))
    ->Arg(static_cast<int>(StatisticsViewKind::PageEmpty))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Page after page from the top to the end of the table. The arg: the
// StatisticsViewKind.
void StatisticsPageScroll(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<StatisticsBench> bench =
            MakeStatisticsBench(static_cast<StatisticsViewKind>(state.range(0)));
        if (!ReadyOrSkip(state, *bench))
            return;
        benchsupport::TimeContentScrollToEnd(state, *bench->Table(), [&] { bench->Frame(); });
        state.counters["rows"] = bench->Rows();
        state.counters["cells_made"] = bench->CellsMade();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(StatisticsPageScroll)
    ->Arg(static_cast<int>(StatisticsViewKind::Page))
    ->Arg(static_cast<int>(StatisticsViewKind::Plain))
    ->Arg(static_cast<int>(StatisticsViewKind::PagePlainCells))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// The page and the plain table in turn each round, the first of each pair
// alternating: each opened, then scrolled to the end, then dropped. The
// time is the page's opening and scrolling; the counters give both sides'
// means and the medians of the rounds' ratios.
void StatisticsPageSideBySide(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<StatisticsBench> measured = MakeStatisticsBench(StatisticsViewKind::Page);
        const std::unique_ptr<StatisticsBench> plain = MakeStatisticsBench(StatisticsViewKind::Plain);
        benchsupport::TimeOpenAndScrollPairs(state, *measured, *plain, StatisticsScrollToEnd);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(StatisticsPageSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Sorts of the shown view and of the plain table in turn (each round the
// other order, so that every sort moves the rows), the first of each pair
// alternating. The time is the measured view's sort; "ratio" is the median
// of the rounds' ratios to the plain table's. The arg: the measured
// StatisticsViewKind (the page, or the page with plain cells).
void StatisticsPageSortPairs(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<StatisticsBench> measured =
            MakeStatisticsBench(static_cast<StatisticsViewKind>(state.range(0)));
        const std::unique_ptr<StatisticsBench> plain = MakeStatisticsBench(StatisticsViewKind::Plain);
        if (!ReadyOrSkip(state, *measured) || !ReadyOrSkip(state, *plain))
            return;
        std::vector<double> ratios;
        double sums[2] = {0, 0};
        bool measuredFirst = true;
        Qt::SortOrder order = Qt::AscendingOrder;
        for (auto _ : state)
        {
            double seconds[2] = {0, 0};
            for (int turn = 0; turn < 2; ++turn)
            {
                const int side = (turn == 0) == measuredFirst ? 0 : 1;
                StatisticsBench& bench = side == 0 ? *measured : *plain;
                const auto start = std::chrono::steady_clock::now();
                SortAndDraw(bench, order);
                seconds[side] = benchsupport::SecondsSince(start);
            }
            measuredFirst = !measuredFirst;
            order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            state.SetIterationTime(seconds[0]);
            sums[0] += seconds[0];
            sums[1] += seconds[1];
            ratios.push_back(seconds[0] / seconds[1]);
        }
        const double rounds = static_cast<double>(state.iterations());
        state.counters["measured_sort_ms"] = 1000 * sums[0] / rounds;
        state.counters["plain_sort_ms"] = 1000 * sums[1] / rounds;
        state.counters["ratio"] = benchsupport::MedianOf(ratios);
        state.counters["still_frame_ms"] = StillFrameMs(*measured);
        state.counters["plain_still_frame_ms"] = StillFrameMs(*plain);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(StatisticsPageSortPairs)
    ->Arg(static_cast<int>(StatisticsViewKind::Page))
    ->Arg(static_cast<int>(StatisticsViewKind::PagePlainCells))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
} // namespace statisticspagebench
} // namespace
