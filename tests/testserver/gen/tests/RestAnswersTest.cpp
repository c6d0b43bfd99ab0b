/*
 * Checks the JSON answers built from a generated configuration by working out the expected values
 * a second time from the raw records. Answers that join several collections are compared piece by
 * piece with each source, while plain ones must equal their record exactly. The tests that only
 * read take const references from SmallConfig(); the one that removes a record generates a
 * configuration of its own. Paths and id keys are the exception to the derived values: they are
 * spelled out in a literal table.
 */
#include "GenTestSupport.h"

#include "gen_base/PathIds.h"
#include "gen_model/RestAnswers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;

// The list is matched to the device records by position, so its order counts as well as its
// content. Each entry has to merge three sources: the device record, its state record and the
// abonents that point to it.
TEST(RestAnswers, DeviceListJoinsSettingsStateAndAbonents)
{
    const Configuration& config = SmallConfig();
    const json list = ListAnswer(config, *config.Find(names::kDevices));
    const json& devices = Records(config, names::kDevices);
    ASSERT_EQ(list.size(), devices.size());
    // Counted from the abonent records alone, so the nested lists are measured against something
    // the answer did not produce. A device without abonents reads as 0 through operator[] further
    // down.
    std::map<std::string, size_t> abonentsPerDevice;
    for (const json& abonent : Records(config, names::kAbonents))
        ++abonentsPerDevice[abonent.at("DeviceId")];
    size_t abonents = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const json& full = list[i];
        const std::string id = devices[i].at("Id");
        // This checks one direction only: each key of the device record must survive the join
        // unchanged, but extra keys in the answer are not reported here.
        for (const auto& [key, value] : devices[i].items())
            EXPECT_EQ(full.at(key), value) << id << " " << key;
        const json& state = *config.Find(names::kDeviceStates)->FindRecord(id);
        // A key present in both the device and its state has to satisfy this loop and the one
        // above, so the join passes only if both records agree on the value.
        for (const auto& [key, value] : state.items())
        {
            EXPECT_TRUE(IsDeviceStateKey(key)) << key;
            EXPECT_EQ(full.at(key), value) << id << " " << key;
        }
        EXPECT_EQ(full.at("Abonents").size(), abonentsPerDevice[id]) << id;
        for (const json& abonent : full.at("Abonents"))
            EXPECT_EQ(abonent.at("DeviceId"), id);
        abonents += full.at("Abonents").size();
    }
    // Closes a gap in the loop: an abonent whose DeviceId names no device would be in no entry,
    // and the sum would fall short of the record count.
    EXPECT_EQ(abonents, Records(config, names::kAbonents).size());
}

TEST(RestAnswers, ListsShowWhatTheirPathServes)
{
    const Configuration& config = SmallConfig();
    const json layouts = ListAnswer(config, *config.Find(names::kLayouts));
    ASSERT_EQ(layouts.size(), Records(config, names::kLayouts).size());
    for (size_t i = 0; i < layouts.size(); ++i)
        EXPECT_EQ(layouts[i], Records(config, names::kLayouts)[i].at("Info"));

    // The mail answer draws on a second collection: the servers come from the mail server records,
    // and the default is the first of them, so the configuration needs at least one server.
    const json mail = ListAnswer(config, *config.Find(names::kMailConfig));
    EXPECT_EQ(mail.at("MailServers"), Records(config, names::kMailServers));
    EXPECT_EQ(mail.at("DefaultSrvId"), Records(config, names::kMailServers)[0].at("Id"));
    EXPECT_EQ(ListAnswer(config, *config.Find(names::kSharedConfig)),
              Records(config, names::kSharedConfig).at("PasswordPolicy"));
    EXPECT_EQ(ListAnswer(config, *config.Find(names::kGroups)), Records(config, names::kGroups));
    EXPECT_EQ(ListAnswer(config, *config.Find(names::kTrunks)), Records(config, names::kTrunks));
}

