/*
 * Checks the selector layout conversions between the server's wide-string form and the UI's
 * QString form, together with the comparison that works across the two. Data goes from server to
 * UI and back, and must come out unchanged. The comparison must then reject the same edited
 * records that a full conversion tells apart.
 */
#include "uirecords/SelectorLayoutData.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OrvAdmin::Ui;

TEST(SelectorLayoutData, LayoutsConvertBothWays)
{
    EXPECT_TRUE(LayoutsFromRest({}).empty());
    EXPECT_TRUE(LayoutsToRest({}).empty());
    EXPECT_TRUE(LayoutsEqualRest({}, {}));

    // Covers a filled layout, one with no slots and an empty slot text, all of which must survive
    // both directions. Read as a signed 32-bit number, 0x80000001 is negative and sorts before 2;
    // unsigned, it sorts after.
    const RestSelectorLayouts rest{
        {L"Main", {{1, L"ab1"}, {7, L"ab7"}}},
        {L"Запас", {}},
        // A name beyond the Basic Multilingual Plane and a slot beyond the
        // signed range order differently on the two sides.
        {L"\U0001F600", {{0x80000001u, L"far"}, {2, L""}}},
    };
    const SelectorLayouts ui = LayoutsFromRest(rest);
    ASSERT_EQ(ui.size(), 3u);
    EXPECT_EQ(ui.at(QStringLiteral("Main")), (SelectorLayoutSlots{{1, QStringLiteral("ab1")}, {7, QStringLiteral("ab7")}}));
    EXPECT_TRUE(ui.at(QStringLiteral("Запас")).empty());
    EXPECT_EQ(LayoutsToRest(ui), rest);
    EXPECT_TRUE(LayoutsEqualRest(ui, rest));
    EXPECT_EQ(LayoutsFromRest(LayoutsToRest(ui)), ui);
}

TEST(SelectorLayoutData, EqualsRestSeesEveryDifference)
{
    const RestSelectorLayouts base{{L"A", {{1, L"x"}, {2, L"y"}}}, {L"B", {{3, L"z"}}}};
    const SelectorLayouts ui = LayoutsFromRest(base);
    // Renaming and moving keep the counts and texts, so only comparing keys reveals them.
    const std::pair<const char*, std::function<void(RestSelectorLayouts&)>> cases[] = {
        {"layout removed", [](RestSelectorLayouts& r) { r.erase(L"B"); }},
        {"layout added", [](RestSelectorLayouts& r) { r[L"C"]; }},
        {"layout renamed", [](RestSelectorLayouts& r) { r[L"C"] = r[L"B"]; r.erase(L"B"); }},
        {"slot text", [](RestSelectorLayouts& r) { r[L"A"][2] = L"w"; }},
        {"slot moved", [](RestSelectorLayouts& r) { r[L"A"].erase(2); r[L"A"][4] = L"y"; }},
        {"slot added", [](RestSelectorLayouts& r) { r[L"B"][9] = L"n"; }},
    };
    for (const auto& [name, change] : cases)
    {
        RestSelectorLayouts rest = base;
        change(rest);
        EXPECT_FALSE(LayoutsEqualRest(ui, rest)) << name;
        EXPECT_NE(LayoutsFromRest(rest), ui) << name;
    }
}
} // namespace
