#include "GenTestSupport.h"

#include "gen_model/Notifications.h"
#include "gen_model/RestAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;
using Keys = std::set<std::string>;

// The catalogue of the client's notification factory, in its order, with
// the members each kind carries besides "Type".
const std::vector<std::pair<std::string, Keys>> kCatalogue = {
    {"SessionDataNotify", {"Info"}},
    {"AbonentNotify", {"Info"}},
    {"GPICreateNotify", {"DeviceId", "GPI"}},
    {"GPIChangeNotify", {"DeviceId", "GPI"}},
    {"GPIDeleteNotify", {"DeviceId", "GPI"}},
    {"GPOCreateNotify", {"DeviceId", "GPO"}},
    {"GPOChangeNotify", {"DeviceId", "GPO"}},
    {"GPODeleteNotify", {"DeviceId", "GPO"}},
    {"DeviceCreateNotify", {"Info"}},
    {"DeviceChangeNotify", {"Info", "AddedAbonents", "RemovedAbonents"}},
    {"DeviceDeletedNotify", {"DeviceId"}},
    {"DeviceStateNotify", {"Id", "State"}},
    {"ConnectionCreateNotify", {"Info"}},
    {"ConnectionChangeNotify", {"Info"}},
    {"ConnectionDeleteNotify", {"ConnectionId"}},
    {"ErrorNotify", {"Severity", "Description", "DescriptionRus"}},
    {"GroupCreateNotify", {"Info"}},
    {"GroupChangeNotify", {"Info"}},
    {"GroupDeleteNotify", {"GroupId"}},
    {"UserCreateNotify", {"Info"}},
    {"UserChangeNotify", {"Info"}},
    {"UserDeleteNotify", {"UserId"}},
    {"LayoutCreateNotify", {"Info"}},
    {"LayoutChangeNotify", {"Info"}},
    {"LayoutDeleteNotify", {"LayoutId"}},
    {"MixerConfigChangeNotify", {"Info"}},
    {"DectConfigChangeNotify", {"Info"}},
    {"OrvIntercomConnectionCreateNotify", {"Connection"}},
    {"OrvIntercomConnectionChangeNotify", {"Connection"}},
    {"OrvIntercomConnectionDeleteNotify", {"ConnectionId"}},
    {"AutomationStateMachineCreateNotify", {"StateMachine"}},
    {"AutomationStateMachineChangeNotify", {"StateMachine"}},
    {"AutomationStateMachineDeleteNotify", {"StateMachineId"}},
    {"ServerIntercomConfigChangeNotify", {"Info"}},
    {"TrunkCreateNotify", {"Info"}},
    {"TrunkChangeNotify", {"Info"}},
    {"TrunkDeleteNotify", {"UniqueId"}},
    {"MailConfigChangeNotify", {"MailConfig"}},
    {"MailServerCreateNotify", {"MailServer"}},
    {"MailServerChangeNotify", {"MailServer"}},
    {"MailServerDeleteNotify", {"Id"}},
    {"ShowModalWindowNotify", {"StateMachineName", "Message"}},
    {"EventLogQueryServicesChangeNotify", {"Info"}},
    {"MatrixConfigChangeNotify", {"Config"}},
    {"InterchannelEchoCancellerConfigChangeNotify", {"Info"}},
    {"CustomAttributesConfigChangeNotify", {"Attributes"}},
    {"DeviceDiagnosticTestsStateChangeNotify", {"State"}},
    {"SinusDetectorAbonentStateCreateNotify", {"Info"}},
    {"SinusDetectorAbonentStateChangeNotify", {"Info"}},
    {"SinusDetectorAbonentStateDeletedNotify", {"AbonentId"}},
    {"MonitorDeviceChangeNotify", {"Config"}},
    {"MediaServicesChangeNotify", {"Counters"}},
    {"ServerSharedConfigChangedNotify", {"Info"}},
    {"UserFiltersChangeNotify", {"User", "Info"}},
};

Keys PayloadKeys(const json& notification)
{
    Keys keys;
    for (const auto& [key, value] : notification.items())
        if (key != "Type")
            keys.insert(key);
    return keys;
}

TEST(Notifications, KindsAreTheCatalogueInItsOrder)
{
    std::vector<std::string> expected;
    for (const auto& [kind, keys] : kCatalogue)
        expected.push_back(kind);
    EXPECT_EQ(NotificationKinds(), expected);
    EXPECT_EQ(expected.size(), 54u);
}

