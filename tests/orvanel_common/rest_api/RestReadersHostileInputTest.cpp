// Hostile shapes of otherwise valid JSON against the REST record readers:
// values nested far deeper than any record, placed as the record itself,
// under each of its keys and inside its lists, and lists far longer than a
// server sends. A reader gives defaults or throws JSON::Exception (where its
// record names one); it never crashes, never throws anything else, and what
// it read can always be written and turned into text again.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "core/StringConvert.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/PflParams.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/SinusDetectorNotify.h"

namespace
{
using resttest::Parsed;

// As deep as the parser accepts with the levels around it (at most three:
// a member of a list element).
constexpr std::size_t kDepth = JSON::kMaxNestingDepth - 3;

// A deep value and the same value cut two levels down: no record looks
// that far into a member, so both read alike.
struct DeepValue
{
    std::wstring deep;
    std::wstring shallow;
};

// [[[ ... ]]], {"a":{"a": ... }} and [{"a":[{"a": ... }]}], kDepth levels each.
std::vector<DeepValue> DeepValues()
{
    std::wstring arrays = std::wstring(kDepth, L'[') + std::wstring(kDepth, L']');
    std::wstring objects;
    std::wstring mixed;
    objects.reserve(kDepth * 6);
    mixed.reserve(kDepth * 7);
    for (std::size_t i = 0; i < kDepth; ++i)
    {
        objects += L"{\"a\":";
        mixed += (i % 2 == 0) ? L"[" : L"{\"a\":";
    }
    objects += L"1";
    mixed += L"1";
    for (std::size_t i = kDepth; i-- > 0;)
    {
        objects += L"}";
        mixed += (i % 2 == 0) ? L"]" : L"}";
    }
    return {{std::move(arrays), L"[[]]"}, {std::move(objects), L"{\"a\":{}}"}, {std::move(mixed), L"[{\"a\":[]}]"}};
}

const std::vector<DeepValue>& Deep()
{
    static const std::vector<DeepValue> values = DeepValues();
    return values;
}

// Reads `text` into a new record and gives the text of what was read
// (nothing: JSON::Exception). What was read must have a text form that
// reads back as the same record.
template <class R> std::optional<std::wstring> ReadText(const std::wstring& text, const std::string& what)
{
    const JSON::Value value = Parsed(text);
    R record{};
    try
    {
        (void)record.FromJson(value);
    }
    catch (const JSON::Exception&)
    {
        return std::nullopt;
    }
    catch (...)
    {
        ADD_FAILURE() << what << ": an exception other than JSON::Exception";
        return std::nullopt;
    }
    JSON::Value written;
    record.ToJson(written);
    std::wstring out;
    EXPECT_NO_THROW(out = written.ToString()) << what;
    R again{};
    EXPECT_NO_THROW((void)again.FromJson(Parsed(out))) << what;
    JSON::Value rewritten;
    again.ToJson(rewritten);
    EXPECT_EQ(rewritten, written) << what << ": " << testing::PrintToString(out);
    return out;
}

template <class R> bool ReadsSafely(const std::wstring& text, const std::string& what)
{
    return ReadText<R>(text, what).has_value();
}

// Every deep value as the record, under each key and as the element of a
// list under each key: each reads as its shallow form does (the same record,
// or JSON::Exception for both).
template <class R> void DeepValuesEverywhere(std::initializer_list<const wchar_t*> keys)
{
    const auto same = [](const std::wstring& deep, const std::wstring& shallow, const std::string& what)
    {
        EXPECT_EQ(ReadText<R>(deep, what), ReadText<R>(shallow, what + " (shallow)")) << what;
    };
    for (const DeepValue& value : Deep())
    {
        same(value.deep, value.shallow, "the record itself");
        for (const wchar_t* key : keys)
        {
            const std::string name = WideToUtf8(key) + " holding " + WideToUtf8(value.shallow);
            const std::wstring head = std::wstring(L"{\"") + key + L"\":";
            same(head + value.deep + L"}", head + value.shallow + L"}", name);
            same(head + L"[{},\"x\"," + value.deep + L"]}", head + L"[{},\"x\"," + value.shallow + L"]}", name + " list");
        }
    }
}

TEST(RestReadersHostileInput, DeeplyNestedValuesInDiagnosticRecords)
{
    DeepValuesEverywhere<RestApi::DeviceDiagnosticTestsConfig>(
        {L"QualityMeterInfo", L"ParallelQualityMetersAmount", L"AudioFiles", L"Vx6xxSpeakerTest",
         L"Vx6xxMicrophoneInputTestXLR", L"Vx604LineFrequencyResponseTest"});
    DeepValuesEverywhere<RestApi::DeviceDiagnosticTestsState>({L"OpenedWaveFiles", L"QualityMeterResults"});
    DeepValuesEverywhere<RestApi::DeviceDiagnosticTestsStateChangeNotify>({L"State", L"Type"});
}

TEST(RestReadersHostileInput, DeeplyNestedValuesInOperatorViewRecords)
{
    DeepValuesEverywhere<RestApi::Group>({L"Id", L"Color"});
    DeepValuesEverywhere<RestApi::Layout>(
        {L"Info", L"Buttons", L"VuAbonentIds", L"BtnFieldColumns", L"EnableButtonField", L"ControlFieldMode"});
    DeepValuesEverywhere<RestApi::MatrixConfigChangeNotify>({L"Config"});
    // Inside a button and inside the matrix list.
    for (const DeepValue& value : Deep())
    {
        const auto button = [](const std::wstring& v) { return L"{\"Buttons\":[{\"AbonentId\":" + v + L",\"Slot\":" + v + L"}]}"; };
        const auto infos = [](const std::wstring& v) { return L"{\"Config\":{\"Infos\":" + v + L"}}"; };
        const std::optional<std::wstring> layout = ReadText<RestApi::Layout>(button(value.deep), "button");
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout, ReadText<RestApi::Layout>(button(value.shallow), "button (shallow)"));
        // The button is kept; its abonent id, no text, is empty.
        const RestApi::Layout read = resttest::ReadFrom<RestApi::Layout>(button(value.deep));
        ASSERT_EQ(read.Buttons.size(), 1u);
        EXPECT_EQ(read.Buttons[0].abonentId, L"");
        const std::optional<std::wstring> matrices = ReadText<RestApi::MatrixConfigChangeNotify>(infos(value.deep), "infos");
        ASSERT_TRUE(matrices.has_value());
        EXPECT_EQ(matrices, ReadText<RestApi::MatrixConfigChangeNotify>(infos(value.shallow), "infos (shallow)"));
    }
}

