// Reading and writing the test server's 5,000 generated connections (60,000
// member slots, every subtype) beside the JSON library's own work on the
// same document: reading the records from the parsed document against
// parsing its text, and writing them into a document against generating the
// text of that document; and writing them as UTF-8 text straight from the
// records against generating the UTF-8 text of the parsed document. The generator comes with the tests; without them
// this file adds nothing.

#ifdef ORV_BENCH_WITH_GENERATOR

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "RecordTextBench.h"
#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/RestJson.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
using RestApi::OrvIntercomConnection;

// {"List": [the connections]}, as the JSON library parses it.
const std::wstring& ConnectionsText()
{
    static const std::wstring text = []
    {
        testserver::gen::GeneratorOptions options;
        options.seed = 22;
        options.devices = 400;
        options.abonents = 4000;
        options.connections = 5000;
        options.slotCount = 60000;
        const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
        nlohmann::json document;
        document["List"] = configuration.Find(testserver::gen::names::kConnections)->records;
        return Utf8ToWide(document.dump());
    }();
    return text;
}

JSON::Value ParsedDocument()
{
    JSON::Value document;
    if (!JSON::ParseText(ConnectionsText(), document))
        throw std::runtime_error("the generated connections do not parse");
    return document;
}

std::vector<OrvIntercomConnection> ReadConnections(const JSON::Value& document)
{
    std::vector<OrvIntercomConnection> connections;
    (void)RestApi::ReadRecordList(document, L"List", connections);
    return connections;
}

void BM_ReadConnections(benchmark::State& state)
{
    const JSON::Value document = ParsedDocument();
    for (auto _ : state)
    {
        std::vector<OrvIntercomConnection> read = ReadConnections(document);
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["connections"] = static_cast<double>(ReadConnections(document).size());
}

void BM_ParseConnectionsText(benchmark::State& state)
{
    const std::wstring& text = ConnectionsText();
    for (auto _ : state)
    {
        JSON::Value parsed;
        benchmark::DoNotOptimize(JSON::ParseText(text, parsed));
    }
}

void BM_WriteConnections(benchmark::State& state)
{
    const std::vector<OrvIntercomConnection> connections = ReadConnections(ParsedDocument());
    for (auto _ : state)
    {
        JSON::Value document;
        RestApi::WriteRecordList(document, L"List", connections);
        benchmark::DoNotOptimize(document);
    }
}

void BM_GenerateConnectionsText(benchmark::State& state)
{
    const JSON::Value document = ParsedDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ToString());
}
// The connections' own document (the generator's text may lay out numbers
// otherwise), parsed.
JSON::Value ParsedWrittenDocument(const std::vector<OrvIntercomConnection>& connections)
{
    JSON::Value document;
    RestApi::WriteRecordList(document, L"List", connections);
    return benchsupport::ParsedCopy(document);
}

void BM_WriteConnectionsUtf8Text(benchmark::State& state)
{
    const std::vector<OrvIntercomConnection> connections = ReadConnections(ParsedDocument());
    benchsupport::WriteUtf8Text(state, ParsedWrittenDocument(connections),
                                [&connections] { return benchsupport::RecordListUtf8Text(L"List", connections); });
}

void BM_GenerateConnectionsUtf8Text(benchmark::State& state)
{
    benchsupport::GenerateParsedUtf8Text(state, ParsedWrittenDocument(ReadConnections(ParsedDocument())));
}
} // namespace

BENCHMARK(BM_ReadConnections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseConnectionsText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteConnections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateConnectionsText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteConnectionsUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateConnectionsUtf8Text)->Unit(benchmark::kMillisecond);

#endif
