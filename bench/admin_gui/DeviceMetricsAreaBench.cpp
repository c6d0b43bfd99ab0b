// The Devices tab's Metrics page in a shown 1400 x 900 window, showing a
// connected device of a generated configuration: one metrics refresh, that
// is a device metrics answer of both sides (the test server's generated
// answer) taken over by the program's device metrics source, which resets
// the page's six metrics models, and the frame that shows it. Two answers
// that differ in one figure take turns, so every round is a change the
// source passes on. Reference in the same run: six plain TableViews with one
// Text per cell over six metrics models of the same source, tables and
// sides, with the page's column widths, row height and spacings, two
// columns of three, each table as high as its rows, refreshed the same way.
// The figure that matters is the ratio of the two (target: at most 2).
//
// To tell apart where the time goes: the plain tables over the page's sort
// and filter proxies, the six metrics tables of the page in a plain layout
// (no split view, scrolling pages or labels), those tables with the plain
// tables' text cells, and a frame of the page with
// nothing changed; each round's counters part the refresh into the source's
// apply with the models' resets and the frame.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=DeviceMetricsArea --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "ConfigEntries.h"
#include "GeneratedConfig.h"

#include "gen_model/Generator.h"
#include "gen_model/MetricsAnswers.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "logs/DeviceMetricsSource.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_api/DeviceState.h"
#include "entries/DeviceEntry.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
namespace devicemetricsareabench
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

// The measured views.
enum class MetricsView
{
    Page = 0,
    Plain = 1,
    // The plain tables over the page's sort and filter proxies.
    PlainOverProxies = 2,
    // The page's six metrics tables in a plain layout.
    TablesAlone = 3,
    // Those tables with the plain tables' text cells.
    TablesPlainCells = 4,
};

// The window's root: what the tables read of the main window, the device
// shown (its id `%2`, a script string) and the view (`%1`).
const char* const kMetricsBenchHost = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: window
    width: 1400
    height: 900
    palette: Style.palette
    readonly property Item contentItem: window
    readonly property var defaultTableTextWidths: ({})
    readonly property var benchDevice: _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(%2))
    signal resetSelection()
    function canDisconnectObject(object: var): bool { return false }
    %1
}
)";

const char* const kMetricsPage = R"(
    DeviceMetricsArea {
        anchors.fill: parent
        device: window.benchDevice
        isCurrent: true
    }
)";

// One plain table of the column `side`, its table type the repeater's
// `modelData`: `%1` its model.
const char* const kPlainMetricsTable = R"(
            TableView {
                id: table
                required property int modelData
                width: parent.width
                height: table.contentHeight
                interactive: false
                rowSpacing: 1
                columnSpacing: 1
                rowHeightProvider: () => 26
                columnWidthProvider: column => table.modelData === Enums.MetricsTableType.StatisticsPeriod
                                               ? [26, 350, 40, 40, 40, 70][column] : [350, 220][column]
                model: %1
                delegate: Text {
                    required property var display
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    text: display === undefined ? "" : String(display)
                }
            }
)";

const char* const kPlainModel = R"(MetricsModel {
                    metricsSource: _device_metrics_source
                    tableType: table.modelData
                    metricsSide: side.modelData
                })";

const char* const kProxyModel = R"(BaseSortFilterProxyModel {
                    sourceBaseItemModel: MetricsModel {
                        metricsSource: _device_metrics_source
                        tableType: table.modelData
                        metricsSide: side.modelData
                    }
                })";

// Two columns of three tables: `%1` the table component.
const char* const kSixTables = R"(
    Row {
        anchors.fill: parent
        spacing: 8
        Repeater {
            model: [Enums.MetricsSide.Server, Enums.MetricsSide.Client]
            Column {
                id: side
                required property int modelData
                width: (window.width - 8) / 2
                spacing: 20
                Repeater {
                    model: [Enums.MetricsTableType.StatisticsPeriod, Enums.MetricsTableType.CountersPeriod,
                            Enums.MetricsTableType.CountersLifecycle]
                    delegate: %1
                }
            }
        }
    }
)";

const char* const kMetricsTableAlone = R"(
            MetricsTable {
                id: table
                required property int modelData
                width: parent.width
                height: table.tableView.contentHeight + table.tableHeader.implicitHeight + 1
                model: BaseSortFilterProxyModel {
                    sourceBaseItemModel: MetricsModel {
                        metricsSource: _device_metrics_source
                        tableType: table.modelData
                        metricsSide: side.modelData
                    }
                }
                %1
            }
)";

const char* const kPlainCell = R"(tableView.delegate: Text {
                    required property var display
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    text: display === undefined ? "" : String(display)
                })";

QString PlainTable(const char* model)
{
    return QString::fromUtf8(kPlainMetricsTable).arg(QString::fromUtf8(model));
}

QString MetricsBenchViewQml(MetricsView kind)
{
    switch (kind)
    {
    case MetricsView::Page:
        return QString::fromUtf8(kMetricsPage);
    case MetricsView::Plain:
        return QString::fromUtf8(kSixTables).arg(PlainTable(kPlainModel));
    case MetricsView::PlainOverProxies:
        return QString::fromUtf8(kSixTables).arg(PlainTable(kProxyModel));
    case MetricsView::TablesAlone:
        return QString::fromUtf8(kSixTables).arg(QString::fromUtf8(kMetricsTableAlone).arg(QString()));
    case MetricsView::TablesPlainCells:
        return QString::fromUtf8(kSixTables).arg(QString::fromUtf8(kMetricsTableAlone).arg(QString::fromUtf8(kPlainCell)));
    }
    return {};
}

