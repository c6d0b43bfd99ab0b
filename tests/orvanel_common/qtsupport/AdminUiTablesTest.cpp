// The administrator's static tables: the Cyrillic key map and its lookup
// rule, the metrics indentation, the default Opus record and the diagnostic
// test lists of the device families.

#include "qtsupport/AdminUiTables.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;

// Keys are the Unicode code points of the capitals А to Я, values the ASCII code of the Latin key
// in the same place on the keyboard: 1040 (А) gives 70 (F), and 1061 (Х) gives 91, the left
// bracket.
TEST(AdminUiTables, CyrillicKeysMapToTheLatinKeysOfTheSameKeys)
{
    const std::map<int, int> keys = {
        {1040, 70}, {1041, 44}, {1042, 68}, {1043, 85}, {1044, 76}, {1045, 84}, {1046, 59}, {1047, 80},
        {1048, 66}, {1049, 81}, {1050, 82}, {1051, 75}, {1052, 86}, {1053, 89}, {1054, 74}, {1055, 71},
        {1056, 72}, {1057, 67}, {1058, 78}, {1059, 69}, {1060, 65}, {1061, 91}, {1062, 87}, {1063, 88},
        {1064, 73}, {1065, 79}, {1066, 93}, {1067, 83}, {1068, 77}, {1069, 39}, {1070, 46}, {1071, 90},
    };
    // The loop below looks up expected keys only, so this size check is what catches a surplus
    // entry.
    ASSERT_EQ(RussianKeyMap().size(), 32u);
    for (const auto& [cyrillic, latin] : keys)
    {
        EXPECT_EQ(RussianKeyMap().at(cyrillic), latin) << cyrillic;
        EXPECT_EQ(ConvertFromRussianKey(cyrillic), latin) << cyrillic;
    }
    // Outside А to Я a key stays as it is: Ё, а, Latin letters, nothing.
    for (const int key : {1025, 1039, 1072, 70, 0, -1, 0x01000000})
    {
        // 1039 and 1072 sit directly either side of the mapped range 1040 to 1071, and 70 is a
        // mapped value, so a lookup in the reverse direction would show here.
        EXPECT_EQ(ConvertFromRussianKey(key), key) << key;
    }
}

TEST(AdminUiTables, MetricsIndentationIsNineBlanks)
{
    // The whole string is compared, so a tab or a different count fails.
    EXPECT_EQ(MetricsIndentation(), QStringLiteral("         "));
}

TEST(AdminUiTables, DefaultOpusParameters)
{
    using namespace OrvanelCommon::Ui;
    // Bound by reference, since a copy would make the address comparison at the end fail.
    const OpusAudioParameters& defaults = DefaultOpusAudioParameters();
    EXPECT_EQ(defaults.application, OpusAppType::Voip);
    EXPECT_EQ(defaults.complexity, 5u);
    EXPECT_EQ(defaults.streams, 0u);
    EXPECT_EQ(defaults.coupledStreams, 0u);
    EXPECT_TRUE(defaults.channelMapping.empty());
    EXPECT_EQ(defaults.packetsLossPercents, 0);
    EXPECT_TRUE(defaults.fec);
    EXPECT_TRUE(defaults.dtx);
    EXPECT_EQ(defaults.frameSize, OpusFrameSize::MS_10);
    EXPECT_EQ(defaults.bitrate, -1000);
    EXPECT_EQ(defaults.bandwidth, OpusBandwidth::FB);
    EXPECT_FALSE(defaults.vbr);
    EXPECT_TRUE(defaults.vbrConstraint);
    EXPECT_EQ(defaults.maxEncodedLength, 1472u);
    // One record for the whole program.
    EXPECT_EQ(&defaults, &DefaultOpusAudioParameters());
}

TEST(AdminUiTables, DiagnosticTestsOfEachDeviceFamily)
{
    using namespace OrvAdmin::Ui::Diagnostic;
    // Turns a list into plain integers in its own order, so the tests pin the enumerators' numeric
    // values as well as their sequence.
    const auto numbers = [](const auto& list) {
        std::vector<int> values;
        for (const ETestType type : list)
            values.push_back(static_cast<int>(type));
        return values;
    };
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(numbers(kVx601TestTypes), (std::vector<int>{21, 22}));
    EXPECT_EQ(numbers(kVx604TestTypes), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(numbers(kVx6xxTestTypes), (std::vector<int>{0, 1, 2, 3, 6, 7, 8}));
}
} // namespace