TEST(Notifications, EveryKindCanBeMadeByNameWithItsPayload)
{
    for (const auto& [kind, keys] : kCatalogue)
    {
        const auto notification = MakeNotificationOfKind(SmallConfig(), kind);
        ASSERT_TRUE(notification.has_value()) << kind;
        EXPECT_EQ(notification->at("Type"), kind);
        EXPECT_EQ(PayloadKeys(*notification), keys) << kind;
    }
    // The optional user of a modal window shows in another variant.
    const auto withUser = MakeNotificationOfKind(SmallConfig(), "ShowModalWindowNotify", 1);
    ASSERT_TRUE(withUser.has_value());
    EXPECT_EQ(withUser->at("UserId"), "admin");
}

TEST(Notifications, PayloadsHoldTheFormsTheClientReads)
{
    const Configuration& config = SmallConfig();
    const auto make = [&](const char* kind, uint64_t variant = 0) { return MakeNotificationOfKind(config, kind, variant).value(); };

    EXPECT_TRUE(make("SessionDataNotify").at("Info").at("PflPars").contains("PflType"));
    for (const json& gpio : make("GPIChangeNotify").at("GPI"))
        EXPECT_TRUE(gpio.at("Index").is_number_unsigned());
    for (const json& number : make("GPODeleteNotify").at("GPO"))
        EXPECT_TRUE(number.is_number_unsigned());
    const json created = make("DeviceCreateNotify", 3).at("Info");
    EXPECT_TRUE(created.at("Abonents").is_array());
    EXPECT_TRUE(created.contains("State")) << "the device's state stands in the same object";
    const json changed = make("DeviceChangeNotify", 3);
    EXPECT_FALSE(changed.at("Info").contains("Abonents"));
    EXPECT_FALSE(changed.at("Info").contains("State"));
    EXPECT_TRUE(changed.at("RemovedAbonents").is_array());
    const json info = make("ConnectionChangeNotify", 2).at("Info");
    EXPECT_EQ(PayloadKeys(info), (Keys{"Id", "Abonents", "MasterAbonent", "Blocked", "UserCreated", "DateCreated"}));
    for (const json& abonent : info.at("Abonents"))
        EXPECT_TRUE(abonent.is_string());
    EXPECT_TRUE(make("TrunkChangeNotify").at("Info").at("Status").contains("Y"));
    EXPECT_TRUE(make("EventLogQueryServicesChangeNotify").at("Info").at("EventLogQueryServices").is_array());
    EXPECT_TRUE(make("MatrixConfigChangeNotify").at("Config").at("Infos").is_array());
    EXPECT_TRUE(make("MonitorDeviceChangeNotify").at("Config").at("Info").is_array());
    EXPECT_TRUE(make("InterchannelEchoCancellerConfigChangeNotify").at("Info").at("EchoCancellerItems").is_array());
    EXPECT_TRUE(make("MailConfigChangeNotify").at("MailConfig").at("MailServers").is_array());
    EXPECT_EQ(PayloadKeys(make("SinusDetectorAbonentStateChangeNotify").at("Info")), (Keys{"AbonentId", "State"}));
    for (uint64_t variant = 0; variant < 3; ++variant)
        EXPECT_EQ(make("ErrorNotify", variant).at("Severity"), (std::vector<std::string>{"Error", "Warning", "Info"}[variant]));
}

// A queued state carries the members the server always sends, with the
// stored values, and none of the optional ones (nothing changed them).
TEST(Notifications, AQueuedDeviceStateCarriesOnlyTheMembersAlwaysSent)
{
    const Configuration& config = SmallConfig();
    const json& states = Records(config, names::kDeviceStates);
    for (uint64_t variant = 0; variant < states.size(); ++variant)
    {
        const json notification = MakeNotificationOfKind(config, "DeviceStateNotify", variant).value();
        const json& stored = states[static_cast<size_t>(variant)];
        EXPECT_EQ(notification.at("Id"), stored.at("DeviceId"));
        const json& state = notification.at("State");
        for (const char* always : {"DeviceId", "State", "ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1",
                                   "ConnectionStateB2", "IpAddr", "IpAddr2", "ClientRtpAddr", "ClientRtpAddr2",
                                   "ServerRtpPort", "RtpStreamState"})
            EXPECT_EQ(state.at(always), stored.at(always)) << always;
        for (const char* optional :
             {"MacAddr", "MacAddr2", "DeviceConnectionTime", "DeviceDisconnectTime", "GPI", "ErrorMsg"})
            EXPECT_FALSE(state.contains(optional)) << optional << " of " << stored.at("DeviceId");
    }
}

