#pragma once
// The two sides of "writing the records as text" in the record benchmarks:
// the records' own text writer (records → UTF-8 text, no JSON::Value) and
// the JSON library generating the UTF-8 text of the parsed document. Each
// side is one function that the timed loop calls, so an instruction count
// can be taken of the timed part alone:
//   valgrind --tool=callgrind --toggle-collect='benchsupport::GenerateUtf8Text*' ...
// Both give the same bytes; a benchmark checks that before it times them.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "FaultCount.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/JsonWriter.h"
#include "records/RecordFields.h"

namespace benchsupport
{
// Writes "key":[the records] (inside an object the caller opened).
template <class R> void WriteRecordsText(JSON::Writer& writer, std::wstring_view key, const std::vector<R>& records)
{
    writer.Key(key);
    writer.BeginArray();
    for (const R& record : records)
        RestApi::WriteRecordText(record, writer);
    writer.EndArray();
}

// {"key":[the records]} as UTF-8 text, written straight from the records.
template <class R>
[[gnu::noinline]] std::string RecordListUtf8Text(std::wstring_view key, const std::vector<R>& records)
{
    JSON::Writer writer;
    writer.BeginObject();
    WriteRecordsText(writer, key, records);
    writer.EndObject();
    return writer.Text();
}

[[gnu::noinline]] inline std::string GenerateUtf8Text(const JSON::Value& document)
{
    return document.ToUtf8String();
}

// The document as a receiver has it: parsed from its text.
inline JSON::Value ParsedCopy(const JSON::Value& document)
{
    JSON::Value parsed;
    (void)JSON::ParseUtf8Text(document.ToUtf8String(), parsed);
    return parsed;
}

// Times generating the UTF-8 text of the parsed document. Both timed loops
// count the page faults of the loop alone: the set-up and the check are not
// part of writing. Faults in either loop are glibc giving an iteration's
// memory (the text's blocks and the result, tens of MB for the large lists)
// back to the kernel, by trimming the heap or unmapping the result, and
// taking it fresh the next time: whether it does follows its dynamic
// thresholds, which the allocations before the loop set (the write side's
// check frees two whole texts just before it). Fixed thresholds
// (GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=1073741824)
// leave both sides without faults.
inline void GenerateParsedUtf8Text(benchmark::State& state, const JSON::Value& parsed)
{
    FaultCount faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateUtf8Text(parsed));
}

// Whether `write` (records → UTF-8 text) gives the bytes of the parsed
// document's text; skips the benchmark with an error when it does not.
template <class Write> bool WritesTheDocumentsText(benchmark::State& state, const JSON::Value& parsed, Write&& write)
{
    if (write() == parsed.ToUtf8String())
        return true;
    state.SkipWithError("the records' text differs from the document's text");
    return false;
}

// Times `write`, already checked.
template <class Write> void TimeUtf8Text(benchmark::State& state, Write&& write)
{
    FaultCount faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(write());
}

// Times `write` after checking it gives the bytes of the parsed document's
// text.
template <class Write> void WriteUtf8Text(benchmark::State& state, const JSON::Value& parsed, Write&& write)
{
    if (WritesTheDocumentsText(state, parsed, write))
        TimeUtf8Text(state, write);
}
} // namespace benchsupport
