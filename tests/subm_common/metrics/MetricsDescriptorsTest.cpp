/*
 * Guards the fixed vocabulary of metric labels against typos, duplicates and names the registry
 * would refuse. A table pairs each label with the spelling of its own identifier, and the tests
 * derive the expected name and value from that spelling instead of repeating the texts. Further
 * tests cover the network labels, the mixer's constant labels and the rule that the first of two
 * labels with the same name wins. The last test registers whole families with these labels in a
 * real Registry, then collects them and counts the distinct label sets.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "metrics/Counter.h"
#include "metrics/DurationStat.h"
#include "metrics/Gauge.h"
#include "metrics/Info.h"
#include "metrics/Labels.h"
#include "metrics/MetricDescriptors.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"

using metrics::Label;
using metrics::Labels;

namespace
{
// The label is held by address, so the checks look at the declared object itself and not at a copy
// of it.
struct DescriptorEntry
{
    std::string identifier;
    const Label* label;
};

// Every ready-made label with the identifier it is declared under. The
// identifier carries the meaning of the label (kind prefix, then the value in
// camel case), which lets the checks below derive what each text must be.
#define ORV_LABEL(x) DescriptorEntry{#x, &metrics::x}
// The macro turns its argument into text and takes the address of the same name, so the two halves
// of an entry cannot drift apart. The list is kept by hand: a new label has to be added here, and
// the expected count of 51 raised with it, or the checks will not see it.
std::vector<DescriptorEntry> AllLabels()
{
    return {
        ORV_LABEL(ParamDescription),
        ORV_LABEL(CompStretchBuffer),
        ORV_LABEL(CompBypassStretchBuffer),
        ORV_LABEL(CompAsyncChannelsStretchBuffer),
        ORV_LABEL(CompSyncChannelsStretchBuffer),
        ORV_LABEL(CompSoxrStretchBuffer),
        ORV_LABEL(CompSoxrStretchBufferOnPush),
        ORV_LABEL(CompSoxrStretchBufferOnPull),
        ORV_LABEL(PeriodLifecycle),
        ORV_LABEL(ParamPullErrors),
        ORV_LABEL(ParamPushErrors),
        ORV_LABEL(ParamDroppedPackets),
        ORV_LABEL(ParamBufferSize),
        ORV_LABEL(ParamBufferPushTime),
        ORV_LABEL(ParamBufferPullTime),
        ORV_LABEL(ParamLastPullErrTime),
        ORV_LABEL(ParamLastPushErrTime),
        ORV_LABEL(ParamLastDropPacketTime),
        ORV_LABEL(ParamIoRatio),
        ORV_LABEL(ParamResamplingTime),
        ORV_LABEL(ParamConversionTime),
        ORV_LABEL(CompReceiver),
        ORV_LABEL(ParamProcessingTotalTime),
        ORV_LABEL(ParamProcessingIdleTime),
        ORV_LABEL(ParamPacketsCount),
        ORV_LABEL(ParamTotalDataProcessed),
        ORV_LABEL(ParamDecodingTime),
        ORV_LABEL(ParamTotalAudioProcessedMks),
        ORV_LABEL(ParamTotalStreamErrors),
        ORV_LABEL(ParamTotalPacketsDropped),
        ORV_LABEL(CompRtpSender),
        ORV_LABEL(ParamEncodingTimeStatistics),
        ORV_LABEL(ParamSendPacketsTimeStatistics),
        ORV_LABEL(CompSoxr),
        ORV_LABEL(ParamTxStreamRateRatioPpm),
        ORV_LABEL(ParamRxStreamRateRatioPpm),
        ORV_LABEL(CompRtpMixer),
        ORV_LABEL(ParamMixerCycleTotalTime),
        ORV_LABEL(ParamMixerCycleIdleTime),
        ORV_LABEL(ParamMixerCycleRtpExchangeTime),
        ORV_LABEL(ParamMixerCycleMixingTime),
        ORV_LABEL(ParamCycleInBufClearTime),
        ORV_LABEL(ParamCycleOutBufClearTime),
        ORV_LABEL(ParamNumberOfMixerThreads),
        ORV_LABEL(ParamNumberOfMixerChannels),
        ORV_LABEL(ParamNumberOfMixerConnections),
        ORV_LABEL(ParamMixerCycleBurstCount),
        ORV_LABEL(ParamMixerNumBurstThreads),
        ORV_LABEL(ParamMixerSyncErrors),
        ORV_LABEL(ParamMixerInterEcErrors),
        ORV_LABEL(ParamMixerUpdateConnectionsTime),
    };
}
#undef ORV_LABEL

// compare() limits the range to the text's own length, so a text shorter than the prefix simply
// compares unequal and nothing is thrown.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "BufferPushTime" -> "buffer_push_time".
std::string SnakeCase(const std::string& camel)
{
    std::string out;
    for (char c : camel)
    {
        // The cast matters because the character functions are undefined for negative values,
        // which a plain char may hold.
        if (std::isupper(static_cast<unsigned char>(c)) != 0)
        {
            // No underscore goes before the first letter, so "Receiver" becomes "receiver" and not
            // "_receiver". Each later capital starts a new word: "MixerInterEcErrors" gives
            // "mixer_inter_ec_errors", and two capitals in a row would be split too.
            if (!out.empty())
                out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// Accepts lower-case ASCII letters, digits and underscores, and refuses an empty text. Plain
// ranges are used, so the result does not depend on the locale.
bool IsPlainText(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The table is built on the first call and then kept, so the returned reference stays valid for
// range loops in several tests.
const std::vector<DescriptorEntry>& DescriptorLabels()
{
    static const std::vector<DescriptorEntry> all = AllLabels();
    return all;
}
} // namespace

// The label of each kind carries its kind's name, and its value is the
// identifier's meaning in snake case; a typo in either text shows up here.
TEST(MetricsDescriptors, NameAndValueFollowTheIdentifier)
{
    // A label dropped from the table would otherwise just go unchecked. The assertion ends the
    // test at once, as the checks below would cover an incomplete list.
    ASSERT_EQ(DescriptorLabels().size(), 51u);
    for (const DescriptorEntry& e : DescriptorLabels())
    {
        SCOPED_TRACE(e.identifier);
        std::string expectedName;
        std::string meaning;
        // This exact match has to come before the general "Param" branch, which would also accept
        // the identifier and then expect "param_id".
        if (e.identifier == "ParamTotalPacketsDropped")
        {
            // The one parameter reported under the short name.
            expectedName = "param";
            // Dropping the five letters of "Param" leaves "TotalPacketsDropped", which SnakeCase
            // turns into "total_packets_dropped".
            meaning = e.identifier.substr(5);
        }
        else if (StartsWith(e.identifier, "Param"))
        {
            expectedName = metrics::param_id;
            meaning = e.identifier.substr(5);
        }
        else if (StartsWith(e.identifier, "Comp"))
        {
            expectedName = metrics::comp_id;
            meaning = e.identifier.substr(4);
        }
        else if (StartsWith(e.identifier, "Period"))
        {
            // "PeriodLifecycle" is the entry that arrives here; without its six-letter prefix the
            // value must be "lifecycle".
            expectedName = "observation_period";
            meaning = e.identifier.substr(6);
        }
        else
        {
            ADD_FAILURE() << "unknown kind";
            continue;
        }
        EXPECT_EQ(e.label->first, expectedName);
        EXPECT_EQ(e.label->second, SnakeCase(meaning));
        EXPECT_TRUE(IsPlainText(e.label->first));
        EXPECT_TRUE(IsPlainText(e.label->second));
    }
}

TEST(MetricsDescriptors, LabelKeysAndNamesPassTheRegistryRules)
{
    // The literal texts are pinned here because the identifier test compares labels with these
    // same constants, so a changed key would pass there unnoticed.
    EXPECT_EQ(metrics::param_id, "param_id");
    EXPECT_EQ(metrics::comp_id, "comp_id");
    EXPECT_EQ(metrics::device_id, "device_id");
    for (const std::string* key : {&metrics::param_id, &metrics::comp_id, &metrics::device_id})
        EXPECT_TRUE(metrics::CheckLabelName(*key)) << *key;
    for (const DescriptorEntry& e : DescriptorLabels())
        EXPECT_TRUE(metrics::CheckLabelName(e.label->first)) << e.identifier;
    for (const Label& net : metrics::NetLabels)
        EXPECT_TRUE(metrics::CheckLabelName(net.first));
}

// Two labels with the same text would merge two metrics (or two components)
// into one in the registry.
TEST(MetricsDescriptors, LabelsAreDistinct)
{
    std::set<Label> seen;
    std::set<std::string> values;
    for (const DescriptorEntry& e : DescriptorLabels())
    {
        // insert() reports false in its second member when an equal entry already exists, which
        // marks the later of two duplicates.
        EXPECT_TRUE(seen.insert(*e.label).second) << e.identifier;
        // Stricter than the check on whole labels: even two labels with different names, such as
        // "param" and "param_id", must not share a value.
        EXPECT_TRUE(values.insert(e.label->second).second) << e.identifier;
    }
}

TEST(MetricsDescriptors, NetLabelsAreIndexedByNetworkNumber)
{
    ASSERT_EQ(metrics::NetLabels.size(), 2u);
    // Position and text must agree, so that code can pick the label for network 1 with
    // NetLabels[1] and get "1".
    for (std::size_t net = 0; net < metrics::NetLabels.size(); ++net)
    {
        EXPECT_EQ(metrics::NetLabels[net].first, "net");
        EXPECT_EQ(metrics::NetLabels[net].second, std::to_string(net));
    }
}

TEST(MetricsDescriptors, MixerConstantLabelsHoldTheMixerComponentOnly)
{
    // The size is asserted first because begin() is dereferenced right after it and must not be
    // the end iterator.
    ASSERT_EQ(metrics::MixerConstantLabels.size(), 1u);
    EXPECT_EQ(metrics::MixerConstantLabels.begin()->first, metrics::CompRtpMixer.first);
    EXPECT_EQ(metrics::MixerConstantLabels.begin()->second, metrics::CompRtpMixer.second);
}

// A label list naming "comp_id" twice keeps the first value: the description
// metric carries the metrics object's own name, not "stretch_buffer".
TEST(MetricsDescriptors, FirstComponentLabelOfAListWins)
{
    // Entries go in from left to right and a name already present is not overwritten, so the order
    // of this list decides the result. With CompStretchBuffer first, "comp_id" would read
    // "stretch_buffer".
    const Labels labels{{metrics::comp_id, "rx1.StretchBuffer"}, metrics::CompStretchBuffer, metrics::ParamDescription};
    const Labels expected{{"comp_id", "rx1.StretchBuffer"}, {"param_id", "description"}};
    EXPECT_EQ(labels, expected);

    Labels constant{{metrics::device_id, "dev"}, metrics::CompRtpSender};
    // A later insert() follows the same rule: the sender label is already there, so the receiver
    // label is ignored.
    constant.insert(metrics::CompReceiver);
    EXPECT_EQ(constant.at(metrics::comp_id), metrics::CompRtpSender.second);
}

// The label sets the media graph's components register are accepted by the
// registry as they stand: valid names, no metric label clashing with a
// component's constant labels, and one metric per distinct set.
TEST(MetricsDescriptors, ComponentRegistrationsAreAcceptedByTheRegistry)
{
    using metrics::NetLabels;
    using metrics::PeriodLifecycle;
    metrics::Registry registry;
    const Label device{metrics::device_id, "dev"};

    // Constant labels belong to the family as a whole, and the labels passed to Add() later belong
    // to one metric. A name must not occur in both, which is why the component stays out of the
    // calls below.
    const Labels rx{device, metrics::CompReceiver};
    // The returned reference is still used after further families have been registered, so the
    // registry must keep existing families at the same address.
    auto& rxTiming = registry.Add<metrics::DurationStat<long long>>("Benchmarks", "Receiver runtime timing metrics", rx);
    auto& rxCounters = registry.Add<metrics::Counter<long long>>("Counters", "Receiver runtime counters", rx);
    // Two networks give 2 * 2 timings and 2 * 2 counters. The unnumbered metrics after the loop
    // add one timing and three counters, which makes the 5 and 7 of the final sum.
    for (const Label& net : NetLabels)
    {
        rxTiming.Add({net, metrics::ParamProcessingTotalTime});
        rxTiming.Add({net, metrics::ParamProcessingIdleTime});
        rxCounters.Add({net, metrics::ParamPacketsCount});
        // The period label has a name of its own, "observation_period", so it can stand next to
        // "param_id" in the same set.
        rxCounters.Add({net, metrics::ParamTotalDataProcessed, PeriodLifecycle});
    }
    rxTiming.Add({metrics::ParamDecodingTime});
    rxCounters.Add({metrics::ParamTotalAudioProcessedMks, PeriodLifecycle});
    rxCounters.Add({metrics::ParamTotalStreamErrors});
    rxCounters.Add({metrics::ParamDroppedPackets});

    const Labels tx{device, metrics::CompRtpSender};
    auto& txTiming = registry.Add<metrics::DurationStat<long long>>("sender_timing", "Rtp sender timing statistics", tx);
    for (const Label* p : {&metrics::ParamEncodingTimeStatistics, &metrics::ParamProcessingTotalTime,
                           &metrics::ParamProcessingIdleTime, &metrics::ParamSendPacketsTimeStatistics})
        txTiming.Add({*p});
    registry.Add<metrics::ValueStat<double>>("soxr", "Soxr sender statistics", tx)
        .Add({metrics::ParamTxStreamRateRatioPpm});

    const Labels sb{device, metrics::CompSoxrStretchBuffer};
    auto& total = registry.Add<metrics::Counter<long long>>("total_rtp_errors", "Total app life cycle errors", sb);
    for (const Label* p : {&metrics::ParamPullErrors, &metrics::ParamPushErrors, &metrics::ParamDroppedPackets})
        total.Add({*p, PeriodLifecycle});
    auto& lastErr =
        registry.Add<metrics::Gauge<long long>>("rtp_stretch_last_err_time", "Last stretch buffer error timepoints", sb);
    for (const Label* p :
         {&metrics::ParamLastPullErrTime, &metrics::ParamLastPushErrTime, &metrics::ParamLastDropPacketTime})
        lastErr.Add({*p});
    auto& timing = registry.Add<metrics::DurationStat<long long>>("buffer_timing", "Stretch buffer timing statistics", sb);
    for (const Label* p : {&metrics::ParamBufferPushTime, &metrics::ParamBufferPullTime,
                           &metrics::ParamResamplingTime, &metrics::ParamConversionTime})
        timing.Add({*p});
    auto& size = registry.Add<metrics::ValueStat<double>>("buffer_size", "Stretch buffer size statistics (ms)", sb);
    size.Add({metrics::ParamBufferSize});
    // The resampling variant registers the same metric again.
    size.Add({metrics::ParamBufferSize});
    // This family has no constant labels, so the component is named per metric. The later
    // CompStretchBuffer loses to "soxr_stretch", as the collected labels confirm below.
    registry.Add<metrics::Info<std::string>>("info", "Stretch buffer information", {})
        .Add({{metrics::comp_id, "soxr_stretch"}, metrics::CompStretchBuffer, metrics::ParamDescription})
        .Set("Soxr");

    // The mixer's vocabulary is not registered by this program, but it must
    // still satisfy the same rules.
    auto& mixer = registry.Add<metrics::Gauge<long long>>("mixer", "", metrics::MixerConstantLabels);
    mixer.Add({metrics::ParamNumberOfMixerThreads});

    std::size_t metricsSeen = 0;
    for (const metrics::MetricFamily& family : registry.Collect())
    {
        // A fresh set for each family, because the same labels may occur in two families;
        // ParamProcessingTotalTime, for example, is used for both receiver and sender timings.
        std::set<std::vector<metrics::ClientMetric::Label>> sets;
        for (const metrics::ClientMetric& metric : family.metrics)
        {
            ++metricsSeen;
            EXPECT_TRUE(sets.insert(metric.labels).second) << family.name;
        }
        if (family.name == "info")
        {
            // Asserted rather than expected, since element 0 is read next.
            ASSERT_EQ(family.metrics.size(), 1u);
            const std::vector<metrics::ClientMetric::Label> expected{{"comp_id", "soxr_stretch"},
                                                                     {"param_id", "description"}};
            EXPECT_EQ(family.metrics[0].labels, expected);
        }
    }
    // 5 + 7 receiver, 4 + 1 sender, 3 + 3 + 4 + 1 + 1 stretch buffer, 1 mixer.
    EXPECT_EQ(metricsSeen, 30u);
}