TEST(RestAnswers, ItemsAreFoundByTheirIdsWhateverTheyHold)
{
    const Configuration& config = SmallConfig();
    for (std::string_view name : {names::kDevices, names::kAbonents, names::kLayouts, names::kGroups, names::kTrunks,
                                  names::kStateMachines, names::kUsers})
    {
        // Id lookup is tried on collections with different id keys; trunks, for example, use
        // "UniqueId" where the others use "Id".
        const Collection& collection = *config.Find(name);
        for (const json& record : collection.records)
        {
            const std::string id = collection.IdOf(record);
            ASSERT_FALSE(id.empty()) << name;
            // The id as it comes out of a request path.
            const auto decoded = DecodePathId(EncodePathId(id));
            // ASSERT rather than EXPECT, because the optional is dereferenced on the next line.
            ASSERT_TRUE(decoded.has_value()) << id;
            const auto answer = ItemAnswer(config, collection, *decoded);
            ASSERT_TRUE(answer.has_value()) << name << " " << id;
            // A device item is a joined answer like the list entries and so cannot equal its bare
            // record; only the presence of the joined part is checked here.
            if (name == names::kDevices)
                EXPECT_TRUE(answer->contains("Abonents"));
            else
                EXPECT_EQ(*answer, record);
        }
        EXPECT_FALSE(ItemAnswer(config, collection, "no such id").has_value());
        EXPECT_FALSE(ItemAnswer(config, collection, "").has_value());
    }
    EXPECT_FALSE(ItemAnswer(config, *config.Find(names::kMixerConfig), "").has_value()) << "a document has no items";
}

TEST(RestAnswers, GeneralPurposeInputsAndOutputsOfADevice)
{
    const Configuration& config = SmallConfig();
    for (const json& device : Records(config, names::kDevices))
    {
        const std::string id = device.at("Id");
        EXPECT_EQ(GpoAnswer(config, id).value(), device.at("GPO"));
        const json& state = *config.Find(names::kDeviceStates)->FindRecord(id);
        // A state without "GPI" must still give an empty array. That keeps a known device with no
        // inputs apart from an unknown one, which gives no value at all.
        EXPECT_EQ(GpiAnswer(config, id).value(), state.value("GPI", json::array()));
    }
    EXPECT_FALSE(GpiAnswer(config, "no such device").has_value());
    EXPECT_FALSE(GpoAnswer(config, "no such device").has_value());
}

TEST(RestAnswers, SessionEntriesCarryTheirUser)
{
    const json& user = Records(SmallConfig(), names::kUsers).at(1);
    // The two times differ, and so do the two flags, so arguments swapped inside SessionInfo would
    // show up in the comparison.
    const json session = SessionInfo("5f2c-Küche", user, 1700000000000, 1700000060000, true, false);
    EXPECT_EQ(session, json({{"Id", "5f2c-Küche"},
                             {"UserInfo", user},
                             {"CreatedTime", 1700000000000},
                             {"LastChangeDataRequestTime", 1700000060000},
                             {"ForDeletion", true},
                             {"JsonTcpAudioConnected", false}}));
    // Needed besides the comparison above, since nlohmann::json treats signed and unsigned numbers
    // of the same value as equal.
    EXPECT_TRUE(session.at("CreatedTime").is_number_unsigned());
}

TEST(RestAnswers, CollectionsFindAndRemoveRecords)
{
    // A configuration of its own, because RemoveRecord changes the collection.
    Configuration config = Generate(SmallOptions());
    Collection& trunks = *config.Find(names::kTrunks);
    const size_t before = trunks.records.size();
    // Kept as a separate string so that it outlives the record, which is removed below and then
    // looked up again by this id.
    const std::string id = trunks.IdOf(trunks.records.at(1));
    ASSERT_NE(trunks.FindRecord(id), nullptr);
    EXPECT_TRUE(trunks.RemoveRecord(id));
    EXPECT_EQ(trunks.FindRecord(id), nullptr);
    EXPECT_EQ(trunks.records.size(), before - 1);
    // Removing the same id twice is not an error: the second call reports false.
    EXPECT_FALSE(trunks.RemoveRecord(id));
    EXPECT_EQ(config.Find("no such collection"), nullptr);
    EXPECT_EQ(trunks.IdOf(json::array()), "");
    // A number where the id string belongs must not throw or be turned into text.
    EXPECT_EQ(trunks.IdOf(json{{"Config", {{"UniqueId", 5}}}}), "");
}

