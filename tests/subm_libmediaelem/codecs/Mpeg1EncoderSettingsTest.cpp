// Settings of the MPEG-1 audio encoders: defaults per layer, the standard
// rates, bit-rate rounding against the layer's table and the corrections and
// refusals of Validate.

#include "codecs/Mpeg1EncoderSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using MPEG::EncoderSettings;

// Gives the fields values that differ from what SetDefaults is expected to write for the tested
// arguments, so a field it forgot to reset would keep its odd value and fail the comparison. A new
// settings field needs such a value here and a matching check in the test below.
EncoderSettings Scrambled()
{
    EncoderSettings s;
    s.scale = -7.5;
    s.sampleRateIn = 1;
    s.sampleRateOut = 2;
    s.channels = 5;
    s.mode = 9;
    s.layer = 9;
    s.flags = 0xFFFF;
    s.bitrate = -3;
    s.maxBitrate = 999;
    s.quality = 77;
    s.vbrQuality = 66;
    return s;
}

TEST(Mpeg1EncoderSettingsTest, SetDefaultsResetsEveryFieldForTheLayer)
{
    struct Case
    {
        std::uint16_t arg;
        std::uint16_t layer;
        std::int32_t quality;
        std::int32_t vbrQuality;
    };
    // SetDefaults keeps 3 as it is and turns the other arguments tried here into layer 2: 1, 0 and
    // 7 come out as 2, with quality 0 and VBR quality 5. A caller that wants another layer number
    // must therefore set the field afterwards.
    for (const Case& c : std::vector<Case>{{3, 3, 3, 4}, {2, 2, 0, 5}, {1, 2, 0, 5}, {0, 2, 0, 5}, {7, 2, 0, 5}})
    {
        SCOPED_TRACE(c.arg);
        EncoderSettings s = Scrambled();
        s.SetDefaults(c.arg);
        EXPECT_EQ(s.scale, 1.0);
        EXPECT_EQ(s.sampleRateIn, 44100);
        EXPECT_EQ(s.sampleRateOut, 0);
        EXPECT_EQ(s.channels, 0);
        EXPECT_EQ(s.mode, 1);
        EXPECT_EQ(s.layer, c.layer);
        // 20 is 16 + 4, and 4 is the bit that the direct TwoLAME set-up in the encoder tests turns
        // into error protection, so a default setting has it switched on.
        EXPECT_EQ(s.flags, 20u);
        EXPECT_EQ(s.bitrate, 192);
        EXPECT_EQ(s.maxBitrate, 0);
        EXPECT_EQ(s.quality, c.quality);
        EXPECT_EQ(s.vbrQuality, c.vbrQuality);
    }
}

