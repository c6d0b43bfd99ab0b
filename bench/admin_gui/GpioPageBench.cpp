// The Automation tab's GPIO page (`GpioArea`) over the GPIO model of the
// data manager that loaded the largest generated configuration's 2,000
// devices with their inputs (as the devices' states bring them) and outputs,
// in a shown 1400 x 900 window.
//
// Measured, each round: opening the page (made, its first frame and the
// layouts it puts off to the end of that turn drawn), scrolling its table
// from the top to the end page by page (the table's height less 40, each
// page drawn), and changing the device filter as the tab's filter changes
// it, through the page's proxy's `includedDeviceIds`: narrowed to every
// fourth device of the table, then widened to all the devices again (the
// set of every device, as the tab writes it when no device is ticked), each
// drawn with the layout it puts off. Reference in the same run, in turn each
// round: a plain TableView with one Text per cell over a proxy of the same
// kind over the same GPIO model, at the page's table's place and size with
// its column widths and spacings, each row as high as the page makes it (a
// line of 30 pixels per four GPIOs of the longer list), its GPIO cells
// showing the GPIOs' numbers as text; it takes the same steps. The figures
// that matter are the ratios of the two (target: at most 3).
//
// To tell apart where the time goes: the page whose table has the plain
// cells (scrolled and filtered: what the page's cells cost against the
// plain ones), each view opened alone and the page over a GPIO model
// without rows (`GpioPageOpen`: what the rows cost the opening), and a frame
// of either with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=Gpio --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"
#include "TablePageBench.h"
#include "WarningRecorder.h"

#include "models/GPIOModel.h"
#include "models/GPIOSortFilterModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
namespace gpiopagebench
{
using namespace OrvAdmin::Ui;

// The narrowed filter keeps the devices of every this many rows.
constexpr int kFilterStride = 4;
// A line of a GPIO cell: four GPIOs, as high as a text row.
constexpr int kLineHeight = 30;
constexpr int kGpiosPerLine = 4;
constexpr int kStillFrames = 20;

// The data manager with the largest configuration's devices, each carrying
// its inputs as its state brings them, and the two device sets of the
// filter steps; made once. The page's stored layout goes to the manager's
// folder, never the user's.
struct GpioBenchData
{
    GpioBenchData()
    {
        benchsupport::UseBenchSettings(made.folder.path(), {&made.manager, &made.bridge, &made.manager.Gpio(),
                                                            &empty.manager, &empty.manager.Gpio()});

        const benchsupport::LargestLists& lists = benchsupport::Largest();
        JSON::Value value;
        if (!entrytest::ParseConfigText(lists.text, value))
        {
            error = QStringLiteral("the largest configuration's text does not parse");
            return;
        }
        const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        auto devices = std::make_shared<std::vector<RestApi::Device>>(*lists.devices);
        for (RestApi::Device& device : *devices)
            if (const auto inputs = records.gpi.find(device.id); inputs != records.gpi.end())
                device.gpi = inputs->second;
        made.manager.LoadDevices(devices);
        QCoreApplication::processEvents();

        GPIOModel& model = made.manager.Gpio();
        rows = model.rowCount();
        const int idColumn = ColumnOfRole(model, GpioRole::Id);
        const int gpiColumn = ColumnOfRole(model, GpioRole::GPI);
        const int gpoColumn = ColumnOfRole(model, GpioRole::GPO);
        if (rows < 1000)
        {
            error = QStringLiteral("the configuration gives only %1 GPIO rows").arg(rows);
            return;
        }
        if (idColumn < 0 || gpiColumn < 0 || gpoColumn < 0)
        {
            error = QStringLiteral("the GPIO model lacks the Id, GPI or GPO column");
            return;
        }
        allIds = model.GetAllDeviceIds();
        for (int row = 0; row < rows; ++row)
        {
            if (row % kFilterStride == 0)
                narrowIds.insert(model.index(row, idColumn).data().toString());
            const int inputs = static_cast<int>(model.index(row, gpiColumn).data().toList().size());
            const int outputs = static_cast<int>(model.index(row, gpoColumn).data().toList().size());
            gpios += inputs + outputs;
            maxLines = std::max(maxLines, (std::max(inputs, outputs) + 3) / 4);
        }
        if (allIds.size() != rows || narrowIds.size() != (rows + kFilterStride - 1) / kFilterStride)
            error = QStringLiteral("the GPIO rows' device ids are not distinct");
    }

