// One device metrics answer of both sides taken over by the device metrics
// source and shown: the answer applied, the six metrics tables of the view
// (three tables for each side) reset by it, and every cell of them read
// again as the views do, beside parsing the JSON text of the same answer, in
// one run. Two answers that differ in one figure take turns, so every round
// is a change the source passes on. The reference is the parse of the text
// alone; the figure that matters is the ratio of the apply to the parse
// (target: at most 3). The breakdown benchmarks give the parts: the text read
// into the record, the apply with its resets alone, and the cells alone.
//
// Run: admin_gui_bench --benchmark_filter=DeviceMetrics --benchmark_repetitions=3
// (DeviceMetricsSideBySide gives both and their ratio from one run).
//
// The latest figures: bench/RESULTS.md.

#include "RecordingRequestClient.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "logs/DeviceMetricsSource.h"
#include "models/MetricsModel.h"
#include "rest_api/DeviceMetrics.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
using namespace OrvAdmin;

// A side as the server reports a running link: every list with both
// networks.
std::string DeviceMetricsBenchSide(int dropped)
{
    const std::string duration = R"({"Type":"DurationStat","Value":{"Steps":50,"Min":812,"Max":61234,"Avg":2045,)"
                                 R"("Ratio":0.0412,"MaxTimePoint":17170000000000000}})";
    return R"({"Receiver":{"PacketsProcessed":[1523400,1523398],"PacketsDropped":)" + std::to_string(dropped) +
           R"(,"StreamErrors":2,"BufferSize":{"Type":"ValueStat","Value":{"Steps":50,"Min":20.0,"Max":60.0,)"
           R"("Avg":40.5,"MaxTimePoint":17170000000000000}},"BufferSizeValidation":"Ok","BufferSizeAvailable":120,)"
           R"("ProcessingTime":[)" +
           duration + "," + duration + R"(],"ProcessingIdleTime":[)" + duration + "," + duration +
           R"(],"ProcessingDecoderTimeAvg":312.5,"TotalDataAmountProcessed":[243744000,243743680],)"
           R"("TotalDataAmountProcessedBitrate":[64.0,64.0],"TotalAudioLengthProcessedMs":30468000,)"
           R"("TotalAudioLengthProcessedValidation":"Ok"},)"
           R"("Sender":{"PacketsProcessed":1523401,"EncodingTime":)" +
           duration + R"(,"StatisticsProcessingTimeAvg":1900,"ProcessingTime":)" + duration +
           R"(,"ProcessingIdleTime":)" + duration +
           R"(,"TotalDataAmountProcessed":243744160,"TotalDataAmountProcessedBitrate":64.0,)"
           R"("TotalAudioLengthProcessed":30468020000,"TotalAudioLengthProcessedValidation":"Ok"}})";
}

std::string DeviceMetricsBenchText(int dropped)
{
    return R"({"DeviceId":"dev-bench-1","Timestamp":1717000000,"ServerSideState":)" +
           DeviceMetricsBenchSide(dropped) + R"(,"ClientSideState":)" + DeviceMetricsBenchSide(dropped + 1) +
           R"(,"TimeDesynchronization":false})";
}

std::shared_ptr<const RestApi::DeviceMetrics> ReadDeviceMetricsBench(const std::string& text)
{
    JSON::Value parsed;
    if (!JSON::ParseUtf8Text(text, parsed))
        throw std::runtime_error("the device metrics answer does not parse");
    auto record = std::make_shared<RestApi::DeviceMetrics>();
    (void)record->FromJson(parsed);
    return record;
}

// The source, the six tables of the view over it and two answers to take
// turns with, made once.
struct DeviceMetricsBenchView
{
    std::array<std::string, 2> texts{DeviceMetricsBenchText(3), DeviceMetricsBenchText(4)};
    std::array<std::shared_ptr<const RestApi::DeviceMetrics>, 2> records{ReadDeviceMetricsBench(texts[0]),
                                                                         ReadDeviceMetricsBench(texts[1])};
    RestApi::testdouble::RecordingRequestClient client;
    Ui::DeviceMetricsSource source{client};
    std::array<Ui::MetricsModel, 6> tables;
    std::size_t turn = 0;