TEST(Mpeg1EncoderSettingsTest, StandardSampleRates)
{
    for (const std::int32_t rate : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
    {
        EncoderSettings s;
        s.sampleRateIn = rate;
        EXPECT_TRUE(s.IsStandardSampleRate()) << rate;
    }
    // The rate has to match exactly: 44101 is one off and fails, 7999 likewise, and multiples of
    // standard rates such as 88200 do not count. Zero and negative values give false as well.
    for (const std::int32_t rate : {0, -44100, 7999, 44000, 44101, 88200, 96000})
    {
        EncoderSettings s;
        s.sampleRateIn = rate;
        EXPECT_FALSE(s.IsStandardSampleRate()) << rate;
    }
}

TEST(Mpeg1EncoderSettingsTest, RoundBitrateUsesTheLayersTableForTheReferenceRate)
{
    struct Case
    {
        std::uint16_t layer;
        std::int32_t rateIn;
        // 0 means no output rate is set, and the input rate then chooses the table.
        std::int32_t rateOut;
        std::int32_t kbps;
        std::int32_t expected;
    };
    // The result is the smallest table entry not below the request, or the largest entry when none
    // is big enough: 200 lies between 192 and 224 and gives 224, while 385 falls back to 384. Zero
    // and negative requests give the lowest entry, so -5 becomes 32. A layer without a table, 0 or
    // 4, gives 0.
    const std::vector<Case> cases = {
        {2, 48000, 0, 200, 224},                            // between two entries: the next one up
        {2, 48000, 0, 192, 192},                            // on an entry
        {2, 48000, 0, 40, 48},                              // Layer II has no 40 at MPEG-1 rates
        {2, 48000, 0, 385, 384},                            // above all: the largest
        {2, 22050, 0, 200, 160},                            // low frequencies: largest is 160
        {2, 22050, 0, 0, 8},         {3, 44100, 0, 40, 40}, // Layer III has 40 at MPEG-1 rates
        {3, 44100, 0, 321, 320},     {3, 44100, 0, -5, 32},       {3, 16000, 0, 100, 112},
        {3, 16000, 0, 150, 160},     {1, 44100, 0, 300, 320},     {1, 44100, 0, 449, 448},
        {1, 22050, 0, 250, 256},     {3, 30000, 0, 8, 32},        // 30,000 Hz already uses the MPEG-1 table
        {3, 29999, 0, 8, 8},         {2, 22050, 48000, 200, 224}, // the output rate decides when set
        {2, 48000, 24000, 200, 160}, {0, 44100, 0, 128, 0},       {4, 44100, 0, 128, 0},
    };
    for (const Case& c : cases)
    {
        EncoderSettings s;
        s.layer = c.layer;
        s.sampleRateIn = c.rateIn;
        s.sampleRateOut = c.rateOut;
        EXPECT_EQ(s.RoundBitrate(c.kbps), c.expected)
            << "layer " << c.layer << " in " << c.rateIn << " out " << c.rateOut << " kbps " << c.kbps;
    }
}

TEST(Mpeg1EncoderSettingsTest, ValidateCorrectsAndRefuses)
{
    struct Case
    {
        std::string name;
        std::uint16_t layer;
        // Runs after SetDefaults, so a row lists just its differences from 44,100 Hz, 192 kbit/s,
        // channels and output rate 0 and flags 20.
        std::function<void(EncoderSettings&)> change;
        bool ok;
        // Checked only when ok.
        std::function<void(const EncoderSettings&)> check;
    };
    // Stands in where there is nothing to compare: the refused rows, whose check is not run, and
    // the accepted row with equal input and output rates.
    const auto none = [](const EncoderSettings&) {};
    const std::vector<Case> cases = {
        {"L3 mono with mono mode keeps 192", 3,
         [](EncoderSettings& s)
         {
             s.channels = 1;
             s.mode = MPEG::kModeMono;
         },
         true, [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 192); }},
        {"L3 one channel needs mono mode", 3, [](EncoderSettings& s) { s.channels = 1; }, false, none},
        {"L3 dual channel refused with two channels", 3,
         [](EncoderSettings& s)
         {
             s.channels = 2;
             s.mode = MPEG::kModeDualChannel;
         },
         false, none},
        {"L3 dual channel refused with channels unset", 3, [](EncoderSettings& s) { s.mode = MPEG::kModeDualChannel; },
         false, none},
        {"L3 three channels", 3, [](EncoderSettings& s) { s.channels = 3; }, false, none},
        {"scale zero", 3, [](EncoderSettings& s) { s.scale = 0.0; }, false, none},
        {"scale negative", 2, [](EncoderSettings& s) { s.scale = -1.0; }, false, none},
        {"scale NaN", 3, [](EncoderSettings& s) { s.scale = std::numeric_limits<double>::quiet_NaN(); }, false, none},
        {"no rate control becomes CBR", 3, [](EncoderSettings& s) { s.flags = MPEG::kEncOriginal; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.flags, MPEG::kEncOriginal | MPEG::kEncCbr); }},
        {"L3 qualities limited to 9", 3,
         [](EncoderSettings& s)
         {
             // Qualities that are too large are corrected, not refused: 15 and 12 both come down
             // to 9.
             s.quality = 15;
             s.vbrQuality = 12;
         },
         true,
         [](const EncoderSettings& s)
         {
             EXPECT_EQ(s.quality, 9);
             EXPECT_EQ(s.vbrQuality, 9);
         }},
        {"L3 bitrate 0 becomes 192", 3, [](EncoderSettings& s) { s.bitrate = 0; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 192); }},
        {"L3 bitrate rounded up", 3, [](EncoderSettings& s) { s.bitrate = 100; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 112); }},
        {"L3 VBR maximum rounded", 3,
         [](EncoderSettings& s)
         {
             // The maximum is rounded only under VBR: 250 becomes 256 here, while the next row
             // keeps 250 with the default flags.
             s.flags = MPEG::kEncVbr;
             s.maxBitrate = 250;
         },
         true, [](const EncoderSettings& s) { EXPECT_EQ(s.maxBitrate, 256); }},
        {"L3 maximum without VBR left alone", 3, [](EncoderSettings& s) { s.maxBitrate = 250; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.maxBitrate, 250); }},
        {"L3 keeps its own bits", 3, [](EncoderSettings& s) { s.flags = MPEG::kEncAbr | 0x3F08; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.flags, MPEG::kEncAbr | 0x3F08u); }},
        {"L2 mono refuses 224 after rounding 200", 2,
         [](EncoderSettings& s)
         {
             // Rounding comes before the check of bit rate against mode. 200 becomes 224 at 48,000
             // Hz, and Layer II does not take 224 for mono; testing the 200 first would judge the
             // wrong number. The next row shows the same 224 accepted for stereo.
             s.sampleRateIn = 48000;
             s.bitrate = 200;
             s.mode = MPEG::kModeMono;
         },
         false, none},
        {"L2 stereo takes 224", 2,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 48000;
             s.bitrate = 200;
             s.mode = MPEG::kModeStereo;
         },
         true, [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 224); }},
        {"L2 stereo refuses 48 after rounding 40", 2, [](EncoderSettings& s) { s.bitrate = 40; }, false, none},
        {"L2 stereo refuses 80", 2, [](EncoderSettings& s) { s.bitrate = 80; }, false, none},
        {"L2 mono takes 32", 2,
         [](EncoderSettings& s)
         {
             // Low bit rates are the reverse case: 32 is taken for mono, while the two rows above
             // refuse 48 and 80 for joint stereo, the default mode.
             s.bitrate = 32;
             s.mode = MPEG::kModeMono;
         },
         true, [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 32); }},
        {"L2 low rate mono takes 160", 2,
         [](EncoderSettings& s)
         {
             // At 22,050 Hz the low-frequency table applies, so 200 comes down to its largest
             // entry, 160, and mono accepts that. The 11,025 Hz row after it does the same with
             // the default 192.
             s.sampleRateIn = 22050;
             s.bitrate = 200;
             s.mode = MPEG::kModeMono;
         },
         true, [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 160); }},
        {"L2 accepts 11025", 2, [](EncoderSettings& s) { s.sampleRateIn = 11025; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 160); }},
        {"L2 bitrate 0 becomes 192", 2, [](EncoderSettings& s) { s.bitrate = 0; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.bitrate, 192); }},
        {"L2 non-standard rate", 2, [](EncoderSettings& s) { s.sampleRateIn = 44000; }, false, none},
        {"L2 other output rate", 2, [](EncoderSettings& s) { s.sampleRateOut = 48000; }, false, none},
        {"L2 same output rate", 2, [](EncoderSettings& s) { s.sampleRateOut = 44100; }, true, none},
        {"L2 VBR refused", 2, [](EncoderSettings& s) { s.flags = MPEG::kEncVbr; }, false, none},
        {"L2 ABR refused", 2, [](EncoderSettings& s) { s.flags = MPEG::kEncCbr | MPEG::kEncAbr; }, false, none},
        {"L2 clears bits 8 to 13", 2, [](EncoderSettings& s) { s.flags = MPEG::kEncCbr | 0x3F0B; }, true,
         [](const EncoderSettings& s) { EXPECT_EQ(s.flags, MPEG::kEncCbr | 0x000Bu); }},
        {"L2 three channels", 2, [](EncoderSettings& s) { s.channels = 3; }, false, none},
        {"layer 1", 2, [](EncoderSettings& s) { s.layer = 1; }, false, none},
        {"layer 0", 2, [](EncoderSettings& s) { s.layer = 0; }, false, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EncoderSettings s;
        s.SetDefaults(c.layer);
        // The change has to follow SetDefaults, which would otherwise overwrite it, layer number
        // included.
        c.change(s);
        // A mismatch ends the whole test, so check does not look at settings that Validate refused
        // against expectation.
        ASSERT_EQ(s.Validate(), c.ok);
        if (c.ok)
            c.check(s);
    }
}
} // namespace
