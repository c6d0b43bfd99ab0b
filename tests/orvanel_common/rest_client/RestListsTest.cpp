#include "rest_client/RestLists.h"

#include "core/StringConvert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A record whose reader throws for an element that is not an object with an
// integer "N", as the strict parts of real records do.
struct ListItem
{
    int n = 0;
    bool FromJson(const JSON::Value& value)
    {
        n = value.GetItem(L"N").GetInt32();
        return true;
    }
};

struct ListReadCase
{
    const wchar_t* text;
    RestApi::ListReadStatus status;
    std::vector<int> items;
    std::size_t failedIndex;
};

TEST(RestLists, ReaderTellsNotJsonNotArrayAndFailedElementFromAnEmptyList)
{
    using S = RestApi::ListReadStatus;
    const ListReadCase cases[] = {
        {L"[]", S::Ok, {}, 0},
        {L" [ {\"N\":1}, {\"N\":2} ] ", S::Ok, {1, 2}, 0},
        {L"", S::NotJson, {}, 0},
        {L"not json", S::NotJson, {}, 0},
        {L"[{\"N\":1},", S::NotJson, {}, 0}, // truncated
        {L"\x01\x02\xff", S::NotJson, {}, 0},
        {L"{}", S::NotArray, {}, 0},
        {L"{\"Type\":\"DeviceCreateNotify\"}", S::NotArray, {}, 0},
        {L"\"[1]\"", S::NotArray, {}, 0},
        {L"null", S::NotArray, {}, 0},
        {L"[{\"N\":1},7,{\"N\":3}]", S::ElementFailed, {1}, 1},
        {L"[{\"N\":\"one\"}]", S::ElementFailed, {}, 0},
    };
    for (const ListReadCase& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.text));
        const auto result = RestApi::ReadListFromText<ListItem>(c.text);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.Ok(), c.status == S::Ok);
        std::vector<int> read;
        for (const ListItem& item : result.items)
            read.push_back(item.n);
        EXPECT_EQ(read, c.items);
        if (c.status == S::ElementFailed)
        {
            EXPECT_EQ(result.failedIndex, c.failedIndex);
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(RestLists, WritersGiveAnArrayInListOrder)
{
    const std::vector<int> empty;
    const std::vector<int> list = {3, 1, 2};
    const auto convert = [](const int& n) {
        JSON::Value value;
        value.Item(L"N").SetInt32(n);
        return value;
    };
    EXPECT_EQ(RestApi::ListToJsonText<int>(empty, convert), "[]");
    EXPECT_EQ(RestApi::ListToJsonText<int>(list, convert), "[{\"N\":3},{\"N\":1},{\"N\":2}]");

    JSON::Value target;
    target.Item(L"stale").SetInt32(1); // an object before: the writer makes it an array
    EXPECT_TRUE(RestApi::WriteListToJson<int>(target, list,
                                              [](JSON::Value& element, const int& n) { element.SetInt32(n); }));
    EXPECT_EQ(target.ToString(), L"[3,1,2]");
    // Round trip through the reader.
    const auto back = RestApi::ReadListFromText<ListItem>(Utf8ToWide(RestApi::ListToJsonText<int>(list, convert)));
    ASSERT_TRUE(back.Ok());
    ASSERT_EQ(back.items.size(), 3u);
    EXPECT_EQ(back.items[2].n, 2);
}

TEST(RestLists, AnElementThatCannotBeWrittenThrowsBeforeAnythingIsSent)
{
    const std::vector<int> list = {1};
    EXPECT_THROW((void)RestApi::ListToJsonText<int>(list, [](const int&) { return JSON::Value(); }),
                 JSON::Exception);
}
} // namespace
