// The diagnostic tab's tests view (`TestsArea` in a scrolling pane, as the
// tab holds it, 1300 x 1000) over a real device diagnostic manager in
// diagnostic mode with a tests configuration, and a data manager holding a
// connected VX-640 and a connected VX-604 with three boards (line, AES,
// Dante: one abonent each). One step switches the shown device to the
// other one: the view asks the manager for the device's tests and makes
// its rows, their panels and the panels' test objects anew; each step is
// drawn. A round is 100 steps.
//
// Reference in the same run, in turn with the view each round: a plain
// Column of as many Buttons, TextFields and Labels as the view shows, with
// no bindings: those of the view's header and configuration made once, and
// those of the device's rows made anew at each step (a new column). The
// figure that matters is the ratio of the two (target: at most 2).
//
// Where a step goes: each step's time is parted into the new device (the
// rows made), the queued events up to the frame's synchronization (the
// layouts' polish), the scene graph's synchronization, the painting, the
// rest of that turn, a grab and the deletion of the items let go;
// `DiagnosticTestsAlone` runs one side alone (for a profile).
// `DiagnosticTestsRows` makes one row of each
// test type of the two devices alone (as the view makes it) and draws it,
// and times the manager's test objects made and dropped without a view.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 chrt -f 50 admin_gui_bench
//          --benchmark_filter=DiagnosticTests --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "core/StringConvert.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "json/JsonText.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceState.h"
#include "rest_api/ServerConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace diagnostictestsbench
{
using namespace OrvAdmin::Ui;
using namespace OrvAdmin::Ui::Diagnostic;
using Clock = std::chrono::steady_clock;

constexpr int kSwitches = 100;
const char* const kVx640Id = "bench640";
const char* const kVx604Id = "bench604";

// A device record read from the members of its JSON object, as the REST
// client reads it; an empty record when the text does not read.
RestApi::Device DeviceRecord(const std::string& members)
{
    JSON::Value value;
    RestApi::Device record;
    if (!JSON::ParseString(Utf8ToWide("{" + members + "}"), value) || !record.FromJson(value))
        return {};
    return record;
}

// The members of a device of `type` with one abonent "<id>-a<n>" per
// entry of `boards` (a VX-604 board type, or empty for none).
std::string DeviceMembers(const std::string& id, const std::string& type, const std::vector<std::string>& boards,
                          const std::string& extra)
{
    std::string text = "\"Id\":\"" + id + "\",\"Type\":\"" + type + "\"" + extra + ",\"Abonents\":[";
    for (std::size_t i = 0; i < boards.size(); ++i)
    {
        if (i > 0)
            text += ",";
        text += "{\"Id\":\"" + id + "-a" + std::to_string(i) + "\",\"DeviceId\":\"" + id + "\"";
        if (!boards[i].empty())
            text += ",\"Vx604Specific\":{\"BoardType\":\"" + boards[i] + "\"}";
        text += "}";
    }
    return text + "]";
}

// The managers the view reads, made once: the data manager of the
// benchmarks over the recording REST client, the two devices loaded and
// connected, and a diagnostic manager without storage (nothing read or
// stored) in diagnostic mode with a tests configuration whose level tests
// have limits.
struct DiagnosticBenchData
{
    DiagnosticBenchData()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, made.folder.path());
        for (QObject* object : std::initializer_list<QObject*>{&made.manager, &made.bridge, &diagnostics,
                                                                &made.manager.DevAboSlotTree()})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        const std::string gpi =
            R"(,"GPI":[{"Index":0,"Value":false},{"Index":1,"Value":true},{"Index":2,"Value":false},{"Index":3,"Value":false}])";
        auto devices = std::make_shared<std::vector<RestApi::Device>>();
        devices->push_back(DeviceRecord(DeviceMembers(kVx640Id, "VX640", {"", "", "", ""}, gpi)));
        devices->push_back(DeviceRecord(DeviceMembers(kVx604Id, "VX604", {"Analog", "AES", "Dante"}, gpi)));
        made.manager.LoadDevices(devices);
        for (const char* id : {kVx640Id, kVx604Id})
        {
            RestApi::DeviceState state;
            state.state = RestApi::DeviceState::LinkState::Connected;
            made.manager.OnDeviceState(Utf8ToWide(id), state);
        }
        auto server = std::make_shared<RestApi::ServerConfig>();
        server->devicesDiagnosticMode = true;
        diagnostics.ApplyServerConfig(server);
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        for (RestApi::DiagnosticLevelTest* test :
             {&config->Vx6xxMicrophoneInputTestXLR, &config->Vx6xxLineOutputTest, &config->Vx604AesThdNTest,
              &config->Vx604AesRelayTest})
        {
            test->SinGendBFS = -2.7f;
            test->ThdNPercentTolerance = 1.0f;
            test->TruePeakUpperTolerance = -10.0f;
            test->TruePeakLowerTolerance = -30.0f;
        }
        config->Vx604LineFrequencyResponseTest.SinGenFreqLow = 100;
        config->Vx604LineFrequencyResponseTest.SinGenFreqHigh = 10000;
        config->Vx604LineFrequencyResponseTest.SinGendBFS = -6.0f;
        diagnostics.ApplyTestsConfig(config);
        QCoreApplication::processEvents();
    }

    benchsupport::Manager made;
    DeviceDiagnosticManager diagnostics{nullptr, made.client, made.manager, made.bridge};
};

