// The Devices tab's sine detector page (`SinusDetectorTabArea`, the current
// tab) over the real detector model in diagnostic mode with 20,000 detector
// rows, in a shown 1400 x 900 window. The rows are abonents the data manager
// knows, with their detector settings (On, Log, generator mode), on 2,000
// VX-640 devices of four abonents (no board type) and 4,000 VX-604 gateways
// of three boards (line, AES, Dante), in every detector state, all started
// at different times, so that every cell has a value. The model's clock is
// driven by the benchmark.
//
// Measured: opening the page (made, its first frame and the layout it puts
// off to the end of that turn drawn), one in-work time tick (the clock one
// second on, `updateInWorkTime`: one dataChanged for each row's Time cell,
// as the page's timer asks every second, and a frame drawn), and scrolling
// its table from the top to the end page by page (the table's height less
// 40, each page drawn). Reference in the same run, in turn each round: a
// plain TableView with one Text per cell over a QStandardItemModel of the
// same rows and columns (the model's display texts), at the page's table's
// place and size with its column widths; its tick sets every row's Time item
// to that second's text (one dataChanged per row). While either side is
// shown, its time cells are refreshed every second: the page's own timer,
// and a timer of the benchmark for the reference. The figures that matter
// are the ratios of the two (target: at most 2.5).
//
// To tell apart where the time goes: the page whose table has the plain
// cells (what the cells' delegates cost), the table view alone at the page's
// table's place (what the page's header, fields and add menu add), the
// page over a detector model without rows (opened only: what the rows cost
// the opening), the
// scroll's frames parted by the window's own signals (polish, where the rows
// coming into view get their cells; synchronization; painting; a grab; the
// deletions), and a tick of the model without any view
// (`SinusDetectorTickNoView`: the signals alone, with the page's proxy kind
// listening or no one).
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 chrt -f 50 admin_gui_bench
//          --benchmark_filter=SinusDetector --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"
#include "TablePageBench.h"
#include "WarningRecorder.h"

