/*
 * Checks how a layout button is read from JSON and written back, first alone and then in lists.
 * The Button helpers build expected values, and the table-driven tests compare both the return
 * value of FromJson and the button it leaves behind. That separates three outcomes: success, a
 * false return with a partly filled button, and an exception for a value that is not an object.
 * The last test sends the same reader and writer through metrics::ReadJsonArray and
 * JSON::Value::SetArray, where these outcomes decide how far a list is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "metrics/JsonArrayHelpers.h"
#include "rest_api/LayoutButton.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using OrvanelCommon::SlotAssignment;
using OrvanelCommon::SlotAssignmentKind;
using RestApi::LayoutButton;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// Leaves the slot unset. That is a different state from a slot that is present with an empty
// number list, and the expected values below rely on the difference.
LayoutButton Button(const wchar_t* abonentId)
{
    LayoutButton button;
    button.abonentId = abonentId;
    return button;
}

LayoutButton Button(const wchar_t* abonentId, SlotAssignmentKind kind, std::vector<std::uint32_t> slots)
{
    LayoutButton button = Button(abonentId);
    // The slot has to be engaged before Kind and Slots are assigned, because they live inside the
    // optional value.
    button.slot.emplace();
    button.slot->Kind = kind;
    button.slot->Slots = std::move(slots);
    return button;
}

TEST(LayoutButton, Reading)
{
    struct Case
    {
        std::wstring text;
        bool result;
        LayoutButton expected;
    };
    // An absent "Slot" leaves the slot unset, but null or {} sets it with kind Permanent, and so
    // does an unknown type text. In the last case a bad number ends the number list without
    // failing the read: [3,"x",5] gives {3} and true.
    const std::vector<Case> cases = {
        {L"{}", true, Button(L"")},
        {L"{\"AbonentId\":\"a1\"}", true, Button(L"a1")},
        {L"{\"AbonentId\":5,\"Slot\":null}", true, Button(L"", SlotAssignmentKind::Permanent, {})},
        {L"{\"AbonentId\":\"a1\",\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[3,5]}}", true,
         Button(L"a1", SlotAssignmentKind::Slot, {3, 5})},
        {L"{\"AbonentId\":\"a1\",\"Slot\":{\"SlotType\":\"Invisible\"}}", true,
         Button(L"a1", SlotAssignmentKind::Invisible, {})},
        // The numbers of a free kind are not read.
        {L"{\"Slot\":{\"SlotType\":\"Temporary\",\"Slots\":[1]}}", true,
         Button(L"", SlotAssignmentKind::Temporary, {})},
        {L"{\"Slot\":{}}", true, Button(L"", SlotAssignmentKind::Permanent, {})},
        {L"{\"Slot\":{\"SlotType\":\"Weird\",\"Slots\":[1]}}", true, Button(L"", SlotAssignmentKind::Permanent, {})},
        // Explicit numbers without "Slots": the read fails and the button keeps no slot.
        {L"{\"AbonentId\":\"a2\",\"Slot\":{\"SlotType\":\"Slot\"}}", false, Button(L"a2")},
        {L"{\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[3,\"x\",5]}}", true, Button(L"", SlotAssignmentKind::Slot, {3})},
    };
    for (const Case& c : cases)
    {
        // Start from a filled button: a missing key must clear the slot.
        LayoutButton button = Button(L"old", SlotAssignmentKind::Slot, {1});
        EXPECT_EQ(button.FromJson(Parsed(c.text)), c.result) << testing::PrintToString(c.text);
        // The button is compared after a false return too. For the text with id a2 the new id has
        // been taken over, while the slot {1} held before the read is gone.
        EXPECT_EQ(button, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(LayoutButton, ValueThatIsNotAnObjectThrows)
{
    // A null button throws, unlike a null "Slot" inside a button, which reads as a Permanent slot.
    for (const wchar_t* text : {L"[]", L"\"a1\"", L"5", L"null"})
    {
        LayoutButton button;
        EXPECT_THROW(button.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

TEST(LayoutButton, WritesGoldenTextsAndRoundTrips)
{
    struct Case
    {
        LayoutButton button;
        std::wstring text;
    };
    // Whole texts are compared, so key order and spacing count. An unset slot drops its key, while
    // a Permanent slot without numbers still writes "Slots":[].
    const std::vector<Case> cases = {
        {LayoutButton{}, L"{\"AbonentId\":\"\"}"},
        {Button(L"a1", SlotAssignmentKind::Slot, {3, 5}),
         L"{\"AbonentId\":\"a1\",\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[3,5]}}"},
        {Button(L"a2", SlotAssignmentKind::Permanent, {}),
         L"{\"AbonentId\":\"a2\",\"Slot\":{\"SlotType\":\"Permanent\",\"Slots\":[]}}"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Written(c.button), c.text);
        EXPECT_EQ(ReadFrom<LayoutButton>(c.text), c.button) << testing::PrintToString(c.text);
    }
}

TEST(LayoutButton, ListsThroughTheArrayHelpers)
{
    struct Case
    {
        std::wstring buttons;
        bool result;
        std::vector<LayoutButton> expected;
    };
    const std::vector<Case> cases = {
        {L"[]", true, {}},
        {L"[{\"AbonentId\":\"a1\"},{\"AbonentId\":\"a2\",\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[7]}}]",
         true,
         {Button(L"a1"), Button(L"a2", SlotAssignmentKind::Slot, {7})}},
        // A failing button ends the list and stays in it, without its slot.
        {L"[{\"AbonentId\":\"a1\"},{\"AbonentId\":\"a2\",\"Slot\":{\"SlotType\":\"Slot\"}},{\"AbonentId\":\"a3\"}]",
         false,
         {Button(L"a1"), Button(L"a2")}},
        // A value that is not an object ends the list as a new button.
        {L"[{\"AbonentId\":\"a1\"},\"a2\",{\"AbonentId\":\"a3\"}]", false, {Button(L"a1"), Button(L"")}},
        {L"{\"AbonentId\":\"a1\"}", false, {}},
        {L"\"a1\"", false, {}},
    };
    for (const Case& c : cases)
    {
        // The stale button shows that the helper discards earlier content, even when it returns
        // false because the value is not an array.
        std::vector<LayoutButton> buttons{Button(L"stale")};
        EXPECT_EQ(metrics::ReadJsonArray(Parsed(c.buttons), buttons), c.result) << testing::PrintToString(c.buttons);
        EXPECT_EQ(buttons, c.expected) << testing::PrintToString(c.buttons);
    }

    const auto writer = [](JSON::Value& element, const LayoutButton& button) { button.ToJson(element); };
    JSON::Value layout;
    JSON::Value::SetArray<LayoutButton>(layout, L"Buttons", {}, writer);
    EXPECT_EQ(layout.ToString(), L"{\"Buttons\":[]}");
    const std::vector<LayoutButton> two = {Button(L"a1"), Button(L"a2", SlotAssignmentKind::Slot, {1, 2})};
    // Writing the same key again replaces the empty array written above; the text below holds just
    // these two buttons.
    JSON::Value::SetArray<LayoutButton>(layout, L"Buttons", two, writer);
    EXPECT_EQ(layout.ToString(),
              L"{\"Buttons\":[{\"AbonentId\":\"a1\"},{\"AbonentId\":\"a2\",\"Slot\":{\"SlotType\":\"Slot\","
              L"\"Slots\":[1,2]}}]}");
    std::vector<LayoutButton> back;
    EXPECT_TRUE(metrics::ReadJsonArray(Parsed(layout.ToString()).GetItem(L"Buttons"), back));
    EXPECT_EQ(back, two);
}
} // namespace
