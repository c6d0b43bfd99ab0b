#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "gen_model/Notifications.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/AbonentCreateRequest.h"
#include "rest_api/AbonentDeleteRequest.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/OperatorAbonentChangeRequest.h"
#include "rest_api/PflParams.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/SinusDetectorNotify.h"

namespace
{
using OrvanelCommon::DectCtrlType;
using OrvanelCommon::ETestMode;
using OrvanelCommon::PflType;
using RestApi::AbonentCreateRequest;
using RestApi::PflParams;
using RestApi::SinusDetectorAbonentState;
using RestApi::SinusDetectorCommonConfig;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

TEST(AbonentRequestBodies, CreateBodyWithAndWithoutItsDectPart)
{
    struct Case
    {
        std::optional<AbonentCreateRequest::DectPart> dect;
        const wchar_t* written;
    };
    const Case cases[] = {
        {std::nullopt, L"{\"DeviceId\":\"d1\",\"Id\":\"a1\",\"Title\":\"Desk\"}"},
        // A DECT part without its unit type is still a part: {} so the body
        // can be sent.
        {AbonentCreateRequest::DectPart{}, L"{\"DectSpecific\":{},\"DeviceId\":\"d1\",\"Id\":\"a1\",\"Title\":\"Desk\"}"},
        {AbonentCreateRequest::DectPart{DectCtrlType::VX606M2},
         L"{\"DectSpecific\":{\"DectUnitType\":\"VX606M2\"},\"DeviceId\":\"d1\",\"Id\":\"a1\",\"Title\":\"Desk\"}"},
        {AbonentCreateRequest::DectPart{static_cast<DectCtrlType>(9)},
         L"{\"DectSpecific\":{\"DectUnitType\":\"\"},\"DeviceId\":\"d1\",\"Id\":\"a1\",\"Title\":\"Desk\"}"},
    };
    for (const Case& c : cases)
    {
        AbonentCreateRequest request;
        request.Id = L"a1";
        request.Title = L"Desk";
        request.DeviceId = L"d1";
        request.DectSpecific = c.dect;
        EXPECT_EQ(Written(request), c.written);
    }
    // The texts are always written, empty ones too.
    EXPECT_EQ(Written(AbonentCreateRequest{}), L"{\"DeviceId\":\"\",\"Id\":\"\",\"Title\":\"\"}");
}

TEST(AbonentRequestBodies, DeleteAndOperatorChangeBodies)
{
    RestApi::AbonentDeleteRequest remove;
    EXPECT_EQ(Written(remove), L"{\"DeviceId\":\"\",\"Id\":\"\"}");
    remove.Id = L"a 1/2";
    remove.DeviceId = L"d1";
    // Ids in a body are kept as they are, never encoded.
    EXPECT_EQ(Parsed(Written(remove)).GetItem(L"Id").GetString(), L"a 1/2");
    EXPECT_EQ(Parsed(Written(remove)).GetItem(L"DeviceId").GetString(), L"d1");

    RestApi::OperatorAbonentChangeRequest change;
    change.Id = L"a1";
    change.DeviceId = L"d1";
    EXPECT_EQ(Written(change), L"{\"DeviceId\":\"d1\",\"Id\":\"a1\"}");
    change.InGain = 0.1f;
    change.OutGain = -6.0f;
    change.Alias = L"";
    change.Comment = L"night";
    change.TestMode = ETestMode::PlayAudioFile;
    EXPECT_EQ(Written(change), L"{\"Alias\":\"\",\"Comment\":\"night\",\"DeviceId\":\"d1\",\"Id\":\"a1\",\"InGain\":"
                               L"0.10000000149011612,\"OutGain\":-6.0,\"TestMode\":\"PlayAudioFile\"}");
    change.TestMode = static_cast<ETestMode>(11);
    EXPECT_NE(Written(change).find(L"\"TestMode\":\"\""), std::wstring::npos);
}

TEST(PflParams, ReadingDefaultsAndWriting)
{
    struct Case
    {
        const wchar_t* json;
        std::wstring id;
        PflType type;
    };
    const Case cases[] = {
        {L"{}", L"", PflType::Off},
        {L"{\"AbonentId\":\"a1\",\"PflType\":\"MixSpeak\"}", L"a1", PflType::MixSpeak},
        {L"{\"AbonentId\":5,\"PflType\":\"listen\"}", L"", PflType::Off},
        {L"{\"PflType\":3}", L"", PflType::Off},
        {L"[\"a1\"]", L"", PflType::Off},
    };
    for (const Case& c : cases)
    {
        PflParams pfl;
        pfl.AbonentId = L"old";
        pfl.PflType = PflType::Dialog;
        EXPECT_TRUE(pfl.FromJson(Parsed(c.json)));
        EXPECT_EQ(pfl.AbonentId, c.id) << c.json;
        EXPECT_EQ(pfl.PflType, c.type) << c.json;
        EXPECT_TRUE(ReadFrom<PflParams>(Written(pfl)) == pfl) << c.json;
    }
    // The writer replaces what the value held.
    JSON::Value value = Parsed(L"{\"Stale\":1}");
    PflParams{L"a2", PflType::ServerListen}.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"AbonentId\":\"a2\",\"PflType\":\"ServerListen\"}");
}