#include "core/Environment.h"
#include "core/StringConvert.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "diagnostics/SinusDetectorModel.h"
#include "models/BaseSortFilterProxyModel.h"
#include "rest_api/Device.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "json/JsonText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPoint>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QStandardItemModel>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace sinusdetectorpagebench
{
using namespace OrvAdmin::Ui;
using namespace OrvAdmin::Ui::Diagnostic;
using Clock = std::chrono::steady_clock;

constexpr int kVx640Devices = 2000;
constexpr int kVx640Abonents = 4;
constexpr int kVx604Devices = 4000;
constexpr int kRows = kVx640Devices * kVx640Abonents + kVx604Devices * 3;
constexpr int kTicksPerRound = 5;
constexpr int kColumns = 8;
// 2023-11-14 22:13:20 on the local scale.
constexpr std::int64_t kBenchNow = 1'700'000'000'000;

RestApi::Device DeviceRecord(const std::string& members)
{
    JSON::Value value;
    RestApi::Device record;
    if (!JSON::ParseString(Utf8ToWide("{" + members + "}"), value) || !record.FromJson(value))
        return {};
    return record;
}

// Abonent `n` of the rows: its detector switched on for most, its text log
// off (no run files are written), and a generator mode of the page's kinds.
std::string DetectorSettings(int n)
{
    static const std::array<const char*, 5> kModes{"Off", "Tone", "Loop", "LoopAndTone", "Off"};
    return std::string(",\"SinDetectorConfig\":{\"Active\":") + (n % 7 == 0 ? "false" : "true") +
           ",\"ActiveTextLog\":false,\"GeneratorMode\":\"" + kModes[static_cast<std::size_t>(n % 5)] + "\"}";
}

// A device of `type` whose abonents "<id>-a<n>" carry detector settings;
// `boards` gives each abonent's VX-604 board type (empty: none).
std::string DeviceMembers(const std::string& id, const std::string& type, const std::vector<std::string>& boards,
                          int& abonent)
{
    std::string text = "\"Id\":\"" + id + "\",\"Type\":\"" + type + "\",\"Abonents\":[";
    for (std::size_t i = 0; i < boards.size(); ++i)
    {
        if (i > 0)
            text += ",";
        text += "{\"Id\":\"" + id + "-a" + std::to_string(i) + "\",\"DeviceId\":\"" + id + "\"";
        if (!boards[i].empty())
            text += ",\"Vx604Specific\":{\"BoardType\":\"" + boards[i] + "\"}";
        text += DetectorSettings(abonent++) + "}";
    }
    return text + "]";
}

// The data manager with the devices, a diagnostic manager in diagnostic mode
// (no storage), the detector model following it with the rows loaded as the
// server's states answer loads them, and the reference's item model of the
// same display texts with the Time texts of two successive seconds; made
// once.
struct SinusBenchData
{
    SinusBenchData()
    {
        benchsupport::UseBenchSettings(made.folder.path(), {&made.manager, &made.bridge, &diagnostics, &model,
                                                            &emptyModel, &made.manager.DevAboSlotTree(), &plain});
        model.SetLocalClock([this] { return now; });

        auto devices = std::make_shared<std::vector<RestApi::Device>>();
        std::vector<std::wstring> abonents;
        int abonent = 0;
        for (int device = 0; device < kVx640Devices; ++device)
        {
            const std::string id = "sd640-" + std::to_string(device);
            devices->push_back(DeviceRecord(DeviceMembers(id, "VX640", {"", "", "", ""}, abonent)));
            for (int i = 0; i < kVx640Abonents; ++i)
                abonents.push_back(Utf8ToWide(id + "-a" + std::to_string(i)));
        }
        for (int device = 0; device < kVx604Devices; ++device)
        {
            const std::string id = "sd604-" + std::to_string(device);
            devices->push_back(DeviceRecord(DeviceMembers(id, "VX604", {"Analog", "AES", "Dante"}, abonent)));
            for (int i = 0; i < 3; ++i)
                abonents.push_back(Utf8ToWide(id + "-a" + std::to_string(i)));
        }
        made.manager.LoadDevices(devices);

        auto server = std::make_shared<RestApi::ServerConfig>();
        server->devicesDiagnosticMode = true;
        diagnostics.ApplyServerConfig(server);

        // Every state but Inactive, runs of up to a few days, varied errors.
        static const std::array<CheckState, 5> kStates{CheckState::Pure, CheckState::Dirty, CheckState::Starting,
                                                       CheckState::NotConnected, CheckState::Terminating};
        auto states = std::make_shared<std::vector<RestApi::SinusDetectorAbonentState>>();
        for (std::size_t row = 0; row < abonents.size(); ++row)
        {
            RestApi::SinusDetectorAbonentState record;
            record.AbonentId = abonents[row];
            const auto n = static_cast<std::int64_t>(row);
            record.State.StartTimeTotalMs = kBenchNow - 86'400'000 * (n % 4) - 1'000 * (n * 37 % 86'400) - 1;
            record.State.State = static_cast<std::int32_t>(kStates[row % kStates.size()]);
            record.State.DirtySinusCounter = static_cast<std::int32_t>(n * 13 % 1000);
            states->push_back(record);
        }
        model.LoadAbonentStates(states);
        QCoreApplication::processEvents();
        if (!model.InDiagnosticMode())
            error = QStringLiteral("the detector model is not in diagnostic mode");
        else if (model.rowCount() != kRows)
            error = QStringLiteral("the detector model holds %1 rows of %2").arg(model.rowCount()).arg(kRows);
        else
            FillReference();
    }

    // The reference's rows: each cell's display text; and the Time texts of
    // this second and the next.
    void FillReference()
    {
        plain.setRowCount(kRows);
        plain.setColumnCount(kColumns);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                plain.setItem(row, column, new QStandardItem(model.index(row, column).data().toString()));
        const int time = model.getColumnRole(0) == static_cast<int>(SinusDetectorModelRole::Time) ? 0 : -1;
        if (time < 0)
        {
            error = QStringLiteral("the first column is not the Time column");
            return;
        }
        for (std::size_t second = 0; second < times.size(); ++second)
        {
            now = kBenchNow + 1000 * static_cast<std::int64_t>(second);
            for (int row = 0; row < kRows; ++row)
                times[second].push_back(model.index(row, time).data().toString());
        }
        now = kBenchNow;
        if (times[0].front() == times[1].front())
            error = QStringLiteral("the Time text does not follow the clock");
    }

    // The reference's tick: each row's Time item to the next second's text.
    void PlainTick()
    {
        plainSecond = (plainSecond + 1) % times.size();
        const std::vector<QString>& texts = times[plainSecond];
        for (int row = 0; row < kRows; ++row)
            plain.item(row, 0)->setText(texts[static_cast<std::size_t>(row)]);
    }
    // The page's tick: the clock one second on, then the model's refresh.
    void ModelTick()
    {
        now += 1000;
        model.updateInWorkTime();
    }

    using CheckState = ESinusDetectorCheckState;

    // The detector logger's folder lies below the program's base folder: a
    // temporary one, made before anything asks for the environment (unless
    // an earlier benchmark of the run did; no run file is written anyway).
    struct BaseFolder
    {
        BaseFolder() { (void)InitEnvironment(folder.path().toStdWString().c_str()); }
        QTemporaryDir folder;
    } base;
    benchsupport::Manager made;
    DeviceDiagnosticManager diagnostics{nullptr, made.client, made.manager, made.bridge};
    SinusDetectorModel model{made.client, made.manager, diagnostics};
    SinusDetectorModel emptyModel{made.client, made.manager, diagnostics};
    QStandardItemModel plain;
    std::array<std::vector<QString>, 2> times;
    std::size_t plainSecond = 0;
    std::int64_t now = kBenchNow;
    QString error;
};

