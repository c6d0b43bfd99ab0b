// The channel signal detector: level conversion, the hysteresis decision
// block by block (levels around both thresholds, the quiet-block count,
// strict comparisons, odd levels), what the callback hears and when, the
// settings' equality and the block peak. Then detectors fed the way a level
// meter feeds them, one per channel, from generated buffers of every sample
// type and layout, and from buffers that carry no samples.

#include "processors/ChannelSignalDetector.h"

#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using media::AudioBufferHandle;
using media::AudioFormat;
using media::ChannelSignalDetector;
using media::ChannelSignalDetectorSettings;
using media::CodecType;
using media::SignalDetectorParams;

// NaN compares false with everything, itself included. That makes it a probe for how the
// detector's comparisons are phrased, and it means an expected NaN could not be checked with
// EXPECT_EQ.
constexpr float kDetectorNaN = std::numeric_limits<float>::quiet_NaN();
// Serves both as a level to feed and as the direction argument of std::nextafter, where it means
// "the next float up".
constexpr float kDetectorInf = std::numeric_limits<float>::infinity();

// One report of a detector's callback: the block it came from, the name it
// carried and the state (true = silent).
struct Report
{
    // Copied from DetectorRecorder::block at the moment the callback runs, so it shows when a
    // report came, not just that it came.
    size_t block;
    std::wstring name;
    bool silent;

    // Memberwise equality lets whole report lists be compared with one EXPECT_EQ: a missing,
    // extra, late or reordered report fails just as a wrong state does.
    friend bool operator==(const Report&, const Report&) = default;
};

// GoogleTest calls this to print a failed comparison. A narrow stream cannot take a std::wstring,
// so the length stands in for the name; two reports that differ only in names of equal length
// therefore print alike.
std::ostream& operator<<(std::ostream& os, const Report& r)
{
    return os << "{block " << r.block << ", " << (r.silent ? "silent" : "signal") << ", name size " << r.name.size()
              << "}";
}

// Collects the reports of any number of detectors, stamped with the block
// the test is feeding.
struct DetectorRecorder
{
    // The recorder does not advance this itself. The test must set it before feeding a block,
    // otherwise the reports get the number of an earlier block.
    size_t block = 0;
    std::vector<Report> reports;

    // The returned callback keeps a pointer to this recorder. The recorder must stay at its
    // address and outlive the detectors that hold the callback, which is why the tests declare it
    // first.
    media::SignalDetectorCallback Callback()
    {
        return [this](std::wstring name, bool silent) { reports.push_back({block, std::move(name), silent}); };
    }
    // Picks one detector's reports by exact name and keeps them in the order they arrived.
    // Detectors sharing a recorder need different names to be told apart here.
    std::vector<Report> For(const std::wstring& name) const
    {
        std::vector<Report> out;
        for (const Report& r : reports)
            if (r.name == name)
                out.push_back(r);
        return out;
    }
};

// Takes the levels in dB, as the settings do; the detector converts them to linear values. With
// the callback left out, the settings carry an empty std::function.
ChannelSignalDetectorSettings DetectorSettings(uint32_t count, float activationDb, float deactivationDb,
                                       std::wstring name = L"Mic.Channel_0",
                                       media::SignalDetectorCallback callback = {})
{
    ChannelSignalDetectorSettings s;
    s.deactivationCount = count;
    s.activationLevelDb = activationDb;
    s.deactivationLevelDb = deactivationDb;
    s.name = std::move(name);
    s.callback = std::move(callback);
    return s;
}

// ---------------------------------------------------------------------------
// DetectorSettings and level conversion

TEST(ChannelSignalDetector, DefaultSettingsAreTheRtpPathValues)
{
    const SignalDetectorParams p;
    EXPECT_EQ(p.deactivationCount, 3000u);
    EXPECT_EQ(p.activationLevelDb, -45.0f);
    EXPECT_EQ(p.deactivationLevelDb, -52.0f);

    // The expected linear levels are 10^(-45/20) = 0.005623 and 10^(-52/20) = 0.002512. A new
    // detector already answers silent, although it has reported nothing yet: the first quiet block
    // still produces a report in the sequence cases further down.
    const ChannelSignalDetector d(ChannelSignalDetectorSettings{});
    EXPECT_NEAR(d.GetActivationLevel(), 0.005623f, 1e-6f);
    EXPECT_NEAR(d.GetDeactivationLevel(), 0.002512f, 1e-6f);
    EXPECT_EQ(d.GetDeactivationCount(), 3000u);
    EXPECT_TRUE(d.IsSilent());
    EXPECT_EQ(d.GetPeak(), 0.0f);
}

