// Writes the seeds of the fuzz targets of the administrator's readers of the
// server's answers from the test server's own answers (its seeded
// generator): server statistics, device metrics, the event-log query
// service's pages and the labels of the configuration's devices and
// abonents, each in its target's input form, into
// <folder>/<Target>/<name>. Run again after changing it; the seeds are kept
// in the repository:
//
//   build-fuzz/fuzz/ServerAnswerSeeds fuzz/seeds

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "gen_model/LogPages.h"
#include "gen_model/MetricsAnswers.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
namespace gen = testserver::gen;
using nlohmann::json;

struct Seed
{
    std::string name;
    std::string bytes;
};

void WriteAll(const fs::path& root, const char* target, const std::vector<Seed>& seeds)
{
    const fs::path folder = root / target;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const Seed& seed : seeds)
        std::ofstream(folder / seed.name, std::ios::binary) << seed.bytes;
}

// The log pages target's chooser bytes, in the order of its cases.
enum PageChoice : char
{
    kEventLog = 0,
    kConnectionStatistics = 1,
    kAudit = 2,
    kSystemLog = 3,
};

std::string Chosen(PageChoice choice, const std::string& page)
{
    return std::string(1, static_cast<char>(choice)) + page;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];

    std::vector<Seed> statistics;
    for (std::uint64_t seed = 1; seed <= 3; ++seed)
        for (int server = 0; server <= 1; ++server)
            statistics.push_back({"answer_" + std::to_string(seed) + (server == 0 ? "_a" : "_b"),
                                  gen::ServerStatisticsAnswer(seed, server).dump()});
    // Only some of the core figures, and an answer without its mixer part.
    json memoryOnly = gen::ServerStatisticsAnswer(4, 0);
    memoryOnly["Core"].erase("CPU");
    memoryOnly["Core"].erase("EventProcessingTime");
    statistics.push_back({"memory_only", memoryOnly.dump()});
    json noMixer = gen::ServerStatisticsAnswer(5, 1);
    noMixer.erase("RtpMixer");
    statistics.push_back({"no_mixer", noMixer.dump()});
    WriteAll(root, "ServerStatisticsFuzz", statistics);

    std::vector<Seed> metrics;
    for (const char* device : {"d1", "d2", "d3", "d4", "d5", "panel-7"})
        metrics.push_back({std::string("metrics_") + device, gen::DeviceMetricsAnswer(11, device).dump()});
    WriteAll(root, "DeviceMetricsFuzz", metrics);

    std::vector<Seed> pages;
    for (std::uint64_t seed = 1; seed <= 2; ++seed)
    {
        const std::string n = std::to_string(seed);
        pages.push_back({"event_log_" + n, Chosen(kEventLog, gen::MakeEventLogPage(seed, 4))});
        pages.push_back({"statistics_" + n, Chosen(kConnectionStatistics, gen::MakeStatisticsPage(seed, 3))});
        pages.push_back({"audit_" + n, Chosen(kAudit, gen::MakeAuditPage(seed, 6))});
        pages.push_back({"system_log_" + n, Chosen(kSystemLog, gen::MakeSystemLogPage(seed, 5))});
    }
    // A system log page that the service cropped says so beside its lines.
    json cropped = json::parse(gen::MakeSystemLogPage(3, 2));
    cropped["Messages"] = json::array({{{"Type", 0},
                                        {"RowsLimit", 10000},
                                        {"LoadedFromDateTime", "2024/03/05 07:08:09.000"},
                                        {"LoadedUntilDateTime", "2024/03/06 10:11:12.345"}}});
    pages.push_back({"system_log_cropped", Chosen(kSystemLog, cropped.dump())});
    WriteAll(root, "LogPagesFuzz", pages);

    // "title" NUL "id" of devices and abonents of a small configuration.
    gen::GeneratorOptions options;
    options.devices = 8;
    options.abonents = 12;
    options.slotCount = 8;
    options.connections = 3;
    const gen::Configuration configuration = gen::Generate(options);
    std::vector<Seed> labels;
    for (const char* collection : {"devices", "abonents"})
    {
        const gen::Collection* records = configuration.Find(collection);
        if (records == nullptr)
            continue;
        for (std::size_t i = 0; i < records->records.size() && i < 6; ++i)
        {
            const json& record = records->records[i];
            const std::string title = record.value("Title", std::string());
            const std::string id = record.value("Id", std::string());
            labels.push_back({std::string(collection) + "_" + std::to_string(i), title + std::string(1, '\0') + id});
        }
    }
    labels.push_back({"brackets", std::string("Gate (north)") + std::string(1, '\0') + "d(1)"});
    WriteAll(root, "ChoiceLabelFuzz", labels);
    return 0;
}
