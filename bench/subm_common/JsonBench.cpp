// Parse and write throughput of JSON::Value against nlohmann::json and
// RapidJSON on one generated document (~20 MB) shaped like a large
// configuration answer. All figures come from one run of this binary.
// Beside them: the heap a parse takes per byte of text for the costliest
// shapes against a plain document (BM_ParseMemory), and appending to a JSON
// array against a std::vector of the same values (BM_Append_*).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FaultCount.h"
#include "core/StringConvert.h"
#include "json/JsonStreamParser.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf8PieceParser.h"

// The heap a parse takes is counted by the tests' allocation meter, whose
// operator new this program uses (a thread-local test per allocation).
#include "../../tests/subm_common/json/AllocationHooks.h"
#include "../../tests/subm_common/json/JsonMemoryShapes.h"

namespace
{
using benchsupport::FaultCount;

// MakeDocument pastes these names into the text as they stand, so quotes and backslashes are
// already JSON-escaped: "Tower\\\\B" becomes Tower\\B in the document and Tower\B once parsed. The
// index is taken modulo 8, so that number must follow the length of the array. The first literal
// is split because a following "d" would be read as part of the hex escape.
const char* const kNames[] = {"Eingang S\xC3\xBC"
                              "d",
                              "Hall \xE2\x84\x96 2", "Parking", "\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4", "Lobby",
                              "Gate \\\"West\\\"", "Caf\xC3\xA9 / Bar", "Tower\\\\B"};

// Appends whole devices until the text has reached targetBytes, then closes the array and the
// object, so the result is a complete document slightly longer than asked. The seed is fixed, so
// one build makes the same text on every run and its figures can be compared.
std::string MakeDocument(std::size_t targetBytes)
{
    std::string doc;
    // The overshoot is less than one device plus the closing brackets, well under 4096 bytes, so
    // the text grows without being moved.
    doc.reserve(targetBytes + 4096);
    doc += "{\"Version\":\"3.14.2\",\"Revision\":918273645,\"Devices\":[";
    unsigned seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. The lowest eight bits,
    // which repeat soonest, are dropped, and the result lies in 0..65535. The order of several
    // calls within one argument list is the compiler's choice, so another compiler may spread the
    // numbers over the fields differently.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFu;
    };
    // Shared by the three formats below. snprintf cuts what does not fit without any sign of it
    // here, which would break the JSON, so a format that is lengthened must still stay below 512
    // bytes.
    char buf[512];
    for (int i = 0; doc.size() < targetBytes; ++i)
    {
        if (i > 0)
            doc += ',';
        // Gain runs from -32.768 to 32.767. Serial is computed in 64 bits since it reaches 65535 *
        // 1000003 = 65535196605, beyond 32 bits. The text ends with a comma because the "Abonents"
        // member follows at once.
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
            // The number joins the device's last digits with a three-digit position: device 1234,
            // entry 2 gives "234002". Delay has six significant digits and stays below 8.3.
            std::snprintf(buf, sizeof(buf),
                          "{\"Number\":\"%d%03d\",\"Title\":\"Wohnung %d \xE2\x80\x94 M\xC3\xBCller\","
                          "\"Priority\":%u,\"Delay\":%.6g,\"Groups\":[%u,%u,%u],\"Note\":null}",
                          i % 1000, a, a + 1, next() % 10, next() / 7919.0, next(), next(), next());
            doc += buf;
        }
        // Closes the "Abonents" array and the device. With 17 significant digits Ratio carries a
        // double in full, 1/3 as 0.33333333333333331, so the parsers also meet long fractions.
        std::snprintf(buf, sizeof(buf), "],\"Stats\":{\"Uptime\":%u,\"Load\":%.4f,\"Ratio\":%.17g}}", next() * 97,
                      next() / 65536.0, next() / 3.0);
        doc += buf;
    }
    doc += "]}";
    return doc;
}