SinusBenchData& Data()
{
    static SinusBenchData* data = new SinusBenchData;
    return *data;
}

enum class SinusViewKind
{
    Page = 0,
    Plain = 1,
    // The page whose table has the plain cells.
    PagePlainCells = 2,
    // The table view alone at the page's table's place.
    TableAlone = 3,
    // Opened only: the page over a detector model without rows.
    PageEmpty = 4,
};

// The main window's members the page reads besides those of every page.
const char* const kSinusMembers =
    R"(    readonly property var tone1Modes: [OrvCommonUi.Enums.ETestMode.Tone, OrvCommonUi.Enums.ETestMode.LoopAndTone]
    readonly property var loopModes: [OrvCommonUi.Enums.ETestMode.Loop, OrvCommonUi.Enums.ETestMode.LoopAndTone,
                                      OrvCommonUi.Enums.ETestMode.LoopAndTone2]
    function tone1Enabled(mode: int): bool { return window.tone1Modes.includes(mode) }
    function loopEnabled(mode: int): bool { return window.loopModes.includes(mode) }
)";

// The plain cell: the display text.
const char* const kSinusPlainCell = R"(        Text {
            required property var display
            font.pixelSize: Style.tableTextPixelSize
            verticalAlignment: Text.AlignVCenter
            text: display === undefined ? "" : String(display)
        }
)";

const char* const kSinusPageView = R"(Component {
        SinusDetectorTabArea {
            isCurrent: true
        }
    })";

// The table view alone at the page's table view's place (`%1` .. `%4`).
const char* const kSinusTableView = R"(Component {
        Item {
            SinusDetectorTableView {
                x: %1
                y: %2
                width: %3
                height: %4
                isCurrent: true
                detectorModel: _sinus_detector_model
                dataManager: _icom_data_manager
            }
        }
    })";

// A plain table at the page's table's place and size (`%1` .. `%4`) with its
// column widths (`%5`, by column) over the reference's item model.
const char* const kSinusPlainView = R"(Component {
        Item {
            id: plain
            readonly property var widths: %5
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
                rowHeightProvider: () => 24
                columnWidthProvider: column => plain.widths[column] ?? 100
                model: _plain_model
                delegate: window.plainCell
            }
        }
    })";

// Where the page's table and its table view lie, and the table's column
// widths.
struct SinusGeometry : benchsupport::TableGeometry
{
    benchsupport::ItemPlace tableView;
};

// The parts of the frames drawn while scrolling, in the order they come:
// the queued events up to the frame's synchronization (the table's polish:
// the rows coming into view get their cells), the scene graph's
// synchronization, the painting, the rest of that turn, a grab (drawn once
// more) and the deletion of the items let go.
enum FramePart
{
    Polish = 0,
    Sync = 1,
    Paint = 2,
    After = 3,
    Grab = 4,
    Delete = 5,
    FramePartCount = 6,
};
const std::array<const char*, FramePartCount> kFramePartNames{"polish", "sync", "paint", "after", "grab", "delete"};
using FrameParts = std::array<double, FramePartCount>;

