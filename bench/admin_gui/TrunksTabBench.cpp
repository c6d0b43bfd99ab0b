// The Trunks tab over 5,000 trunks, the most a generated list holds (the
// largest configuration's sizes, its trunk list raised from the 20 it
// derives from the devices), loaded into the trunks model as the client
// loads the trunk list, in a shown 1600 x 900 window. Measured: opening the
// tab (made, its first frame and the layout it puts off to the end of that
// turn drawn) and scrolling its table from the top to the end, page by page
// (the table's height less 40), each page drawn. Reference in the same run: a
// plain TableView with one Text per cell over a sort proxy of the same
// model, at the tab's table's place and size with its row height, column
// width and spacings, opened and scrolled the same way. The figures that
// matter are the ratios of the two (target: at most 1.5).
//
// To tell apart where the time goes: the tab whose table has the plain
// cells (scrolled only: what the table's own cells cost), the plain table
// with cells of the base table's parts and none of their rules (a template
// item delegate, its background, its text and a mouse area: the floor the
// cells' design sets), the base table area alone at the tab's table's place
// (the rest of the tab is what the two differ by), the tab over an empty
// trunk list (opened only: what the rows cost the opening), the properties
// panel alone and the tab's dialogs and menu alone (opened only), and a
// frame of each with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=TrunksTab --benchmark_repetitions=3
// (TrunksTabSideBySide gives both and their ratios from one run).
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "models/TrunksModel.h"
#include "rest_api/TrunkState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>
#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
namespace trunkstabbench
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

constexpr int kTrunksBenchStillFrames = 20;

// The measured views.
enum class TrunksViewKind
{
    Page = 0,
    Plain = 1,
    // Scrolled only: the tab whose table has the plain cells.
    PagePlainCells = 2,
    // The plain table with cells of the base table's parts.
    PlainFloorCells = 3,
    // The base table area alone at the tab's table's place.
    TableAlone = 4,
    // Opened only: the tab over no trunks.
    PageEmpty = 5,
    // Opened only: the properties panel alone over the first trunk, and the
    // tab's dialogs and menu alone (closed, as the tab makes them).
    PanelAlone = 6,
    PopupsAlone = 7,
};

// The trunks of the largest configuration with the longest trunk list as
// the client reads the list, made once.
SharedRecords<RestApi::TrunkState> LargestTrunks()
{
    static const SharedRecords<RestApi::TrunkState> records = [] {
        testserver::gen::GeneratorOptions options = testserver::gen::LargestOptions(31);
        options.trunks = testserver::gen::kMaxOtherList;
        const testserver::gen::Configuration config = testserver::gen::Generate(options);
        const testserver::gen::Collection* trunks = config.Find(testserver::gen::names::kTrunks);
        if (trunks == nullptr)
            throw std::runtime_error("the largest configuration has no trunks");
        JSON::Value parsed;
        if (!JSON::ParseUtf8Text(trunks->records.dump(), parsed))
            throw std::runtime_error("the generated trunk list does not parse");
        auto made = std::make_shared<std::vector<RestApi::TrunkState>>(parsed.GetArraySize());
        for (std::size_t i = 0; i < made->size(); ++i)
            (void)(*made)[i].FromJson(parsed.GetElement(i));
        return made;
    }();
    return records;
}

// The models the tab reads, made once: the data manager (the objects of
// the selected rows, the device tree), a trunks model that loaded the
// trunks and an empty one. The tab's stored layout goes to the manager's
// folder, never the user's.
struct TrunksBenchModels
{
    TrunksBenchModels()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, made.folder.path());
        for (QObject* object : std::initializer_list<QObject*>{&made.manager, &made.bridge, &trunks, &emptyTrunks,
                                                               &made.manager.DevAboSlotTree()})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        trunks.LoadTrunks(LargestTrunks());
    }

    benchsupport::Manager made;
    TrunksModel trunks{made.client, made.bridge, made.manager};
    TrunksModel emptyTrunks{made.client, made.bridge, made.manager};
};

