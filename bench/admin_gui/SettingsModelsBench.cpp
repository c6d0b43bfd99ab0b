// The users, trunks and mail servers of the largest generated configuration
// into the settings models that show them, beside parsing the JSON text of
// the same lists, in one run. A model's fill is what the GUI side does with
// the client's records: the users added one by one, the trunks loaded as one
// list, the mail servers added and the default set; a fresh set of models
// each round. The reference is the parse of the three lists' text; the
// figure that matters is the ratio of the fill to the parse (target: at most
// 1.5).
//
// Run: admin_gui_bench --benchmark_filter=SettingsModels --benchmark_repetitions=3
// (SettingsModelsSideBySide gives both and their ratio from one run).
//
// The latest figures: bench/RESULTS.md.

#include "../objects/EditTestSupport.h"
#include "RecordingReceivers.h"

#include "gen_model/Generator.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "models/MailServersModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"
#include "rest_api/MailServerData.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin;
namespace names = testserver::gen::names;

// The three lists as the server sends them, and their records as the
// client reads them, made once.
struct SettingsLists
{
    std::string users;
    std::string trunks;
    std::string mailServers;
    std::vector<RestApi::User> userRecords;
    std::shared_ptr<std::vector<RestApi::TrunkState>> trunkRecords = std::make_shared<std::vector<RestApi::TrunkState>>();
    std::vector<RestApi::MailServerData> mailRecords;
};

template <class Record> std::vector<Record> ReadRecords(const std::string& text)
{
    JSON::Value parsed;
    if (!JSON::ParseUtf8Text(text, parsed))
        throw std::runtime_error("a generated list does not parse");
    std::vector<Record> records(parsed.GetArraySize());
    for (std::size_t i = 0; i < records.size(); ++i)
        (void)records[i].FromJson(parsed.GetElement(i));
    return records;
}

const SettingsLists& Lists()
{
    static const SettingsLists lists = [] {
        const testserver::gen::Configuration largest = testserver::gen::Generate(testserver::gen::LargestOptions(31));
        const auto text = [&](std::string_view name) {
            const testserver::gen::Collection* collection = largest.Find(name);
            return collection ? collection->records.dump() : std::string("[]");
        };
        SettingsLists made;
        made.users = text(names::kUsers);
        made.trunks = text(names::kTrunks);
        made.mailServers = text(names::kMailServers);
        made.userRecords = ReadRecords<RestApi::User>(made.users);
        *made.trunkRecords = ReadRecords<RestApi::TrunkState>(made.trunks);
        made.mailRecords = ReadRecords<RestApi::MailServerData>(made.mailServers);
        return made;
    }();
    return lists;
}

// What the models need besides the records, made once.
struct SettingsModelLinks
{
    edittest::TestEditor editor;
    std::shared_ptr<testdouble::CallLog> log = std::make_shared<testdouble::CallLog>();
    testdouble::RecordingBridge bridge{log};
};

SettingsModelLinks& Links()
{
    static SettingsModelLinks* links = new SettingsModelLinks;
    return *links;
}

std::size_t ParseSettingsLists()
{
    std::size_t values = 0;
    for (const std::string* text : {&Lists().users, &Lists().trunks, &Lists().mailServers})
    {
        JSON::Value parsed;
        if (!JSON::ParseUtf8Text(*text, parsed))
            throw std::runtime_error("a generated list does not parse");
        values += parsed.GetArraySize();
    }
    return values;
}

std::size_t FillSettingsModels()
{
    SettingsModelLinks& links = Links();
    Ui::UsersModel users(links.editor.client);
    Ui::TrunksModel trunks(links.editor.client, links.bridge, links.editor);
    Ui::MailServersModel mail(links.editor.client);
    for (const RestApi::User& user : Lists().userRecords)
        users.AddUser(user);
    trunks.LoadTrunks(Lists().trunkRecords);
    for (const RestApi::MailServerData& server : Lists().mailRecords)
        mail.AddMailServer(server);
    if (!Lists().mailRecords.empty())
        mail.SetDefaultServer(Lists().mailRecords.front().id);
    return static_cast<std::size_t>(users.rowCount() + trunks.rowCount() + mail.rowCount());
}

void BM_SettingsModelsParse(benchmark::State& state)
{
    (void)Lists(); // the generator is nobody's measure
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseSettingsLists());
}
BENCHMARK(BM_SettingsModelsParse)->Unit(benchmark::kMicrosecond);

void BM_SettingsModelsFill(benchmark::State& state)
{
    (void)Lists();
    (void)Links();
    for (auto _ : state)
        benchmark::DoNotOptimize(FillSettingsModels());
    state.counters["rows"] = static_cast<double>(FillSettingsModels());
}
BENCHMARK(BM_SettingsModelsFill)->Unit(benchmark::kMicrosecond);

// Both in turns within each round; the ratio of their sums.
void BM_SettingsModelsSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration parse{};
    Clock::duration fill{};
    (void)Lists();
    (void)Links();
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ParseSettingsLists());
        const Clock::time_point parsed = Clock::now();
        benchmark::DoNotOptimize(FillSettingsModels());
        fill += Clock::now() - parsed;
        parse += parsed - start;
    }
    const auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["parse_us"] = micros(parse);
    state.counters["fill_us"] = micros(fill);
    state.counters["fill_per_parse"] = micros(fill) / micros(parse);
}
BENCHMARK(BM_SettingsModelsSideBySide)->Unit(benchmark::kMillisecond);
} // namespace