TEST(ChannelSignalDetector, LevelsConvertFromDbInSinglePrecision)
{
    // The expected values are held in double so that the reference is finer than the float result
    // being checked.
    struct Case
    {
        float db;
        double linear; // 10^(dB / 20), exact to double precision
    };
    const Case cases[] = {{0.0f, 1.0},
                          {-6.0f, 0.501187233627272},
                          {-20.0f, 0.1},
                          {-45.0f, 0.005623413251903491},
                          {-52.0f, 0.002511886431509580},
                          {-120.0f, 1e-6},
                          {6.0f, 1.995262314968880}};
    for (const Case& c : cases)
    {
        // The deactivation level is set 10 dB below the activation level in each case, so one
        // table row checks both conversions.
        const ChannelSignalDetector d(DetectorSettings(7, c.db, c.db - 10.0f));
        EXPECT_NEAR(d.GetActivationLevel(), c.linear, c.linear * 2e-6) << c.db << " dB";
        // Ten dB down is a factor of 10^(-0.5) = 0.316228. The tolerance scales with the level,
        // because a fixed one would be far too loose at -120 dB, where the value is only 0.000001.
        EXPECT_NEAR(d.GetDeactivationLevel(), c.linear * 0.31622776601683794, c.linear * 2e-6) << c.db << " dB";
        // Single precision throughout: the same result as the float power.
        EXPECT_EQ(d.GetActivationLevel(), std::pow(10.0f, c.db * 0.05f)) << c.db << " dB";
        EXPECT_EQ(d.GetDeactivationCount(), 7u);
    }
    const ChannelSignalDetector named(DetectorSettings(1, -40.0f, -50.0f, L"Speaker.Channel_12"));
    EXPECT_EQ(named.GetName(), L"Speaker.Channel_12");
}

TEST(SignalDetectorParams, EqualityComparesLevelsAsFloats)
{
    // Float comparison differs from a comparison of the bytes in two ways, and the table covers
    // both: 0.0 and -0.0 have different bits but are equal, while a NaN is unequal even to the
    // same NaN.
    const SignalDetectorParams base{3000, -45.0f, -52.0f};
    struct Case
    {
        const char* what;
        SignalDetectorParams a;
        SignalDetectorParams b;
        bool equal;
    };
    const Case cases[] = {
        {"same values", base, {3000, -45.0f, -52.0f}, true},
        {"count differs", base, {2999, -45.0f, -52.0f}, false},
        {"activation differs", base, {3000, -44.0f, -52.0f}, false},
        {"deactivation differs", base, {3000, -45.0f, -51.0f}, false},
        {"levels swapped", base, {3000, -52.0f, -45.0f}, false},
        {"negative zero equals zero", {1, 0.0f, -0.0f}, {1, -0.0f, 0.0f}, true},
        {"activation not a number", {3000, kDetectorNaN, -52.0f}, {3000, kDetectorNaN, -52.0f}, false},
        {"deactivation not a number", {3000, -45.0f, kDetectorNaN}, {3000, -45.0f, kDetectorNaN}, false},
        {"one side not a number", base, {3000, kDetectorNaN, -52.0f}, false},
    };
    // Each pair is compared in both directions and with != as well, so an operator that looks at
    // one side only, or a != that disagrees with ==, is caught.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
    // Here both operands are one object. The result must still be false, so equality may not take
    // a shortcut through the address.
    const SignalDetectorParams withNaN{1, kDetectorNaN, -52.0f};
    EXPECT_FALSE(withNaN == withNaN);
}

// ---------------------------------------------------------------------------
// The decision, block by block

// A level of a block: a plain value, or one tied to the detector's own
// converted levels so the test hits them exactly.
struct Level
{
    // The kind comes first and defaults to Value, so {Level::AtActivation} is a complete level
    // whose number stays 0 and is not used.
    enum Kind
    {
        Value,
        AtActivation,
        AboveActivation, // the next float up
        AtDeactivation,
        AboveDeactivation,
    } kind = Value;
    float value = 0.0f;