TEST(Notifications, VariantsChooseOtherRecords)
{
    const auto first = MakeNotificationOfKind(SmallConfig(), "GroupChangeNotify", 0).value();
    const auto second = MakeNotificationOfKind(SmallConfig(), "GroupChangeNotify", 1).value();
    EXPECT_NE(first.at("Info").at("Id"), second.at("Info").at("Id"));
    const size_t groups = Records(SmallConfig(), names::kGroups).size();
    EXPECT_EQ(MakeNotificationOfKind(SmallConfig(), "GroupChangeNotify", groups).value(), first) << "variants wrap";
}

TEST(Notifications, UnknownKindsAndKindsWithoutRecordsGiveNothing)
{
    EXPECT_FALSE(MakeNotificationOfKind(SmallConfig(), "NoSuchNotify").has_value());
    EXPECT_FALSE(MakeNotificationOfKind(SmallConfig(), "groupchangenotify").has_value());
    EXPECT_FALSE(MakeNotificationOfKind(SmallConfig(), "").has_value());

    GeneratorOptions options = SmallOptions();
    options.trunks = 0;
    const Configuration withoutTrunks = Generate(options);
    EXPECT_FALSE(MakeNotificationOfKind(withoutTrunks, "TrunkChangeNotify").has_value());
    const json all = AllNotificationKinds(withoutTrunks);
    for (const json& notification : all)
        EXPECT_EQ(std::string(notification.at("Type")).find("Trunk"), std::string::npos);
    EXPECT_EQ(all.size(), kCatalogue.size() - 3);
}

TEST(Notifications, AllKindsFormTheListTheClientFetches)
{
    const json all = AllNotificationKinds(SmallConfig());
    ASSERT_TRUE(all.is_array());
    ASSERT_EQ(all.size(), kCatalogue.size());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].at("Type"), kCatalogue[i].first);
    EXPECT_EQ(NotificationList({json{{"Type", "A"}}, json{{"Type", "B"}}}), json::parse(R"([{"Type":"A"},{"Type":"B"}])"));
    EXPECT_EQ(NotificationList({}), json::array());
}

// A change made through the REST interface and the notification it queues.
TEST(Notifications, ChangesOfRecordsGiveTheirKinds)
{
    const Configuration& config = SmallConfig();
    struct Case
    {
        std::string_view collection;
        ChangeKind change;
        const char* type;
        const char* key; // the record, or the removed id
    };
    const Case cases[] = {
        {names::kConnections, ChangeKind::Created, "OrvIntercomConnectionCreateNotify", "Connection"},
        {names::kConnections, ChangeKind::Deleted, "OrvIntercomConnectionDeleteNotify", "ConnectionId"},
        {names::kGroups, ChangeKind::Changed, "GroupChangeNotify", "Info"},
        {names::kUsers, ChangeKind::Deleted, "UserDeleteNotify", "UserId"},
        {names::kLayouts, ChangeKind::Deleted, "LayoutDeleteNotify", "LayoutId"},
        {names::kTrunks, ChangeKind::Deleted, "TrunkDeleteNotify", "UniqueId"},
        {names::kMailServers, ChangeKind::Deleted, "MailServerDeleteNotify", "Id"},
        {names::kStateMachines, ChangeKind::Deleted, "AutomationStateMachineDeleteNotify", "StateMachineId"},
        {names::kSinusStates, ChangeKind::Deleted, "SinusDetectorAbonentStateDeletedNotify", "AbonentId"},
        {names::kDevices, ChangeKind::Deleted, "DeviceDeletedNotify", "DeviceId"},
        {names::kDeviceStates, ChangeKind::Changed, "DeviceStateNotify", "State"},
        {names::kAbonents, ChangeKind::Changed, "AbonentNotify", "Info"},
    };
    for (const Case& c : cases)
    {
        const Collection& collection = *config.Find(c.collection);
        // A record whose id needs care in a path: the notification carries it as it is.
        const json& record = collection.records.at(std::min<size_t>(3, collection.records.size() - 1));
        const json notification = MakeNotification(collection, c.change, record);
        EXPECT_EQ(notification.at("Type"), c.type);
        if (c.change == ChangeKind::Deleted)
            EXPECT_EQ(notification.at(c.key), collection.IdOf(record)) << c.type;
        else
            EXPECT_EQ(notification.at(c.key), record) << c.type;
    }
    const json& state = config.Find(names::kDeviceStates)->records.at(1);
    EXPECT_EQ(MakeNotification(*config.Find(names::kDeviceStates), ChangeKind::Changed, state).at("Id"), state.at("DeviceId"));
}