    static int ColumnOfRole(const GPIOModel& model, GpioRole role)
    {
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.getColumnRole(column) == static_cast<int>(role))
                return column;
        return -1;
    }

    benchsupport::Manager made;
    // Loaded nothing: its GPIO model has no rows.
    benchsupport::Manager empty;
    int rows = 0;
    int gpios = 0;
    int maxLines = 0;
    QSet<QString> allIds;
    QSet<QString> narrowIds;
    QString error;
};

GpioBenchData& Data()
{
    static GpioBenchData* data = new GpioBenchData;
    return *data;
}

enum class GpioViewKind
{
    Page = 0,
    Plain = 1,
    // The page whose table has the plain cells.
    PagePlainCells = 2,
    // Opened only: the page over a GPIO model without rows.
    PageEmpty = 3,
};

// The plain cell: one text, as high as the page makes the row (the longer
// list's lines of `%1` GPIOs, `%2` pixels each), a GPIO list shown as its
// numbers.
const char* const kGpioPlainCell = R"(        Text {
            required property var display
            required property var gpi
            required property var gpo
            // One line as high as the row: the text's own height is its lines'.
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.max(1, Math.ceil((gpi?.length ?? 0) / %1), Math.ceil((gpo?.length ?? 0) / %1)) * %2
            font.pixelSize: Style.tableTextPixelSize
            text: typeof display === "string" ? display
                                              : Array.from(display ?? [], gpio => gpio.gpioIndex + 1).join(" ")
        }
)";

const char* const kGpioPageView = R"(Component {
        GpioArea {}
    })";

// A plain table at the page's table's place and size (`%1` .. `%4`) with its
// spacings (`%5`, `%6`) and column widths (`%7`, by column) over a proxy of
// the page's kind.
const char* const kGpioPlainView = R"(Component {
        Item {
            id: plain
            readonly property var gpioModel: proxy
            readonly property var widths: %7
            GPIOSortFilterModel {
                id: proxy
                sourceGPIOModel: _gpio_model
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
                columnWidthProvider: column => plain.widths[column] ?? 100
                model: proxy
                delegate: window.plainCell
            }
        }
    })";

using GpioGeometry = benchsupport::TableGeometry;

class GpioBench : public benchsupport::TablePageBench
{
public:
    explicit GpioBench(GpioViewKind kind, const GpioGeometry& geometry = {})
        : TablePageBench(HostQml(kind, geometry), QStringLiteral("GpioPage%1").arg(static_cast<int>(kind)),
                         {{"_gpio_model", kind == GpioViewKind::PageEmpty ? &Data().empty.manager.Gpio()
                                                                          : &Data().made.manager.Gpio()},
                          {"_icom_data_manager", &Data().made.manager},
                          {"_qml_bridge", &Data().made.bridge}},
                         QSize(1400, 900), kind == GpioViewKind::PagePlainCells),
          m_kind(kind)
    {
        if (!Opened(Data().error))
            return;
        if (Proxy() == nullptr)
            m_error = QStringLiteral("the view has no GPIO proxy");
        else if (const int rows = kind == GpioViewKind::PageEmpty ? 0 : Data().rows; Rows() != rows)
            m_error = QStringLiteral("the table shows %1 rows of %2").arg(Rows()).arg(rows);
        else if (kind != GpioViewKind::Plain && View()->property("defaultGpioRowHeight").toInt() != kLineHeight)
            m_error = QStringLiteral("the page's GPIO line is %1 pixels high")
                          .arg(View()->property("defaultGpioRowHeight").toInt());
    }