    // Asks the detector under test for its thresholds instead of computing them again. A second
    // conversion could round differently, and then a case meant to hit the threshold exactly would
    // fall just beside it.
    float Resolve(const ChannelSignalDetector& d) const
    {
        switch (kind)
        {
        case AtActivation:
            return d.GetActivationLevel();
        case AboveActivation:
            // This is the smallest float greater than the activation level. Together with
            // AtActivation it pins the comparison down to one float step: equal must not activate,
            // one step higher must.
            return std::nextafter(d.GetActivationLevel(), kDetectorInf);
        case AtDeactivation:
            return d.GetDeactivationLevel();
        case AboveDeactivation:
            return std::nextafter(d.GetDeactivationLevel(), kDetectorInf);
        // Plain values leave the switch and are returned below; the other kinds have returned
        // already.
        case Value:
            break;
        }
        return value;
    }
};

Level V(float v)
{
    return {Level::Value, v};
}

// `count` consecutive blocks at one level.
struct Blocks
{
    Level level;
    // Runs follow each other without a gap, and the block number goes on from one run to the next.
    size_t count;
};

struct SequenceCase
{
    const char* what;
    uint32_t deactivationCount;
    float activationDb;
    float deactivationDb;
    std::vector<Blocks> runs;
    // Block numbers count from 0 over all runs of the case. The list must hold at least one entry,
    // because the test takes the final state from its last one.
    std::vector<std::pair<size_t, bool>> reports; // (block, silent)
};

TEST(ChannelSignalDetector, ReportsFollowTheHysteresis)
{
    // The block that completes the quiet count is the one that reports. In the restart case block
    // 0 is loud, 1 to 2000 are quiet, 2001 lies between the levels and clears the count, and 2002
    // to 5001 are the 3000 quiet blocks, hence a report at 5001. In the flapping case 0.004 is
    // above activation (0.0025) but below deactivation (0.0056): block 0 switches on, 1 and 2
    // count as quiet and switch off, and 3 switches on again.
    const SequenceCase cases[] = {
        {"first quiet block reports silent once", 3000, -45, -52, {{V(0.0f), 50}}, {{0, true}}},
        {"first block already loud reports signal", 3000, -45, -52, {{V(0.01f), 20}}, {{0, false}}},
        {"3000 quiet blocks after a signal turn it off",
         3000,
         -45,
         -52,
         {{V(0.01f), 1}, {V(0.001f), 3000}, {V(0.001f), 10}},
         {{0, false}, {3000, true}}},
        {"a block between the levels restarts the quiet count",
         3000,
         -45,
         -52,
         {{V(0.01f), 1}, {V(0.001f), 2000}, {V(0.004f), 1}, {V(0.001f), 3000}},
         {{0, false}, {5001, true}}},
        {"a level between the two does not switch a silent channel on",
         5,
         -45,
         -52,
         {{V(0.0f), 1}, {V(0.004f), 20}, {V(0.006f), 1}},
         {{0, true}, {21, false}}},
        {"a level equal to the activation level does not activate",
         2,
         -45,
         -52,
         {{{Level::AtActivation}, 10}, {{Level::AboveActivation}, 1}},
         {{0, true}, {10, false}}},
        {"a level equal to the deactivation level counts as quiet",
         2,
         -45,
         -52,
         {{V(0.5f), 1}, {{Level::AtDeactivation}, 2}},
         {{0, false}, {2, true}}},
        {"a level just above the deactivation level holds the signal",
         2,
         -45,
         -52,
         {{V(0.5f), 1}, {{Level::AboveDeactivation}, 100}, {{Level::AtDeactivation}, 2}},
         {{0, false}, {102, true}}},
        {"count 0: the first quiet block after a signal turns it off",
         0,
         -45,
         -52,
         {{V(0.0f), 2}, {V(0.01f), 1}, {V(0.0f), 1}, {V(0.01f), 1}, {V(0.002f), 1}},
         {{0, true}, {2, false}, {3, true}, {4, false}, {5, true}}},
        {"count 1", 1, -45, -52, {{V(0.01f), 3}, {V(0.0f), 1}}, {{0, false}, {3, true}}},
        {"on and off again, reported at every change",
         3,
         -20,
         -30,
         {{V(0.0f), 4},
          {V(0.2f), 2},
          {V(0.0f), 2},
          {V(0.05f), 1}, // between: holds
          {V(0.0f), 3},
          {V(0.0f), 2},
          {V(1.0f), 1},
          {V(0.0f), 3}},
         {{0, true}, {4, false}, {11, true}, {14, false}, {17, true}}},
        {"not-a-number levels never activate and count as quiet",
         2,
         -45,
         -52,
         {{V(kDetectorNaN), 3}, {V(0.5f), 1}, {V(kDetectorNaN), 2}},
         {{0, true}, {3, false}, {5, true}}},
        {"an infinite level activates", 2, -45, -52, {{V(0.0f), 1}, {V(kDetectorInf), 1}}, {{0, true}, {1, false}}},
        {"negative levels are quiet", 2, -45, -52, {{V(0.5f), 1}, {V(-1.0f), 2}}, {{0, false}, {2, true}}},
        {"activation below deactivation flaps by the count",
         2,
         -52,
         -45,
         {{V(0.004f), 7}},
         {{0, false}, {2, true}, {3, false}, {5, true}, {6, false}}},
        {"not-a-number settings never activate", 1, kDetectorNaN, kDetectorNaN, {{V(1.0f), 5}, {V(kDetectorInf), 1}}, {{0, true}}},
        {"largest count holds the signal through long quiet",
         UINT32_MAX,
         -45,
         -52,
         {{V(0.5f), 1}, {V(0.0f), 1000}},
         {{0, false}}},
    };

    for (const SequenceCase& c : cases)
    {
        DetectorRecorder rec;
        // Built anew for each case, so no state or quiet count carries over. It is declared after
        // the recorder its callback points to.
        ChannelSignalDetector d(
            DetectorSettings(c.deactivationCount, c.activationDb, c.deactivationDb, L"Line.Channel_3", rec.Callback()));
        // The recorder's block number is advanced after Process, so a report raised inside the
        // call gets the number of the block being fed. The inner index restarts with each run; the
        // block number does not.
        for (const Blocks& run : c.runs)
            for (size_t i = 0; i < run.count; ++i, ++rec.block)
                d.Process(run.level.Resolve(d));

        std::vector<Report> expected;
        for (const auto& [block, silent] : c.reports)
            expected.push_back({block, L"Line.Channel_3", silent});
        EXPECT_EQ(rec.reports, expected) << c.what;
        // The queried state must agree with the last report, so a change of state that was not
        // reported shows up here.
        EXPECT_EQ(d.IsSilent(), expected.back().silent) << c.what;
    }
}