DiagnosticBenchData& Data()
{
    static DiagnosticBenchData* data = new DiagnosticBenchData;
    return *data;
}

// The window's root: the two devices (`devices`, the VX-640 first), the
// step (`show(step)`: the device of that step shown), the members of the
// main window that the view reads, and the measured view (`%1`), named by
// `measured`.
const char* const kDiagnosticHostQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: bench
    width: 1300
    height: 1000
    palette: Style.palette
    // The main window's members the fields read.
    readonly property Item contentItem: bench
    readonly property QtObject generalSettings: QtObject { property bool autoApplyChanges: false }
    readonly property var devices: ["%2", "%3"].map(
        id => _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id)))
    property int step: 0
    function show(step: int) { bench.step = step }
    %1
}
)";

const char* const kTestsView = R"(
    readonly property Item measured: area
    CommonScrollFlickable {
        anchors.fill: parent
        TestsArea {
            id: area
            device: bench.devices[bench.step % 2]
        }
    }
)";

// `counts`: per device the Buttons, TextFields and Labels of its rows;
// `fixed`: those of the view's header and configuration.
const char* const kPlainColumn = R"(
    readonly property Item measured: plain
    property var counts: [[0, 0, 0], [0, 0, 0]]
    property var fixed: [0, 0, 0]
    Column {
        id: plain
        width: bench.width
        spacing: 2
        Column {
            width: bench.width
            Repeater { model: bench.fixed[0]; Button { text: "Stop" } }
            Repeater { model: bench.fixed[1]; TextField { width: 120; text: "4096" } }
            Repeater { model: bench.fixed[2]; Label { text: "Test state: " } }
        }
        // A new model at every step: the column is made anew.
        Repeater {
            model: [bench.step]
            Column {
                required property int modelData
                readonly property var made: bench.counts[modelData % 2]
                width: bench.width
                Repeater { model: made[0]; Button { text: "Start" } }
                Repeater { model: made[1]; TextField { width: 120; text: "-2.7" } }
                Repeater { model: made[2]; Label { text: "Speaker check" } }
            }
        }
    }
)";

// The controls an item shows: buttons (any button, and the one combo box),
// text fields and labels (any text), each counted once without its own
// parts, and every shown item.
struct Controls
{
    int buttons = 0;
    int fields = 0;
    int labels = 0;
    int items = 0;

    void Add(const QQuickItem* item)
    {
        if (item == nullptr || !item->isVisible())
            return;
        ++items;
        if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox"))
        {
            ++buttons;
            return;
        }
        if (item->inherits("QQuickTextInput"))
        {
            ++fields;
            return;
        }
        if (item->inherits("QQuickText"))
            ++labels;
        for (const QQuickItem* child : item->childItems())
            Add(child);
    }
};

