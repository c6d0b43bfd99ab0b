#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/Abonent.h"

namespace
{
using OrvanelCommon::AudioIoMode;
using OrvanelCommon::IntercomTapMode;
using OrvanelCommon::NsLevel;
using RestApi::Abonent;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// The written member `key`, or an undefined value when it was not written.
JSON::Value WrittenMember(const Abonent& abonent, const wchar_t* key)
{
    JSON::Value value;
    abonent.ToJson(value);
    const JSON::Value* member = value.FindItem(key);
    return member != nullptr ? *member : JSON::Value();
}

TEST(AbonentRecord, EnumerationsAndTheirFallbacks)
{
    const Abonent a = ReadFrom<Abonent>(
        L"{\"AudioIoMode\":\"MonoIo\",\"LogServiceTapMode\":\"TapSomewhere\",\"NsLevel\":\"Extreme\","
        L"\"TestMode\":\"Tone2\"}");
    EXPECT_EQ(a.audioIoMode, AudioIoMode::MonoIo);
    EXPECT_EQ(a.logServiceTapMode, IntercomTapMode::TapAbonent);
    EXPECT_FALSE(a.nsLevel.has_value());
    EXPECT_EQ(a.testMode, OrvanelCommon::ETestMode::Tone2);
    EXPECT_EQ(ReadFrom<Abonent>(L"{\"AudioIoMode\":\"Default\"}").audioIoMode, AudioIoMode::Default);
    EXPECT_FALSE(ReadFrom<Abonent>(L"{\"AudioIoMode\":\"mono\",\"TestMode\":\"MuteIn\"}").testMode.has_value());

    // A missing tap mode, or one of another type, keeps what the record held;
    // the other members are assigned on every read.
    Abonent held;
    held.logServiceTapMode = IntercomTapMode::TapIn;
    held.nsLevel = NsLevel::High;
    EXPECT_TRUE(held.FromJson(Parsed(L"{\"LogServiceTapMode\":3}")));
    EXPECT_EQ(held.logServiceTapMode, IntercomTapMode::TapIn);
    EXPECT_FALSE(held.nsLevel.has_value());
    EXPECT_TRUE(held.FromJson(Parsed(L"{\"LogServiceTapMode\":\"TapDevice\"}")));
    EXPECT_EQ(held.logServiceTapMode, IntercomTapMode::TapDevice);
    EXPECT_EQ(WrittenMember(held, L"LogServiceTapMode").GetString(), L"TapDevice");
}

TEST(AbonentRecord, CustomAttributeValuesAlwaysWrittenAndEmptiedOnRead)
{
    struct Case
    {
        const wchar_t* json;
        std::map<std::wstring, std::wstring> values;
        const wchar_t* written;
    };
    const Case cases[] = {
        {L"{}", {}, L"{}"},
        {L"{\"CustomAttributeValues\":[\"a\"]}", {}, L"{}"},
        {L"{\"CustomAttributeValues\":{\"floor\":\"2\",\"\":\"x\",\"room\":4,\"wing\":\"B\"}}",
         {{L"floor", L"2"}, {L"wing", L"B"}},
         L"{\"floor\":\"2\",\"wing\":\"B\"}"},
    };
    for (const Case& c : cases)
    {
        Abonent abonent;
        abonent.customAttributeValues = {{L"old", L"1"}};
        EXPECT_TRUE(abonent.FromJson(Parsed(c.json)));
        EXPECT_EQ(abonent.customAttributeValues, c.values) << c.json;
        EXPECT_EQ(WrittenMember(abonent, L"CustomAttributeValues").ToString(), c.written) << c.json;
    }
}

TEST(AbonentRecord, DynamicPartnersReplacedOnlyByAnArray)
{
    const Abonent read = ReadFrom<Abonent>(L"{\"DynamicPartners\":[\"b\",\"a\",\"a\"]}");
    EXPECT_EQ(read.dynamicPartners, (std::set<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(WrittenMember(read, L"DynamicPartners").ToString(), L"[\"a\",\"b\"]");

    Abonent held = read;
    EXPECT_TRUE(held.FromJson(Parsed(L"{\"DynamicPartners\":\"c\"}")));
    EXPECT_EQ(held.dynamicPartners, read.dynamicPartners);
    EXPECT_TRUE(held.FromJson(Parsed(L"{}")));
    EXPECT_EQ(held.dynamicPartners, read.dynamicPartners);

    Abonent empty;
    empty.dynamicPartners.emplace();
    EXPECT_EQ(WrittenMember(empty, L"DynamicPartners").ToString(), L"[]");
    EXPECT_EQ(WrittenMember(Abonent{}, L"DynamicPartners").GetType(), JSON::Value::kUndefined);

    Abonent strict;
    EXPECT_THROW(strict.FromJson(Parsed(L"{\"DynamicPartners\":[\"a\",3]}")), JSON::Exception);
}

TEST(AbonentRecord, NestedGroups)
{
    // Thresholds that are all unset are not written at all.
    const Abonent vox = ReadFrom<Abonent>(L"{\"VoxThresholds\":{}}");
    ASSERT_TRUE(vox.voxThresholds.has_value());
    EXPECT_FALSE(vox.voxThresholds->HasAny());
    EXPECT_EQ(WrittenMember(vox, L"VoxThresholds").GetType(), JSON::Value::kUndefined);
    const Abonent level = ReadFrom<Abonent>(L"{\"VoxThresholds\":{\"SignalDeactivationCount\":4,"
                                            L"\"SignalActivationLevel\":\"x\"}}");
    EXPECT_EQ(WrittenMember(level, L"VoxThresholds").ToString(), L"{\"SignalDeactivationCount\":4}");

    // Groups present with nothing set are written as {}, never left without content.
    const Abonent groups = ReadFrom<Abonent>(
        L"{\"DiagnosticsState\":{\"DiagnosticsTestMode\":\"Nope\"},\"SinDetectorConfig\":[],"
        L"\"SipProxySpecific\":{}}");
    ASSERT_TRUE(groups.diagnosticsState.has_value());
    EXPECT_FALSE(groups.diagnosticsState->DiagnosticsTestMode.has_value());
    EXPECT_EQ(WrittenMember(groups, L"DiagnosticsState").ToString(), L"{}");
    EXPECT_EQ(WrittenMember(groups, L"SinDetectorConfig").ToString(), L"{}");
    EXPECT_EQ(WrittenMember(groups, L"SipProxySpecific").ToString(), L"{}");
    Abonent dect;
    dect.specific.emplace<19>();
    EXPECT_EQ(WrittenMember(dect, L"DectSpecific").ToString(), L"{}");

    // The noise gate starts from its own defaults and keeps them for missing keys.
    const Abonent gate = ReadFrom<Abonent>(L"{\"NoiseGateParams\":{\"ThresholdDb\":-40,\"DelayMs\":\"5\"}}");
    ASSERT_TRUE(gate.noiseGateParams.has_value());
    EXPECT_FALSE(gate.noiseGateParams->Enabled);
    EXPECT_EQ(gate.noiseGateParams->ThresholdDb, -40.0f);
    EXPECT_EQ(gate.noiseGateParams->DelayMs, 2000.0f);
    EXPECT_EQ(WrittenMember(gate, L"NoiseGateParams").ToString(),
              L"{\"DelayMs\":2000.0,\"Enabled\":false,\"ThresholdDb\":-40.0}");

    // The quality meter reads a missing "Steps" as 8, not the constructed 16.
    const Abonent meter = ReadFrom<Abonent>(L"{\"QualityMeterInfo\":{\"WindowType\":\"hamming\"}}");
    ASSERT_TRUE(meter.qualityMeterInfo.has_value());
    EXPECT_EQ(meter.qualityMeterInfo->Steps, 8u);
    EXPECT_EQ(meter.qualityMeterInfo->WindowType, 3); // Hanning
    EXPECT_EQ(WrittenMember(meter, L"QualityMeterInfo").ToString(),
              L"{\"AsyncMode\":true,\"SampleFreqHz\":48000,\"Steps\":8,\"WindowSize\":16384,\"WindowType\":"
              L"\"Hanning\"}");

    // Matrices: present makes a map of the members that are objects under a
    // non-empty id; missing removes it.
    Abonent matrices = ReadFrom<Abonent>(
        L"{\"Matrices\":{\"m2\":{\"IsSource\":true},\"\":{},\"m1\":{\"IsDestination\":true},\"m3\":5}}");
    ASSERT_TRUE(matrices.matrices.has_value());
    EXPECT_EQ(matrices.matrices->size(), 2u);
    EXPECT_EQ(WrittenMember(matrices, L"Matrices").ToString(),
              L"{\"m1\":{\"IsDestination\":true,\"IsSource\":false},\"m2\":{\"IsDestination\":false,"
              L"\"IsSource\":true}}");
    EXPECT_TRUE(ReadFrom<Abonent>(L"{\"Matrices\":[]}").matrices.has_value());
    EXPECT_TRUE(matrices.FromJson(Parsed(L"{}")));
    EXPECT_FALSE(matrices.matrices.has_value());
}

TEST(AbonentRecord, BadInputGivesDefaultsOrTheNamedExceptions)
{
    // Wrong types everywhere: lenient members are unset, nothing throws.
    const Abonent odd = ReadFrom<Abonent>(
        L"{\"Id\":1,\"DeviceId\":[],\"AudioIoNum\":-1,\"InGain\":\"3\",\"OrderNum\":1e20,\"Available\":\"yes\","
        L"\"QualityMeterInfo\":[1],\"NoiseGateParams\":7,\"GlobalAutoMuteLevelDb\":3000000000}");
    EXPECT_EQ(odd.id, L"");
    EXPECT_FALSE(odd.audioIoNum.has_value());
    EXPECT_FALSE(odd.inGain.has_value());
    EXPECT_FALSE(odd.orderNum.has_value());
    EXPECT_FALSE(odd.available.has_value());
    EXPECT_FALSE(odd.globalAutoMuteLevelDb.has_value());
    EXPECT_EQ(odd.qualityMeterInfo->Steps, 8u);
    EXPECT_EQ(odd.noiseGateParams->ThresholdDb, -60.0f);

    for (const wchar_t* text : {L"[]", L"5", L"null", L"{\"SipProxySpecific\":[]}", L"{\"DectSpecific\":1}",
                                L"{\"AbonentVirtualSpecific\":{\"MappedAboId\":1}}"})
    {
        Abonent abonent;
        EXPECT_THROW(abonent.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

// Every abonent of a large generated configuration (every abonent kind)
// reads, and writes back the generator's JSON, compared in an independent
// JSON library; a second reading gives the same record.
TEST(AbonentRecord, GeneratedAbonentsWriteBackUnchanged)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 47;
    options.devices = 160;
    options.abonents = 3000;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const testserver::gen::Collection* abonents = configuration.Find(testserver::gen::names::kAbonents);
    ASSERT_NE(abonents, nullptr);
    ASSERT_EQ(abonents->records.size(), options.abonents);
    std::set<std::size_t> kinds;
    std::size_t mismatches = 0;
    for (const nlohmann::json& generated : abonents->records)
    {
        Abonent abonent;
        const nlohmann::json back = resttest::WrittenBack(generated, abonent);
        kinds.insert(abonent.specific.index());
        if (back != generated && ++mismatches <= 3)
            ADD_FAILURE() << generated.dump() << "\n" << back.dump();
        Abonent again;
        EXPECT_TRUE(again.FromJson(resttest::ToOurs(back)));
        EXPECT_TRUE(again == abonent) << generated.dump();
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GE(kinds.size(), 8u);
}
} // namespace
