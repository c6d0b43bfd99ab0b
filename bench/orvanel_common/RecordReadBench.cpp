// Reading a long list of records: the hand-written readers the records had
// before their field tables (kept here only, as the reference) against the
// table reader, on the same generated document.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "records/RecordFields.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/MailServerData.h"
#include "rest_api/RestJson.h"

namespace
{
using namespace RestApi;
using namespace OrvanelCommon;
using Info = OrvIntercomConnection::AbonentInfo;

// The length of both lists and the item count of each iteration, so the reported rates are records
// per second.
constexpr std::size_t kCount = 50000;

// ---------------------------------------------------------------- the reference readers

bool HandReadMailServer(const JSON::Value& value, MailServerData& server)
{
    // The id goes through the plain text reader and all the others through the optional ones, so
    // only the other fields can record that a member was absent.
    server.id = ReadText(value, L"Id");
    server.userAssignedName = ReadOptText(value, L"UserAssignedName");
    server.mailServerAddress = ReadOptText(value, L"MailServerAddress");
    server.port = ReadOptUInt32(value, L"Port");
    server.username = ReadOptText(value, L"Username");
    server.password = ReadOptText(value, L"Password");
    server.withTls = ReadOptBool(value, L"WithTLS");
    server.sslTlsVersion = ReadOptText(value, L"SslTlsVersion");
    // There is no failing case. The result exists so that the function has the same shape as
    // HandReadAbonentInfo, which the Element template requires.
    return true;
}

// Points into the document instead of copying, so the result is valid only while the document
// lives unchanged. Null means that the member is absent; an empty text still gives a pointer.
const std::wstring* StrictText(const JSON::Value& json, std::wstring_view key)
{
    const JSON::Value* member = json.FindItem(key);
    return member == nullptr ? nullptr : &member->GetString();
}

// Tells three cases apart: an absent member gives no value, a known text gives its enum value, and
// an unknown text gives the fallback. For "IoMode", an unknown word therefore reads as Io, while a
// missing member leaves the field empty.
template <class E, class Lookup>
std::optional<E> ReadStrictEnum(const JSON::Value& json, std::wstring_view key, Lookup&& lookup, E fallback)
{
    const std::wstring* text = StrictText(json, key);
    if (text == nullptr)
        return std::nullopt;
    return lookup(*text).value_or(fallback);
}

// An absent member gives no value, which keeps it apart from a gain of 0.
std::optional<float> ReadStrictFloat(const JSON::Value& json, std::wstring_view key)
{
    const JSON::Value* member = json.FindItem(key);
    if (member == nullptr)
        return std::nullopt;
    return member->GetFloat();
}

bool HandReadAbonentInfo(const JSON::Value& json, Info& info)
{
    // Clears what an earlier read may have left. The fields set only under a condition below, such
    // as the type and the slot, would otherwise keep their old content.
    info = Info{};
    info.abonentId = ReadText(json, L"AbonentId");
    if (const std::wstring* text = TextMemberOrNull(json, L"Type"))
        info.type = AbonentTypeFromStr(*text);
    info.ioMode = ReadStrictEnum(json, L"IoMode", IntercomIoModeFromStr, IntercomIoMode::Io);
    info.inGain = ReadStrictFloat(json, L"InGain");
    info.outGain = ReadStrictFloat(json, L"OutGain");
    if (const JSON::Value* member = json.FindItem(L"Slot"))
    {
        // Read into a local first, so info.slot is set only from an assignment that was read
        // successfully. On failure the function ends here: the id, type, mode and gains are
        // already filled, and the fields below keep their defaults.
        SlotAssignment assignment;
        if (!assignment.FromJson(*member))
            return false;
        info.slot = std::move(assignment);
    }
    info.operationMode =
        ReadStrictEnum(json, L"OperationMode", IntercomOperationModeFromStr, IntercomOperationMode::ForcedOff);
    info.voxMode = ReadStrictEnum(json, L"VoxMode", IntercomVoxModeFromStr, IntercomVoxMode::ListenDialog);
    info.tapMode = ReadStrictEnum(json, L"TapMode", IntercomTapModeFromStr, IntercomTapMode::TapAbonent);
    info.role = ReadStrictEnum(json, L"Role", IntercomRoleFromStr, IntercomRole::Default);
    info.speakControlMode =
        ReadStrictEnum(json, L"SpeakControlMode", IntercomSpeakControlModeFromStr, IntercomSpeakControlMode::Auto);
    info.stateControlMode =
        ReadStrictEnum(json, L"StateControlMode", IntercomStateControlModeFromStr, IntercomStateControlMode::Classic);
    info.connectionState =
        ReadStrictEnum(json, L"ConnectionState", IntercomConnectionStateFromStr, IntercomConnectionState::Off);
    // (The generated documents carry no connection-key menus.)
    if (json.FindItem(L"SpecialAbilities") != nullptr)
        info.specialAbilities.emplace();
    // From here on the fields need no fallback, so the shared optional readers are enough.
    info.slotName = ReadOptText(json, L"SlotName");
    info.missedCallIndicationEnabled = ReadOptBool(json, L"MissedCallIndicationEnabled");
    info.incomingCallIndicationEnabled = ReadOptBool(json, L"IncomingCallIndicationEnabled");
    info.activeConnectionIndicationEnabled = ReadOptBool(json, L"ActiveConnectionIndicationEnabled");
    info.partnerSignalDependentStateIndication = ReadOptBool(json, L"PartnerSignalDependentStateIndication");
    return true;
}

// ---------------------------------------------------------------- the documents

JSON::Value MailServers()
{
    // Written with the record's own ToJson, so both readers get the member names that the record
    // itself produces.
    JSON::Value document;
    JSON::Value& list = document.Item(L"MailServers");
    list.MakeArray();
    list.ResizeArray(kCount, JSON::Value::kUndefined);
    for (std::size_t i = 0; i < kCount; ++i)
    {
        MailServerData server;
        server.id = L"ms-" + std::to_wstring(i);
        server.userAssignedName = L"Mail server " + std::to_wstring(i);
        server.mailServerAddress = L"smtp" + std::to_wstring(i) + L".example.org";
        // Cycles through three ports: i = 4 has 4 % 3 = 1 and gives 588.
        server.port = 587u + static_cast<std::uint32_t>(i % 3);
        server.username = L"alerts";
        server.password = L"9f3c01ab77e2";
        server.withTls = i % 2 == 0;
        server.sslTlsVersion = L"TLS_v12_client";
        server.ToJson(list.Element(i));
    }
    return document;
}

JSON::Value AbonentInfos()
{
    JSON::Value document;
    JSON::Value& list = document.Item(L"Abonents");
    list.MakeArray();
    list.ResizeArray(kCount, JSON::Value::kUndefined);
    for (std::size_t i = 0; i < kCount; ++i)
    {
        // Not every field is set: tapMode, speakControlMode, stateControlMode and some of the
        // indication flags keep their defaults, so the list does not stand for fully filled
        // records.
        Info info;
        info.abonentId = L"abonent-" + std::to_wstring(i);
        info.type = i % 5 == 0 ? AbonentType::Group : AbonentType::Abonent;
        info.ioMode = IntercomIoMode::Io;
        info.inGain = 0.5f;
        info.outGain = -3.0f;
        // One slot number per record, from 0 to 7: i = 13 gives 5.
        info.slot = SlotAssignment{SlotAssignmentKind::Slot, {static_cast<std::uint32_t>(i % 8)}};
        info.operationMode = IntercomOperationMode::ForcedOff;
        info.voxMode = IntercomVoxMode::ListenDialog;
        info.role = IntercomRole::Default;
        info.connectionState = IntercomConnectionState::Off;
        info.slotName = L"Slot";
        info.missedCallIndicationEnabled = true;
        info.incomingCallIndicationEnabled = false;
        info.ToJson(list.Element(i));
    }
    return document;
}

// The table reader of a list: a record holding the list as a field.
struct MailServerList
{
    std::vector<MailServerData> servers;