// The items below `in` named `name`.
void Collect(QQuickItem* in, const char* name, std::vector<QQuickItem*>& found)
{
    if (in == nullptr)
        return;
    if (in->objectName() == QLatin1String(name))
        found.push_back(in);
    for (QQuickItem* child : in->childItems())
        Collect(child, name, found);
}

// The parts of a step, in the order they come: the new device set (the
// rows made), the queued events up to the frame's synchronization (the
// layouts' polish among them), the scene graph's synchronization, the
// painting, the rest of that turn of events, the grab (drawn once more)
// and the deletion of the items let go.
enum Part
{
    Make = 0,
    Polish = 1,
    Sync = 2,
    Paint = 3,
    After = 4,
    Grab = 5,
    Delete = 6,
    PartCount = 7,
};
const std::array<const char*, PartCount> kPartNames{"make", "polish", "sync", "paint", "after", "grab", "delete"};
using Parts = std::array<double, PartCount>;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

class DiagnosticBench
{
public:
    explicit DiagnosticBench(bool plain)
        : m_view(QString::fromUtf8(kDiagnosticHostQml)
                     .arg(QString::fromUtf8(plain ? kPlainColumn : kTestsView), QString::fromLatin1(kVx640Id),
                          QString::fromLatin1(kVx604Id)),
                 plain ? QStringLiteral("DiagnosticTestsPlain") : QStringLiteral("DiagnosticTestsView"),
                 {{"_device_diagnostic_manager", &Data().diagnostics},
                  {"_icom_data_manager", &Data().made.manager},
                  {"_dev_abo_slot_tree_model", &Data().made.manager.DevAboSlotTree()},
                  {"_qml_bridge", &Data().made.bridge}},
                 QSize(1300, 1000))
    {
        if (!m_view.Error().isEmpty())
            return;
        // The frames' stages, as the window reports them.
        QQuickWindow& window = m_view.Window();
        const auto mark = [this](Stage stage) { m_marks.push_back({stage, Clock::now()}); };
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &m_context,
                         [mark] { mark(Stage::BeforeSync); }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterSynchronizing, &m_context,
                         [mark] { mark(Stage::AfterSync); }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterRendering, &m_context,
                         [mark] { mark(Stage::AfterPaint); }, Qt::DirectConnection);
        if (Measured() == nullptr)
            m_error = QStringLiteral("the view has no measured item");
    }

    const QString& Error() const { return m_error.isEmpty() ? m_view.Error() : m_error; }
    QQuickItem* Measured() const
    {
        return m_view.Root() ? m_view.Root()->property("measured").value<QQuickItem*>() : nullptr;
    }
    // The reference's counts of the rows per device and of the rest.
    void SetCounts(const std::array<Controls, 2>& rows, const Controls& fixed)
    {
        QVariantList counts;
        for (const Controls& device : rows)
            counts.append(QVariant(QVariantList{device.buttons, device.fields, device.labels}));
        m_view.Root()->setProperty("counts", counts);
        m_view.Root()->setProperty("fixed", QVariantList{fixed.buttons, fixed.fields, fixed.labels});
    }

    // The device of `step` shown and drawn, as BenchQmlView draws a
    // frame; the parts' seconds.
    Parts Show(int step)
    {
        Parts parts{};
        const Clock::time_point start = Clock::now();
        m_view.Root()->setProperty("step", step);
        const Clock::time_point made = Clock::now();
        m_marks.clear();
        QCoreApplication::processEvents();
        const Clock::time_point turned = Clock::now();
        // The frames of that turn: up to the first synchronization, then
        // each frame's synchronization and painting.
        Clock::time_point synced = made;
        bool first = true;
        for (const auto& [stage, at] : m_marks)
            switch (stage)
            {
            case Stage::BeforeSync:
                if (first)
                    parts[Polish] = Seconds(made, at);
                first = false;
                synced = at;
                break;
            case Stage::AfterSync:
                parts[Sync] += Seconds(synced, at);
                synced = at;
                break;
            case Stage::AfterPaint:
                parts[Paint] += Seconds(synced, at);
                break;
            }
        benchmark::DoNotOptimize(m_view.Window().grabWindow());
        const Clock::time_point grabbed = Clock::now();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Clock::time_point deleted = Clock::now();
        parts[Make] = Seconds(start, made);
        parts[After] = Seconds(made, turned) - parts[Polish] - parts[Sync] - parts[Paint];
        parts[Grab] = Seconds(turned, grabbed);
        parts[Delete] = Seconds(grabbed, deleted);
        return parts;
    }

    // The rows the view shows, top to bottom.
    std::vector<QQuickItem*> Rows() const
    {
        std::vector<QQuickItem*> rows;
        Collect(Measured(), "testRow", rows);
        return rows;
    }
    // The test object of the first row's panel.
    QObject* FirstTestObject() const
    {
        const std::vector<QQuickItem*> rows = Rows();
        std::vector<QQuickItem*> panels;
        if (!rows.empty())
            Collect(rows.front(), "testPanel", panels);
        QQuickItem* panel = panels.empty() ? nullptr : qvariant_cast<QQuickItem*>(panels.front()->property("item"));
        return panel ? panel->property("testObj").value<QObject*>() : nullptr;
    }
    Controls AllControls() const
    {
        Controls controls;
        controls.Add(Measured());
        return controls;
    }
    Controls RowControls() const
    {
        Controls controls;
        for (QQuickItem* row : Rows())
            controls.Add(row);
        return controls;
    }