TEST(SinusDetectorCommonConfig, OptionalMembersAndAnEmptyBody)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<std::uint32_t> freq;
        std::optional<double> threshold;
        std::optional<float> dbfs;
    };
    const Case cases[] = {
        {L"{}", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"SinusDetectorGenFreq\":1000,\"SinusDetectorThreshold\":0.015625,\"SinusGendBFS\":-12.5}", 1000u,
         0.015625, -12.5f},
        {L"{\"SinusDetectorGenFreq\":-1,\"SinusDetectorThreshold\":\"0.5\",\"SinusGendBFS\":3}", std::nullopt,
         std::nullopt, 3.0f},
        {L"7", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const SinusDetectorCommonConfig config = ReadFrom<SinusDetectorCommonConfig>(c.json);
        EXPECT_EQ(config.SinusDetectorGenFreq, c.freq) << c.json;
        EXPECT_EQ(config.SinusDetectorThreshold, c.threshold) << c.json;
        EXPECT_EQ(config.SinusGendBFS, c.dbfs) << c.json;
        EXPECT_TRUE(ReadFrom<SinusDetectorCommonConfig>(Written(config)) == config) << c.json;
    }
    // With nothing set the body is {}, which has a text form.
    EXPECT_EQ(Written(SinusDetectorCommonConfig{}), L"{}");
}

TEST(SinusDetectorAbonentState, IdKeptWhenMissingAndStateReadOnlyWhenPresent)
{
    struct Case
    {
        const wchar_t* json;
        std::wstring id;
        std::int32_t state;
        std::int32_t dirty;
    };
    const Case cases[] = {
        {L"{}", L"held", 4, 7},
        {L"{\"AbonentId\":\"a1\"}", L"a1", 4, 7},
        {L"{\"AbonentId\":2,\"State\":{}}", L"held", 0, 0},
        {L"{\"State\":{\"State\":\"Dirty\",\"DirtySinusCounter\":3}}", L"held", 3, 3},
        {L"{\"State\":{\"State\":\"dirty\",\"StartTimeTotalMs\":12}}", L"held", 0, 0},
        {L"{\"State\":[1]}", L"held", 0, 0},
    };
    for (const Case& c : cases)
    {
        SinusDetectorAbonentState state;
        state.AbonentId = L"held";
        state.State.State = 4;
        state.State.DirtySinusCounter = 7;
        EXPECT_TRUE(state.FromJson(Parsed(c.json)));
        EXPECT_EQ(state.AbonentId, c.id) << c.json;
        EXPECT_EQ(state.State.State, c.state) << c.json;
        EXPECT_EQ(state.State.DirtySinusCounter, c.dirty) << c.json;
        EXPECT_TRUE(ReadFrom<SinusDetectorAbonentState>(Written(state)) == state) << c.json;
    }
    SinusDetectorAbonentState state;
    state.State.StartTimeTotalMs = 5000000000;
    state.State.State = 5;
    EXPECT_EQ(Written(state), L"{\"AbonentId\":\"\",\"State\":{\"DirtySinusCounter\":0,\"LastProblemSamples\":0,"
                              L"\"StartTimeTotalMs\":5000000000,\"State\":\"NotConnected\","
                              L"\"StateChangedTimeTotalMs\":0}}");
    EXPECT_THROW(state.FromJson(Parsed(L"[]")), JSON::Exception);
}

