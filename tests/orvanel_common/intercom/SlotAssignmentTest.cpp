#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/SlotAssignment.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace
{
using OrvanelCommon::SlotAssignment;
using OrvanelCommon::SlotAssignmentKind;

using testsupport::ParsedJson;

SlotAssignment Assignment(SlotAssignmentKind kind, std::vector<std::uint32_t> slots)
{
    SlotAssignment assignment;
    assignment.Kind = kind;
    assignment.Slots = std::move(slots);
    return assignment;
}

TEST(SlotAssignment, KindTexts)
{
    struct Case
    {
        std::int32_t value;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"Slot"}, {1, L"Temporary"}, {2, L"Permanent"}, {3, L"Invisible"}, {4, L""}, {-1, L""}};
    for (const Case& c : cases)
    {
        const auto kind = static_cast<SlotAssignmentKind>(c.value);
        EXPECT_EQ(OrvanelCommon::SlotAssignmentKindToStr(kind), c.text) << c.value;
        if (*c.text != L'\0')
        {
            EXPECT_EQ(OrvanelCommon::SlotAssignmentKindFromStr(c.text), kind) << c.value;
        }
    }
    EXPECT_EQ(OrvanelCommon::SlotAssignmentKindFromStr(L"slot"), std::nullopt);
    EXPECT_EQ(OrvanelCommon::SlotAssignmentKindFromStr(L""), std::nullopt);
}

TEST(SlotAssignment, Reading)
{
    struct Case
    {
        std::wstring text;
        bool result;
        SlotAssignment expected;
    };
    // Every case starts from kind Invisible with the numbers 8, 9.
    const std::vector<Case> cases = {
        // Free kinds leave the numbers alone; a missing or unknown kind is Permanent.
        {L"{}", true, Assignment(SlotAssignmentKind::Permanent, {8, 9})},
        {L"{\"SlotType\":\"Temporary\",\"Slots\":[1]}", true, Assignment(SlotAssignmentKind::Temporary, {8, 9})},
        {L"{\"SlotType\":\"Mirror\",\"Slots\":[1]}", true, Assignment(SlotAssignmentKind::Permanent, {8, 9})},
        {L"{\"SlotType\":\"slot\",\"Slots\":[1]}", true, Assignment(SlotAssignmentKind::Permanent, {8, 9})},
        {L"{\"SlotType\":0,\"Slots\":[1]}", true, Assignment(SlotAssignmentKind::Permanent, {8, 9})},
        // Explicit numbers need "Slots".
        {L"{\"SlotType\":\"Slot\"}", false, Assignment(SlotAssignmentKind::Slot, {8, 9})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":[3,5]}", true, Assignment(SlotAssignmentKind::Slot, {3, 5})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":[]}", true, Assignment(SlotAssignmentKind::Slot, {})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":[3,\"x\",5]}", true, Assignment(SlotAssignmentKind::Slot, {3})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":[4294967295,4294967296,1]}", true,
         Assignment(SlotAssignmentKind::Slot, {4294967295u})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":[-1,2]}", true, Assignment(SlotAssignmentKind::Slot, {})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":[2.0]}", true, Assignment(SlotAssignmentKind::Slot, {})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":7}", true, Assignment(SlotAssignmentKind::Slot, {})},
        {L"{\"SlotType\":\"Slot\",\"Slots\":{\"0\":1}}", true, Assignment(SlotAssignmentKind::Slot, {})},
        // Not an object: Permanent, no exception.
        {L"[\"Slot\"]", true, Assignment(SlotAssignmentKind::Permanent, {8, 9})},
        {L"\"Slot\"", true, Assignment(SlotAssignmentKind::Permanent, {8, 9})},
    };
    for (const Case& c : cases)
    {
        SlotAssignment assignment = Assignment(SlotAssignmentKind::Invisible, {8, 9});
        EXPECT_EQ(assignment.FromJson(ParsedJson(c.text)), c.result) << testing::PrintToString(c.text);
        EXPECT_EQ(assignment, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(SlotAssignment, WritingAndBack)
{
    struct Case
    {
        SlotAssignment assignment;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {SlotAssignment{}, L"{\"SlotType\":\"Permanent\",\"Slots\":[]}"},
        {Assignment(SlotAssignmentKind::Slot, {3, 5, 4294967295u}),
         L"{\"SlotType\":\"Slot\",\"Slots\":[3,5,4294967295]}"},
        // Numbers of a free kind are written, but not read back.
        {Assignment(SlotAssignmentKind::Temporary, {1}), L"{\"SlotType\":\"Temporary\",\"Slots\":[1]}"},
        {Assignment(static_cast<SlotAssignmentKind>(7), {}), L"{\"SlotType\":\"\",\"Slots\":[]}"},
    };
    for (const Case& c : cases)
    {
        JSON::Value value;
        c.assignment.ToJson(value);
        EXPECT_EQ(value.ToString(), c.text);
    }
    for (const SlotAssignment& assignment :
         {SlotAssignment{}, Assignment(SlotAssignmentKind::Slot, {3, 5}), Assignment(SlotAssignmentKind::Slot, {}),
          Assignment(SlotAssignmentKind::Invisible, {})})
    {
        JSON::Value value;
        assignment.ToJson(value);
        SlotAssignment back;
        EXPECT_TRUE(back.FromJson(ParsedJson(value.ToString())));
        EXPECT_EQ(back, assignment) << testing::PrintToString(value.ToString());
    }
}
} // namespace