private:
    enum class Stage
    {
        BeforeSync,
        AfterSync,
        AfterPaint,
    };

    benchsupport::BenchQmlView m_view;
    QObject m_context;
    std::vector<std::pair<Stage, Clock::time_point>> m_marks;
    QString m_error;
};

using benchsupport::ReadyOrSkip;
using benchsupport::WarningRecorder;

// The view and the reference made over the same managers, the reference
// given the controls the view shows of each device.
class DiagnosticSides
{
public:
    // False, and the benchmark skips, when either cannot be measured.
    bool Prepare(benchmark::State& state)
    {
        if (!ReadyOrSkip(state, view) || !ReadyOrSkip(state, plain))
            return false;
        Controls all;
        for (int step = 0; step < 2; ++step)
        {
            (void)view.Show(step);
            (void)view.Show(step);
            rows[step] = view.RowControls();
            rowCounts[step] = view.Rows().size();
            all = view.AllControls();
            items[0] = std::max(items[0], all.items);
        }
        fixed.buttons = all.buttons - rows[1].buttons;
        fixed.fields = all.fields - rows[1].fields;
        fixed.labels = all.labels - rows[1].labels;
        plain.SetCounts(rows, fixed);
        for (int step = 0; step < 2; ++step)
        {
            (void)plain.Show(step);
            items[1] = std::max(items[1], plain.AllControls().items);
        }
        return ReadyOrSkip(state, view) && ReadyOrSkip(state, plain);
    }

    // One side's round of 100 switches, its parts added to `sums`; its
    // seconds, or an error in `error`. Each step of the view must show as
    // many rows as at first, the first of them over a test object made
    // anew.
    double Round(bool ofView, Parts& sums, QString& error)
    {
        DiagnosticBench& bench = ofView ? view : plain;
        double seconds = 0;
        for (int step = 1; step <= kSwitches; ++step)
        {
            const Parts parts = bench.Show(step);
            for (int part = 0; part < PartCount; ++part)
            {
                seconds += parts[part];
                sums[part] += parts[part];
            }
            if (!ofView)
                continue;
            if (view.Rows().size() != rowCounts[step % 2])
                error = QStringLiteral("the view shows another number of rows than at first");
            // A test object made anew carries no mark yet.
            QObject* made = view.FirstTestObject();
            if (made == nullptr || made->property("benchShown").isValid())
                error = QStringLiteral("a step kept the test object of the step before");
            else
                made->setProperty("benchShown", true);
        }
        if (error.isEmpty())
            error = bench.Error();
        return seconds;
    }

