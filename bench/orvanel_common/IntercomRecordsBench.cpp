// Reading and writing the shared intercom records of a large conversation
// list beside the JSON library's own work on the same document: reading
// 60,000 slot assignments and 20,000 conversations from the parsed document
// against parsing its text, and writing them into a document against
// generating the text of that document; and writing them as UTF-8 text
// straight from the records against generating the UTF-8 text of the parsed
// document.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FaultCount.h"
#include "RecordTextBench.h"
#include "intercom/ConversationInfo.h"
#include "intercom/SlotAssignment.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
using namespace OrvanelCommon;
using benchsupport::FaultCount;

constexpr std::size_t kSlots = 60000;
constexpr std::size_t kIntercomRecordsConversations = 20000;

// Both directions use this type: MakeRecords fills it as the source for writing, and ReadRecords
// fills a new one from a document.
struct Records
{
    std::vector<SlotAssignment> slots;
    std::vector<ConversationInfo> conversations;
};

// Every value follows from the index alone, with nothing random, so each run measures the same
// data.
Records MakeRecords()
{
    Records records;
    records.slots.reserve(kSlots);
    for (std::size_t i = 0; i < kSlots; ++i)
    {
        // One slot in three, 20,000 of the 60,000, takes the free-slot form; the others hold a
        // list of two neighbouring numbers. For example i = 79 has 79 % 3 = 1 and 79 % 40 = 39,
        // which gives {39, 40}.
        if (i % 3 == 0)
            records.slots.push_back(SlotAssignment::FromFreeSlotType(static_cast<FreeChannelSlotType>(i % 3)));
        else
            records.slots.push_back(SlotAssignment::FromSlotList(
                {static_cast<std::uint32_t>(i % 40), static_cast<std::uint32_t>(i % 40 + 1)}));
    }
    records.conversations.reserve(kIntercomRecordsConversations);
    for (std::size_t i = 0; i < kIntercomRecordsConversations; ++i)
    {
        ConversationInfo c;
        c.ConnectionId = L"connection-" + std::to_wstring(i);
        // The abonent ids are all different, while one partner in five is a group: i = 0, 5, 10
        // and so on, 4,000 in all.
        c.Partner.Cell.Ref = {i % 5 == 0 ? AbonentType::Group : AbonentType::Abonent, L"abonent-" + std::to_wstring(i)};
        c.Partner.Cell.Name = L"Studio " + std::to_wstring(i % 97);
        // Casts the numbers 0 to 27 in turn, so i = 30 gives 2. The divisor has to be looked at
        // again if the enum changes.
        c.Partner.Cell.DevType = static_cast<DeviceType>(i % 28);
        c.Partner.NetworkState = NetworkStatus::NetConnected;
        c.Partner.SelfIntercomState.OperationMode = IntercomOperationMode::OffListenDialog;
        c.Partner.SelfIntercomState.ConnectState =
            i % 2 == 0 ? IntercomConnectionState::Dialog : IntercomConnectionState::Listen;
        c.Partner.PartnerIntercomState.OperationMode = IntercomOperationMode::Any;
        c.PageSlot = SlotAssignment::FromSlotNumber(static_cast<std::uint32_t>(i % 40));
        c.InGain = 0.5f;
        // One SIP number per conversation, from "100" to "109": i = 27 gives "107".
        c.SipNumbers = {{L"10" + std::to_wstring(i % 10), true}};
        records.conversations.push_back(std::move(c));
    }
    return records;
}

// Builds the whole tree from the records. It serves the fixture once and BM_WriteRecordsToDocument
// in every iteration, so a change here also changes what that benchmark measures.
JSON::Value Document(const Records& records)
{
    JSON::Value document;
    JSON::Value& slots = document.Item(L"Slots");
    slots.MakeArray();
    // The array gets its full length in one step and each record then writes into its own element.
    // The undefined values are only placeholders, and the loop replaces them all because it runs
    // to the same size.
    slots.ResizeArray(records.slots.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < records.slots.size(); ++i)
        records.slots[i].ToJson(slots.Element(i));
    // The slots are finished before this second member is added, and the slots reference is not
    // used afterwards. Keep that order, so that nothing depends on where the first member lies
    // once the document grows.
    JSON::Value& conversations = document.Item(L"Conversations");
    conversations.MakeArray();
    conversations.ResizeArray(records.conversations.size(), JSON::Value::kUndefined);
    for (std::size_t i = 0; i < records.conversations.size(); ++i)
        records.conversations[i].ToJson(conversations.Element(i));
    return document;
}

// The members are initialised in the order of their declaration, and each needs the one before it:
// records, then document, then text, then parsed. Moving one up would make it read a member that
// does not exist yet.
struct IntercomRecordsFixture
{
    Records records = MakeRecords();
    JSON::Value document = Document(records);
    std::wstring text = document.ToString();
    // The same document as a receiver has it: parsed from its text, so its
    // members lie in memory in text order rather than in writing order.
    JSON::Value parsed = Parse(text);

