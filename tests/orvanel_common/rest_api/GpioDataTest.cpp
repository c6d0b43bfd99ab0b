#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/GpioData.h"
#include "rest_api/RestJson.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace
{
using OrvanelCommon::UserValue;
using RestApi::GPIData;
using RestApi::GPOData;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// A null name stands for an unset one.
GPIData Pin(std::uint64_t index, const wchar_t* name, std::optional<bool> value, std::optional<UserValue> userValue)
{
    GPIData pin;
    pin.index = index;
    if (name != nullptr)
        pin.name = name;
    pin.value = value;
    pin.userValue = userValue;
    return pin;
}

TEST(GpioData, UserValueTexts)
{
    struct Case
    {
        std::int32_t value;
        const wchar_t* text;
    };
    const Case cases[] = {{-1, L"Undefined"}, {0, L"False"}, {1, L"True"}, {2, L""}, {-2, L""}};
    for (const Case& c : cases)
        EXPECT_EQ(OrvanelCommon::UserValueToStr(static_cast<UserValue>(c.value)), c.text) << c.value;

    const std::vector<std::pair<std::wstring, UserValue>> texts = {
        {L"Undefined", UserValue::Undefined}, {L"False", UserValue::False}, {L"True", UserValue::True},
        {L"true", UserValue::False},          {L"maybe", UserValue::False}, {L"", UserValue::False},
    };
    for (const auto& [text, value] : texts)
        EXPECT_EQ(OrvanelCommon::StrToUserValue(text), value) << testing::PrintToString(text);
}

TEST(GpioData, ReadingIsLenient)
{
    struct Case
    {
        std::wstring text;
        GPIData expected;
    };
    const std::vector<Case> cases = {
        {L"{}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Index\":3,\"Name\":\"Door\",\"Value\":true,\"UserValue\":\"True\"}",
         Pin(3, L"Door", true, UserValue::True)},
        // The index is an unsigned 32-bit number; anything else reads as 0.
        {L"{\"Index\":-1}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Index\":4294967295}", Pin(4294967295u, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Index\":4294967296}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Index\":3.0}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Index\":\"3\"}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        // Forced levels: empty means nothing forced, an unknown text is False.
        {L"{\"UserValue\":\"\"}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"UserValue\":\"maybe\"}", Pin(0, nullptr, std::nullopt, UserValue::False)},
        {L"{\"UserValue\":\"true\"}", Pin(0, nullptr, std::nullopt, UserValue::False)},
        {L"{\"UserValue\":\"Undefined\"}", Pin(0, nullptr, std::nullopt, UserValue::Undefined)},
        {L"{\"UserValue\":1}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"UserValue\":null}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        // The level: null is false, a number is true when non-zero, a text is unreadable.
        {L"{\"Value\":null}", Pin(0, nullptr, false, std::nullopt)},
        {L"{\"Value\":0}", Pin(0, nullptr, false, std::nullopt)},
        {L"{\"Value\":\"true\"}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Name\":7,\"Value\":[true]}", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"{\"Name\":\"\"}", Pin(0, L"", std::nullopt, std::nullopt)},
        // Not an object: all defaults, no exception.
        {L"[{\"Index\":3}]", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"\"Index\"", Pin(0, nullptr, std::nullopt, std::nullopt)},
        {L"null", Pin(0, nullptr, std::nullopt, std::nullopt)},
    };
    for (const Case& c : cases)
    {
        // Start from a filled record: every member is assigned by the reader.
        GPIData pin = Pin(9, L"old", true, UserValue::True);
        EXPECT_TRUE(pin.FromJson(Parsed(c.text)));
        EXPECT_EQ(pin, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(GpioData, WritesGoldenTexts)
{
    struct Case
    {
        GPIData pin;
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {GPIData{}, L"{\"Index\":0}"},
        {Pin(3, L"Door", false, UserValue::Undefined),
         L"{\"Index\":3,\"Name\":\"Door\",\"UserValue\":\"Undefined\",\"Value\":false}"},
        {Pin(4294967296u, nullptr, true, std::nullopt), L"{\"Index\":4294967296,\"Value\":true}"},
        // A forced level without a text is written as the empty text.
        {Pin(1, nullptr, std::nullopt, static_cast<UserValue>(5)), L"{\"Index\":1,\"UserValue\":\"\"}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.pin), c.text);
}

TEST(GpioData, RoundTrips)
{
    const std::vector<GPIData> pins = {
        GPIData{},
        Pin(3, L"Door", false, UserValue::Undefined),
        Pin(4294967295u, L"", true, UserValue::False),
        Pin(7, L"\u0414\u0432\u0435\u0440\u044c", std::nullopt, UserValue::True),
    };
    for (const GPIData& pin : pins)
    {
        EXPECT_EQ(ReadFrom<GPIData>(Written(pin)), pin) << testing::PrintToString(Written(pin));
        GPOData output;
        static_cast<GPIData&>(output) = pin;
        EXPECT_EQ(Written(output), Written(pin));
        EXPECT_EQ(ReadFrom<GPOData>(Written(output)), output);
    }
}

TEST(GpioData, ListsThroughTheArrayHelpers)
{
    // Every element reads leniently, so a stray value in the list becomes an
    // input with all defaults instead of ending the list.
    const JSON::Value state =
        Parsed(L"{\"GPI\":[{\"Index\":1,\"UserValue\":\"True\"},\"x\",{\"Index\":2,\"Value\":false}],"
               L"\"Other\":{\"Index\":1}}");
    std::vector<GPIData> inputs{GPIData{}};
    EXPECT_TRUE(JSON::ReadArrayWith<GPIData>(state.GetItem(L"GPI"), inputs, &RestApi::ReadRecordElement<GPIData>));
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0], Pin(1, nullptr, std::nullopt, UserValue::True));
    EXPECT_EQ(inputs[1], GPIData{});
    EXPECT_EQ(inputs[2], Pin(2, nullptr, false, std::nullopt));

    // Not an array: false and an empty list.
    EXPECT_FALSE(JSON::ReadArrayWith<GPIData>(state.GetItem(L"Other"), inputs, &RestApi::ReadRecordElement<GPIData>));
    EXPECT_TRUE(inputs.empty());

    std::vector<GPOData> outputs;
    EXPECT_TRUE(JSON::Value::ReadArrayMember<std::vector<GPOData>>(state, L"GPI", outputs,
                                                                   &RestApi::ReadRecordElement<GPOData>));
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_EQ(outputs[2].value, false);
    EXPECT_FALSE(JSON::Value::ReadArrayMember<std::vector<GPOData>>(state, L"GPO", outputs,
                                                                    &RestApi::ReadRecordElement<GPOData>));

    // Written back through the array writer, in list order.
    JSON::Value written;
    JSON::SetArray<GPOData>(written, L"GPO", {outputs.begin(), outputs.end()},
                            [](JSON::Value& element, const GPOData& pin) { pin.ToJson(element); });
    EXPECT_EQ(written.ToString(), L"{\"GPO\":[]}");
    outputs.resize(2);
    outputs[1].index = 5;
    JSON::SetArray<GPOData>(written, L"GPO", outputs,
                            [](JSON::Value& element, const GPOData& pin) { pin.ToJson(element); });
    EXPECT_EQ(written.ToString(), L"{\"GPO\":[{\"Index\":0},{\"Index\":5}]}");
}

TEST(GpioData, HostileValuesGiveDefaultsAndUnsetMembers)
{
    // A lone surrogate is kept as the JSON library gives the text.
    const std::wstring lone = Parsed(L"\"\\ud800\"").GetString();
    struct Case
    {
        std::wstring text;
        GPIData expected;
    };
    const std::vector<Case> cases = {
        // Nested values are no index, name, level or user value.
        {L"{\"Index\":[[[[[[[[[[1]]]]]]]]]],\"Name\":{\"a\":{\"b\":{}}},\"Value\":{},\"UserValue\":[\"True\"]}",
         Pin(0, nullptr, std::nullopt, std::nullopt)},
        // A fraction is no index; a non-zero number is a high level; a text
        // that only contains a known one is False.
        {L"{\"Index\":1e308,\"Value\":-1e-308,\"UserValue\":\"\\u0000True\"}",
         Pin(0, nullptr, true, UserValue::False)},
        // A negative index is no index (never its bit pattern).
        {L"{\"Index\":-9223372036854775808,\"Name\":\"\\ud800\",\"UserValue\":\"True\\u0000\"}",
         Pin(0, lone.c_str(), std::nullopt, UserValue::False)},
        {L"{\"Index\":4294967296,\"Value\":0}", Pin(0, nullptr, false, std::nullopt)},
        {L"{\"Index\":4294967295}", Pin(4294967295u, nullptr, std::nullopt, std::nullopt)},
        // No object: all defaults.
        {L"[[],[],{}]", GPIData{}},
        {L"12", GPIData{}},
    };
    for (const Case& c : cases)
    {
        const std::string name = testing::PrintToString(c.text);
        GPIData pin = Pin(7, L"kept?", true, UserValue::True); // every member is read afresh
        EXPECT_TRUE(pin.FromJson(Parsed(c.text))) << name;
        EXPECT_EQ(pin, c.expected) << name << " read as " << testing::PrintToString(Written(pin));
        EXPECT_EQ(ReadFrom<GPIData>(Written(pin)), pin) << name;
    }
}
} // namespace
