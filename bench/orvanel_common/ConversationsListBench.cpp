// Reading and writing 1,000 "conversations-list" messages of 50
// conversations each beside the JSON library's own work on the same
// messages: Deserialize from the parsed objects against parsing their texts,
// and Serialize into new objects against generating the texts of those
// objects; and their UTF-8 texts written straight from the records
// (SerializeText) against generating the UTF-8 texts of the parsed objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FaultCount.h"
#include "RecordTextBench.h"
#include "json/ConversationMsgs.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace
{
using namespace OrvanelCommon;
using benchsupport::FaultCount;
using Network::Orvanel::JsonMsgConversationsList;

// One pass of each benchmark covers 1000 messages of 50 conversations, 50,000 in all, so an
// iteration's time in milliseconds reads directly as microseconds per message.
constexpr std::size_t kMessages = 1000;
constexpr std::size_t kConversations = 50;

// The texts are built from the loop indices alone, so each run gets the same input and its figures
// can be set beside an earlier run's.
std::vector<JsonMsgConversationsList> MakeMessages()
{
    std::vector<JsonMsgConversationsList> messages(kMessages);
    for (std::size_t m = 0; m < kMessages; ++m)
    {
        // The vector already has its full size, so this reference stays valid while the message is
        // filled.
        JsonMsgConversationsList& msg = messages[m];
        msg.Abonent = {AbonentType::Abonent, L"panel-" + std::to_wstring(m)};
        // Each message gets a list of its own. The pointer has to be set before the push_back
        // below, and one list shared between messages would collect the conversations of them all.
        msg.Conversations = std::make_shared<std::vector<ConversationInfo>>();
        for (std::size_t i = 0; i < kConversations; ++i)
        {
            ConversationInfo c;
            // The number runs on across messages, so no id repeats: message 2, conversation 3
            // gives connection-103.
            c.ConnectionId = L"connection-" + std::to_wstring(m * kConversations + i);
            // Conversations 0, 5, 10 and so on up to 45 have a group as partner, 10 of the 50; the
            // other 40 have an abonent.
            c.Partner.Cell.Ref = {i % 5 == 0 ? AbonentType::Group : AbonentType::Abonent,
                                  L"abonent-" + std::to_wstring(i)};
            c.Partner.Cell.Name = L"Studio " + std::to_wstring(i % 97);
            c.Partner.NetworkState = NetworkStatus::NetConnected;
            c.Partner.SelfIntercomState.ConnectState =
                i % 2 == 0 ? IntercomConnectionState::Dialog : IntercomConnectionState::Listen;
            c.PageSlot = SlotAssignment::FromSlotNumber(static_cast<std::uint32_t>(i));
            c.InGain = 0.5f;
            // One number per conversation, its last digit cycling: conversation 37 gets 107.
            c.SipNumbers = {{L"10" + std::to_wstring(i % 10), true}};
            msg.Conversations->push_back(std::move(c));
        }
    }
    return messages;
}

// Holds the same messages in four forms. Index i means the same message in each vector, and the
// benchmarks rely on that when they pair a text or parsed object with its slot.
struct Fixture
{
    std::vector<JsonMsgConversationsList> messages = MakeMessages();
    std::vector<JSON::Value> objects;
    std::vector<std::wstring> texts;
    // The objects as a receiver has them: parsed from the texts.
    std::vector<JSON::Value> parsed;

    // The member initializer has filled messages before this body runs, so the loop can derive the
    // other three forms from it.
    Fixture()
    {
        for (const JsonMsgConversationsList& msg : messages)
        {
            // The reference is good until the next emplace_back, which may move the objects; it is
            // used within this one pass alone.
            JSON::Value& object = objects.emplace_back();
            (void)msg.Serialize(object);
            texts.push_back(object.ToString());
            (void)JSON::ParseText(texts.back(), parsed.emplace_back());
        }
    }
};

const Fixture& Shared()
{
    // Built on the first call, whichever benchmark makes it, so any of them can be run alone
    // through a filter.
    static const Fixture fixture;
    return fixture;
}

void BM_ParseMessageTexts(benchmark::State& state)
{
    const Fixture& f = Shared();
    // Made after the fixture is fetched, so building the fixture on a first call falls outside the
    // counter's lifetime.
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::vector<JSON::Value> values(kMessages);
        for (std::size_t i = 0; i < kMessages; ++i)
            benchmark::DoNotOptimize(JSON::ParseText(f.texts[i], values[i]));
        // Freeing the parsed values is kept out of the time. The pause comes once per pass of 1000
        // messages, which keeps its own cost small beside the work.
        state.PauseTiming();
        values.clear();
        state.ResumeTiming();
    }
}