TEST(SinusDetectorNotify, CreateAndChangeCarryInfoAndDeletedTheIdAtTheTop)
{
    const RestApi::NotifyList list = RestApi::ReadNotifications(Parsed(
        L"[{\"Type\":\"SinusDetectorAbonentStateCreateNotify\",\"Info\":{\"AbonentId\":\"a1\",\"State\":{\"State\":"
        L"\"Pure\"}}},"
        L"{\"Type\":\"SinusDetectorAbonentStateChangeNotify\"},"
        L"{\"Type\":\"SinusDetectorAbonentStateDeletedNotify\",\"AbonentId\":\"a3\",\"Info\":{\"AbonentId\":\"x\"}},"
        L"{\"Type\":\"SinusDetectorAbonentStateDeletedNotify\",\"AbonentId\":[]}]"))
                                          .notifications;
    ASSERT_EQ(list.size(), 4u);
    const auto* created = dynamic_cast<const RestApi::SinusDetectorAbonentStateCreateNotify*>(list[0].get());
    const auto* changed = dynamic_cast<const RestApi::SinusDetectorAbonentStateChangeNotify*>(list[1].get());
    const auto* deleted = dynamic_cast<const RestApi::SinusDetectorAbonentStateDeletedNotify*>(list[2].get());
    const auto* deletedOdd = dynamic_cast<const RestApi::SinusDetectorAbonentStateDeletedNotify*>(list[3].get());
    ASSERT_NE(created, nullptr);
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(deleted, nullptr);
    ASSERT_NE(deletedOdd, nullptr);
    EXPECT_EQ(created->info.AbonentId, L"a1");
    EXPECT_EQ(created->info.State.State, 4);
    EXPECT_EQ(changed->info.AbonentId, L"");
    EXPECT_EQ(deleted->abonentId, L"a3");
    EXPECT_EQ(deletedOdd->abonentId, L"");

    EXPECT_EQ(Written(*changed),
              L"{\"Info\":{\"AbonentId\":\"\",\"State\":{\"DirtySinusCounter\":0,\"LastProblemSamples\":0,"
              L"\"StartTimeTotalMs\":0,\"State\":\"Inactive\",\"StateChangedTimeTotalMs\":0}},\"Type\":"
              L"\"SinusDetectorAbonentStateChangeNotify\"}");
    EXPECT_EQ(Written(*deleted), L"{\"AbonentId\":\"a3\",\"Type\":\"SinusDetectorAbonentStateDeletedNotify\"}");

    // An "Info" that is not an object makes its element unreadable: it is
    // dropped and the data must be reloaded.
    const RestApi::NotifyBatch bad =
        RestApi::ReadNotifications(Parsed(L"[{\"Type\":\"SinusDetectorAbonentStateChangeNotify\",\"Info\":5}]"));
    EXPECT_TRUE(bad.notifications.empty());
    EXPECT_TRUE(bad.ReloadNeeded());
}

// The generator's PFL, sine-detector settings, abonent states and their
// notifications read, and write back its JSON, compared in an independent
// JSON library.
TEST(AbonentSatelliteRecords, GeneratedRecordsWriteBackUnchanged)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 71;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const auto* pfl = configuration.Find(testserver::gen::names::kPfl);
    const auto* sinusConfig = configuration.Find(testserver::gen::names::kSinusConfig);
    const auto* sinusStates = configuration.Find(testserver::gen::names::kSinusStates);
    ASSERT_NE(pfl, nullptr);
    ASSERT_NE(sinusConfig, nullptr);
    ASSERT_NE(sinusStates, nullptr);
    ASSERT_FALSE(sinusStates->records.empty());

    PflParams readPfl;
    EXPECT_EQ(resttest::WrittenBack(pfl->records, readPfl), pfl->records);
    SinusDetectorCommonConfig readConfig;
    EXPECT_EQ(resttest::WrittenBack(sinusConfig->records, readConfig), sinusConfig->records);
    EXPECT_TRUE(readConfig.SinusDetectorGenFreq && readConfig.SinusDetectorThreshold && readConfig.SinusGendBFS);

    for (const nlohmann::json& generated : sinusStates->records)
    {
        SinusDetectorAbonentState state;
        EXPECT_EQ(resttest::WrittenBack(generated, state), generated);
        using testserver::gen::ChangeKind;
        RestApi::SinusDetectorAbonentStateCreateNotify created;
        const nlohmann::json createdJson = testserver::gen::MakeNotification(*sinusStates, ChangeKind::Created, generated);
        EXPECT_EQ(resttest::WrittenBack(createdJson, created), createdJson);
        EXPECT_TRUE(created.info == state);
        RestApi::SinusDetectorAbonentStateDeletedNotify deleted;
        const nlohmann::json deletedJson = testserver::gen::MakeNotification(*sinusStates, ChangeKind::Deleted, generated);
        EXPECT_EQ(resttest::WrittenBack(deletedJson, deleted), deletedJson);
        EXPECT_EQ(deleted.abonentId, state.AbonentId);
    }
}
} // namespace