class SinusBench : public benchsupport::TablePageBench
{
public:
    explicit SinusBench(SinusViewKind kind, const SinusGeometry& geometry = {})
        : TablePageBench(
              HostQml(kind, geometry), QStringLiteral("SinusDetectorPage%1").arg(static_cast<int>(kind)),
              {{"_sinus_detector_model", kind == SinusViewKind::PageEmpty ? &Data().emptyModel : &Data().model},
               {"_icom_data_manager", &Data().made.manager},
               {"_dev_abo_slot_tree_model", &Data().made.manager.DevAboSlotTree()},
               {"_qml_bridge", &Data().made.bridge},
               {"_plain_model", &Data().plain}},
              QSize(1400, 900), kind == SinusViewKind::PagePlainCells),
          m_kind(kind)
    {
        if (Data().error.isEmpty() && m_view.Error().isEmpty())
            WatchTimesAndFrames();
        if (!Opened(Data().error))
            return;
        if (Rows() != (kind == SinusViewKind::PageEmpty ? 0 : kRows))
            m_error = QStringLiteral("the table shows %1 rows").arg(Rows());
    }

    void Make()
    {
        TablePageBench::Make();
        if (m_kind == SinusViewKind::Plain)
            m_timer.start();
    }
    void Drop()
    {
        m_timer.stop();
        TablePageBench::Drop();
    }

