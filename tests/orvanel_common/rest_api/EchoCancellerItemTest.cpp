/*
 * Turns echo canceller records from JSON text into Items and back, alone and in lists, and
 * compares the results exactly. Parsed supplies the JSON value, FromJson overwrites a prepared
 * Item, and the output of ToJson is checked as text or read back. Reading is lenient: an unusable
 * key falls back to the value in kNew, which the first test ties to Item{}, and FromJson returns
 * true even for a non-object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace
{
using Item = RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// The arguments are positional, own id and flag before the reference pair, so swapped texts or
// flags still compile.
Item MakeItem(const wchar_t* id, bool in, const wchar_t* refId, bool refIn, std::int32_t delayMs, bool enabled)
{
    Item item;
    item.abonentId = id;
    item.abonentIn = in;
    item.refAbonentId = refId;
    item.refAbonentIn = refIn;
    item.echoDelayMs = delayMs;
    item.enabled = enabled;
    return item;
}

// Spelled out instead of using Item{}, so a changed default in the record fails the first test.
// AbonentIn and Enabled start as true, RefAbonentIn as false.
const Item kNew = MakeItem(L"", true, L"", false, 0, true);

TEST(EchoCancellerItem, NewItemAndItsWrittenForm)
{
    EXPECT_EQ(Item{}, kNew);
    // All six keys are written even at their defaults, in alphabetical order. The whole text is
    // compared, so order and spacing count.
    EXPECT_EQ(Written(Item{}), L"{\"AbonentId\":\"\",\"AbonentIn\":true,\"EchoDelayMs\":0,\"Enabled\":true,"
                               L"\"RefAbonentId\":\"\",\"RefAbonentIn\":false}");
    EXPECT_EQ(Written(MakeItem(L"a1", false, L"a2", true, -20, false)),
              L"{\"AbonentId\":\"a1\",\"AbonentIn\":false,\"EchoDelayMs\":-20,\"Enabled\":false,"
              L"\"RefAbonentId\":\"a2\",\"RefAbonentIn\":true}");
}

TEST(EchoCancellerItem, ReadingGivesTheNewItemValuesForMissingOrOddKeys)
{
    struct Case
    {
        std::wstring text;
        Item expected;
    };
    // Delays out of range are neither wrapped nor clamped: 2147483648 is one above the 32-bit
    // maximum and gives 0, and 12.5 is not cut to 12. The minimum is spelled -2147483647 - 1
    // because the literal 2147483648 does not fit a 32-bit int.
    const std::vector<Case> cases = {
        {L"{}", kNew},
        {L"{\"AbonentId\":\"a1\",\"AbonentIn\":false,\"RefAbonentId\":\"a2\",\"RefAbonentIn\":true,"
         L"\"EchoDelayMs\":120,\"Enabled\":false}",
         MakeItem(L"a1", false, L"a2", true, 120, false)},
        // Flags: null is false, numbers are true when non-zero, texts are unreadable.
        {L"{\"Enabled\":null,\"AbonentIn\":0,\"RefAbonentIn\":2}", MakeItem(L"", false, L"", true, 0, false)},
        {L"{\"Enabled\":\"false\",\"AbonentIn\":[],\"RefAbonentIn\":{}}", kNew},
        // The delay is a signed 32-bit integer.
        {L"{\"EchoDelayMs\":-2147483648}", MakeItem(L"", true, L"", false, -2147483647 - 1, true)},
        {L"{\"EchoDelayMs\":2147483648}", kNew},
        {L"{\"EchoDelayMs\":12.5}", kNew},
        {L"{\"EchoDelayMs\":\"12\"}", kNew},
        {L"{\"AbonentId\":1,\"RefAbonentId\":null}", kNew},
        // Not an object: a new item, no exception.
        {L"[\"a1\",true]", kNew},
        {L"false", kNew},
    };
    for (const Case& c : cases)
    {
        // Each member starts with a value other than its default, so one that FromJson skipped
        // would show: for {} the 99 must become 0 and Enabled must turn true.
        Item item = MakeItem(L"old", false, L"oldRef", true, 99, false);
        EXPECT_TRUE(item.FromJson(Parsed(c.text)));
        EXPECT_EQ(item, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(EchoCancellerItem, RoundTrips)
{
    // These cover all defaults, no defaults, and a non-ASCII id with the largest delay.
    for (const Item& item : {kNew, MakeItem(L"a1", false, L"a2", true, -20, false),
                             MakeItem(L"\u00e9\u4e2d", true, L"", true, 2147483647, true)})
        EXPECT_EQ(ReadFrom<Item>(Written(item)), item) << testing::PrintToString(Written(item));
}

TEST(EchoCancellerItem, ListsThroughTheArrayHelpers)
{
    const auto reader = &RestApi::ReadRecordElement<Item>;
    const auto writer = [](JSON::Value& element, const Item& item) { item.ToJson(element); };

    const JSON::Value config = Parsed(L"{\"EchoCancellerItems\":[{\"AbonentId\":\"a\",\"EchoDelayMs\":5},7,"
                                      L"{\"AbonentId\":\"b\",\"Enabled\":false}],\"Wrong\":{\"AbonentId\":\"a\"}}");
    // The list starts with one item, so a size of 3 rather than 4 proves that reading replaces the
    // content.
    std::vector<Item> items{kNew};
    EXPECT_TRUE(JSON::Value::ReadArrayMember<std::vector<Item>>(config, L"EchoCancellerItems", items, reader));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], MakeItem(L"a", true, L"", false, 5, true));
    EXPECT_EQ(items[1], kNew); // a stray value reads as a new item
    EXPECT_EQ(items[2], MakeItem(L"b", true, L"", false, 0, false));

    // A missing key, an object in place of the array and a holder that is not
    // an object all give false and an empty list.
    for (const wchar_t* key : {L"Missing", L"Wrong"})
    {
        // Refilled for each key, since the read before leaves the list empty and the check for
        // clearing would then prove nothing.
        items.assign(2, kNew);
        EXPECT_FALSE(JSON::Value::ReadArrayMember<std::vector<Item>>(config, key, items, reader)) << key;
        EXPECT_TRUE(items.empty()) << key;
    }
    items.assign(2, kNew);
    EXPECT_FALSE(JSON::Value::ReadArrayMember<std::vector<Item>>(Parsed(L"[{\"EchoCancellerItems\":[]}]"),
                                                                 L"EchoCancellerItems", items, reader));
    EXPECT_TRUE(items.empty());

    JSON::Value written;
    JSON::Value::SetArray<Item>(written, L"EchoCancellerItems", {}, writer);
    EXPECT_EQ(written.ToString(), L"{\"EchoCancellerItems\":[]}");
    const std::vector<Item> two = {MakeItem(L"a", true, L"b", false, 1, true),
                                   MakeItem(L"c", false, L"d", true, 2, false)};
    // The key already holds the empty array from the step above, and an existing array may be
    // written over.
    JSON::Value::SetArray<Item>(written, L"EchoCancellerItems", two, writer);
    std::vector<Item> back;
    EXPECT_TRUE(JSON::Value::ReadArrayMember<std::vector<Item>>(Parsed(written.ToString()), L"EchoCancellerItems", back,
                                                                reader));
    EXPECT_EQ(back, two);

    // Writing into a member of another type is the JSON type error.
    JSON::Value holder = Parsed(L"{\"EchoCancellerItems\":5}");
    EXPECT_THROW(JSON::Value::SetArray<Item>(holder, L"EchoCancellerItems", two, writer), JSON::Exception);
}
} // namespace