    // Static because it runs while the fixture is still being built: it can use only the text it
    // is given.
    static JSON::Value Parse(const std::wstring& text)
    {
        JSON::Value value;
        (void)JSON::ParseText(text, value);
        return value;
    }
};

const IntercomRecordsFixture& IntercomRecordsShared()
{
    // Built on the first call and kept until the program ends. The benchmarks call this before
    // their timed loops, so the setup is not measured, and they share the fixture as const so that
    // none can change another's input.
    static const IntercomRecordsFixture fixture;
    return fixture;
}

void BM_ParseDocumentText(benchmark::State& state)
{
    const IntercomRecordsFixture& f = IntercomRecordsShared();
    FaultCount faults(state);
    for (auto _ : state)
    {
        JSON::Value value;
        benchmark::DoNotOptimize(JSON::ParseText(f.text, value));
        // Freeing the parsed tree is kept out of the time. After the assignment only an empty
        // value is left for the destructor, which runs with the clock going again.
        state.PauseTiming();
        value = JSON::Value();
        state.ResumeTiming();
    }
    // The rate counts the wide text as it lies in memory. Where wchar_t has 4 bytes, a text of
    // 1,000,000 characters counts as 4,000,000 bytes per iteration, so the figure is not
    // comparable with a UTF-8 rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size() * sizeof(wchar_t)));
}

void ReadRecords(benchmark::State& state, const JSON::Value& document)
{
    // Both lists are looked up once before the loop, which leaves the sizing of the vectors and
    // the reading of the elements as the measured work.
    const JSON::Value& slots = document.GetItem(L"Slots");
    const JSON::Value& conversations = document.GetItem(L"Conversations");
    FaultCount faults(state);
    for (auto _ : state)
    {
        Records read;
        read.slots.resize(slots.GetArraySize());
        for (std::size_t i = 0; i < read.slots.size(); ++i)
            benchmark::DoNotOptimize(read.slots[i].FromJson(slots.GetElement(i)));
        read.conversations.resize(conversations.GetArraySize());
        for (std::size_t i = 0; i < read.conversations.size(); ++i)
            benchmark::DoNotOptimize(read.conversations[i].FromJson(conversations.GetElement(i)));
        benchmark::DoNotOptimize(read);
        // The filled records are released with the clock stopped, as the parse benchmark does with
        // its tree, so the two times can be compared.
        state.PauseTiming();
        read = Records();
        state.ResumeTiming();
    }
}

void BM_ReadRecordsFromDocument(benchmark::State& state)
{
    // Reads the tree as Document() built it; the next benchmark reads the same content from the
    // parsed tree. Since both go through ReadRecords, a difference between them comes from the
    // tree and not from the reading code.
    ReadRecords(state, IntercomRecordsShared().document);
}

void BM_ReadRecordsFromParsedDocument(benchmark::State& state)
{
    ReadRecords(state, IntercomRecordsShared().parsed);
}

void BM_GenerateDocumentText(benchmark::State& state)
{
    const IntercomRecordsFixture& f = IntercomRecordsShared();
    FaultCount faults(state);
    // The returned string is a temporary, so its release at the end of the statement is part of
    // the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(f.document.ToString());
}

void BM_WriteRecordsToDocument(benchmark::State& state)
{
    const IntercomRecordsFixture& f = IntercomRecordsShared();
    FaultCount faults(state);
    for (auto _ : state)
    {
        JSON::Value document = Document(f.records);
        benchmark::DoNotOptimize(document);
        // Freeing the document is not part of writing it.
        state.PauseTiming();
        document = JSON::Value();
        state.ResumeTiming();
    }
}
// The document's text written straight from the records (its members in key
// order: "Conversations" before "Slots").
[[gnu::noinline]] std::string RecordsUtf8Text(const Records& records)
{
    JSON::Writer writer;
    writer.BeginObject();
    // The writer puts the members out in the order of these calls, so swapping them changes the
    // text.
    benchsupport::WriteRecordsText(writer, L"Conversations", records.conversations);
    benchsupport::WriteRecordsText(writer, L"Slots", records.slots);
    writer.EndObject();
    return writer.Text();
}

void BM_WriteRecordsUtf8Text(benchmark::State& state)
{
    const IntercomRecordsFixture& f = IntercomRecordsShared();
    // The lambda may hold the fixture by reference because the fixture is static and outlives the
    // call.
    benchsupport::WriteUtf8Text(state, f.parsed, [&f] { return RecordsUtf8Text(f.records); });
}

void BM_GenerateParsedDocumentUtf8Text(benchmark::State& state)
{
    const IntercomRecordsFixture& f = IntercomRecordsShared();
    benchsupport::GenerateParsedUtf8Text(state, f.parsed);
}
} // namespace

BENCHMARK(BM_ParseDocumentText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordsFromDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordsFromParsedDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDocumentText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecordsToDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecordsUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateParsedDocumentUtf8Text)->Unit(benchmark::kMillisecond);