TrunksBenchModels& Models()
{
    static TrunksBenchModels* models = new TrunksBenchModels;
    return *models;
}

// The window's root: the members of the main window the tab reads, the
// view (`%1`, a component) made while `shown` and dropped when not, and the
// plain cell (`%2`), which the tab with plain cells swaps in.
const char* const kTrunksHostQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import admin.gui

Item {
    id: window
    width: 1600
    height: 900
    palette: Style.palette
    readonly property Item contentItem: window
    readonly property var defaultTableTextWidths: ({})
    readonly property QtObject generalSettings: QtObject { property bool autoApplyChanges: false }
    property bool shown: true
    readonly property Item view: loader.item
    readonly property Component plainCell: %2
    signal resetSelection()
    signal navigateToDeviceTabAreaRequested(string id)
    function canDisconnectObject(object: var): bool { return false }
    function columnRolesListToStringList(roles: var): var { return Array.from(roles ?? []).map(role => String(role)) }
    function stringListToColumnRolesList(names: var): var { return Array.from(names ?? []).map(name => Number(name)) }
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %1
    }
}
)";

// The reference's cell: one text.
const char* const kTrunksPlainCell = R"(Component {
        Text {
            required property var display
            font.pixelSize: 14
            text: display === undefined ? "" : String(display)
        }
    })";

// The floor the base table's cells set: their parts, none of their rules.
const char* const kTrunksFloorCell = R"(Component {
        T.ItemDelegate {
            id: cell
            required property var model
            implicitHeight: 26
            hoverEnabled: false
            MouseArea { anchors.fill: parent }
            background: Rectangle { color: "white" }
            contentItem: Text {
                font.pixelSize: 14
                text: cell.model.display === undefined ? "" : String(cell.model.display)
            }
        }
    })";

const char* const kTrunksPageView = R"(Component {
        TrunksTabArea { isCurrent: true }
    })";

// A table at the tab's table's place and size (`%1` .. `%4`) over a sort
// proxy of the trunks: the plain one with cell `%5`, or the base table area.
const char* const kTrunksPlainView = R"(Component {
        Item {
            BaseSortFilterProxyModel {
                id: proxy
                sourceBaseItemModel: _trunks_model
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
                rowHeightProvider: () => 26
                columnWidthProvider: () => 100
                model: proxy
                delegate: %5
            }
        }
    })";
const char* const kTrunksTableView = R"(Component {
        Item {
            BaseSortFilterProxyModel {
                id: proxy
                sourceBaseItemModel: _trunks_model
            }
            BaseTableArea {
                x: %1
                y: %2
                width: %3
                height: %4
                model: proxy
                defaultColumnWidth: 100
                Component.onCompleted: tableView.objectName = "benchTable"
            }
        }
    })";

const char* const kTrunksPanelView = R"(Component {
        Item {
            TrunkPropertiesArea {
                width: 380
                inTrunkCreationMode: false
                trunkData: _trunks_model.getTrunkObject(0)
            }
        }
    })";
const char* const kTrunksPopupsView = R"(Component {
        Item {
            CommonConfirmDialog {
                title: "Delete trunk"
                message: "Please confirm deleting trunk ID: "
                standardButtons: Dialog.Ok | Dialog.Cancel
            }
            CommonApplyUnsavedDialog {}
            Menu {
                modal: true
                Overlay.modal: Item {}
                CommonContextMenuItem { text: "Go to trunk device" }
            }
        }
    })";

// Where the tab's table (its scrolling part) lies.
using TrunksTableGeometry = benchsupport::ItemPlace;

