// A batch of 1,000 notifications of mixed kinds, as the test server generates
// them, read into notification objects beside the JSON library's parsing of
// the same answer text; and both together, as a fetch does them. The
// generator comes with the tests; without them this file adds nothing.

#ifdef ORV_BENCH_WITH_GENERATOR

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "GeneratedNotifyBatch.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
constexpr std::size_t kBatchSize = 1000;

// The answer of "/api/notify": the kinds this client reads, in turn, each
// with the next variant of its payload.
const std::wstring& BatchText()
{
    static const std::wstring text = benchsupport::GeneratedNotifyBatch(kBatchSize);
    return text;
}

JSON::Value Parsed()
{
    JSON::Value answer;
    if (!JSON::ParseText(BatchText(), answer))
        throw std::runtime_error("the generated notifications do not parse");
    return answer;
}

void SetRate(benchmark::State& state)
{
    state.counters["notifications/s"] =
        benchmark::Counter(static_cast<double>(kBatchSize), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadNotifications(benchmark::State& state)
{
    const JSON::Value answer = Parsed();
    for (auto _ : state)
    {
        RestApi::NotifyBatch batch = RestApi::ReadNotifications(answer);
        benchmark::DoNotOptimize(batch.notifications.data());
    }
    if (RestApi::ReadNotifications(answer).notifications.size() != kBatchSize)
        state.SkipWithError("not every generated notification was read");
    SetRate(state);
}

void BM_ParseNotificationsText(benchmark::State& state)
{
    const std::wstring& text = BatchText();
    for (auto _ : state)
    {
        JSON::Value answer;
        benchmark::DoNotOptimize(JSON::ParseText(text, answer));
    }
    SetRate(state);
}

void BM_ParseAndReadNotifications(benchmark::State& state)
{
    const std::wstring& text = BatchText();
    for (auto _ : state)
    {
        JSON::Value answer;
        if (!JSON::ParseText(text, answer))
            state.SkipWithError("parse failed");
        RestApi::NotifyBatch batch = RestApi::ReadNotifications(answer);
        benchmark::DoNotOptimize(batch.notifications.data());
    }
    SetRate(state);
}
} // namespace

BENCHMARK(BM_ReadNotifications)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNotificationsText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndReadNotifications)->Unit(benchmark::kMillisecond);

#endif
