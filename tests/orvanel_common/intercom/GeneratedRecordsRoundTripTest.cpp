#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/DectRoamingParam.h"
#include "intercom/DeviceCellInfo.h"
#include "intercom/MatrixRoles.h"
#include "intercom/ScreensaverConfig.h"
#include "intercom/TrunkProxyAbonentInfo.h"
#include "intercom/Vx6xxPageInfo.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/GeneratedJson.h"

using namespace OrvanelCommon;

namespace
{
// The generator's JSON in our JSON library, and our writer's text back in
// nlohmann, so the comparison does not rest on our own parser and writer
// agreeing with themselves.
using resttest::ToOurs;

nlohmann::json ToTheirs(const JSON::Value& value)
{
    return nlohmann::json::parse(value.ToUtf8String());
}

template <class R> nlohmann::json RecordBack(const nlohmann::json& json)
{
    R record{};
    EXPECT_TRUE(record.FromJson(ToOurs(json))) << json.dump();
    JSON::Value written;
    record.ToJson(written);
    // A second reading gives the same record: the written form loses nothing.
    R again{};
    EXPECT_TRUE(again.FromJson(written));
    EXPECT_TRUE(again == record) << json.dump();
    return ToTheirs(written);
}

template <class R> nlohmann::json ListBack(const nlohmann::json& list)
{
    nlohmann::json back = nlohmann::json::array();
    for (const nlohmann::json& element : list)
        back.push_back(RecordBack<R>(element));
    return back;
}

nlohmann::json SubtypeBack(const nlohmann::json& json)
{
    std::optional<ConnectionSubtypeData> data;
    ConnectionSubtypeData::FromJson(ToOurs(json), data);
    EXPECT_TRUE(data.has_value()) << json.dump();
    if (!data.has_value())
        return nullptr;
    JSON::Value written;
    data->ToJson(written);
    return ToTheirs(written);
}

nlohmann::json MatricesBack(const nlohmann::json& owner)
{
    MatrixMembership matrices;
    EXPECT_TRUE(MatricesFromJson(ToOurs(owner), matrices));
    JSON::Value written;
    MatricesToJson(written, matrices);
    return ToTheirs(written)["Matrices"];
}

// Calls visit(key, value, owner) for every member of every object below
// `json`, without recursion (the configuration is large).
void ForEachMember(const nlohmann::json& json,
                   const std::function<void(const std::string&, const nlohmann::json&, const nlohmann::json&)>& visit)
{
    std::vector<const nlohmann::json*> pending{&json};
    while (!pending.empty())
    {
        const nlohmann::json* current = pending.back();
        pending.pop_back();
        if (current->is_object())
        {
            for (auto it = current->begin(); it != current->end(); ++it)
            {
                visit(it.key(), it.value(), *current);
                pending.push_back(&it.value());
            }
        }
        else if (current->is_array())
        {
            for (const nlohmann::json& element : *current)
                pending.push_back(&element);
        }
    }
}

TEST(GeneratedRecordsRoundTrip, EveryEmbeddedRecordReadsAndWritesBackEqual)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 19;
    options.devices = 60;
    options.abonents = 300;
    options.connections = 120;
    const nlohmann::json configuration = testserver::gen::Generate(options).ToJson();

    std::map<std::string, int> seen;
    ForEachMember(configuration,
                  [&seen](const std::string& key, const nlohmann::json& value, const nlohmann::json& owner)
                  {
                      nlohmann::json back;
                      if (key == "SubtypeData")
                          back = SubtypeBack(value);
                      else if (key == "Matrices")
                          back = MatricesBack(owner);
                      else if (key == "ScreensaverConfig")
                          back = RecordBack<ScreensaverConfig>(value);
                      else if (key == "DectRoamingParam")
                          back = RecordBack<DectRssiThresholds>(value);
                      else if (key == "AbonentsRowStates")
                          back = ListBack<CommutatorAbonentsRowState>(value);
                      else if (key == "PagesInfo")
                          back = ListBack<Vx6xxPageInfo>(value);
                      else if (key == "Info" && value.is_object() && value.contains("Ref"))
                          back = RecordBack<DeviceCellInfo>(value);
                      else if (key == "Abonents" && owner.value("Type", "") == "Proxy")
                      {
                          back = nlohmann::json::object();
                          for (auto it = value.begin(); it != value.end(); ++it)
                              back[it.key()] = ListBack<TrunkProxyAbonentInfo>(it.value());
                      }
                      else
                          return;
                      ++seen[key];
                      EXPECT_EQ(back, value) << key << " of " << owner.dump();
                  });

    // The generated configuration holds every kind of record checked here.
    for (const char* key : {"SubtypeData", "Matrices", "ScreensaverConfig", "DectRoamingParam", "AbonentsRowStates",
                            "PagesInfo", "Info", "Abonents"})
        EXPECT_GT(seen[key], 0) << key;
}
} // namespace