class TrunksBench : public benchsupport::ShownViewBench
{
public:
    TrunksBench(TrunksViewKind kind, const TrunksTableGeometry& geometry = {})
        : ShownViewBench(HostQml(kind, geometry), QStringLiteral("TrunksTab%1").arg(static_cast<int>(kind)),
                         {{"_trunks_model", kind == TrunksViewKind::PageEmpty ? &Models().emptyTrunks : &Models().trunks},
                          {"_icom_data_manager", &Models().made.manager},
                          {"_dev_abo_slot_tree_model", &Models().made.manager.DevAboSlotTree()},
                          {"_qml_bridge", &Models().made.bridge}},
                         QSize(1600, 900)),
          m_kind(kind)
    {
        if (!m_view.Error().isEmpty())
            return;
        Relaid();
        if (kind == TrunksViewKind::PanelAlone || kind == TrunksViewKind::PopupsAlone)
            return;
        const int expected = kind == TrunksViewKind::PageEmpty ? 0 : Models().trunks.rowCount();
        if (Table() == nullptr)
            m_error = QStringLiteral("the view has no table");
        else if (Rows() != expected)
            m_error = QStringLiteral("the table shows %1 rows").arg(Rows());
        else if (kind != TrunksViewKind::PageEmpty && expected < static_cast<int>(testserver::gen::kMaxOtherList))
            m_error = QStringLiteral("the configuration holds %1 trunks").arg(expected);
    }

    void Make()
    {
        ShownViewBench::Make();
        if (m_kind == TrunksViewKind::PagePlainCells)
            if (QQuickItem* table = Table())
                table->setProperty("delegate", m_view.Root()->property("plainCell"));
    }

    // The scrolling part of the view's table.
    QQuickItem* Table() const
    {
        QQuickItem* view = View();
        if (view == nullptr)
            return nullptr;
        if (m_kind == TrunksViewKind::Page || m_kind == TrunksViewKind::PagePlainCells ||
            m_kind == TrunksViewKind::PageEmpty)
        {
            auto* area = view->findChild<QQuickItem*>(QStringLiteral("trunksTable"));
            return area ? qvariant_cast<QQuickItem*>(area->property("tableView")) : nullptr;
        }
        return view->findChild<QQuickItem*>(QStringLiteral("benchTable"));
    }
    int Rows() const
    {
        QQuickItem* table = Table();
        return table ? table->property("rows").toInt() : 0;
    }
    // The cells the table holds now (in view and kept for reuse).
    double CellsMade() const { return benchsupport::ItemsMadeIn(Table()); }
    TrunksTableGeometry Geometry() const { return benchsupport::PlaceOf(Table(), m_view.Root()); }

private:
    static QString HostQml(TrunksViewKind kind, const TrunksTableGeometry& geometry)
    {
        QString view;
        switch (kind)
        {
        case TrunksViewKind::Page:
        case TrunksViewKind::PagePlainCells:
        case TrunksViewKind::PageEmpty:
            view = QString::fromUtf8(kTrunksPageView);
            break;
        case TrunksViewKind::Plain:
        case TrunksViewKind::PlainFloorCells:
            view = QString::fromUtf8(kTrunksPlainView)
                       .arg(geometry.place.x())
                       .arg(geometry.place.y())
                       .arg(geometry.width)
                       .arg(geometry.height)
                       .arg(kind == TrunksViewKind::Plain ? QStringLiteral("window.plainCell")
                                                          : QString::fromUtf8(kTrunksFloorCell));
            break;
        case TrunksViewKind::PanelAlone:
            view = QString::fromUtf8(kTrunksPanelView);
            break;
        case TrunksViewKind::PopupsAlone:
            view = QString::fromUtf8(kTrunksPopupsView);
            break;
        case TrunksViewKind::TableAlone:
            view = QString::fromUtf8(kTrunksTableView)
                       .arg(geometry.place.x())
                       .arg(geometry.place.y())
                       .arg(geometry.width)
                       .arg(geometry.height);
            break;
        }
        return QString::fromUtf8(kTrunksHostQml).arg(view, QString::fromUtf8(kTrunksPlainCell));
    }

    TrunksViewKind m_kind;
};

// The tab's table's geometry, learnt once from a tab made for it.
const TrunksTableGeometry& TabTableGeometry()
{
    static const TrunksTableGeometry geometry = TrunksBench(TrunksViewKind::Page).Geometry();
    return geometry;
}