TEST(RestAnswers, CollectionsNameTheirPaths)
{
    struct Case
    {
        std::string_view name;
        const char* listPath;
        const char* itemPath;
        const char* writePath;
        const char* idKey;
    };
    // Item paths end in a slash because the encoded id follows directly; write paths have none.
    const Case cases[] = {
        {names::kDevices, "/api/devices", "/api/device/", "/api/device", "Id"},
        {names::kDeviceStates, "/api/device_states", "", "", "DeviceId"},
        {names::kAbonents, "", "/api/abonent/", "/api/abonent", "Id"},
        {names::kConnections, "/api/orv_intercom/connections", "", "/api/orv_intercom/connections", "Id"},
        {names::kGroups, "/api/groups", "/api/group/", "/api/group", "Id"},
        {names::kLayouts, "/api/layouts", "/api/layout/", "/api/layout", "Id"},
        {names::kCustomAttributes, "/api/custom_attributes", "/api/custom_attribute/", "/api/custom_attribute", "Id"},
        {names::kUsers, "/api/users", "/api/user/", "/api/user", "Id"},
        {names::kTrunks, "/api/trunks", "/api/trunk/", "/api/trunk", "UniqueId"},
        {names::kMailServers, "", "/api/mail_server/", "/api/mail_server", "Id"},
        {names::kStateMachines, "/api/automation/state_machines", "/api/automation/state_machine/",
         "/api/automation/state_machine", "Id"},
        {names::kEventLogServices, "/api/event_log_query_services", "", "", "Url"},
        {names::kSinusStates, "/api/sinus_detector/abonent_states", "", "", "AbonentId"},
        {names::kServerConfigA, "/api/server/config", "", "", ""},
        {names::kRedundancyStateB, "/api/server/redundancy/state", "", "/api/server/redundancy/state", ""},
        {names::kMixerConfig, "/api/mixer_config", "", "/api/mixer_config", ""},
        {names::kIntercomConfig, "/api/server_intercom_config", "", "/api/server_intercom_config", ""},
        {names::kEchoCancellerConfig, "/api/echo_canceller_config", "", "/api/echo_canceller_config", ""},
        {names::kMailConfig, "/api/mail_config", "", "/api/mail_config", ""},
        {names::kDectConfig, "/api/dect_config", "", "", ""},
        {names::kPfl, "/api/pfl", "", "/api/pfl", ""},
        {names::kSinusConfig, "/api/sinus_detector/common_config", "", "/api/sinus_detector/common_config", ""},
        {names::kDiagnosticTestsConfig, "/api/diagnostic_ui/tests_config", "", "/api/diagnostic_ui/tests_config", ""},
        {names::kDiagnosticTestsState, "/api/diagnostic_ui/tests_state", "", "", ""},
        {names::kAutomationCapabilities, "/api/automation/capabilities", "", "", ""},
        {names::kSharedConfig, "/api/server/shared_config/password_policy", "", "", ""},
        {names::kUserFilters, "/api/ui_filters", "", "/api/ui_filters", ""},
    };
    for (const Case& c : cases)
    {
        const Collection* collection = SmallConfig().Find(c.name);
        ASSERT_NE(collection, nullptr) << c.name;
        EXPECT_EQ(collection->listPath, c.listPath) << c.name;
        EXPECT_EQ(collection->itemPath, c.itemPath) << c.name;
        EXPECT_EQ(collection->writePath, c.writePath) << c.name;
        EXPECT_EQ(collection->idKey, c.idKey) << c.name;
        // IsDocument() must agree with the JSON type actually stored: an object for a document, an
        // array of records otherwise.
        EXPECT_EQ(collection->IsDocument(), collection->records.is_object()) << c.name;
    }
}
} // namespace
} // namespace testserver::gen::testing