TEST(ChannelSignalDetector, WorksWithoutACallback)
{
    // Calling an empty std::function throws std::bad_function_call, so the detector has to test
    // the callback before using it, and its state must change all the same.
    ChannelSignalDetector d(DetectorSettings(2, -45.0f, -52.0f, L"Mic.Channel_0"));
    // With a count of 2, the first quiet block after 0.1 still reads as signal and the second one
    // turns it silent. Further quiet blocks change nothing.
    const std::pair<float, bool> steps[] = {{0.0f, true}, {0.1f, false}, {0.0f, false},
                                            {0.0f, true}, {0.0f, true},  {0.1f, false}};
    for (const auto& [level, silent] : steps)
    {
        d.Process(level);
        EXPECT_EQ(d.IsSilent(), silent) << "level " << level;
    }
}

TEST(ChannelSignalDetector, PeakKeepsTheGreatestLevelFed)
{
    // The peak starts at 0, which is why negative levels leave no trace. A NaN must neither
    // replace the peak nor block later levels, so its place in the middle of the list matters.
    struct Case
    {
        const char* what;
        std::vector<float> levels;
        float peak;
    };
    const Case cases[] = {
        {"nothing fed", {}, 0.0f},
        {"never lowered", {0.1f, 0.7f, 0.2f, 0.0f}, 0.7f},
        {"not-a-number levels are passed over", {0.3f, kDetectorNaN, 0.2f}, 0.3f},
        {"negative levels do not count", {-2.0f, -0.5f}, 0.0f},
        {"infinity is kept", {0.1f, kDetectorInf, 0.5f}, kDetectorInf},
    };
    for (const Case& c : cases)
    {
        ChannelSignalDetector d(DetectorSettings(3, -45.0f, -52.0f));
        for (float level : c.levels)
            d.Process(level);
        // Compared exactly: the peak is one of the levels fed, or the initial 0, with no
        // arithmetic applied to it.
        EXPECT_EQ(d.GetPeak(), c.peak) << c.what;
    }
}