    // One tick of the side's time cells (the model's or the reference's),
    // drawn; an error when it did not signal every row or the first row's
    // shown Time text is not the model's.
    void Tick()
    {
        int changed = 0;
        QAbstractItemModel* source =
            m_kind == SinusViewKind::Plain ? static_cast<QAbstractItemModel*>(&Data().plain) : &Data().model;
        const QMetaObject::Connection counting =
            QObject::connect(source, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
        if (m_kind == SinusViewKind::Plain)
            Data().PlainTick();
        else
            Data().ModelTick();
        QObject::disconnect(counting);
        Frame();
        if (changed != kRows && m_error.isEmpty())
            m_error = QStringLiteral("a tick signalled %1 cells of %2 rows").arg(changed).arg(kRows);
        const QString expected = source->index(0, 0).data().toString();
        const QString shown = ShownText(0, 0);
        if (shown != expected && m_error.isEmpty())
            m_error = QStringLiteral("the first Time cell shows \"%1\", not \"%2\"").arg(shown, expected);
    }

    // A frame drawn as Frame() draws it, its parts added to `parts`.
    void TimedFrame(FrameParts& parts)
    {
        m_marks.clear();
        const Clock::time_point start = Clock::now();
        QCoreApplication::processEvents();
        const Clock::time_point turned = Clock::now();
        const std::size_t inTurn = m_marks.size();
        benchmark::DoNotOptimize(m_view.Window().grabWindow());
        const Clock::time_point grabbed = Clock::now();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Clock::time_point deleted = Clock::now();
        FrameParts frame{};
        Clock::time_point synced = start;
        bool first = true;
        for (std::size_t at = 0; at < inTurn; ++at)
            switch (m_marks[at].first)
            {
            case Stage::BeforeSync:
                if (first)
                    frame[Polish] = Seconds(start, m_marks[at].second);
                first = false;
                synced = m_marks[at].second;
                break;
            case Stage::AfterSync:
                frame[Sync] += Seconds(synced, m_marks[at].second);
                synced = m_marks[at].second;
                break;
            case Stage::AfterPaint:
                frame[Paint] += Seconds(synced, m_marks[at].second);
                break;
            }
        frame[After] = Seconds(start, turned) - frame[Polish] - frame[Sync] - frame[Paint];
        frame[Grab] = Seconds(turned, grabbed);
        frame[Delete] = Seconds(grabbed, deleted);
        for (int part = 0; part < FramePartCount; ++part)
            parts[part] += frame[part];
    }

    QQuickItem* Table() const override
    {
        return InView(m_kind == SinusViewKind::Plain ? QStringLiteral("benchTable")
                                                     : QStringLiteral("sinusDetectorTable"));
    }
    QQuickItem* TableView() const
    {
        return m_kind == SinusViewKind::Page || m_kind == SinusViewKind::PageEmpty
                   ? InView(QStringLiteral("sinusDetectorTableView"))
                   : nullptr;
    }
    // The text the cell shows: its own, or its first child's (the page's
    // text cell is a background with the text in it).
    QString ShownText(int row, int column) const
    {
        QQuickItem* table = Table();
        QQuickItem* cell = nullptr;
        if (table != nullptr)
            QMetaObject::invokeMethod(table, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                                      Q_ARG(QPoint, QPoint(column, row)));
        if (cell == nullptr)
            return QStringLiteral("<no cell>");
        const QVariant text = cell->property("text");
        if (text.isValid())
            return text.toString();
        return cell->childItems().isEmpty() ? QStringLiteral("<no text>")
                                            : cell->childItems().front()->property("text").toString();
    }
    SinusGeometry Geometry() const
    {
        SinusGeometry geometry;
        static_cast<benchsupport::TableGeometry&>(geometry) = TablePageBench::Geometry();
        geometry.tableView = benchsupport::PlaceOf(TableView(), m_view.Root());
        return geometry;
    }

private:
    void WatchTimesAndFrames()
    {
        // The reference's time cells refreshed every second while shown, as
        // the page's timer refreshes the page's.
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [] { Data().PlainTick(); });
        if (m_kind == SinusViewKind::Plain)
            m_timer.start();
        QQuickWindow& window = m_view.Window();
        const auto mark = [this](Stage stage) { m_marks.push_back({stage, Clock::now()}); };
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &m_timer, [mark] { mark(Stage::BeforeSync); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &m_timer, [mark] { mark(Stage::AfterSync); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::afterRendering, &m_timer, [mark] { mark(Stage::AfterPaint); },
            Qt::DirectConnection);
    }

    static QString HostQml(SinusViewKind kind, const SinusGeometry& geometry)
    {
        QString view;
        switch (kind)
        {
        case SinusViewKind::Page:
        case SinusViewKind::PagePlainCells:
        case SinusViewKind::PageEmpty:
            view = QString::fromUtf8(kSinusPageView);
            break;
        case SinusViewKind::TableAlone:
            view = benchsupport::PlacedQml(kSinusTableView, geometry.tableView);
            break;
        case SinusViewKind::Plain:
            view = benchsupport::PlacedQml(kSinusPlainView, geometry.table)
                       .arg(benchsupport::JsonNumbers(geometry.columnWidths));
            break;
        }
        return benchsupport::TablePageHostQml(1400, QStringLiteral("import orvanel_common.gui as OrvCommonUi\n"),
                                              QString::fromUtf8(kSinusMembers), QString::fromUtf8(kSinusPlainCell),
                                              view);
    }

    enum class Stage
    {
        BeforeSync,
        AfterSync,
        AfterPaint,
    };
    static double Seconds(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double>(to - from).count();
    }

    SinusViewKind m_kind;
    QTimer m_timer;
    std::vector<std::pair<Stage, Clock::time_point>> m_marks;
};

// The page's geometry, learnt once from a page made for it.
const SinusGeometry& PageGeometry()
{
    static const SinusGeometry geometry = SinusBench(SinusViewKind::Page).Geometry();
    return geometry;
}

std::unique_ptr<SinusBench> MakeSinusBench(SinusViewKind kind)
{
    const bool needsGeometry = kind == SinusViewKind::Plain || kind == SinusViewKind::TableAlone;
    return benchsupport::PlainCellsFromTheStart(
        std::make_unique<SinusBench>(kind, needsGeometry ? PageGeometry() : SinusGeometry{}));
}

using benchsupport::WarningRecorder;

// The three measures of a round.
enum Measure
{
    Open = 0,
    Tick = 1,
    Scroll = 2,
    MeasureCount = 3,
};
const std::array<const char*, MeasureCount> kMeasureNames{"open", "tick", "scroll"};

// One side's round: opened (made and relaid), `kTicksPerRound` ticks (their
// mean), scrolled to the end page by page, dropped: the seconds of each and
// the pages, and the parts of the scroll's frames; an error of the side when
// a step failed.
struct RoundResult : benchsupport::PageRound<MeasureCount>
{
    FrameParts scrollParts{};
};

RoundResult Round(SinusBench& bench)
{
    RoundResult result;
    result.seconds[Open] = benchsupport::TimeOpening(bench, kRows, result.error);
    const auto start = Clock::now();
    for (int tick = 0; tick < kTicksPerRound && result.error.isEmpty(); ++tick)
        bench.Tick();
    result.seconds[Tick] = benchsupport::SecondsSince(start) / kTicksPerRound;
    result.seconds[Scroll] = benchsupport::TimeScrollToEnd(bench, kRows, result.pages, result.error,
                                                           [&] { bench.TimedFrame(result.scrollParts); });
    benchsupport::EndRound(bench, result.error);
    return result;
}

// The measured view (the arg: a SinusViewKind) and the plain table in turn
// each round, the first of each pair alternating. The time is the measured
// view's round; the counters give both sides' means of each measure and the
// medians of the rounds' ratios.
void SinusDetectorSideBySide(benchmark::State& state)
{
    (void)Data(); // the rows' making is nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<SinusBench> measured = MakeSinusBench(static_cast<SinusViewKind>(state.range(0)));
        const std::unique_ptr<SinusBench> plain = MakeSinusBench(SinusViewKind::Plain);
        std::array<FrameParts, 2> scrollParts{};
        const auto addParts = [&](const std::array<RoundResult, 2>& results) {
            for (int side = 0; side < 2; ++side)
                for (int part = 0; part < FramePartCount; ++part)
                    scrollParts[side][part] += results[side].scrollParts[part];
        };
        if (!benchsupport::TimePageRounds(state, *measured, *plain, kMeasureNames, Round, addParts))
            return;
        const double rounds = static_cast<double>(state.iterations());
        for (int part = 0; part < FramePartCount; ++part)
        {
            const std::string name = std::string("scroll_") + kFramePartNames[part] + "_ms";
            state.counters["view_" + name] = 1000 * scrollParts[0][part] / rounds;
            state.counters["plain_" + name] = 1000 * scrollParts[1][part] / rounds;
        }
        state.counters["rows"] = kRows;
        benchsupport::CountMadeView(state, *measured, "", 20);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(SinusDetectorSideBySide)
    ->Arg(static_cast<int>(SinusViewKind::Page))
    ->Arg(static_cast<int>(SinusViewKind::PagePlainCells))
    ->Arg(static_cast<int>(SinusViewKind::TableAlone))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Made until its first frame and the layout it put off to the end of that
// turn are drawn, alone (for a profile, and the page over an empty model).
// The arg: the SinusViewKind.
void SinusDetectorOpen(benchmark::State& state)
{
    (void)Data();
    benchsupport::TimeTableOpenings(
        state, [&] { return MakeSinusBench(static_cast<SinusViewKind>(state.range(0))); }, [](SinusBench&) {});
}
BENCHMARK(SinusDetectorOpen)
    ->Arg(static_cast<int>(SinusViewKind::Page))
    ->Arg(static_cast<int>(SinusViewKind::Plain))
    ->Arg(static_cast<int>(SinusViewKind::TableAlone))
    ->Arg(static_cast<int>(SinusViewKind::PageEmpty))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// The model's tick without a view, through a proxy of the page's kind (the
// arg 1) or with no one listening (0): what the signals alone cost.
void SinusDetectorTickNoView(benchmark::State& state)
{
    if (!Data().error.isEmpty())
    {
        state.SkipWithError(Data().error.toStdString().c_str());
        return;
    }
    std::unique_ptr<BaseSortFilterProxyModel> proxy;
    if (state.range(0) == 1)
    {
        proxy = std::make_unique<BaseSortFilterProxyModel>();
        proxy->setSourceBaseItemModel(&Data().model);
    }
    for (auto _ : state)
    {
        const auto start = Clock::now();
        Data().ModelTick();
        state.SetIterationTime(benchsupport::SecondsSince(start));
    }
}
BENCHMARK(SinusDetectorTickNoView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
} // namespace sinusdetectorpagebench
} // namespace