    void Report(benchmark::State& state) const
    {
        for (int step = 0; step < 2; ++step)
        {
            const std::string device = step == 0 ? "vx640_" : "vx604_";
            state.counters[device + "rows"] = static_cast<double>(rowCounts[step]);
            state.counters[device + "buttons"] = rows[step].buttons;
            state.counters[device + "fields"] = rows[step].fields;
            state.counters[device + "labels"] = rows[step].labels;
        }
        state.counters["fixed_buttons"] = fixed.buttons;
        state.counters["fixed_fields"] = fixed.fields;
        state.counters["fixed_labels"] = fixed.labels;
        state.counters["view_items"] = items[0];
        state.counters["plain_items"] = items[1];
    }

    DiagnosticBench view{false};
    DiagnosticBench plain{true};
    std::array<Controls, 2> rows;
    std::array<std::size_t, 2> rowCounts{};
    std::array<int, 2> items{};
    Controls fixed;
};

void ReportParts(benchmark::State& state, const char* side, const Parts& sums)
{
    const double rounds = static_cast<double>(state.iterations());
    double round = 0;
    for (int part = 0; part < PartCount; ++part)
    {
        state.counters[std::string(side) + kPartNames[part] + "_ms"] = 1000 * sums[part] / rounds;
        round += sums[part];
    }
    state.counters[std::string(side) + "round_ms"] = 1000 * round / rounds;
}