void BM_DeserializeMessages(benchmark::State& state)
{
    const Fixture& f = Shared();
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::vector<JsonMsgConversationsList> read(kMessages);
        for (std::size_t i = 0; i < kMessages; ++i)
            benchmark::DoNotOptimize(read[i].Deserialize(f.parsed[i]).IsOk());
        state.PauseTiming();
        read.clear();
        state.ResumeTiming();
    }
}

void BM_GenerateMessageTexts(benchmark::State& state)
{
    const Fixture& f = Shared();
    FaultCount faults(state);
    // Each text is a temporary freed at the end of its statement, so this time includes the
    // freeing, unlike the benchmarks that pause for it.
    for (auto _ : state)
        for (const JSON::Value& object : f.objects)
            benchmark::DoNotOptimize(object.ToString());
}

void BM_SerializeMessages(benchmark::State& state)
{
    const Fixture& f = Shared();
    FaultCount faults(state);
    for (auto _ : state)
    {
        std::vector<JSON::Value> written(kMessages);
        for (std::size_t i = 0; i < kMessages; ++i)
            benchmark::DoNotOptimize(f.messages[i].Serialize(written[i]).IsOk());
        // Freeing the objects is not part of writing them.
        state.PauseTiming();
        written.clear();
        state.ResumeTiming();
    }
}
// Kept out of line, like GenerateUtf8Texts, so both sides are timed as a real call returning a
// whole vector. The texts keep the order of the messages, which the comparison of the two results
// needs.
[[gnu::noinline]] std::vector<std::string> MessagesUtf8Texts(const std::vector<JsonMsgConversationsList>& messages)
{
    std::vector<std::string> texts;
    texts.reserve(messages.size());
    for (const JsonMsgConversationsList& msg : messages)
    {
        // A new writer for each message, so one text never continues another.
        JSON::Writer writer;
        (void)msg.SerializeText(writer);
        texts.push_back(writer.Text());
    }
    return texts;
}

[[gnu::noinline]] std::vector<std::string> GenerateUtf8Texts(const std::vector<JSON::Value>& objects)
{
    std::vector<std::string> texts;
    texts.reserve(objects.size());
    for (const JSON::Value& object : objects)
        texts.push_back(object.ToUtf8String());
    return texts;
}

void BM_SerializeMessagesUtf8Text(benchmark::State& state)
{
    const Fixture& f = Shared();
    // Checked before the timed loop: both ways must give the same bytes for each message, or the
    // two times would not measure the same output. A difference ends the benchmark with an error
    // instead of a figure.
    if (MessagesUtf8Texts(f.messages) != GenerateUtf8Texts(f.parsed))
        return state.SkipWithError("the messages' texts differ from the parsed objects' texts");
    FaultCount faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MessagesUtf8Texts(f.messages));
}

void BM_GenerateParsedMessageUtf8Texts(benchmark::State& state)
{
    const Fixture& f = Shared();
    FaultCount faults(state);
    // Takes the parsed objects, not the serialized ones, since those are what the text check
    // compared against.
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateUtf8Texts(f.parsed));
}
} // namespace

BENCHMARK(BM_ParseMessageTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeserializeMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateMessageTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeMessagesUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateParsedMessageUtf8Texts)->Unit(benchmark::kMillisecond);
