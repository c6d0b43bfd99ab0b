// Split work shared with the helper thread, and list reads that use it:
// every index worked once, nothing left running on return, and a list read
// in ranges gives the records and the reports of a read of one element
// after the other.

#include "rest_client/ChunkedWork.h"
#include "rest_client/RequestBodies.h"
#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using RestApi::detail::ForEachChunk;

// Each index is counted by the range that covers it; a range never leaves
// [0, count) nor exceeds the chunk, and says truly whether it runs on the
// caller's thread. Several callers at once share the one helper.
TEST(ChunkedWorkTest, EveryIndexIsWorkedOnceBeforeTheCallReturns)
{
    struct Case
    {
        std::size_t count;
        std::size_t chunk;
    };
    const std::vector<Case> cases = {{0, 16}, {1, 16}, {16, 16}, {17, 16}, {33, 16}, {1000, 16},
                                     {1000, 1}, {7, 0}, {5000, 7}, {100, 1000}};
    for (const Case& c : cases)
    {
        constexpr int kCallers = 4;
        std::vector<std::vector<std::atomic<int>>> counts(kCallers);
        std::vector<std::atomic<bool>> badRange(kCallers);
        std::vector<std::thread> callers;
        for (int t = 0; t < kCallers; ++t)
        {
            counts[t] = std::vector<std::atomic<int>>(c.count);
            callers.emplace_back(
                [&, t]
                {
                    const std::thread::id self = std::this_thread::get_id();
                    ForEachChunk(c.count, c.chunk,
                                 [&](std::size_t begin, std::size_t end, bool onCaller)
                                 {
                                     if (begin >= end || end > c.count || end - begin > std::max<std::size_t>(c.chunk, 1))
                                         badRange[t] = true;
                                     if (onCaller != (std::this_thread::get_id() == self))
                                         badRange[t] = true;
                                     for (std::size_t i = begin; i < end && i < c.count; ++i)
                                         counts[t][i].fetch_add(1);
                                 });
                    // Read on the caller's thread right after the return: a
                    // range still running on the helper would show here.
                    for (std::size_t i = 0; i < c.count; ++i)
                        if (counts[t][i].load() != 1)
                            badRange[t] = true;
                });
        }
        for (std::thread& caller : callers)
            caller.join();
        for (int t = 0; t < kCallers; ++t)
            EXPECT_FALSE(badRange[t]) << "count " << c.count << " chunk " << c.chunk << " caller " << t;
    }
}

// A record whose reader throws a std::exception for elements that are not
// objects and an int for the object {"fatal":true}.
struct Probe
{
    std::wstring name;
    bool FromJson(const JSON::Value& value)
    {
        if (value.GetType() != JSON::Value::kObject)
            throw std::runtime_error("not an object");
        if (JSON::GetBoolOr(value, L"fatal", false))
            throw 7;
        name = JSON::GetWStringOr(value, L"name", L"?");
        return true;
    }
};

// What a read of one element after the other gives.
struct OneByOne
{
    std::vector<std::wstring> names;
    std::vector<std::size_t> skipped;
    bool threwInt = false;
};
OneByOne ReadOneByOne(const JSON::Value& array)
{
    OneByOne out;
    for (std::size_t i = 0; i < array.GetArraySize(); ++i)
    {
        Probe probe;
        try
        {
            (void)probe.FromJson(array.GetElement(i));
            out.names.push_back(probe.name);
        }
        catch (const std::exception&)
        {
            out.skipped.push_back(i);
        }
        catch (int)
        {
            out.threwInt = true;
            return out;
        }
    }
    return out;
}

// Lists of every length around the range size and far above it, with
// unreadable elements at the ends of ranges, alone and in runs, and one
// that ends the read: the records, their order and the reported positions
// (in order, with the count) match the one-by-one read; a handed-over
// array is freed, a const one left as it was.
TEST(ChunkedWorkTest, ListsReadInRangesGiveTheRecordsAndReportsOfAReadInOrder)
{
    const std::size_t range = RestApi::detail::kReadRange;
    struct Case
    {
        std::size_t count;
        std::vector<std::size_t> unreadable;
        std::size_t fatal; // no fatal element when >= count
    };
    const std::vector<Case> cases = {
        {0, {}, 0},
        {1, {0}, 1},
        {range, {0, range - 1}, range},
        {range + 1, {range}, range + 1},
        {3 * range + 5, {range - 1, range, range + 1, 2 * range}, 999},
        {2000, {0, 1, 2, 15, 16, 17, 999, 1998, 1999}, 5000},
        {2000, {3, 700, 1500}, 1000},
        {2000, {}, 0},
        {5000, {4999}, 10000},
    };
    for (const Case& c : cases)
    {
        std::string text = "[";
        for (std::size_t i = 0; i < c.count; ++i)
        {
            if (i > 0)
                text += ",";
            if (i == c.fatal)
                text += "{\"fatal\":true}";
            else if (std::find(c.unreadable.begin(), c.unreadable.end(), i) != c.unreadable.end())
                text += (i % 2 == 0) ? "17" : "[{\"name\":\"inner\"}]";
            else
                text += "{\"name\":\"n" + std::to_string(i) + "\",\"deep\":[[1,{\"x\":[2]}]]}";
        }
        text += "]";
        JSON::Value released;
        ASSERT_TRUE(JSON::ParseUtf8Text(text, released));
        const JSON::Value kept = released;
        const OneByOne expected = ReadOneByOne(kept);
        const std::string where = "count " + std::to_string(c.count);

        for (const bool handOver : {false, true})
        {
            std::vector<std::size_t> skipped;
            bool countsRight = true;
            const auto onUnreadable = [&](std::size_t i, std::size_t count, const std::exception&)
            {
                skipped.push_back(i);
                countsRight = countsRight && count == c.count;
            };
            std::shared_ptr<std::vector<Probe>> read;
            bool threwInt = false;
            try
            {
                if (handOver)
                    read = RestApi::detail::ReadElements<Probe>(released, onUnreadable);
                else
                    read = RestApi::detail::ReadElements<Probe>(kept, onUnreadable);
            }
            catch (int)
            {
                threwInt = true;
            }
            EXPECT_EQ(threwInt, expected.threwInt) << where;
            EXPECT_EQ(skipped, expected.skipped) << where;
            EXPECT_TRUE(countsRight) << where;
            if (!expected.threwInt)
            {
                ASSERT_TRUE(read) << where;
                std::vector<std::wstring> names;
                for (const Probe& probe : *read)
                    names.push_back(probe.name);
                EXPECT_EQ(names, expected.names) << where;
            }
        }
        JSON::Value original;
        ASSERT_TRUE(JSON::ParseUtf8Text(text, original));
        EXPECT_TRUE(kept == original) << where;
        if (!expected.threwInt)
        {
            for (std::size_t i = 0; i < released.GetArraySize(); ++i)
                ASSERT_EQ(released.GetElement(i).GetType(), JSON::Value::kUndefined) << where << " element " << i;
        }
    }
}
} // namespace