std::shared_ptr<const RestApi::DeviceMetrics> ReadMetricsAnswer(const nlohmann::json& answer)
{
    JSON::Value parsed;
    if (!JSON::ParseUtf8Text(answer.dump(), parsed))
        throw std::runtime_error("the device metrics answer does not parse");
    auto record = std::make_shared<RestApi::DeviceMetrics>();
    (void)record->FromJson(parsed);
    return record;
}

// The data manager with the generated configuration's devices, the first
// of them connected, the program's metrics source and two answers of both
// sides for that device that differ in one figure, made once.
struct MetricsBenchData
{
    benchsupport::Manager made;
    Ui::DeviceMetricsSource source{made.client};
    std::wstring deviceId;
    std::array<std::shared_ptr<const RestApi::DeviceMetrics>, 2> answers;
    std::size_t turn = 0;

    MetricsBenchData()
    {
        for (QObject* object : std::initializer_list<QObject*>{&made.manager, &made.bridge, &source})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        testserver::gen::GeneratorOptions options;
        options.seed = 41;
        JSON::Value value;
        if (!entrytest::ParseConfigText(entrytest::GeneratedConfigJson(testserver::gen::Generate(options)).dump(),
                                        value))
            throw std::runtime_error("the generated configuration does not parse");
        const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        made.manager.LoadDevices(benchsupport::Shared(records.devices));
        if (made.manager.GetDevices().empty())
            throw std::runtime_error("the generated configuration has no device");
        deviceId = made.manager.GetDevices().front()->data.deviceId.toStdWString();
        RestApi::DeviceState state;
        state.state = RestApi::DeviceState::LinkState::Connected;
        made.manager.OnDeviceState(deviceId, state);

        // The first seed whose answer has both sides and no time warning.
        const std::string id = QString::fromStdWString(deviceId).toStdString();
        nlohmann::json answer;
        for (std::uint64_t seed = 1; seed < 1000 && answer.is_null(); ++seed)
        {
            nlohmann::json candidate = testserver::gen::DeviceMetricsAnswer(seed, id);
            if (candidate.contains("ClientSideState") && !candidate.value("TimeDesynchronization", true))
                answer = std::move(candidate);
        }
        if (answer.is_null())
            throw std::runtime_error("no generated answer has both sides");
        nlohmann::json other = answer;
        other["ServerSideState"]["Receiver"]["PacketsDropped"] =
            answer["ServerSideState"]["Receiver"]["PacketsDropped"].get<std::int64_t>() + 1;
        answers = {ReadMetricsAnswer(answer), ReadMetricsAnswer(other)};
    }

    // Loading on for the device, as the page asks; the cycle is nobody's
    // measure.
    void Follow()
    {
        source.setLoadDeviceId(QString::fromStdWString(deviceId));
        source.setAutoLoadDeviceMetrics(true);
        source.LoadTimer().stop();
    }
    void ApplyNext()
    {
        turn ^= 1;
        source.ApplyDeviceMetrics(answers[turn]);
    }
};

MetricsBenchData& Data()
{
    static MetricsBenchData* data = new MetricsBenchData;
    return *data;
}

class MetricsBenchView : public benchsupport::BenchQmlView
{
public:
    explicit MetricsBenchView(MetricsView kind)
        : BenchQmlView(QString::fromUtf8(kMetricsBenchHost)
                           .arg(MetricsBenchViewQml(kind),
                                QString::fromStdString(
                                    nlohmann::json(QString::fromStdWString(Data().deviceId).toStdString()).dump())),
                       QStringLiteral("DeviceMetrics%1").arg(static_cast<int>(kind)),
                       {{"_icom_data_manager", &Data().made.manager},
                        {"_qml_bridge", &Data().made.bridge},
                        {"_device_metrics_source", &Data().source}},
                       QSize(1400, 900))
    {
    }
};

using benchsupport::ReadyOrSkip;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d, benchmark::IterationCount rounds)
{
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(rounds);
}

// Arg: a MetricsView. One refresh and its frame a round.
void DeviceMetricsAreaRefresh(benchmark::State& state)
{
    benchsupport::WarningRecorder warnings;
    MetricsBenchData& data = Data();
    MetricsBenchView view(static_cast<MetricsView>(state.range(0)));
    if (!ReadyOrSkip(state, view))
        return;
    data.Follow();
    data.ApplyNext();
    view.Frame();
    Clock::duration apply{};
    Clock::duration frame{};
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        data.ApplyNext();
        const Clock::time_point applied = Clock::now();
        view.Frame();
        const Clock::time_point drawn = Clock::now();
        apply += applied - start;
        frame += drawn - applied;
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    state.counters["apply_us"] = Micros(apply, state.iterations());
    state.counters["frame_us"] = Micros(frame, state.iterations());
    (void)benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DeviceMetricsAreaRefresh)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A frame of the page with nothing changed.
void DeviceMetricsAreaStillFrame(benchmark::State& state)
{
    benchsupport::WarningRecorder warnings;
    MetricsBenchData& data = Data();
    MetricsBenchView view(MetricsView::Page);
    if (!ReadyOrSkip(state, view))
        return;
    data.Follow();
    data.ApplyNext();
    view.Frame();
    for (auto _ : state)
        benchsupport::TimeStepAndFrame(state, [] {}, [&] { view.Frame(); });
    (void)benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DeviceMetricsAreaStillFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();
} // namespace devicemetricsareabench
} // namespace
