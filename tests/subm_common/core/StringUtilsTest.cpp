#include "core/StringUtils.h"

#include <gtest/gtest.h>

namespace
{
TEST(TextSplit, PartsBetweenDelimiters)
{
    struct SplitCase
    {
        std::wstring text;
        std::vector<std::wstring> parts;
    };
    const SplitCase cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a;b;c", {L"a", L"b", L"c"}},
        {L"a;;b", {L"a", L"", L"b"}},
        {L"a;", {L"a"}},        // a trailing delimiter adds no empty part
        {L"a;;", {L"a", L""}},  // but the one before it stays
        {L";", {L""}},
        {L";a", {L"", L"a"}},
        {L"x\u00E9;\U0001F600", {L"x\u00E9", L"\U0001F600"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitString(c.text, L';'), c.parts) << testing::PrintToString(c.text);
}
} // namespace