// Made on the first call and kept, so all the benchmarks that use it share one text and may hold
// references to it. main calls it before the measurements, which keeps the generation out of them.
const std::string& Document()
{
    static const std::string doc = MakeDocument(20u << 20);
    return doc;
}

// Counts the UTF-8 size of the source document for every parser and writer, also where wide text
// is read or written. Rates therefore compare as work on the same document, not as bytes actually
// put out.
void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
    state.counters["MB"] = static_cast<double>(Document().size()) / 1e6;
}

// The value is destroyed at the end of each iteration, so the time includes freeing the tree; the
// KeepAlive variant leaves that out.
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
    // Converted once ahead of the loop, so only the parse of the wide text is timed.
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
    // Stands after the parse, so that building the tree is not within its lifetime.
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
        // The wide text is a temporary that lives until the conversion is done, so both texts are
        // held at once. Set beside BM_Orvanel_WriteWide, the difference is the price of the
        // conversion.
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
        // parse throws on malformed text instead of returning a failure, hence no check as in the
        // other parsers.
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
        // Compact output. This type keeps object members sorted by key, so the text has another
        // member order than the document.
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
        // Parses from a constant buffer, so the source stays unchanged for the next iteration and
        // strings are copied out of it.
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
        // The copy is part of the timing: it brings the result to a std::string, which the other
        // UTF-8 writers also deliver.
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
        // Held through a pointer so that the tree can be destroyed at a chosen point, while the
        // clock is stopped, and not at the end of the scope.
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
// Heap taken by a parse, per byte of text, for the shapes that cost the
// most beside a plain document: "peak" is the most held at once during the
// parse (the parser's own memory and the value), "kept" what the value
// still holds once it is parsed. Each parser in the way the program uses it.
enum class MemoryParser
{
    WholeText,      // ParseUtf8Text: files, storage values
    Pieces,         // Utf8PieceParser, 16 KiB pieces: a record answer
    PiecesListSink, // the same with each element read and dropped: a list answer
    Stream,         // StreamParser: a JSON-over-TCP message
    Nlohmann,       // nlohmann::json::parse, for reference
};

// Stands for a reader that is done with an element as soon as it gets it: clearing it at once
// keeps the list from piling up. It stores nothing itself, so a restart has nothing to undo.
struct DroppingSink final : JSON::ElementSink
{
    void OnElement(JSON::Value& element) override { element.Clear(); }
    void OnRestart() override {}
};

// Leaves the result in one of the two holders, which belong to the caller, so that it can be
// measured after the parser's own memory is gone. An empty JSON::Value is made for Nlohmann as
// well and counts there too.
void ParseForMemory(MemoryParser parser, const std::string& text, std::unique_ptr<JSON::Value>& kept,
                    std::unique_ptr<nlohmann::json>& keptNlohmann)
{
    kept = std::make_unique<JSON::Value>();
    switch (parser)
    {
    case MemoryParser::WholeText:
        (void)JSON::ParseUtf8Text(text, *kept);
        break;
    case MemoryParser::Pieces:
    case MemoryParser::PiecesListSink: {
        DroppingSink sink;
        // Without a sink the elements gather in the value. The sink is declared first and so
        // outlives the parser that points to it.
        JSON::Utf8PieceParser pieces(*kept, parser == MemoryParser::PiecesListSink ? &sink : nullptr);
        constexpr std::size_t kPiece = 16 * 1024;
        // substr shortens the last piece: 40000 bytes go in as 16384, 16384 and 7232.
        for (std::size_t at = 0; at < text.size(); at += kPiece)
            pieces.Put(std::string_view(text).substr(at, kPiece));
        (void)pieces.Finish(text);
        break;
    }
    case MemoryParser::Stream: {
        JSON::StreamParser stream(nullptr);
        // The copy and its growth for the added zero happen under the caller's meter, so they
        // count towards the peak. They are freed at the end of the case and do not count as kept.
        std::string document = text;
        document.push_back('\0');
        ErrInfo err(ERR_HERE);
        (void)stream.SetUtf8Stream(document.data(), document.size());
        // Moved out so that the tree outlasts the parser; a null result leaves the empty value in
        // place.
        if (JSON::Value* value = stream.ParseNext(err))
            *kept = std::move(*value);
        err.SetHandled();
        break;
    }
    case MemoryParser::Nlohmann:
        keptNlohmann = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
        break;
    }
}