TEST(Notifications, AbonentsComeAndGoWithTheirDevice)
{
    const Configuration& config = SmallConfig();
    const Collection& abonents = *config.Find(names::kAbonents);
    const json& abonent = abonents.records.at(5);
    const json created = MakeNotification(config, abonents, ChangeKind::Created, abonent);
    EXPECT_EQ(created.at("Type"), "DeviceChangeNotify");
    EXPECT_EQ(created.at("Info").at("Id"), abonent.at("DeviceId"));
    EXPECT_EQ(created.at("AddedAbonents"), json::array({abonent}));
    EXPECT_EQ(created.at("RemovedAbonents"), json::array());
    const json deleted = MakeNotification(config, abonents, ChangeKind::Deleted, abonent);
    EXPECT_EQ(deleted.at("RemovedAbonents"), json::array({abonent.at("Id")}));
    EXPECT_EQ(deleted.at("AddedAbonents"), json::array());

    json stray = abonent;
    stray["DeviceId"] = "no such device";
    EXPECT_THROW(MakeNotification(config, abonents, ChangeKind::Created, stray), std::invalid_argument);
    EXPECT_THROW(MakeNotification(abonents, ChangeKind::Created, abonent), std::invalid_argument);
    EXPECT_THROW(MakeNotification(*config.Find(names::kDeviceStates), ChangeKind::Deleted, json::object()),
                 std::invalid_argument);
    EXPECT_THROW(MakeNotification(*config.Find(names::kServerConfigA), ChangeKind::Changed, json::object()),
                 std::invalid_argument);
}

TEST(Notifications, CreatedDeviceCarriesItsStateAndAbonents)
{
    const Configuration& config = SmallConfig();
    const Collection& devices = *config.Find(names::kDevices);
    const json& device = devices.records.at(2);
    const json info = MakeNotification(config, devices, ChangeKind::Created, device).at("Info");
    size_t expected = 0;
    for (const json& abonent : Records(config, names::kAbonents))
        expected += abonent.at("DeviceId") == device.at("Id") ? 1 : 0;
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(info.at("Abonents").size(), expected);
    EXPECT_EQ(info.at("DeviceId"), device.at("Id"));
    // Without the configuration the record is taken as it is, with an empty abonent list.
    EXPECT_EQ(MakeNotification(devices, ChangeKind::Created, device).at("Info").at("Abonents"), json::array());
}

TEST(Notifications, WholeListsAreAnnouncedWithTheirRecords)
{
    Configuration config = Generate(SmallOptions());
    Collection& attributes = *config.Find(names::kCustomAttributes);
    attributes.records.erase(0);
    const json notification = MakeNotification(attributes, ChangeKind::Deleted, json::object());
    EXPECT_EQ(notification.at("Type"), "CustomAttributesConfigChangeNotify");
    EXPECT_EQ(notification.at("Attributes"), attributes.records);
    EXPECT_EQ(MakeNotification(*config.Find(names::kUserFilters), ChangeKind::Changed,
                               config.Find(names::kUserFilters)->records)
                  .at("User"),
              "admin");
}

TEST(Notifications, GeneralPurposeInputsAndOutputs)
{
    const json deleted = MakeGpioNotification(false, ChangeKind::Deleted, "dev 0001", json::array({1, 2}));
    EXPECT_EQ(deleted, json::parse(R"({"Type":"GPODeleteNotify","DeviceId":"dev 0001","GPO":[1,2]})"));
    const json created = MakeGpioNotification(true, ChangeKind::Created, "d", json::array({json{{"Index", 1}}}));
    EXPECT_EQ(created.at("Type"), "GPICreateNotify");
    EXPECT_EQ(created.at("GPI").at(0).at("Index"), 1);
}
} // namespace
} // namespace testserver::gen::testing