TEST(RestReadersHostileInput, DeeplyNestedValuesInAbonentRecords)
{
    DeepValuesEverywhere<RestApi::Abonent>({L"Matrices", L"QualityMeterInfo", L"NoiseGateParams", L"VoxThresholds",
                                            L"CustomAttributeValues", L"DynamicPartners", L"DiagnosticsState",
                                            L"SipProxySpecific", L"DectSpecific", L"AbonentTrunkSpecific"});
    DeepValuesEverywhere<RestApi::PflParams>({L"AbonentId", L"PflType"});
    DeepValuesEverywhere<RestApi::SinusDetectorCommonConfig>({L"SinusDetectorGenFreq", L"SinusGendBFS"});
    DeepValuesEverywhere<RestApi::SinusDetectorAbonentState>({L"AbonentId", L"State"});
    DeepValuesEverywhere<RestApi::SinusDetectorAbonentStateCreateNotify>({L"Info"});
    DeepValuesEverywhere<RestApi::SinusDetectorAbonentStateDeletedNotify>({L"AbonentId"});
}

// A list of `count` copies of `element`.
std::wstring Repeated(const std::wstring& element, std::size_t count)
{
    std::wstring text = L"[";
    text.reserve(count * (element.size() + 1) + 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i != 0)
            text += L",";
        text += element;
    }
    return text + L"]";
}

TEST(RestReadersHostileInput, HugeListsAreReadWhole)
{
    constexpr std::size_t kCount = 100000;

    RestApi::Layout layout;
    EXPECT_TRUE(layout.FromJson(Parsed(L"{\"Buttons\":" +
                                       Repeated(L"{\"AbonentId\":\"a\",\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[1]}}",
                                                kCount) +
                                       L",\"VuAbonentIds\":" + Repeated(L"\"v\"", kCount) + L"}")));
    EXPECT_EQ(layout.Buttons.size(), kCount);
    EXPECT_EQ(layout.VuAbonentIds.size(), kCount);
    const RestApi::Layout copy = resttest::ReadFrom<RestApi::Layout>(resttest::Written(layout));
    EXPECT_TRUE(copy == layout);

    RestApi::DeviceDiagnosticTestsConfig config;
    EXPECT_TRUE(config.FromJson(Parsed(L"{\"AudioFiles\":" + Repeated(L"\"f.wav\"", kCount) + L"}")));
    EXPECT_EQ(config.AudioFiles.size(), kCount);

    RestApi::DeviceDiagnosticTestsState state;
    EXPECT_TRUE(state.FromJson(Parsed(L"{\"QualityMeterResults\":" + Repeated(L"{\"AbonentId\":\"a\"}", kCount) +
                                      L",\"OpenedWaveFiles\":" + Repeated(L"\"w\"", kCount) + L"}")));
    ASSERT_TRUE(state.QualityMeterResults.has_value());
    EXPECT_EQ(state.QualityMeterResults->size(), kCount);
    ASSERT_TRUE(state.OpenedWaveFiles.has_value());
    EXPECT_EQ(state.OpenedWaveFiles->size(), kCount);

    RestApi::MatrixConfigChangeNotify matrices;
    EXPECT_TRUE(matrices.FromJson(Parsed(L"{\"Config\":{\"Infos\":" + Repeated(L"{\"ID\":\"m\"}", kCount) + L"}}")));
    EXPECT_EQ(matrices.infos.size(), kCount);

    // One abonent with a huge partner set and attribute map.
    std::wstring attributes = L"{";
    for (std::size_t i = 0; i < kCount; ++i)
        attributes += (i == 0 ? L"\"k" : L",\"k") + std::to_wstring(i) + L"\":\"v\"";
    attributes += L"}";
    RestApi::Abonent abonent;
    EXPECT_TRUE(abonent.FromJson(Parsed(L"{\"Id\":\"a\",\"DynamicPartners\":" + Repeated(L"\"p\"", kCount) +
                                        L",\"CustomAttributeValues\":" + attributes + L"}")));
    ASSERT_TRUE(abonent.dynamicPartners.has_value());
    EXPECT_EQ(abonent.dynamicPartners->size(), 1u);
    EXPECT_EQ(abonent.customAttributeValues.size(), kCount);
}
} // namespace