// The view and the reference in turn each round, the first of each pair
// alternating; each side switches the device 100 times. The time is the
// view's round; the counters give both sides' mean parts of a round, the
// median of the rounds' ratios, the controls of each device's rows and of
// the rest, and the items each side shows.
void DiagnosticTestsSideBySide(benchmark::State& state)
{
    (void)Data();
    WarningRecorder warnings;
    {
        DiagnosticSides sides;
        if (!sides.Prepare(state))
            return;
        std::array<Parts, 2> sums{};
        std::vector<double> ratios;
        bool viewFirst = true;
        for (auto _ : state)
        {
            std::array<double, 2> seconds{};
            for (int turn = 0; turn < 2; ++turn)
            {
                const int side = (turn == 0) == viewFirst ? 0 : 1;
                QString error;
                seconds[side] = sides.Round(side == 0, sums[side], error);
                if (!error.isEmpty())
                {
                    state.SkipWithError(((side == 0 ? "view: " : "plain: ") + error).toStdString().c_str());
                    return;
                }
            }
            viewFirst = !viewFirst;
            state.SetIterationTime(seconds[0]);
            ratios.push_back(seconds[0] / seconds[1]);
        }
        std::sort(ratios.begin(), ratios.end());
        ReportParts(state, "view_", sums[0]);
        ReportParts(state, "plain_", sums[1]);
        state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
        sides.Report(state);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DiagnosticTestsSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One side alone (for a profile of it): the arg 0 the view, 1 the
// reference; rounds as above.
void DiagnosticTestsAlone(benchmark::State& state)
{
    (void)Data();
    WarningRecorder warnings;
    {
        DiagnosticSides sides;
        if (!sides.Prepare(state))
            return;
        const bool ofView = state.range(0) == 0;
        Parts sums{};
        for (auto _ : state)
        {
            QString error;
            state.SetIterationTime(sides.Round(ofView, sums, error));
            if (!error.isEmpty())
            {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
        }
        ReportParts(state, ofView ? "view_" : "plain_", sums);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DiagnosticTestsAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One row of a test type over a device, made anew by `make(type)`, as the
// tests view makes it.
const char* const kRowHostQml = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1300
    height: 600
    palette: Style.palette
    readonly property Item contentItem: host
    readonly property QtObject generalSettings: QtObject { property bool autoApplyChanges: false }
    property var shown: null
    property int type: 0

    function showDevice(id) {
        host.shown = _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }
    function make(type) {
        loader.active = false
        host.type = type
        loader.active = true
    }

    TestsViewState {
        id: view_state
        manager: _device_diagnostic_manager
        device: host.shown
    }
    Loader {
        id: loader
        width: host.width
        active: false
        sourceComponent: TestsRow {
            view: view_state
            testType: host.type
        }
    }
}
)";

const char* TypeName(ETestType type)
{
    switch (type)
    {
    case ETestType::Vx6xxSpeaker:
    case ETestType::Vx604Speaker:
        return "speaker";
    case ETestType::Vx6xxIncludedMicrophone:
        return "microphone";
    case ETestType::Vx6xxMicrophoneInputXLR:
    case ETestType::Vx6xxMicrophoneInputJack:
    case ETestType::Vx6xxMicrophoneInputAddXLR:
    case ETestType::Vx6xxMicrophoneInputAddJack:
    case ETestType::Vx6xxHeadsetMicrophoneInput:
    case ETestType::Vx604HeadsetMicrophoneInput:
        return "single_thdn";
    case ETestType::Vx6xxHeadsetHeadphoneOutput:
    case ETestType::Vx6xxLineOutput:
    case ETestType::Vx604HeadsetHeadphoneOutput:
        return "left_right";
    case ETestType::Vx6xxGpio:
    case ETestType::Vx604Gpio:
        return "gpio";
    case ETestType::Vx604LineFrequencyResponse:
        return "frequency";
    default:
        return "per_abonent";
    }
}

// Each test type of both devices (twenty) made alone as a row and drawn,
// in turn, 5 times each per round. The time is the round; counters give
// the mean ms of one row of each panel kind (of its types), and the
// manager's test objects of all twenty types made and deleted without a
// view (`objects_ms`, per twenty).
void DiagnosticTestsRows(benchmark::State& state)
{
    (void)Data();
    WarningRecorder warnings;
    {
        benchsupport::BenchQmlView host(QString::fromUtf8(kRowHostQml), QStringLiteral("DiagnosticTestsRow"),
                                        {{"_device_diagnostic_manager", &Data().diagnostics},
                                         {"_icom_data_manager", &Data().made.manager},
                                         {"_qml_bridge", &Data().made.bridge}},
                                        QSize(1300, 600));
        if (!ReadyOrSkip(state, host))
            return;
        struct Made
        {
            const char* device;
            ETestType type;
        };
        std::vector<Made> types;
        for (const char* id : {kVx640Id, kVx604Id})
            for (const QVariant& test : Data().diagnostics.getTestTypesForDevice(QString::fromLatin1(id)))
                types.push_back({id, static_cast<ETestType>(test.toMap().value(QStringLiteral("type")).toInt())});
        std::map<std::string, std::pair<double, int>> byKind;
        double objects = 0;
        constexpr int kRepeats = 5;
        for (auto _ : state)
        {
            double round = 0;
            for (const Made& made : types)
            {
                benchsupport::BenchQmlView::Call(host.Root(), "showDevice", QString::fromLatin1(made.device));
                host.Frame();
                for (int repeat = 0; repeat < kRepeats; ++repeat)
                {
                    const auto start = Clock::now();
                    benchsupport::BenchQmlView::Call(host.Root(), "make", static_cast<int>(made.type));
                    host.Frame();
                    const double seconds = benchsupport::SecondsSince(start);
                    round += seconds;
                    auto& kind = byKind[TypeName(made.type)];
                    kind.first += seconds;
                    ++kind.second;
                }
            }
            state.SetIterationTime(round);
            const auto start = Clock::now();
            for (const Made& made : types)
                delete Data().diagnostics.getTestObject(QString::fromLatin1(made.device), made.type);
            objects += benchsupport::SecondsSince(start);
        }
        for (const auto& [kind, sum] : byKind)
            state.counters[kind + "_ms"] = 1000 * sum.first / sum.second;
        state.counters["objects_ms"] = 1000 * objects / static_cast<double>(state.iterations());
        state.counters["types"] = static_cast<double>(types.size());
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DiagnosticTestsRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
} // namespace diagnostictestsbench
} // namespace
