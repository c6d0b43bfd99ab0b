// Parse and write throughput of JSON::Value against nlohmann::json and
// RapidJSON on one generated document (~20 MB) shaped like a large
// configuration answer. All figures come from one run of this binary.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <memory>
#include <string>

#include "FaultCount.h"
#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
using benchsupport::FaultCount;

const char* const kNames[] = {"Eingang S\xC3\xBC"
                              "d",
                              "Hall \xE2\x84\x96 2", "Parking", "\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4", "Lobby",
                              "Gate \\\"West\\\"", "Caf\xC3\xA9 / Bar", "Tower\\\\B"};

std::string MakeDocument(std::size_t targetBytes)
{
    std::string doc;
    doc.reserve(targetBytes + 4096);
    doc += "{\"Version\":\"3.14.2\",\"Revision\":918273645,\"Devices\":[";
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFu;
    };
    char buf[512];
    for (int i = 0; doc.size() < targetBytes; ++i)
    {
        if (i > 0)
            doc += ',';
        std::snprintf(buf, sizeof(buf),
                      "{\"Id\":\"dev-%06d\",\"Name\":\"%s %d\",\"Enabled\":%s,\"Port\":%u,\"Gain\":%.3f,"
                      "\"Volume\":%u,\"Serial\":%llu,\"Address\":{\"Ip\":\"10.%u.%u.%u\",\"Mask\":\"255.255.255.0\","
                      "\"Gateway\":\"10.%u.0.1\",\"Dhcp\":false},\"Codecs\":[\"PCMA\",\"PCMU\",\"G722\",\"OPUS\"],",
                      i, kNames[i % 8], i, (i % 3) ? "true" : "false", 5060 + next() % 100,
                      (static_cast<int>(next()) - 32768) / 1000.0, next() % 101,
                      static_cast<unsigned long long>(next()) * 1000003ull, next() % 256, next() % 256,
                      next() % 256, next() % 256);
        doc += buf;
        doc += "\"Abonents\":[";
        for (int a = 0; a < 6; ++a)
        {
            if (a > 0)
                doc += ',';
            std::snprintf(buf, sizeof(buf),
                          "{\"Number\":\"%d%03d\",\"Title\":\"Wohnung %d \xE2\x80\x94 M\xC3\xBCller\","
                          "\"Priority\":%u,\"Delay\":%.6g,\"Groups\":[%u,%u,%u],\"Note\":null}",
                          i % 1000, a, a + 1, next() % 10, next() / 7919.0, next(), next(), next());
            doc += buf;
        }
        std::snprintf(buf, sizeof(buf), "],\"Stats\":{\"Uptime\":%u,\"Load\":%.4f,\"Ratio\":%.17g}}", next() * 97,
                      next() / 65536.0, next() / 3.0);
        doc += buf;
    }
    doc += "]}";
    return doc;
}

const std::string& Document()
{
    static const std::string doc = MakeDocument(20u << 20);
    return doc;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
    state.counters["MB"] = static_cast<double>(Document().size()) / 1e6;
}

void BM_Orvanel_ParseUtf8(benchmark::State& state)
{
    const std::string& doc = Document();
    FaultCount faults(state);
    for (auto _ : state)
    {
        JSON::Value v;
        if (!JSON::ParseUtf8Text(doc, v))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
    }
    SetBytes(state);
}

void BM_Orvanel_ParseWide(benchmark::State& state)
{
    const std::wstring wide = Utf8ToWide(Document());
    for (auto _ : state)
    {
        JSON::Value v;
        if (!JSON::ParseText(wide, v))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
    }
    SetBytes(state);
}

void BM_Orvanel_WriteUtf8(benchmark::State& state)
{
    JSON::Value v;
    if (!JSON::ParseUtf8Text(Document(), v))
    {
        state.SkipWithError("the document does not parse");
        return;
    }
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::string out = v.ToUtf8String();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state);
}

// The way through wide text, as callers without the UTF-8 writer go.
void BM_Orvanel_WriteWideThenUtf8(benchmark::State& state)
{
    JSON::Value v;
    if (!JSON::ParseUtf8Text(Document(), v))
    {
        state.SkipWithError("the document does not parse");
        return;
    }
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::string out = WideToUtf8(v.ToString());
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state);
}

void BM_Orvanel_WriteWide(benchmark::State& state)
{
    JSON::Value v;
    if (!JSON::ParseUtf8Text(Document(), v))
    {
        state.SkipWithError("the document does not parse");
        return;
    }
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::wstring out = v.ToString();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state);
}

void BM_Nlohmann_Parse(benchmark::State& state)
{
    const std::string& doc = Document();
    FaultCount faults(state);
    for (auto _ : state)
    {
        nlohmann::json j = nlohmann::json::parse(doc);
        benchmark::DoNotOptimize(j);
    }
    SetBytes(state);
}

void BM_Nlohmann_Write(benchmark::State& state)
{
    const nlohmann::json j = nlohmann::json::parse(Document());
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::string out = j.dump();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state);
}

void BM_RapidJson_Parse(benchmark::State& state)
{
    const std::string& doc = Document();
    FaultCount faults(state);
    for (auto _ : state)
    {
        rapidjson::Document d;
        d.Parse(doc.c_str(), doc.size());
        if (d.HasParseError())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(d);
    }
    SetBytes(state);
}

void BM_RapidJson_Write(benchmark::State& state)
{
    rapidjson::Document d;
    d.Parse(Document().c_str(), Document().size());
    FaultCount faults(state);
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        std::string out(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state);
}

// The same parses with the release of the document left out of the timing.
void BM_Orvanel_ParseUtf8_KeepAlive(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state)
    {
        auto v = std::make_unique<JSON::Value>();
        if (!JSON::ParseUtf8Text(doc, *v))
            state.SkipWithError("parse failed");
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}

void BM_Nlohmann_Parse_KeepAlive(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state)
    {
        auto j = std::make_unique<nlohmann::json>(nlohmann::json::parse(doc));
        state.PauseTiming();
        j.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}

void BM_RapidJson_Parse_KeepAlive(benchmark::State& state)
{
    const std::string& doc = Document();
    for (auto _ : state)
    {
        auto d = std::make_unique<rapidjson::Document>();
        d->Parse(doc.c_str(), doc.size());
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}
} // namespace

BENCHMARK(BM_Orvanel_ParseUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Nlohmann_Parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RapidJson_Parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Orvanel_ParseUtf8_KeepAlive)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Nlohmann_Parse_KeepAlive)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RapidJson_Parse_KeepAlive)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Orvanel_ParseWide)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Orvanel_WriteUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Orvanel_WriteWideThenUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Orvanel_WriteWide)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Nlohmann_Write)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RapidJson_Write)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The document is made, and the heap has held one parsed tree, before the
// first measurement: otherwise the first benchmark alone would pay for the
// process's first use of that memory.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        JSON::Value warm;
        if (!JSON::ParseUtf8Text(Document(), warm))
            return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