// The name handed to the callback is a copy: a callback that changes or
// keeps it does not reach the detector's own name.
TEST(ChannelSignalDetector, CallbackGetsItsOwnCopyOfTheName)
{
    std::vector<std::wstring> names;
    // A count of 1 and the levels 0.0 and 1.0 make each of the two calls below a change of state,
    // so the callback runs twice.
    ChannelSignalDetector d(DetectorSettings(1, -45.0f, -52.0f, L"Mic.Channel_1",
                                     [&names](std::wstring name, bool)
                                     {
                                         name += L"-changed";
                                         names.push_back(std::move(name));
                                     }));
    d.Process(0.0f);
    d.Process(1.0f);
    // Stops the test here if the reports are missing, because the next check indexes the list.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], L"Mic.Channel_1-changed");
    // Two calls have altered their argument by now, so the detector's own name would carry the
    // suffix if the callback had received a reference to it.
    EXPECT_EQ(d.GetName(), L"Mic.Channel_1");
}

// ---------------------------------------------------------------------------
// Block peak

TEST(PeakLevel, GreatestMagnitudeTimesGain)
{
    // The count is given apart from the vector, so a case can ask for fewer values than it holds.
    struct Case
    {
        const char* what;
        std::vector<float> values;
        uint64_t count;
        float gain;
        float expected;
    };
    // The gain multiplies the magnitude after the maximum is found, so -0.5 with gain -1 gives
    // -0.5, not 0.5. The case without values and with infinite gain must give 0, although 0 times
    // infinity would be NaN: an empty block may not go through the multiplication.
    const Case cases[] = {
        {"mixed signs", {0.25f, -0.75f, 0.5f}, 3, 1.0f, 0.75f},
        {"no values", {0.25f, -0.75f}, 0, 1.0f, 0.0f},
        {"no values, infinite gain", {0.5f}, 0, kDetectorInf, 0.0f},
        {"only the first count values", {0.25f, -0.75f, 0.5f}, 1, 1.0f, 0.25f},
        {"gain applied", {-0.5f, 0.25f}, 2, 2.0f, 1.0f},
        {"negative gain", {-0.5f, 0.25f}, 2, -1.0f, -0.5f},
        {"silence", {0.0f, -0.0f, 0.0f}, 3, 1.0f, 0.0f},
        {"not-a-number values passed over", {kDetectorNaN, -0.125f, kDetectorNaN}, 3, 1.0f, 0.125f},
        {"full scale negative", {-1.0f, 0.999f}, 2, 1.0f, 1.0f},
        {"infinity", {0.5f, -kDetectorInf}, 2, 1.0f, kDetectorInf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::PeakLevel(c.values.data(), c.count, c.gain), c.expected) << c.what;

    // A null pointer gives 0 whatever the count says, so the count alone does not decide whether
    // the values are read.
    EXPECT_EQ(media::PeakLevel(nullptr, 0, 1.0f), 0.0f);
    EXPECT_EQ(media::PeakLevel(nullptr, 16, 1.0f), 0.0f);
}

// ---------------------------------------------------------------------------
// Detectors fed from buffers, one per channel, as a level meter does: the
// block level of channel c is the peak of that channel's samples read out
// as floats.

struct DetectorSampleType
{
    const char* name;
    CodecType interleaved;
    CodecType planar;
    bool fine; // resolves levels a few dB around the thresholds
};

// Each row names the same sample format in both layouts. Only the 8-bit row skips the plans that
// need fine levels: 0.004 lies between 0 and the first step of 1/128 = 0.0078, so it cannot be
// held as a level between the thresholds. In 16 bits it is about 131 steps.
const DetectorSampleType kSampleTypes[] = {
    {"u8", CodecType::PCM8FixedU, CodecType::PCM8FixedUP, false},
    {"s16", CodecType::PCM16Fixed, CodecType::PCM16FixedP, true},
    {"s24", CodecType::PCM24Fixed, CodecType::PCM24FixedP, true},
    {"s32", CodecType::PCM32Fixed, CodecType::PCM32FixedP, true},
    {"f32", CodecType::PCM32Float, CodecType::PCM32FloatP, true},
    {"f64", CodecType::PCM64Float, CodecType::PCM64FloatP, true},
};

// Ten whole periods of the 48-sample tone made by MakeBlock, so each block contains full crests
// and its peak does not depend on where the block starts.
constexpr size_t kFrames = 480;      // 10 ms at 48 kHz
constexpr uint32_t kQuietBlocks = 3; // deactivation count of these detectors

// Tone amplitudes (-45 / -52 dB thresholds). 8-bit samples step by 1/128,
// which is above the activation level, so only silence and loud tones are
// meaningful for them.
constexpr double kSilence = 0.0;
constexpr double kLoud = 0.5;
// Must stay between the linear thresholds 0.00251 and 0.00562: enough to hold a signal, too little
// to start one.
constexpr double kBetween = 0.004; // -48 dB
constexpr double kBelow = 0.001;   // -60 dB

// What one channel plays, block by block, and what its detector must report.
struct ChannelPlan
{
    const char* what;
    bool needsFine;
    // The plans must all have the same length. The buffer test takes the number of blocks from the
    // first plan and indexes the others with it.
    std::vector<double> amplitudes; // one per block
    std::vector<std::pair<size_t, bool>> reports;
};

// The list is built on the first call and lives until the program ends, so the pointers and
// references PlanFor takes from it stay valid.
const std::vector<ChannelPlan>& Plans()
{
    // With three quiet blocks needed, "tone on and off" is loud in blocks 2 and 3, quiet in 4, 5
    // and 6, and so reports silent at 6. "Short gaps" never has more than two quiet blocks in a
    // row after its first tone, so it stays on to the end. In the last plan the level between the
    // thresholds at block 2 does not switch on a channel that is still silent.
    static const std::vector<ChannelPlan> plans = {
        {"silence throughout", false, std::vector<double>(12, kSilence), {{0, true}}},
        {"tone on and off",
         false,
         {kSilence, kSilence, kLoud, kLoud, kSilence, kSilence, kSilence, kSilence, kLoud, kSilence, kSilence,
          kSilence},
         {{0, true}, {2, false}, {6, true}, {8, false}, {11, true}}},
        {"short gaps hold the signal",
         false,
         {kSilence, kLoud, kSilence, kSilence, kLoud, kSilence, kSilence, kLoud, kSilence, kSilence, kLoud, kSilence},
         {{0, true}, {1, false}}},
        {"tone between the levels holds the signal",
         true,
         {kLoud, kBetween, kBetween, kBetween, kBetween, kBetween, kBetween, kBelow, kBelow, kBelow, kBetween,
          kBetween},
         {{0, false}, {9, true}}},
        {"quiet tone below both levels, then a burst",
         true,
         {kBelow, kBelow, kBetween, kBelow, kLoud, kBelow, kBelow, kBelow, kBetween, kBetween, kBelow, kBelow},
         {{0, true}, {4, false}, {7, true}}},
    };
    return plans;
}

// The plan channel c plays in a buffer of this sample type.
const ChannelPlan& PlanFor(const DetectorSampleType& t, uint32_t c)
{
    // Never empty, since some plans do not need fine levels; the modulo below relies on that. Fine
    // types choose from five plans and 8-bit from three, so channel 5 of a fine type plays plan 0
    // again, and so does channel 3 in 8 bits.
    std::vector<const ChannelPlan*> usable;
    for (const ChannelPlan& p : Plans())
        if (t.fine || !p.needsFine)
            usable.push_back(&p);
    return *usable[c % usable.size()];
}

// One block of a tone per channel: period 48 samples (1 kHz at 48 kHz), so
// that the crest lands on a sample and the block peak is the amplitude.
AudioBufferHandle MakeBlock(CodecType type, const std::vector<double>& amplitudes)
{
    const auto channels = static_cast<uint32_t>(amplitudes.size());
    AudioBufferHandle h =
        AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(type, 48000, channels), int64_t(kFrames));
    EXPECT_TRUE(h);
    // EXPECT_TRUE records the failure but does not stop. Returning the empty handle avoids using
    // it here and leaves it to the caller's ASSERT_TRUE to end the test.
    if (!h)
        return h;
    // The tone is always written as interleaved doubles; AssignFromArray brings it into the sample
    // type and layout of the buffer. One generator therefore serves all the formats.
    std::vector<double> data(kFrames * channels);
    // Each channel is shifted by one more sample, so channels of equal amplitude still hold
    // different data. The crest stays on a sample: the sine is 1 where i + c = 12, which is frame
    // 12 in channel 0 and frame 5 in channel 7.
    for (size_t i = 0; i < kFrames; ++i)
        for (uint32_t c = 0; c < channels; ++c)
            data[i * channels + c] = amplitudes[c] * std::sin(2.0 * M_PI * double(i + c) / 48.0);
    EXPECT_EQ(h->AssignFromArray(data.data(), 64, true, int64_t(kFrames), channels, false).Get(), int64_t(kFrames));
    return h;
}