    QQuickItem* Table() const override
    {
        QQuickItem* view = m_view.Root() ? View() : nullptr;
        if (view == nullptr)
            return nullptr;
        if (m_kind == GpioViewKind::Plain)
            return view->findChild<QQuickItem*>(QStringLiteral("benchTable"));
        auto* area = view->findChild<QQuickItem*>(QStringLiteral("gpioTable"));
        return area ? qvariant_cast<QQuickItem*>(area->property("tableView")) : nullptr;
    }
    GPIOSortFilterModel* Proxy() const
    {
        QQuickItem* view = m_view.Root() ? View() : nullptr;
        return view ? qobject_cast<GPIOSortFilterModel*>(qvariant_cast<QObject*>(view->property("gpioModel")))
                    : nullptr;
    }

    // The filter's devices set through the view's proxy, drawn with the
    // layout it puts off; an error when the table does not show `rows`.
    void Filter(const QSet<QString>& ids, int rows)
    {
        if (GPIOSortFilterModel* proxy = Proxy())
            proxy->setIncludedDeviceIds(ids);
        Relaid();
        if (Rows() != rows && m_error.isEmpty())
            m_error = QStringLiteral("the filtered table shows %1 rows of %2").arg(Rows()).arg(rows);
        CheckRowHeights();
    }

    // An error unless every row in view is as high as its longer list's
    // lines (one line at least): the table laid out what the cells measure.
    void CheckRowHeights()
    {
        QQuickItem* table = Table();
        GPIOSortFilterModel* proxy = Proxy();
        if (table == nullptr || proxy == nullptr || !m_error.isEmpty())
            return;
        const QHash<int, QByteArray> roles = proxy->roleNames();
        const int gpi = roles.key(QByteArrayLiteral("gpi"), -1);
        const int gpo = roles.key(QByteArrayLiteral("gpo"), -1);
        const int top = table->property("topRow").toInt();
        const int bottom = table->property("bottomRow").toInt();
        if (gpi < 0 || gpo < 0 || top < 0 || bottom < top)
        {
            m_error = QStringLiteral("no rows in view, or no GPIO lists");
            return;
        }
        for (int row = top; row <= bottom; ++row)
        {
            const QModelIndex index = proxy->index(row, 0);
            const auto lines = [&](int role) {
                return (static_cast<int>(index.data(role).toList().size()) + kGpiosPerLine - 1) / kGpiosPerLine;
            };
            const int expected = std::max({1, lines(gpi), lines(gpo)}) * kLineHeight;
            qreal height = 0;
            QMetaObject::invokeMethod(table, "rowHeight", Q_RETURN_ARG(qreal, height), Q_ARG(int, row));
            if (static_cast<int>(height) != expected)
            {
                m_error = QStringLiteral("row %1 is %2 pixels high, not %3").arg(row).arg(height).arg(expected);
                return;
            }
        }
    }

private:
    static QString HostQml(GpioViewKind kind, const GpioGeometry& geometry)
    {
        const QString view = kind == GpioViewKind::Plain ? benchsupport::PlacedQml(kGpioPlainView, geometry.table)
                                                               .arg(geometry.rowSpacing)
                                                               .arg(geometry.columnSpacing)
                                                               .arg(benchsupport::JsonNumbers(geometry.columnWidths))
                                                         : QString::fromUtf8(kGpioPageView);
        return benchsupport::TablePageHostQml(
            1400, {}, QString::fromUtf8(benchsupport::kTablePageMembers),
            QString::fromUtf8(kGpioPlainCell).arg(QString::number(kGpiosPerLine), QString::number(kLineHeight)), view);
    }

    GpioViewKind m_kind;
};

// The page's table's geometry, learnt once from a page made for it.
const GpioGeometry& PageGeometry()
{
    static const GpioGeometry geometry = GpioBench(GpioViewKind::Page).Geometry();
    return geometry;
}

std::unique_ptr<GpioBench> MakeGpioBench(GpioViewKind kind)
{
    return benchsupport::PlainCellsFromTheStart(
        std::make_unique<GpioBench>(kind, kind == GpioViewKind::Plain ? PageGeometry() : GpioGeometry{}));
}