    static const RecordFields& Fields()
    {
        using F = FieldsOf<MailServerList>;
        // The name has to equal the key that MailServers() writes and that the hand-written
        // benchmark passes to ReadList; otherwise the two benchmarks would not read the same list.
        // Both tables are static because the function returns a reference, which has to stay valid
        // after it returns.
        static constexpr FieldDesc kFields[] = {F::Field<&MailServerList::servers>(L"MailServers")};
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

struct AbonentInfoList
{
    std::vector<Info> abonents;

    static const RecordFields& Fields()
    {
        using F = FieldsOf<AbonentInfoList>;
        // The same pattern for the other list: the key has to match the one AbonentInfos() writes.
        static constexpr FieldDesc kFields[] = {F::Field<&AbonentInfoList::abonents>(L"Abonents")};
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// Turns a reader that fills a reference into a function that returns the record, the form handed
// to ReadList here. The reader is a template argument and not a runtime pointer, so the compiler
// knows the target and can inline it, which keeps the adapter from weighing on the reference side.
template <class T, bool (*Read)(const JSON::Value&, T&)> T Element(const JSON::Value& element)
{
    T record{};
    Read(element, record);
    return record;
}

// ---------------------------------------------------------------- benchmarks

void BM_MailServersHandWritten(benchmark::State& state)
{
    // Generated before the loop, so only reading is measured.
    const JSON::Value document = MailServers();
    for (auto _ : state)
    {
        // A new vector in each iteration, as in the table benchmark, so growing and freeing the
        // list count equally on both sides.
        std::vector<MailServerData> servers;
        ReadList(document, L"MailServers", servers, &Element<MailServerData, &HandReadMailServer>);
        benchmark::DoNotOptimize(servers.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_MailServersTable(benchmark::State& state)
{
    const JSON::Value document = MailServers();
    for (auto _ : state)
    {
        MailServerList list;
        // Starts from the outer record: its single field leads to the list, and the elements are
        // read from there. This one call does the work of ReadList and the hand-written reader
        // together.
        ReadRecord(list, document);
        benchmark::DoNotOptimize(list.servers.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_AbonentInfosHandWritten(benchmark::State& state)
{
    const JSON::Value document = AbonentInfos();
    for (auto _ : state)
    {
        std::vector<Info> abonents;
        // The document is generated in the same way as for the table benchmark below, so the two
        // times differ only through the reader.
        ReadList(document, L"Abonents", abonents, &Element<Info, &HandReadAbonentInfo>);
        benchmark::DoNotOptimize(abonents.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_AbonentInfosTable(benchmark::State& state)
{
    const JSON::Value document = AbonentInfos();
    for (auto _ : state)
    {
        AbonentInfoList list;
        ReadRecord(list, document);
        benchmark::DoNotOptimize(list.abonents.data());
    }
    // Counts records and not documents: 10 iterations report 500,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

// Each hand-written reader is registered directly before its table counterpart, which puts the two
// results next to each other in the output.
BENCHMARK(BM_MailServersHandWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MailServersTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbonentInfosHandWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbonentInfosTable)->Unit(benchmark::kMillisecond);
} // namespace

// Defines main(), which a program can have only once. Another benchmark source linked into the
// same program has to register its benchmarks without this line.
BENCHMARK_MAIN();
