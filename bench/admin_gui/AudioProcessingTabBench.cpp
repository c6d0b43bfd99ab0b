// The Audio processing tab over 5,000 echo canceller items built here (the
// test server's generator makes at most 20), pairing the abonents of the
// largest generated configuration, whose devices a data manager loaded as
// the program loads them, so that the title cells find their abonents. In a
// shown 1500 x 800 window. Measured: opening the tab (made, its first frame
// and the layout it puts off to the end of that turn drawn) and scrolling
// its table from the top to the end, page by page (the table's height less
// 40), each page drawn. Reference in the same run: a plain TableView with
// one Text per cell over the same model, at the tab's table's place and
// size, with its column widths, row height and spacings, opened and
// scrolled the same way. The figures that matter are the ratios of the two
// (target: at most 1.5).
//
// To tell apart where the time goes: the tab over an empty model (opened
// only: what the rows cost the opening), the plain table under a copy of
// the tab's header (opened only), the plain table with a copy of the tab's
// cells (a rectangle and its text), the same copy without the text's
// margins and elision, and a frame of each with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=AudioProcessing --benchmark_repetitions=3
// (AudioProcessingSideBySide gives both and their ratios from one run).
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "entries/DeviceEntry.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "objects/IAutomationStateMachineEditDataSource.h"
#include "rest_api/EchoCancellerItem.h"

#include <QtCore/QPointF>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
namespace audioprocessingbench
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

constexpr std::size_t kEchoBenchItems = 5000;
constexpr int kEchoBenchStillFrames = 20;

// The measured views.
enum class EchoViewKind
{
    Tab = 0,
    Plain = 1,
    // Opened only.
    TabEmpty = 2,
    // The plain table with a copy of the tab's cells, and that copy with
    // a plain text (no margins, no elision).
    PlainTabCells = 3,
    PlainTabCellsText = 4,
    // Opened only: the plain table under the tab's header (the sortable
    // header with sorting, moving and resizing off).
    PlainWithHeader = 5,
};

// The models the views read, made once: the largest configuration's
// devices in a data manager, the items over them, and an empty model.
struct EchoBenchModels
{
    EchoBenchModels()
    {
        for (QObject* object : std::initializer_list<QObject*>{&made.manager, &made.manager.DevAboSlotTree(), &items,
                                                               &empty})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        made.manager.LoadDevices(benchsupport::Largest().devices);
        std::vector<QString> abonents;
        for (const DeviceEntry* device : made.manager.GetDevices())
            for (const AbonentEntry& abonent : device->abonents)
                abonents.push_back(abonent.data.abonentId);
        if (abonents.size() < 2)
            throw std::runtime_error("the largest configuration has too few abonents");
        auto config = std::make_shared<RestApi::InterchannelEchoCancellerConfig>();
        config->echoCancellerItems.resize(kEchoBenchItems);
        for (std::size_t i = 0; i < kEchoBenchItems; ++i)
        {
            RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem& item = config->echoCancellerItems[i];
            item.enabled = i % 5 != 0;
            item.abonentId = abonents[i % abonents.size()].toStdWString();
            item.abonentIn = i % 2 == 0;
            item.refAbonentId = abonents[(i * 7 + 1) % abonents.size()].toStdWString();
            item.refAbonentIn = i % 3 == 0;
            item.echoDelayMs = static_cast<std::int32_t>(i % 200);
        }
        items.LoadConfig(config);
        if (items.rowCount() != static_cast<int>(kEchoBenchItems))
            throw std::runtime_error("the echo canceller model did not take the items");
    }

    const IDeviceDataSource& Devices() const
    {
        return static_cast<const IAutomationStateMachineEditDataSource&>(made.manager);
    }

    benchsupport::Manager made;
    InterchannelEchoCancellerConfigModel items{made.client, Devices()};
    InterchannelEchoCancellerConfigModel empty{made.client, Devices()};
};

EchoBenchModels& Models()
{
    static EchoBenchModels* models = new EchoBenchModels;
    return *models;
}

// The window's root: the view (`%1`, a component) made while `shown` and
// dropped when not.
const char* const kEchoHostQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: window
    width: 1500
    height: 800
    palette: Style.palette
    readonly property Item contentItem: window
    property bool shown: true
    readonly property Item view: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %1
    }
}
)";