using benchsupport::WarningRecorder;

// The steps of a round.
enum Measure
{
    Open = 0,
    Scroll = 1,
    Narrow = 2,
    Widen = 3,
    MeasureCount = 4,
};
const std::array<const char*, MeasureCount> kMeasureNames{"open", "scroll", "narrow", "widen"};

// One side's round: opened, scrolled to the end, the filter narrowed and
// widened again, dropped: the seconds of each step and the pages; an error
// of the side when a step failed.
using RoundResult = benchsupport::PageRound<MeasureCount>;

RoundResult Round(GpioBench& bench)
{
    const GpioBenchData& data = Data();
    RoundResult result;
    result.seconds[Open] = benchsupport::TimeOpening(bench, data.rows, result.error);
    bench.CheckRowHeights();
    result.seconds[Scroll] =
        benchsupport::TimeScrollToEnd(bench, data.rows, result.pages, result.error, [&] { bench.Frame(); });
    bench.CheckRowHeights();
    if (result.error.isEmpty())
    {
        auto start = std::chrono::steady_clock::now();
        bench.Filter(data.narrowIds, static_cast<int>(data.narrowIds.size()));
        result.seconds[Narrow] = benchsupport::SecondsSince(start);
        start = std::chrono::steady_clock::now();
        bench.Filter(data.allIds, data.rows);
        result.seconds[Widen] = benchsupport::SecondsSince(start);
    }
    benchsupport::EndRound(bench, result.error);
    // The filters the proxies sent are nobody's concern here.
    Data().made.client.Clear();
    return result;
}

// The measured view (the arg: a GpioViewKind) and the plain table in turn
// each round, the first of each pair alternating. The time is the measured
// view's round; the counters give both sides' means of each step and the
// medians of the rounds' ratios.
void GpioPageSideBySide(benchmark::State& state)
{
    (void)Data(); // the configuration's making and loading are nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<GpioBench> measured = MakeGpioBench(static_cast<GpioViewKind>(state.range(0)));
        const std::unique_ptr<GpioBench> plain = MakeGpioBench(GpioViewKind::Plain);
        std::vector<double> filterRatios;
        const auto filters = [&](const std::array<RoundResult, 2>& results) {
            const auto filter = [](const RoundResult& result) {
                return result.seconds[Narrow] + result.seconds[Widen];
            };
            filterRatios.push_back(filter(results[0]) / filter(results[1]));
        };
        if (!benchsupport::TimePageRounds(state, *measured, *plain, kMeasureNames, Round, filters))
            return;
        state.counters["filter_ratio"] = benchsupport::MedianOf(filterRatios);
        state.counters["rows"] = Data().rows;
        state.counters["narrow_rows"] = static_cast<double>(Data().narrowIds.size());
        state.counters["gpios"] = Data().gpios;
        state.counters["max_lines"] = Data().maxLines;
        benchsupport::CountMadeView(state, *measured, "view_", kStillFrames);
        benchsupport::CountMadeView(state, *plain, "plain_", kStillFrames);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(GpioPageSideBySide)
    ->Arg(static_cast<int>(GpioViewKind::Page))
    ->Arg(static_cast<int>(GpioViewKind::PagePlainCells))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Made until its first frame and the layouts it put off to the end of that
// turn are drawn, alone (for a profile, and the page over a model without
// rows). The arg: the GpioViewKind.
void GpioPageOpen(benchmark::State& state)
{
    (void)Data();
    benchsupport::TimeTableOpenings(
        state, [&] { return MakeGpioBench(static_cast<GpioViewKind>(state.range(0))); },
        [](GpioBench& bench) { bench.Drop(); });
}
BENCHMARK(GpioPageOpen)
    ->Arg(static_cast<int>(GpioViewKind::Page))
    ->Arg(static_cast<int>(GpioViewKind::Plain))
    ->Arg(static_cast<int>(GpioViewKind::PageEmpty))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
} // namespace gpiopagebench
} // namespace