// Feeds channel c of `block` to detector c, for the channels both have.
void FeedBlock(const media::AudioBuffer& block, std::vector<ChannelSignalDetector>& detectors,
               std::vector<float>& scratch)
{
    // Grows when needed and never shrinks, so one scratch vector serves blocks of different
    // lengths. It can hold old samples beyond the current block, so its size must not be used as
    // the sample count.
    scratch.resize(std::max<size_t>(scratch.size(), block.GetNumSamples()));
    const uint32_t m = std::min<uint32_t>(block.GetNumChans(), static_cast<uint32_t>(detectors.size()));
    for (uint32_t c = 0; c < m; ++c)
    {
        // The bit mask selects channel c alone. The returned count, not the size of scratch,
        // bounds the peak search below, so the samples of an earlier, louder block are not counted
        // again. With an empty scratch there is nowhere to read to and the count is simply 0.
        const int64_t n = scratch.empty() ? 0 : block.ReadChannelsToFloat(scratch.data(), 1, 1u << c, false).Get();
        // Process runs even when nothing was read. PeakLevel then gives 0, and the block counts
        // towards the quiet total of that channel.
        detectors[c].Process(media::PeakLevel(scratch.data(), static_cast<uint64_t>(n), 1.0f));
    }
}

std::wstring ChannelName(uint32_t c)
{
    return L"Meter.Channel_" + std::to_wstring(c);
}

