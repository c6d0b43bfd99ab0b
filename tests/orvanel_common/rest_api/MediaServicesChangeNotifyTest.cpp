/*
 * Checks that the media services notification reads its counters leniently and writes them back
 * together with its type. ReadNotify parses a text and fills a notification; a wrong count, an
 * unknown service type or an element that is not an object turns into defaults instead of an
 * error, so the elements after it keep their places.
 */
#include "rest_api/MediaServicesChangeNotify.h"

#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OrvanelCommon::MediaServiceType;
using RestApi::MediaServiceCounters;

RestApi::MediaServicesChangeNotify ReadNotify(const std::wstring& text)
{
    JSON::Value value;
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(JSON::ParseString(text, value)) << WideToUtf8(text);
    RestApi::MediaServicesChangeNotify notify;
    EXPECT_TRUE(notify.FromJson(value));
    return notify;
}

// The numbers in a counters entry follow the order of the keys in the fully filled case below:
// active devices, assigned providers, total providers, pending requests, total requests.
struct CountersReadCase
{
    const wchar_t* text;
    std::vector<MediaServiceCounters> counters;
};

TEST(MediaServicesChangeNotify, ReadsCountersLenientlyAsTheServerSendsThem)
{
    // Type texts are matched with their case, so "logging" is Undefined. The limits are those of a
    // signed 32-bit number: -2147483648 is kept, while 4294967296 reads as 0.
    const CountersReadCase cases[] = {
        {LR"({"Type":"MediaServicesChangeNotify"})", {}},
        {LR"({"Type":"MediaServicesChangeNotify","Counters":{}})", {}},
        {LR"({"Type":"MediaServicesChangeNotify","Counters":"x"})", {}},
        {LR"({"Counters":[{"ServiceType":"Logging","ActiveDevices":1,"AssignedProviders":2,"TotalProviders":3,
                          "PendingRequests":4,"TotalRequests":5},{"ServiceType":"Meter"}]})",
         {{MediaServiceType::Logging, 1, 2, 3, 4, 5}, {MediaServiceType::Meter, 0, 0, 0, 0, 0}}},
        // Unknown or missing type texts are Undefined; a count given as a
        // text, a fraction or beyond 32 bits reads as 0.
        {LR"({"Counters":[{"ServiceType":"logging","ActiveDevices":"7","TotalRequests":2.5},
                          {"PendingRequests":4294967296,"TotalProviders":-2147483648}]})",
         {{MediaServiceType::Undefined, 0, 0, 0, 0, 0}, {MediaServiceType::Undefined, 0, 0, -2147483648LL, 0, 0}}},
        // An element that is not an object reads as all defaults.
        {LR"({"Counters":[{"ServiceType":"Generator","TotalRequests":9},3,{"ServiceType":"Logging"}]})",
         {{MediaServiceType::Generator, 0, 0, 0, 0, 9},
          {MediaServiceType::Undefined, 0, 0, 0, 0, 0},
          {MediaServiceType::Logging, 0, 0, 0, 0, 0}}},
    };
    for (const CountersReadCase& c : cases)
    {
        // The trace also covers failures reported inside ReadNotify.
        SCOPED_TRACE(WideToUtf8(c.text));
        const auto notify = ReadNotify(c.text);
        // The base reads "Type" as it stands (the empty text when missing).
        const bool typed = std::wstring(c.text).find(L"\"Type\"") != std::wstring::npos;
        // The search above includes the opening quote, so "ServiceType" does not count as "Type".
        EXPECT_EQ(notify.typeName, typed ? L"MediaServicesChangeNotify" : L"");
        EXPECT_EQ(notify.Counters, c.counters);
    }
}

TEST(MediaServicesChangeNotify, WritesTypeAndCountersAndReadsThemBack)
{
    // A new notification already carries its type name, and an empty list is still written as an
    // array.
    RestApi::MediaServicesChangeNotify empty;
    JSON::Value emptyJson;
    empty.ToJson(emptyJson);
    EXPECT_EQ(emptyJson.ToString(), L"{\"Counters\":[],\"Type\":\"MediaServicesChangeNotify\"}");

    RestApi::MediaServicesChangeNotify notify;
    notify.Counters = {{MediaServiceType::RtpProxy, 1, 2, 3, 4, 5}, {MediaServiceType::Undefined, 0, 0, 0, 0, 7}};
    JSON::Value json;
    notify.ToJson(json);
    const JSON::Value& first = json.GetItem(L"Counters").GetElement(0);
    EXPECT_EQ(first.GetItem(L"ServiceType").GetString(), L"RtpProxy");
    EXPECT_EQ(first.GetItem(L"TotalRequests").GetInt64(), 5);
    // Undefined has a text of its own, so an entry of that type survives writing and reading.
    EXPECT_EQ(json.GetItem(L"Counters").GetElement(1).GetItem(L"ServiceType").GetString(), L"Undefined");
    EXPECT_EQ(ReadNotify(json.ToString()).Counters, notify.Counters);
}
} // namespace