const char* const kEchoTabView = R"(Component {
        AudioProcessingTabArea {}
    })";

// The plain table alone (`%1`: the table).
const char* const kEchoPlainView = R"(Component {
        Item {
            %1
        }
    })";

// The plain table at the tab's table's place and size (`%1` .. `%4`), its
// cell `%5`; the tab's column widths, row height and spacings.
const char* const kEchoPlainTable = R"(TableView {
                id: table
                objectName: "echoCancellerTable"
                x: %1
                y: %2
                width: %3
                height: %4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                columnSpacing: 1
                rowSpacing: 1
                model: _interchannel_echo_canceller_config_model
                columnWidthProvider: column => [170, 120, 80, 170, 120, 80, 90, 90][column] ?? 120
                rowHeightProvider: () => 24
                delegate: %5
            })";

// The tab's header over the plain table (`%1`: the table).
const char* const kEchoHeaderView = R"(Component {
        Item {
            SortTableHorizontalHeaderView {
                x: table.x
                width: table.width
                anchors.bottom: table.top
                syncView: table
                textPixelSize: 14
                sortEnable: false
                moveEnable: false
                columnMinimumWidth: 120
                resizeDisabledRoles: [256, 257, 258, 259, 260, 261, 262, 263]
            }
            %1
        }
    })";

const char* const kEchoTextCell = R"(Text {
                    required property var display
                    font.pixelSize: 14
                    text: display === undefined || display === null ? "" : String(display)
                })";

// A copy of the tab's cell; `%1`: the settings of its text.
const char* const kEchoTabCell = R"(Rectangle {
                    id: cell
                    required property int row
                    required property var display
                    readonly property bool selected: cell.row === -1
                    implicitHeight: 24
                    color: cell.selected ? palette.highlight : palette.light
                    Text {
                        %1
                        font.pixelSize: 14
                        text: cell.display === undefined || cell.display === null ? "" : String(cell.display)
                        color: cell.selected ? cell.palette.light : cell.palette.text
                    }
                })";

// Where the tab's table lies.
using EchoTableGeometry = benchsupport::ItemPlace;

class EchoBench : public benchsupport::ShownViewBench
{
public:
    EchoBench(EchoViewKind kind, const EchoTableGeometry& geometry = {})
        : ShownViewBench(HostQml(kind, geometry), QStringLiteral("AudioProcessing_%1").arg(static_cast<int>(kind)),
                         {{"_interchannel_echo_canceller_config_model",
                           kind == EchoViewKind::TabEmpty ? &Models().empty : &Models().items},
                          {"_dev_abo_slot_tree_model", &Models().made.manager.DevAboSlotTree()},
                          {"_icom_data_manager", &Models().made.manager}},
                         QSize(1500, 800)),
          m_kind(kind)
    {
        if (!m_view.Error().isEmpty())
            return;
        Relaid();
        const int expected = kind == EchoViewKind::TabEmpty ? 0 : static_cast<int>(kEchoBenchItems);
        if (Table() == nullptr)
            m_error = QStringLiteral("the view has no table");
        else if (Rows() != expected)
            m_error = QStringLiteral("the table shows %1 rows").arg(Rows());
    }

    QQuickItem* Table() const { return InView(QStringLiteral("echoCancellerTable")); }
    int Rows() const
    {
        QQuickItem* table = Table();
        return table ? table->property("rows").toInt() : 0;
    }
    // The cells the table holds now (in view and kept for reuse).
    double CellsMade() const { return benchsupport::ItemsMadeIn(Table()); }
    EchoTableGeometry Geometry() const { return benchsupport::PlaceOf(Table(), m_view.Root()); }

private:
    static QString HostQml(EchoViewKind kind, const EchoTableGeometry& geometry)
    {
        QString view;
        switch (kind)
        {
        case EchoViewKind::Tab:
        case EchoViewKind::TabEmpty:
            view = QString::fromUtf8(kEchoTabView);
            break;
        case EchoViewKind::Plain:
        case EchoViewKind::PlainTabCells:
        case EchoViewKind::PlainTabCellsText:
        case EchoViewKind::PlainWithHeader:
        {
            const QString cell =
                kind == EchoViewKind::Plain || kind == EchoViewKind::PlainWithHeader ? QString::fromUtf8(kEchoTextCell)
                : kind == EchoViewKind::PlainTabCells
                    ? QString::fromUtf8(kEchoTabCell)
                          .arg(QStringLiteral("anchors.fill: parent; anchors.margins: 3; "
                                              "verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight"))
                    : QString::fromUtf8(kEchoTabCell).arg(QString());
            const QString table = QString::fromUtf8(kEchoPlainTable)
                                      .arg(geometry.place.x())
                                      .arg(geometry.place.y())
                                      .arg(geometry.width)
                                      .arg(geometry.height)
                                      .arg(cell);
            view = QString::fromUtf8(kind == EchoViewKind::PlainWithHeader ? kEchoHeaderView : kEchoPlainView)
                       .arg(table);
            break;
        }
        }
        return QString::fromUtf8(kEchoHostQml).arg(view);
    }