std::vector<ChannelSignalDetector> MakeDetectors(uint32_t channels, DetectorRecorder& rec)
{
    // The vector may move its detectors as it grows. The callbacks are unaffected, because they
    // point to the recorder and not to a detector.
    std::vector<ChannelSignalDetector> detectors;
    for (uint32_t c = 0; c < channels; ++c)
        detectors.emplace_back(DetectorSettings(kQuietBlocks, -45.0f, -52.0f, ChannelName(c), rec.Callback()));
    return detectors;
}

TEST(ChannelSignalDetector, EachChannelOfABufferFollowsItsOwnSignal)
{
    // Five channels let a fine sample type play each plan once; eight make the choice wrap round,
    // so that some plans run on two channels at once.
    const uint32_t channelCounts[] = {1, 2, 5, 8};
    for (const DetectorSampleType& t : kSampleTypes)
        for (bool planar : {false, true})
            for (uint32_t channels : channelCounts)
            {
                const std::string where =
                    std::string(t.name) + (planar ? " planar x" : " interleaved x") + std::to_string(channels);
                DetectorRecorder rec;
                std::vector<ChannelSignalDetector> detectors = MakeDetectors(channels, rec);
                std::vector<float> scratch;
                const size_t blocks = Plans()[0].amplitudes.size();
                // The recorder's own counter drives the loop, so the stamp on a report is also the
                // index into the plan's amplitudes.
                for (rec.block = 0; rec.block < blocks; ++rec.block)
                {
                    std::vector<double> amplitudes;
                    for (uint32_t c = 0; c < channels; ++c)
                        amplitudes.push_back(PlanFor(t, c).amplitudes[rec.block]);
                    const AudioBufferHandle block = MakeBlock(planar ? t.planar : t.interleaved, amplitudes);
                    ASSERT_TRUE(block) << where;
                    FeedBlock(*block, detectors, scratch);
                }
                for (uint32_t c = 0; c < channels; ++c)
                {
                    const ChannelPlan& plan = PlanFor(t, c);
                    std::vector<Report> expected;
                    for (const auto& [b, silent] : plan.reports)
                        expected.push_back({b, ChannelName(c), silent});
                    EXPECT_EQ(rec.For(ChannelName(c)), expected) << where << ", channel " << c << ": " << plan.what;
                    // The detector's peak covers the whole sequence, so it is compared with the
                    // loudest block of the plan. The tolerance of 1/128 is one step of an 8-bit
                    // sample.
                    double loudest = 0.0;
                    for (double a : plan.amplitudes)
                        loudest = std::max(loudest, a);
                    EXPECT_NEAR(detectors[c].GetPeak(), loudest, 1.0 / 128) << where << ", channel " << c;
                }
            }
}

