/*
 * Pins the tables that translate media graph enum values to their texts and back. Each table is
 * compared with a written-out copy in both directions, then probed with values and texts it does
 * not contain. The conversion functions built around them are checked as well, including the
 * fallback a reader gets for an unknown name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "core/EnumStringMap.h"
#include "metrics/MediaGraphNames.h"

namespace
{
using Entries = std::vector<std::pair<std::int32_t, std::wstring>>;

struct TableCase
{
    const char* what;
    // Kept as a reference, so the functions below must return tables that outlive the vector; a
    // temporary would leave it dangling.
    const EnumStringMap<std::int32_t>& table;
    Entries entries;
};

std::vector<TableCase> Tables()
{
    return {
        {"stretch buffer kinds",
         metrics::StretchBufferKindNames(),
         {{0, L"DD"}, {1, L"Soxr"}, {2, L"Bypass"}, {3, L"Channels"}}},
        {"sine-detector check states",
         metrics::SinusDetectorCheckStateNames(),
         {{0, L"Inactive"}, {1, L"Starting"}, {2, L"Terminating"}, {3, L"Dirty"}, {4, L"Pure"}, {5, L"NotConnected"}}},
        {"spectrum analyser windows",
         metrics::AudioSpectrumAnalyzerWindowTypeNames(),
         {{0, L"NotUsed"},
          {1, L"Dirichlet"},
          {2, L"Lanczos"},
          {3, L"Hanning"},
          {4, L"Hamming"},
          {5, L"Blackman"},
          {6, L"Nuttall"},
          {7, L"BlackmanNuttall"},
          {8, L"BlackmanHarris"},
          {9, L"FlatTop"}}},
    };
}

TEST(MetricsNamesTables, BothDirectionsForEveryEntry)
{
    for (const TableCase& c : Tables())
    {
        SCOPED_TRACE(c.what);
        // Walking the expected entries cannot reveal an extra one in the table, so the sizes are
        // compared too.
        EXPECT_EQ(c.table.Size(), c.entries.size());
        for (const auto& [value, text] : c.entries)
        {
            EXPECT_EQ(c.table.ToStr(value), text);
            EXPECT_EQ(c.table.FindEnum(text), value);
        }
    }
}

TEST(MetricsNamesTables, OutsideTheTableGivesEmptyTextOrNothing)
{
    for (const TableCase& c : Tables())
    {
        SCOPED_TRACE(c.what);
        // Values run from 0 without gaps, so the number of entries is also the first unused value,
        // for example 4 for the stretch buffer kinds.
        const std::int32_t past = static_cast<std::int32_t>(c.entries.size());
        EXPECT_EQ(c.table.ToStr(past), L"");
        EXPECT_EQ(c.table.ToStr(-1), L"");
        // ToStr() gives an empty text for an unknown value, but that text does not lead back to
        // any value.
        EXPECT_FALSE(c.table.FindEnum(L"").has_value());
        // Only exact texts are found: case and surrounding space matter.
        for (const auto& [value, text] : c.entries)
        {
            std::wstring lower = text;
            for (wchar_t& ch : lower)
                ch = static_cast<wchar_t>(std::towlower(ch));
            // A text without capitals equals its lower-case form and would rightly be found, so it
            // is left out.
            if (lower != text)
            {
                EXPECT_FALSE(c.table.FindEnum(lower).has_value()) << testing::PrintToString(lower);
            }
            EXPECT_FALSE(c.table.FindEnum(text + L" ").has_value());
        }
    }
}

TEST(MetricsNamesConvert, ValueToName)
{
    EXPECT_EQ(metrics::StretchBufferKindToName(metrics::kStretchBufferKindDD), L"DD");
    EXPECT_EQ(metrics::StretchBufferKindToName(metrics::kStretchBufferKindChannels), L"Channels");
    EXPECT_EQ(metrics::StretchBufferKindToName(4), L"");
    EXPECT_EQ(metrics::SinusDetectorCheckStateToName(5), L"NotConnected");
    EXPECT_EQ(metrics::SinusDetectorCheckStateToName(6), L"");
    EXPECT_EQ(metrics::AudioSpectrumAnalyzerWindowTypeToName(9), L"FlatTop");
    // The end marker of the window types has no text.
    EXPECT_EQ(metrics::AudioSpectrumAnalyzerWindowTypeToName(10), L"");
}

TEST(MetricsNamesConvert, NameToValueWithTheReadersFallbacks)
{
    struct Case
    {
        std::wstring text;
        std::int32_t state;
        std::int32_t window;
    };
    // Unknown names fall back to state 0 and window 3. "Pure" is a state but no window, so it
    // gives 4 and 3. "NotUsed" yields window 0 as a real entry, while "hanning" reaches 3 through
    // the fallback because its case differs.
    const std::vector<Case> cases = {
        {L"Pure", 4, 3},         {L"FlatTop", 0, 9},  {L"NotUsed", 0, 0}, {L"Inactive", 0, 3},
        {L"hanning", 0, 3},      {L"Bogus", 0, 3},    {L"", 0, 3},        {L"Dirichlet", 0, 1},
        {L"NotConnected", 5, 3}, {L"Starting", 1, 3}, {L"Hamming", 0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(metrics::SinusDetectorCheckStateFromName(c.text), c.state);
        EXPECT_EQ(metrics::AudioSpectrumAnalyzerWindowTypeFromName(c.text), c.window);
    }
}
} // namespace