// Reports the highest peak of all iterations, and what was kept in the last one, both divided by
// the length of the text: a peak of 6 MiB for 2 MiB of text shows as 3.
void BM_ParseMemory(benchmark::State& state, MemoryParser parser, const std::string& text)
{
    double peak = 0;
    double kept = 0;
    for (auto _ : state)
    {
        // Declared outside the meter's block, so the results are still alive when Current() is
        // read and are freed only after the meter is gone.
        std::unique_ptr<JSON::Value> value;
        std::unique_ptr<nlohmann::json> other;
        {
            jsontest::AllocationMeter meter;
            ParseForMemory(parser, text, value, other);
            peak = std::max(peak, static_cast<double>(meter.Peak()));
            kept = static_cast<double>(meter.Current());
        }
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(other);
    }
    const double bytes = static_cast<double>(text.size());
    state.counters["peak_per_byte"] = peak / bytes;
    state.counters["kept_per_byte"] = kept / bytes;
    state.counters["MB"] = bytes / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RegisterMemoryBenchmarks()
{
    // Static because the registered lambdas refer to these texts and run long after this function
    // has returned.
    static const std::vector<jsontest::MemoryShape> shapes = jsontest::MemoryShapes(2u << 20);
    const std::pair<MemoryParser, const char*> parsers[] = {
        {MemoryParser::WholeText, "WholeText"},     {MemoryParser::Pieces, "Pieces"},
        {MemoryParser::PiecesListSink, "ListSink"}, {MemoryParser::Stream, "Stream"},
        {MemoryParser::Nlohmann, "Nlohmann"},
    };
    for (const jsontest::MemoryShape& shape : shapes)
    {
        for (const auto& [parser, name] : parsers)
        {
            // Each pair of parser and shape gets a name of its own, so a filter can pick it. The
            // parser is captured by value, as the table of parsers ends with this function. The
            // iteration count is fixed at three.
            benchmark::RegisterBenchmark(
                (std::string("BM_ParseMemory/") + name + "/" + shape.name).c_str(),
                [parser = parser, &text = shape.text](benchmark::State& state) {
                    BM_ParseMemory(state, parser, text);
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
}

// Appending element after element: a JSON array against a vector of the
// same values, which grows by the standard library's rule.
constexpr std::size_t kAppendCount = 50000;

void BM_Append_JsonArray(benchmark::State& state)
{
    for (auto _ : state)
    {
        JSON::Value array;
        // Each index equals the present length, so every call adds one element at the end; the
        // first one turns the fresh value into an array.
        for (std::size_t i = 0; i < kAppendCount; ++i)
            array.Element(i).SetInt64(static_cast<std::int64_t>(i));
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kAppendCount));
}

void BM_Append_StdVector(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Nothing is reserved, so the growth steps are in the timing, as is freeing the elements.
        // Both variants hold JSON::Value, which leaves the container as the difference.
        std::vector<JSON::Value> array;
        for (std::size_t i = 0; i < kAppendCount; ++i)
            array.emplace_back().SetInt64(static_cast<std::int64_t>(i));
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kAppendCount));
}
} // namespace

BENCHMARK(BM_Append_JsonArray)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append_StdVector)->Unit(benchmark::kMicrosecond);
// The benchmarks over the large document run for at least two seconds each, so that their long
// iterations are repeated often enough to average.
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
    // These benchmarks exist only once this has run, so it must come before the run and its
    // filter.
    RegisterMemoryBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        // The inner block frees this tree before the first benchmark. A document that does not
        // parse ends the program here, before any figure is printed.
        JSON::Value warm;
        if (!JSON::ParseUtf8Text(Document(), warm))
            return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