// Buffers without samples give their channels a level of 0: a quiet block,
// never a crash. A buffer with fewer channels than detectors feeds only the
// channels it has; the others keep their state.
TEST(ChannelSignalDetector, BuffersWithoutSamplesAreQuietBlocks)
{
    struct Case
    {
        const char* what;
        // A function rather than a ready buffer, so each buffer is made when its case runs, and a
        // failed allocation is reported under that case's label.
        std::function<AudioBufferHandle()> make;
    };
    const Case cases[] = {
        {"empty PCM buffer",
         [] { return AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 2), 0); }},
        {"empty planar buffer", []
         { return AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecType::PCM32FloatP, 48000, 2), 0); }},
        {"coded bytes",
         []
         {
             // The coded bytes are set to a value other than zero, so a quiet result cannot come
             // from memory that merely happened to be blank.
             AudioBufferHandle h =
                 AudioBufferHandle::AllocateBytes(std::make_shared<AudioFormat>(CodecType::OPUS, 48000, 2), 64);
             if (h)
                 for (uint64_t i = 0; i < h->GetSizeBytes(); ++i)
                     h->GetData()[i] = 0xFF;
             return h;
         }},
        {"buffer without memory", [] { return AudioBufferHandle(new media::AudioBuffer()); }},
    };
    for (const Case& c : cases)
    {
        DetectorRecorder rec;
        std::vector<ChannelSignalDetector> detectors;
        detectors.emplace_back(DetectorSettings(2, -45.0f, -52.0f, ChannelName(0), rec.Callback()));
        detectors.emplace_back(DetectorSettings(2, -45.0f, -52.0f, ChannelName(1), rec.Callback()));
        std::vector<float> scratch;

        // The loud block comes first for two reasons: it puts both detectors into the signal
        // state, so that going silent is a visible change, and it leaves loud samples in scratch,
        // which would show up if an empty buffer's level were taken from them.
        const AudioBufferHandle loud = MakeBlock(CodecType::PCM16Fixed, {kLoud, kLoud});
        ASSERT_TRUE(loud);
        const AudioBufferHandle empty = c.make();
        ASSERT_TRUE(empty) << c.what;
        FeedBlock(*loud, detectors, scratch);
        ++rec.block;
        FeedBlock(*empty, detectors, scratch);
        ++rec.block;
        FeedBlock(*empty, detectors, scratch);

        // Without channels the loop in FeedBlock does not run, so the detectors receive no block
        // at all and keep the signal state. With two channels, blocks 1 and 2 are the two quiet
        // blocks needed, and the report comes at 2.
        const bool hasChannels = empty->GetNumChans() == 2;
        for (uint32_t ch = 0; ch < 2; ++ch)
        {
            std::vector<Report> expected = {{0, ChannelName(ch), false}};
            if (hasChannels)
                expected.push_back({2, ChannelName(ch), true});
            EXPECT_EQ(rec.For(ChannelName(ch)), expected) << c.what << ", channel " << ch;
        }
    }
}

TEST(ChannelSignalDetector, ChannelCountChangesFeedOnlyTheChannelsPresent)
{
    DetectorRecorder rec;
    // These detectors need three quiet blocks. Blocks in which a channel is absent do not count
    // for it, neither as quiet nor as signal.
    std::vector<ChannelSignalDetector> detectors = MakeDetectors(4, rec);
    std::vector<float> scratch;

    // Four loud channels, then mono and stereo silence, then six channels
    // where channel 3 is still loud and the extra two have no detector.
    const std::vector<std::vector<double>> blocks = {{kLoud, kLoud, kLoud, kLoud},
                                                     {kSilence},
                                                     {kSilence},
                                                     {kSilence},
                                                     {kSilence, kSilence},
                                                     {kSilence, kSilence},
                                                     {kSilence, kSilence, kSilence, kLoud, kLoud, kLoud}};
    for (rec.block = 0; rec.block < blocks.size(); ++rec.block)
    {
        const AudioBufferHandle block = MakeBlock(CodecType::PCM32Float, blocks[rec.block]);
        ASSERT_TRUE(block);
        FeedBlock(*block, detectors, scratch);
    }

    // Channel 0 is silent from block 1 and reports at 3. Channel 1 is not fed again until block 4,
    // so its third quiet block is 6. Channel 2 gets a single quiet block, and channel 3 is loud
    // both times it is fed, so neither changes.
    EXPECT_EQ(rec.For(ChannelName(0)), (std::vector<Report>{{0, ChannelName(0), false}, {3, ChannelName(0), true}}));
    EXPECT_EQ(rec.For(ChannelName(1)), (std::vector<Report>{{0, ChannelName(1), false}, {6, ChannelName(1), true}}));
    EXPECT_EQ(rec.For(ChannelName(2)), (std::vector<Report>{{0, ChannelName(2), false}}));
    EXPECT_EQ(rec.For(ChannelName(3)), (std::vector<Report>{{0, ChannelName(3), false}}));
    // The lists above hold 2 + 2 + 1 + 1 reports. A total of 6 shows that none came under another
    // name, for instance for the two extra channels of the last block.
    EXPECT_EQ(rec.reports.size(), 6u);
}
} // namespace
