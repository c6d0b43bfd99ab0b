/*
 * Builds the JSON answers for a server's statistics and for a device's metrics out of random
 * numbers. Each answer draws from a stream forked from the seed under a name that holds the server
 * or the device id, so it depends on its arguments alone and not on earlier calls. Small helpers
 * make the single statistics, and the two answer functions assemble them. Server statistics wrap
 * each number in a "val" object, whereas device metrics hold plain numbers under capitalized keys,
 * so the helpers of the two are not interchangeable.
 */
#include "gen_model/MetricsAnswers.h"

#include "gen_base/SplitMix64.h"

#include <array>
#include <string>

namespace testserver::gen
{
namespace
{
using nlohmann::json;

// The nested braces make an object with one key: 5 becomes {"val": 5}.
json Val(std::int64_t value)
{
    return {{"val", value}};
}

// Minimum, average and maximum in order, each within [low, high].
std::array<std::int64_t, 3> OrderedTriple(SplitMix64& rng, std::int64_t low, std::int64_t high)
{
    // Each draw narrows the range of the next: from 0 to 100, a minimum of 30 leaves 30 to 100 for
    // the maximum, and a maximum of 80 leaves 30 to 80 for the average. The average is drawn, not
    // computed, and all three are equal when the minimum hits `high`.
    const std::int64_t min = rng.Between(low, high);
    const std::int64_t max = rng.Between(min, high);
    return {min, rng.Between(min, max), max};
}

// The bounds apply to minimum, maximum and average only; steps and ratio have fixed ranges of
// their own.
json ServerStatistic(SplitMix64& rng, std::int64_t low, std::int64_t high)
{
    // The names bind by position, so they must follow the order in which OrderedTriple returns:
    // minimum, average, maximum.
    const auto [min, avg, max] = OrderedTriple(rng, low, high);
    return {{"steps", Val(rng.Between(1, 100000))},
            {"min", Val(min)},
            {"max", Val(max)},
            {"avg", Val(avg)},
            {"ratio", Val(rng.Between(0, 100))}};
}

// Drawn without a look at the numbers it stands beside, so "Error" can accompany any values.
const char* Verdict(SplitMix64& rng)
{
    static constexpr std::array<const char*, 3> kVerdicts{"Ok", "Warning", "Error"};
    return kVerdicts[rng.Below(kVerdicts.size())];
}

// The time point exceeds 32 bits and needs a 64-bit reader, but stays below 2^53, so a reader that
// parses numbers as doubles still gets it exactly.
json DurationStatistic(SplitMix64& rng, std::int64_t high)
{
    const auto [min, avg, max] = OrderedTriple(rng, 0, high);
    return {{"Value",
             {{"Steps", rng.Between(1, 1000000)},
              {"Min", min},
              {"Max", max},
              {"Avg", avg},
              {"Ratio", rng.Between(0, 100)},
              {"MaxTimePoint", rng.Between(1700000000000000, 1800000000000000)}}}};
}

json ValueStatistic(SplitMix64& rng, std::int64_t high)
{
    // Quarters: exact in binary, so the text and the parsed number agree.
    const auto [min, avg, max] = OrderedTriple(rng, 0, high * 4);
    // With `high` 200 the triple lies in 0 to 800, and 333 becomes 83.25. Whole results stay
    // floating-point in the text, as in 50.0.
    return {{"Value",
             {{"Steps", rng.Between(1, 1000000)},
              {"Min", static_cast<double>(min) / 4},
              {"Max", static_cast<double>(max) / 4},
              {"Avg", static_cast<double>(avg) / 4},
              {"Ratio", rng.Between(0, 100)},
              {"MaxTimePoint", rng.Between(1700000000000000, 1800000000000000)}}}};
}

double Bitrate(SplitMix64& rng)
{
    // The cast comes before the division, which would otherwise drop the hundredths: 12345 gives
    // 123.45, and the largest value is 256.
    return static_cast<double>(rng.Between(0, 25600)) / 100;
}

// Takes the generator by value, so its draws do not advance the caller's, and a field added here
// leaves the caller's later draws alone.
json DeviceSide(SplitMix64 rng)
{
    // Several receiver entries are pairs of independent draws where the sender has a single value,
    // and the audio length has a different key in each, so the two blocks cannot share one builder
    // as they stand.
    json receiver = {
        {"PacketsProcessed", json::array({rng.Below(10000000), rng.Below(10000000)})},
        {"PacketsDropped", rng.Below(1000)},
        {"StreamErrors", rng.Below(100)},
        {"BufferSize", ValueStatistic(rng, 200)},
        {"BufferSizeValidation", Verdict(rng)},
        {"BufferSizeAvailable", rng.Between(40, 400)},
        {"ProcessingTime", json::array({DurationStatistic(rng, 5000), DurationStatistic(rng, 5000)})},
        {"ProcessingIdleTime", json::array({DurationStatistic(rng, 20000), DurationStatistic(rng, 20000)})},
        {"ProcessingDecoderTimeAvg", static_cast<double>(rng.Below(4000)) / 8},
        {"TotalDataAmountProcessed", json::array({rng.Below(1000000000), rng.Below(1000000000)})},
        {"TotalDataAmountProcessedBitrate", json::array({Bitrate(rng), Bitrate(rng)})},
        {"TotalAudioLengthProcessedMs", rng.Below(100000000)},
        {"TotalAudioLengthProcessedValidation", Verdict(rng)}};
    // Continues the stream the receiver has used, so a draw added above changes the sender's
    // numbers too.
    json sender = {{"PacketsProcessed", rng.Below(10000000)},
                   {"EncodingTime", DurationStatistic(rng, 3000)},
                   {"ProcessingTime", DurationStatistic(rng, 5000)},
                   {"ProcessingIdleTime", DurationStatistic(rng, 20000)},
                   {"StatisticsProcessingTimeAvg", rng.Below(500)},
                   {"TotalDataAmountProcessed", rng.Below(1000000000)},
                   {"TotalDataAmountProcessedBitrate", Bitrate(rng)},
                   {"TotalAudioLengthProcessed", rng.Below(100000000)},
                   {"TotalAudioLengthProcessedValidation", Verdict(rng)}};
    return {{"Receiver", std::move(receiver)}, {"Sender", std::move(sender)}};
}
} // namespace

json ServerStatisticsAnswer(std::uint64_t seed, int server)
{
    // Server 0 is "A" and any other number is "B", so 1 and 2 give the same answer.
    SplitMix64 rng = SplitMix64(seed).Fork(server == 0 ? "server-statistics-A" : "server-statistics-B");
    json core = {{"CPU", ServerStatistic(rng, 0, 100)},
                 {"EventProcessingTime", ServerStatistic(rng, 0, 50)},
                 {"Memory",
                  {{"private", Val(rng.Between(10000, 4000000))},
                   {"shared", Val(rng.Between(1000, 400000))},
                   {"total", Val(rng.Between(4000000, 16000000))}}}};
    json mixer = json::object();
    static constexpr std::array<const char*, 9> kStatistics{
        "ThreadsCount",    "ChannelsCount",    "TotalTime",        "UpdateConnTime", "RtpXchgTime",
        "MixingTime",      "InBufsClearTime",  "OutBufsClearTime", "WaitTime"};
    // Numbers are drawn in table order, so reordering the names changes the values, although
    // nlohmann::json writes the keys sorted.
    for (const char* name : kStatistics)
    {
        json statistic = ServerStatistic(rng, 0, 20000);
        statistic["validation"] = {{"val", Verdict(rng)}};
        mixer[name] = std::move(statistic);
    }
    // Must follow the loop, which assigns the whole "ThreadsCount" entry and would discard a key
    // set earlier.
    mixer["ThreadsCount"]["available"] = Val(rng.Between(1, 64));
    mixer["ConnectionsCount"] = Val(rng.Below(5000));
    mixer["SyncErrorsCount"] = Val(rng.Below(50));
    return {{"Core", std::move(core)}, {"RtpMixer", std::move(mixer)}};
}

json DeviceMetricsAnswer(std::uint64_t seed, std::string_view deviceId)
{
    // The prefix keeps device streams apart from the server ones even if a device id equals one of
    // their names.
    SplitMix64 rng = SplitMix64(seed).Fork("device-metrics:" + std::string(deviceId));
    json answer = {{"DeviceId", deviceId},
                   {"Timestamp", rng.Between(1, 2000000000)},
                   {"ServerSideState", DeviceSide(rng.Fork("server"))}};
    // Some devices report both halves of their link, some only the
    // server's.
    if (rng.Chance(60))
        answer["ClientSideState"] = DeviceSide(rng.Fork("client"));
    // Present in every answer, whether or not the client's half is.
    answer["TimeDesynchronization"] = rng.Chance(25);
    return answer;
}
} // namespace testserver::gen