    DeviceMetricsBenchView()
    {
        source.setLoadDeviceId(QStringLiteral("dev-bench-1"));
        source.setAutoLoadDeviceMetrics(true);
        // The cycle is nobody's measure.
        source.LoadTimer().stop();
        const Ui::MetricsTableType types[] = {Ui::MetricsTableType::StatisticsPeriod,
                                              Ui::MetricsTableType::CountersPeriod,
                                              Ui::MetricsTableType::CountersLifecycle};
        for (std::size_t i = 0; i < tables.size(); ++i)
        {
            tables[i].setMetricsSource(&source);
            tables[i].setTableType(types[i % 3]);
            tables[i].setMetricsSide(i < 3 ? Ui::MetricsSide::Server : Ui::MetricsSide::Client);
        }
    }

    void ApplyNext()
    {
        turn ^= 1;
        source.ApplyDeviceMetrics(records[turn]);
    }

    // Every cell of the six tables, as the views read them; the number of
    // characters shown.
    std::size_t ReadCells() const
    {
        std::size_t characters = 0;
        for (const Ui::MetricsModel& table : tables)
        {
            const int rows = table.rowCount();
            const int columns = table.columnCount();
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                {
                    const QVariant cell = table.data(table.index(row, column), Qt::DisplayRole);
                    characters += static_cast<std::size_t>(cell.toString().size());
                }
        }
        return characters;
    }

    std::size_t Cells() const
    {
        std::size_t cells = 0;
        for (const Ui::MetricsModel& table : tables)
            cells += static_cast<std::size_t>(table.rowCount() * table.columnCount());
        return cells;
    }
};

DeviceMetricsBenchView& DeviceMetricsView()
{
    static DeviceMetricsBenchView* view = new DeviceMetricsBenchView;
    return *view;
}

std::size_t ParseDeviceMetricsText()
{
    JSON::Value parsed;
    if (!JSON::ParseUtf8Text(DeviceMetricsView().texts[0], parsed))
        throw std::runtime_error("the device metrics answer does not parse");
    return parsed.GetObjectSize();
}

std::size_t ApplyAndShowDeviceMetrics()
{
    DeviceMetricsBenchView& view = DeviceMetricsView();
    view.ApplyNext();
    return view.ReadCells();
}

void BM_DeviceMetricsParse(benchmark::State& state)
{
    (void)DeviceMetricsView();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseDeviceMetricsText());
    state.counters["bytes"] = static_cast<double>(DeviceMetricsView().texts[0].size());
}
BENCHMARK(BM_DeviceMetricsParse)->Unit(benchmark::kMicrosecond);

// What the REST client does with the answer: the parse and the record read.
void BM_DeviceMetricsParseAndRead(benchmark::State& state)
{
    (void)DeviceMetricsView();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDeviceMetricsBench(DeviceMetricsView().texts[0]));
}
BENCHMARK(BM_DeviceMetricsParseAndRead)->Unit(benchmark::kMicrosecond);

// The apply: comparison with the held answer, the flags, and the six tables'
// resets.
void BM_DeviceMetricsApplyOnly(benchmark::State& state)
{
    DeviceMetricsBenchView& view = DeviceMetricsView();
    for (auto _ : state)
        view.ApplyNext();
}
BENCHMARK(BM_DeviceMetricsApplyOnly)->Unit(benchmark::kMicrosecond);

// Every cell of the six tables read once, nothing applied.
void BM_DeviceMetricsCellsOnly(benchmark::State& state)
{
    DeviceMetricsBenchView& view = DeviceMetricsView();
    view.ApplyNext();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.ReadCells());
    state.counters["cells"] = static_cast<double>(view.Cells());
}
BENCHMARK(BM_DeviceMetricsCellsOnly)->Unit(benchmark::kMicrosecond);

void BM_DeviceMetricsApplyAndShow(benchmark::State& state)
{
    (void)DeviceMetricsView();
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyAndShowDeviceMetrics());
    state.counters["cells"] = static_cast<double>(DeviceMetricsView().Cells());
}
BENCHMARK(BM_DeviceMetricsApplyAndShow)->Unit(benchmark::kMicrosecond);

// Both in turns within each round; the ratio of their sums.
void BM_DeviceMetricsSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration parse{};
    Clock::duration apply{};
    (void)DeviceMetricsView();
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ParseDeviceMetricsText());
        const Clock::time_point parsed = Clock::now();
        benchmark::DoNotOptimize(ApplyAndShowDeviceMetrics());
        apply += Clock::now() - parsed;
        parse += parsed - start;
    }
    const auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["parse_us"] = micros(parse);
    state.counters["apply_us"] = micros(apply);
    state.counters["apply_per_parse"] = micros(apply) / micros(parse);
}
BENCHMARK(BM_DeviceMetricsSideBySide)->Unit(benchmark::kMicrosecond);
} // namespace
