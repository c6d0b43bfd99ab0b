// Reading and writing the largest abonent list (20,000 abonents, every one
// with its settings and a kind section) beside the JSON library's own work on
// the same document: reading the records from the parsed document against
// parsing its text, and writing them into a document against generating the
// text of that document; and writing them as UTF-8 text straight from the
// records against generating the UTF-8 text of the parsed document.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FaultCount.h"
#include "RecordTextBench.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceState.h"
#include "rest_api/RestJson.h"

namespace
{
using RestApi::Abonent;
using benchsupport::FaultCount;

// Builds two sets of records, abonents and device states, and times reading, parsing, writing and
// text generation over each. The benchmark bodies are templates that take the maker as a function
// pointer, so the argument given at registration also fixes the record type. Each body prepares
// its input before the timed loop, and Document turns records into the JSON that the reading,
// parsing and generating cases start from. The writer and the reader share the key "List", so a
// change to it has to be made in both.
constexpr std::size_t kAbonents = 20000;
constexpr std::size_t kDevices = 2000;

// Derives every field from the index or a constant, so repeated calls give equal lists and the
// benchmarks compare work on the same data.
std::vector<Abonent> MakeAbonents()
{
    std::vector<Abonent> abonents(kAbonents);
    for (std::size_t i = 0; i < kAbonents; ++i)
    {
        Abonent& a = abonents[i];
        a.id = L"abonent-" + std::to_wstring(i);
        // Ten consecutive abonents share a device, and audioIoNum numbers them within it: abonent
        // 25 gets device-2 and number 5.
        a.deviceId = L"device-" + std::to_wstring(i / 10);
        a.audioIoMode = OrvanelCommon::AudioIoMode::MonoIo;
        a.audioIoNum = static_cast<std::uint32_t>(i % 10);
        // Runs from 0 to 9.5 in steps of 0.5, which a float holds exactly.
        a.inGain = 0.5f * static_cast<float>(i % 20);
        a.outGain = -3.0f;
        a.title = L"Studio " + std::to_wstring(i);
        a.alias = L"S" + std::to_wstring(i % 97);
        a.testMode = OrvanelCommon::ETestMode::Off;
        a.available = true;
        a.orderNum = static_cast<std::uint32_t>(i);
        a.enableEchoCanceller = i % 2 == 0;
        a.nsLevel = OrvanelCommon::NsLevel::Moderate;
        a.logServiceTapMode = OrvanelCommon::IntercomTapMode::TapAbonent;
        // The optional parts recur with periods 4 and 3, so the list mixes records with both (0,
        // 12, 24), with one and with neither (1, 2, 5).
        if (i % 4 == 0)
            a.qualityMeterInfo.emplace();
        if (i % 3 == 0)
            a.noiseGateParams.emplace();
        a.customAttributeValues = {{L"floor", std::to_wstring(i % 7)}};
        a.matrices.emplace()[L"matrix-" + std::to_wstring(i % 5)] = {true, i % 2 == 0};
        // The modulo closes the ring: the last abonent, 19999, names abonent-0 and so still refers
        // to one in the list.
        a.dynamicPartners = {{L"abonent-" + std::to_wstring((i + 1) % kAbonents)}};
        // The alternatives are picked by position, so reordering the section type changes which
        // one is built here. Remainder 3 keeps the section the record was constructed with.
        switch (i % 4)
        {
        case 0:
            a.specific.emplace<5>();
            break;
        case 1:
            a.specific.emplace<19>().dectUnitId = L"unit-" + std::to_wstring(i);
            break;
        case 2:
            a.specific.emplace<20>().mappedAboId = L"abonent-0";
            break;
        default:
            break;
        }
    }
    return abonents;
}

std::vector<RestApi::DeviceState> MakeStates()
{
    std::vector<RestApi::DeviceState> states(kDevices);
    for (std::size_t i = 0; i < kDevices; ++i)
    {
        RestApi::DeviceState& s = states[i];
        s.deviceId = L"device-" + std::to_wstring(i);
        s.ipAddr = L"127.0.0." + std::to_wstring(i % 250 + 1);
        // Steps by two, from 20000 to 23998 for the last state, which stays within the port range.
        s.serverRtpPort = static_cast<std::uint32_t>(20000 + 2 * i);
        s.macAddr = L"02:00:00:00:00:01";
        s.gpi.emplace(4);
        s.rtpStreamStateClientSide = 1;
        s.rtpStreamStateServerSide = 1;
    }
    return states;
}

template <class R> JSON::Value Document(const std::vector<R>& records)
{
    JSON::Value document;
    RestApi::WriteRecordList(document, L"List", records);
    return document;
}

template <class R> void BM_ReadRecords(benchmark::State& state, std::vector<R> (*make)())
{
    // Only the document outlives this line; the records it was made from are released before
    // timing starts.
    const JSON::Value document = Document(make());
    FaultCount faults(state);
    for (auto _ : state)
    {
        // Declared inside the loop so that each pass starts with an empty vector; releasing the
        // records is therefore part of the measured time.
        std::vector<R> read;
        benchmark::DoNotOptimize(RestApi::ReadRecordList(document, L"List", read));
        benchmark::DoNotOptimize(read.data());
    }
}

template <class R> void BM_ParseText(benchmark::State& state, std::vector<R> (*make)())
{
    const std::wstring text = Document(make()).ToString();
    FaultCount faults(state);
    for (auto _ : state)
    {
        JSON::Value parsed;
        benchmark::DoNotOptimize(JSON::ParseText(text, parsed));
    }
}

template <class R> void BM_WriteRecords(benchmark::State& state, std::vector<R> (*make)())
{
    const std::vector<R> records = make();
    // Created after the records, so building them falls outside its lifetime.
    FaultCount faults(state);
    for (auto _ : state)
    {
        JSON::Value document;
        RestApi::WriteRecordList(document, L"List", records);
        benchmark::DoNotOptimize(document);
    }
}

template <class R> void BM_GenerateText(benchmark::State& state, std::vector<R> (*make)())
{
    const JSON::Value document = Document(make());
    FaultCount faults(state);
    // The generated string is a temporary, so each pass also pays for freeing it.
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ToString());
}
template <class R> void BM_WriteUtf8Text(benchmark::State& state, std::vector<R> (*make)())
{
    const std::vector<R> records = make();
    // Holds the records by reference, so they must stay alive and unchanged while it is called.
    const auto write = [&records] { return benchsupport::RecordListUtf8Text(L"List", records); };
    // The parsed copy lives through the loop, as it does for generating: its
    // release would land in the timed part.
    const JSON::Value parsed = benchsupport::ParsedCopy(Document(records));
    // Timing runs only when the check against the parsed document succeeds, so no figure is
    // reported for a writer that fails it.
    if (benchsupport::WritesTheDocumentsText(state, parsed, write))
        benchsupport::TimeUtf8Text(state, write);
}

template <class R> void BM_GenerateUtf8Text(benchmark::State& state, std::vector<R> (*make)())
{
    // The source records and the first document are already released when the helper starts; only
    // the parsed copy remains.
    const JSON::Value parsed = benchsupport::ParsedCopy(Document(make()));
    benchsupport::GenerateParsedUtf8Text(state, parsed);
}
} // namespace

BENCHMARK_CAPTURE(BM_ReadRecords, abonents, &MakeAbonents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, abonents, &MakeAbonents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteRecords, abonents, &MakeAbonents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateText, abonents, &MakeAbonents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRecords, device_states, &MakeStates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, device_states, &MakeStates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteRecords, device_states, &MakeStates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateText, device_states, &MakeStates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteUtf8Text, abonents, &MakeAbonents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateUtf8Text, abonents, &MakeAbonents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteUtf8Text, device_states, &MakeStates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateUtf8Text, device_states, &MakeStates)->Unit(benchmark::kMillisecond);
