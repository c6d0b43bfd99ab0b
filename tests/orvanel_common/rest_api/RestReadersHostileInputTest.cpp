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

// [[[ ... ]]], {"a":{"a": ... }} and [{"a":[{"a": ... }]}], kDepth levels each.
std::vector<std::wstring> DeepValues()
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
    return {std::move(arrays), std::move(objects), std::move(mixed)};
}

const std::vector<std::wstring>& Deep()
{
    static const std::vector<std::wstring> values = DeepValues();
    return values;
}

// Reads `text` into a new record; true when it read (false: JSON::Exception).
// What was read is written again and must have a text form.
template <class R> bool ReadsSafely(const std::wstring& text, const std::string& what)
{
    const JSON::Value value = Parsed(text);
    R record{};
    try
    {
        (void)record.FromJson(value);
    }
    catch (const JSON::Exception&)
    {
        return false;
    }
    catch (...)
    {
        ADD_FAILURE() << what << ": an exception other than JSON::Exception";
        return false;
    }
    JSON::Value written;
    EXPECT_NO_THROW(record.ToJson(written)) << what;
    EXPECT_NO_THROW((void)written.ToString()) << what;
    return true;
}

// Every deep value as the record, under each key and as the element of a
// list under each key.
template <class R> void DeepValuesEverywhere(std::initializer_list<const wchar_t*> keys)
{
    for (const std::wstring& deep : Deep())
    {
        (void)ReadsSafely<R>(deep, "the record itself");
        for (const wchar_t* key : keys)
        {
            const std::string name = WideToUtf8(key);
            (void)ReadsSafely<R>(std::wstring(L"{\"") + key + L"\":" + deep + L"}", name);
            (void)ReadsSafely<R>(std::wstring(L"{\"") + key + L"\":[{},\"x\"," + deep + L"]}", name + " list");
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
    for (const std::wstring& deep : Deep())
    {
        EXPECT_TRUE(ReadsSafely<RestApi::Layout>(L"{\"Buttons\":[{\"AbonentId\":" + deep + L",\"Slot\":" + deep +
                                                     L"}]}",
                                                 "button"));
        EXPECT_TRUE(ReadsSafely<RestApi::MatrixConfigChangeNotify>(L"{\"Config\":{\"Infos\":" + deep + L"}}",
                                                                   "infos"));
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