std::unique_ptr<TrunksBench> MakeTrunksBench(TrunksViewKind kind)
{
    const bool needsGeometry = kind == TrunksViewKind::Plain || kind == TrunksViewKind::PlainFloorCells ||
                               kind == TrunksViewKind::TableAlone;
    auto bench = std::make_unique<TrunksBench>(kind, needsGeometry ? TabTableGeometry() : TrunksTableGeometry{});
    // The tab with plain cells has them from its first layout on.
    if (kind == TrunksViewKind::PagePlainCells && bench->Error().isEmpty())
    {
        bench->Drop();
        bench->Make();
        bench->Relaid();
    }
    return bench;
}

int TrunksScrollToEnd(TrunksBench& bench)
{
    QQuickItem* table = bench.Table();
    return table == nullptr ? 0 : benchsupport::ContentScrollToEnd(*table, [&] { bench.Frame(); });
}

double StillFrameMs(TrunksBench& bench) { return benchsupport::StillFrameMs(bench, kTrunksBenchStillFrames); }

using benchsupport::ReadyOrSkip;
using benchsupport::WarningRecorder;

// Made until its first frame and the layout it put off to the end of that
// turn are drawn. The arg: the TrunksViewKind.
void TrunksTabOpen(benchmark::State& state)
{
    (void)Models(); // the generator and the model's load are nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<TrunksBench> bench = MakeTrunksBench(static_cast<TrunksViewKind>(state.range(0)));
        if (!benchsupport::TimeOpenings(state, *bench))
            return;
        if (bench->Table() != nullptr)
        {
            state.counters["rows"] = bench->Rows();
            state.counters["cells_made"] = bench->CellsMade();
        }
        state.counters["still_frame_ms"] = StillFrameMs(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(TrunksTabOpen)
    ->Arg(static_cast<int>(TrunksViewKind::Page))
    ->Arg(static_cast<int>(TrunksViewKind::Plain))
    ->Arg(static_cast<int>(TrunksViewKind::PlainFloorCells))
    ->Arg(static_cast<int>(TrunksViewKind::TableAlone))
    ->Arg(static_cast<int>(TrunksViewKind::PageEmpty))
    ->Arg(static_cast<int>(TrunksViewKind::PanelAlone))
    ->Arg(static_cast<int>(TrunksViewKind::PopupsAlone))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Page after page from the top to the end of the table. The arg: the
// TrunksViewKind.
void TrunksTabScroll(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<TrunksBench> bench = MakeTrunksBench(static_cast<TrunksViewKind>(state.range(0)));
        if (!ReadyOrSkip(state, *bench))
            return;
        benchsupport::TimeContentScrollToEnd(state, *bench->Table(), [&] { bench->Frame(); });
        state.counters["rows"] = bench->Rows();
        state.counters["cells_made"] = bench->CellsMade();
        state.counters["still_frame_ms"] = StillFrameMs(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(TrunksTabScroll)
    ->Arg(static_cast<int>(TrunksViewKind::Page))
    ->Arg(static_cast<int>(TrunksViewKind::Plain))
    ->Arg(static_cast<int>(TrunksViewKind::PagePlainCells))
    ->Arg(static_cast<int>(TrunksViewKind::PlainFloorCells))
    ->Arg(static_cast<int>(TrunksViewKind::TableAlone))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// The tab and the plain table in turn each round, the first of each pair
// alternating: each opened, then scrolled to the end, then dropped. The
// time is the tab's opening and scrolling; the counters give both sides'
// means and the medians of the rounds' ratios.
void TrunksTabSideBySide(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<TrunksBench> measured = MakeTrunksBench(TrunksViewKind::Page);
        const std::unique_ptr<TrunksBench> plain = MakeTrunksBench(TrunksViewKind::Plain);
        benchsupport::TimeOpenAndScrollPairs(state, *measured, *plain, TrunksScrollToEnd);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(TrunksTabSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
} // namespace trunkstabbench
} // namespace