    EchoViewKind m_kind;
};

// The tab's table's geometry, learnt once from a tab made for it.
const EchoTableGeometry& TabGeometry()
{
    static const EchoTableGeometry geometry = EchoBench(EchoViewKind::Tab).Geometry();
    return geometry;
}

std::unique_ptr<EchoBench> MakeEchoBench(EchoViewKind kind)
{
    const bool plain = kind == EchoViewKind::Plain || kind == EchoViewKind::PlainTabCells ||
                       kind == EchoViewKind::PlainTabCellsText || kind == EchoViewKind::PlainWithHeader;
    return std::make_unique<EchoBench>(kind, plain ? TabGeometry() : EchoTableGeometry{});
}

int EchoScrollToEnd(EchoBench& bench)
{
    QQuickItem* table = bench.Table();
    return table == nullptr ? 0 : benchsupport::ContentScrollToEnd(*table, [&] { bench.Frame(); });
}

using benchsupport::ReadyOrSkip;
using benchsupport::WarningRecorder;

// Made until its first frame and the layout it put off to the end of that
// turn are drawn. The arg: the EchoViewKind.
void AudioProcessingOpen(benchmark::State& state)
{
    (void)Models(); // the devices' load and the items are nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<EchoBench> bench = MakeEchoBench(static_cast<EchoViewKind>(state.range(0)));
        if (!benchsupport::TimeOpenings(state, *bench))
            return;
        state.counters["rows"] = bench->Rows();
        state.counters["cells_made"] = bench->CellsMade();
        state.counters["still_frame_ms"] = benchsupport::StillFrameMs(*bench, kEchoBenchStillFrames);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(AudioProcessingOpen)
    ->Arg(static_cast<int>(EchoViewKind::Tab))
    ->Arg(static_cast<int>(EchoViewKind::Plain))
    ->Arg(static_cast<int>(EchoViewKind::TabEmpty))
    ->Arg(static_cast<int>(EchoViewKind::PlainTabCells))
    ->Arg(static_cast<int>(EchoViewKind::PlainTabCellsText))
    ->Arg(static_cast<int>(EchoViewKind::PlainWithHeader))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Page after page from the top to the end of the table. The arg: the
// EchoViewKind.
void AudioProcessingScroll(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<EchoBench> bench = MakeEchoBench(static_cast<EchoViewKind>(state.range(0)));
        if (!ReadyOrSkip(state, *bench))
            return;
        benchsupport::TimeContentScrollToEnd(state, *bench->Table(), [&] { bench->Frame(); });
        state.counters["rows"] = bench->Rows();
        state.counters["cells_made"] = bench->CellsMade();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(AudioProcessingScroll)
    ->Arg(static_cast<int>(EchoViewKind::Tab))
    ->Arg(static_cast<int>(EchoViewKind::Plain))
    ->Arg(static_cast<int>(EchoViewKind::PlainTabCells))
    ->Arg(static_cast<int>(EchoViewKind::PlainTabCellsText))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// The tab and the plain table in turn each round, the first of each pair
// alternating: each opened, then scrolled to the end, then dropped. The
// time is the tab's opening and scrolling; the counters give both sides'
// means and the medians of the rounds' ratios.
void AudioProcessingSideBySide(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<EchoBench> tab = MakeEchoBench(EchoViewKind::Tab);
        const std::unique_ptr<EchoBench> plain = MakeEchoBench(EchoViewKind::Plain);
        benchsupport::TimeOpenAndScrollPairs(state, *tab, *plain, EchoScrollToEnd);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(AudioProcessingSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
} // namespace audioprocessingbench
} // namespace
