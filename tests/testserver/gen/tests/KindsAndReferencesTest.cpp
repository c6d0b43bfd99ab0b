/*
 * Checks that the small configuration shows the expected kinds of devices, abonents and
 * connections, and that references between records lead to records that exist. The kind tests
 * collect the values they meet into sets and compare these with fixed lists. The References
 * fixture gathers the ids of the main lists first, and its tests then look up each reference they
 * visit, once for the tests' form and once for the installation form. State machine texts are
 * taken apart at their colons and checked by a separate function, which also runs on
 * configurations without connections.
 */
#include "GenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;

// The device types a server lists as devices (the VX-606 family are DECT
// base units, named by DECT devices, never listed themselves: the client
// has no device type for them), and the specific keys a device of each
// type and its abonents carry (an abonent reads no key back for the
// VX-640, VX-640T and VX-632 panels, so they carry none).
const std::vector<std::string> kDeviceTypes = {
    "VX604", "VX607", "Desktop", "VX601", "VX602", "VX603", "VX603BP", "VX605", "VX608", "VX610", "VX612", "VX616",
    "VX616S", "VX620", "VX624", "VX640", "VX640T", "VX632", "SipProxy", "Trunk", "Ingest", "Virtual", "DECT", "MERIVO"};
// Of the types above, Ingest alone has no key of its name here, so a device without a specific key
// is a valid result. A new type with its own key needs an entry in both lists.
const std::vector<std::string> kDeviceSpecificKeys = {
    "SipProxySpecific", "Vx604Specific", "Vx607Specific", "Vx612Specific", "Vx602Specific",
    "Vx608Specific", "Vx603BPSpecific", "Vx610Specific", "Vx616Specific", "Vx616SSpecific", "Vx620Specific",
    "Vx624Specific", "Vx601Specific", "Vx603Specific", "Vx605Specific", "Vx640Specific", "Vx640TSpecific",
    "Vx632Specific", "DectSpecific", "VirtualSpecific", "TrunkSpecific", "DesktopSpecific", "MerivoSpecific"};
// Not simply a part of the device list: virtual and trunk abonents use AbonentVirtualSpecific and
// AbonentTrunkSpecific where their devices have VirtualSpecific and TrunkSpecific. There is no
// entry for VX-602, desktop or MERIVO abonents either.
const std::vector<std::string> kAbonentSpecificKeys = {
    "SipProxySpecific", "Vx604Specific", "Vx607Specific", "Vx612Specific", "Vx608Specific",
    "Vx603BPSpecific", "Vx610Specific", "Vx616Specific", "Vx616SSpecific", "Vx620Specific", "Vx624Specific",
    "Vx601Specific", "Vx603Specific", "Vx605Specific", "DectSpecific", "AbonentVirtualSpecific",
    "AbonentTrunkSpecific"};

// Finds only the keys it is given, in the order of that list. A specific key missing from the list
// goes unseen, and its record then counts as one without any.
std::vector<std::string> SpecificKeysOf(const json& record, const std::vector<std::string>& keys)
{
    std::vector<std::string> found;
    for (const std::string& key : keys)
        if (record.contains(key))
            found.push_back(key);
    return found;
}

TEST(GeneratedKinds, EveryDeviceTypeAndBoardKindAppears)
{
    std::set<std::string> types, specifics;
    size_t withoutSpecific = 0;
    for (const json& device : Records(SmallConfig(), names::kDevices))
    {
        types.insert(device.at("Type").get<std::string>());
        const auto keys = SpecificKeysOf(device, kDeviceSpecificKeys);
        // Two keys on one record would mean two kinds at once, and the code below would record
        // only the first of them.
        ASSERT_LE(keys.size(), 1u) << device.at("Id");
        if (keys.empty())
            ++withoutSpecific;
        else
            specifics.insert(keys.front());
    }
    // Equality works both ways: a listed type that never appears fails, and so does a generated
    // type that is not in the list.
    EXPECT_EQ(types, std::set<std::string>(kDeviceTypes.begin(), kDeviceTypes.end()));
    EXPECT_EQ(specifics, std::set<std::string>(kDeviceSpecificKeys.begin(), kDeviceSpecificKeys.end()));
    EXPECT_GT(withoutSpecific, 0u);
}

TEST(GeneratedKinds, EveryAbonentKindAppears)
{
    std::set<std::string> specifics;
    size_t withoutSpecific = 0;
    for (const json& abonent : Records(SmallConfig(), names::kAbonents))
    {
        const auto keys = SpecificKeysOf(abonent, kAbonentSpecificKeys);
        ASSERT_LE(keys.size(), 1u) << abonent.at("Id");
        if (keys.empty())
            ++withoutSpecific;
        else
            specifics.insert(keys.front());
    }
    EXPECT_EQ(specifics, std::set<std::string>(kAbonentSpecificKeys.begin(), kAbonentSpecificKeys.end()));
    EXPECT_GT(withoutSpecific, 0u);
}

TEST(GeneratedKinds, EveryConnectionKindAppears)
{
    std::set<std::string> subtypes, types, memberTypes, slotTypes;
    size_t withoutSubtype = 0, dynamic = 0;
    for (const json& connection : Records(SmallConfig(), names::kConnections))
    {
        types.insert(connection.at("ConnectionType").get<std::string>());
        // A connection may leave SubtypeData out or carry it with the type "None". These are two
        // different forms, so the first is counted apart and the second must turn up in the set.
        if (connection.contains("SubtypeData"))
            subtypes.insert(connection.at("SubtypeData").at("Type").get<std::string>());
        else
            ++withoutSubtype;
        dynamic += connection.contains("DynamicConnectionSpecificData") ? 1 : 0;
        for (const json& member : connection.at("Abonents"))
        {
            memberTypes.insert(member.at("Type").get<std::string>());
            slotTypes.insert(member.at("Slot").at("SlotType").get<std::string>());
        }
    }
    // These four sets are exact, so a new subtype, connection type or slot kind in the generator
    // fails here until it is added. The two counts below only ask that the optional forms occur at
    // least once.
    EXPECT_EQ(subtypes, (std::set<std::string>{"None", "Multiabonent", "MultiabonentReferenced", "Selector", "Proxy"}));
    EXPECT_EQ(types, (std::set<std::string>{"PartnerConnection", "GroupConnection"}));
    EXPECT_EQ(memberTypes, (std::set<std::string>{"Abonent"}));
    EXPECT_EQ(slotTypes, (std::set<std::string>{"Slot", "Temporary", "Permanent", "Invisible"}));
    EXPECT_GT(withoutSubtype, 0u);
    EXPECT_GT(dynamic, 0u);
}

TEST(GeneratedTexts, IdsHoldTheCharactersThatNeedCareInPaths)
{
    // Every list with eight or more records; these three have that many here.
    for (std::string_view name : {names::kDevices, names::kAbonents, names::kConnections})
    {
        const std::set<std::string> ids = IdsOf(SmallConfig(), name);
        // "%2F" is meant as those three characters inside an id: code that decodes a path twice
        // would turn it into a slash and look for another record. One id may serve several
        // entries, as an id with "%2F" also holds "%".
        for (std::string_view special : {" ", "/", "?", "#", "%", "ü", "%2F"})
            EXPECT_TRUE(std::any_of(ids.begin(), ids.end(),
                                    [&](const std::string& id) { return id.find(special) != std::string::npos; }))
                << name << " has no id with '" << special << "'";
    }
}

TEST(GeneratedTexts, TextsMixScripts)
{
    const std::string text = SmallConfig().Dump();
    for (const char* word : {"Küche", "Приёмная", "東京"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

// Every reference of one record to another points at a record of the
// configuration, in the tests' form and in the installation form.
class References : public ::testing::TestWithParam<bool>
{
protected:
    // Must stay the first member: the sets below are initialised from it in the order of
    // declaration. It refers to a configuration that lives until the program ends, whereas the
    // sets are built anew for each test.
    const Configuration& config = GetParam() ? SmallInstallationConfig() : SmallConfig();
    const std::set<std::string> devices = IdsOf(config, names::kDevices);
    const std::set<std::string> abonents = IdsOf(config, names::kAbonents);
    const std::set<std::string> groups = IdsOf(config, names::kGroups);
    const std::set<std::string> matrices = IdsOf(config, names::kMatrices);
    const std::set<std::string> users = IdsOf(config, names::kUsers);
    const std::set<std::string> connections = IdsOf(config, names::kConnections);
    const std::set<std::string> mailServers = IdsOf(config, names::kMailServers);

    // A failed ASSERT leaves only this helper, so the calling test goes on to its next reference.
    // The type is checked first because get would throw on a value that is not a text.
    static void ExpectIn(const std::set<std::string>& ids, const json& id, const std::string& where)
    {
        ASSERT_TRUE(id.is_string()) << where;
        EXPECT_EQ(ids.count(id.get<std::string>()), 1u) << where << ": " << id;
    }

    // Ids of the attributes whose flag is true. A value on a device must belong to an attribute
    // enabled for devices, and merely existing in the list is not enough. The flag has to be
    // present in each attribute, as at() throws otherwise.
    std::set<std::string> AttributesFor(const char* flag) const
    {
        std::set<std::string> ids;
        for (const json& attribute : Records(config, names::kCustomAttributes))
            if (attribute.at(flag).get<bool>())
                ids.insert(attribute.at("Id").get<std::string>());
        return ids;
    }
};

// Bool() supplies false and true, so each test of the fixture runs twice, for example as
// Forms/References.Abonents/Tests and Forms/References.Abonents/Installation.
INSTANTIATE_TEST_SUITE_P(Forms, References, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Installation" : "Tests"; });

TEST_P(References, DevicesAndTheirStates)
{
    // Comparing the whole sets finds both a device without a state and a state that names an
    // unknown device.
    EXPECT_EQ(IdsOf(config, names::kDeviceStates), devices);
    const auto deviceAttributes = AttributesFor("EnableForDevices");
    for (const json& device : Records(config, names::kDevices))
    {
        const std::string id = device.at("Id");
        for (const auto& [attribute, value] : device.at("CustomAttributeValues").items())
            EXPECT_EQ(deviceAttributes.count(attribute), 1u) << id << " " << attribute;
        // FreeChannelAbonent is optional even on these four panels, so its absence passes; when
        // present it must name an abonent.
        for (const char* panel : {"Vx612Specific", "Vx616Specific", "Vx616SSpecific", "Vx632Specific"})
            if (device.contains(panel) && device.at(panel).contains("FreeChannelAbonent"))
                ExpectIn(abonents, device.at(panel).at("FreeChannelAbonent"), id);
        // Layouts maps a layout name to a list of buttons. Each button here must name an existing
        // abonent, unlike those of the operator layouts further down, where an empty id is
        // allowed.
        if (device.contains("Vx616SSpecific") && device.at("Vx616SSpecific").contains("Layouts"))
            for (const auto& [name, buttons] : device.at("Vx616SSpecific").at("Layouts").items())
                for (const json& button : buttons)
                    ExpectIn(abonents, button.at("AbonentId"), id + " layout " + name);
        if (device.contains("Vx632Specific"))
        {
            // MatrixId and OccupiedSlots are required in this block, as at() throws without them.
            // The keys of OccupiedSlots are abonent ids; the slots behind them are not compared
            // with anything here.
            const json& matrix = device.at("Vx632Specific");
            ExpectIn(matrices, matrix.at("MatrixId"), id);
            for (const auto& [abonent, slots] : matrix.at("OccupiedSlots").items())
                EXPECT_EQ(abonents.count(abonent), 1u) << id << " occupied " << abonent;
        }
    }
}

TEST_P(References, Abonents)
{
    const auto abonentAttributes = AttributesFor("EnableForAbonents");
    std::map<std::string, std::string> deviceOf;
    for (const json& abonent : Records(config, names::kAbonents))
        deviceOf[abonent.at("Id")] = abonent.at("DeviceId");
    for (const json& abonent : Records(config, names::kAbonents))
    {
        const std::string id = abonent.at("Id");
        ExpectIn(devices, abonent.at("DeviceId"), id);
        if (abonent.contains("GroupId"))
            ExpectIn(groups, abonent.at("GroupId"), id);
        if (abonent.contains("Matrices"))
        {
            // The keys are the matrix ids, so they are what is looked up; the role stored under
            // each is not examined.
            for (const auto& [matrix, role] : abonent.at("Matrices").items())
                EXPECT_EQ(matrices.count(matrix), 1u) << id;
        }
        if (abonent.contains("DynamicPartners"))
        {
            const json& partners = abonent.at("DynamicPartners");
            // Ids are compared as texts, so abo-0002 comes before abo-0010, but an unpadded abo-10
            // would come before abo-2.
            EXPECT_TRUE(std::is_sorted(partners.begin(), partners.end())) << id;
            for (const json& partner : partners)
                ExpectIn(abonents, partner, id);
        }
        for (const auto& [attribute, value] : abonent.at("CustomAttributeValues").items())
            EXPECT_EQ(abonentAttributes.count(attribute), 1u) << id << " " << attribute;
        if (abonent.contains("AbonentVirtualSpecific"))
        {
            const json& mapped = abonent.at("AbonentVirtualSpecific").at("MappedAboId");
            ExpectIn(abonents, mapped, id);
            EXPECT_NE(mapped, id) << "a virtual abonent is mapped onto another one";
        }
        if (abonent.contains("AbonentTrunkSpecific"))
        {
            // The type is pinned as well as the id, because an id of type "Group" would have to be
            // looked up among the groups instead.
            const json& ref = abonent.at("AbonentTrunkSpecific").at("LinkedAbonentRef");
            EXPECT_EQ(ref.at("Type"), "Abonent");
            ExpectIn(abonents, ref.at("Id"), id);
        }
        if (abonent.contains("DectSpecific"))
        {
            // The id is stored twice, and both copies must agree. The device itself was already
            // looked up through the abonent's own DeviceId above.
            EXPECT_EQ(abonent.at("DectSpecific").at("DeviceId"), abonent.at("DeviceId")) << id;
        }
        if (abonent.contains("SipProxySpecific"))
            for (const json& assist : abonent.at("SipProxySpecific").at("AssistAbonentIds"))
                ExpectIn(abonents, assist, id);
    }
}

TEST_P(References, ConnectionsAndTheirMembers)
{
    for (const json& connection : Records(config, names::kConnections))
    {
        const std::string id = connection.at("Id");
        for (const json& member : connection.at("Abonents"))
            ExpectIn(abonents, member.at("AbonentId"), id);
        if (connection.contains("UserCreated"))
            ExpectIn(users, connection.at("UserCreated"), id);
        if (connection.contains("Matrices"))
        {
            for (const auto& [matrix, role] : connection.at("Matrices").items())
                EXPECT_EQ(matrices.count(matrix), 1u) << id;
        }
        if (connection.contains("DynamicConnectionSpecificData"))
            ExpectIn(abonents, connection.at("DynamicConnectionSpecificData").at("CreatorId"), id);
        // Connections without a subtype end here, so a check that concerns all connections belongs
        // above this line.
        if (!connection.contains("SubtypeData"))
            continue;
        const json& subtype = connection.at("SubtypeData");
        if (subtype.at("Type") == "MultiabonentReferenced")
        {
            // The reference must lead to another connection; one that pointed at itself would pass
            // the lookup alone, hence the second check.
            ExpectIn(connections, subtype.at("ReferenceConnectionId"), id);
            EXPECT_NE(subtype.at("ReferenceConnectionId"), id);
        }
        if (subtype.at("Type") == "Proxy")
        {
            // An empty object would let the loops below pass without looking at anything. Being an
            // ASSERT in the test body, it ends the whole test, and later connections are then not
            // checked.
            ASSERT_FALSE(subtype.at("Abonents").empty()) << id;
            // Each key holds a list of partners, and a partner's id sits under Info, Ref, Id. The
            // key itself is only quoted in the message.
            for (const auto& [key, partners] : subtype.at("Abonents").items())
                for (const json& partner : partners)
                    ExpectIn(abonents, partner.at("Info").at("Ref").at("Id"), id + " proxy " + key);
        }
    }
}

TEST_P(References, OperatorViewsAccountsAndSettings)
{
    for (const json& layout : Records(config, names::kLayouts))
    {
        const std::string id = layout.at("Info").at("Id");
        // An empty id stands for a button with no abonent on it and is skipped; any other text
        // must be a known id.
        for (const json& button : layout.at("Buttons"))
            if (button.at("AbonentId") != "")
                ExpectIn(abonents, button.at("AbonentId"), id);
        for (const json& vu : layout.at("VuAbonentIds"))
            ExpectIn(abonents, vu, id);
        // The list covers the whole grid: 4 columns and 3 rows need 12 buttons, counting those
        // with an empty id. Leaving unused buttons out would break the match between position and
        // grid.
        EXPECT_EQ(layout.at("Buttons").size(),
                  layout.at("BtnFieldColumns").get<size_t>() * layout.at("BtnFieldRows").get<size_t>());
    }
    // For these single documents Records returns one JSON object instead of a list, so the fields
    // are read from it directly.
    ExpectIn(mailServers, Records(config, names::kMailConfig).at("DefaultSrvId"), "mail config");
    ExpectIn(abonents, Records(config, names::kPfl).at("AbonentId"), "pfl");
    for (const json& item : Records(config, names::kEchoCancellerConfig).at("EchoCancellerItems"))
    {
        ExpectIn(abonents, item.at("AbonentId"), "echo canceller");
        ExpectIn(abonents, item.at("RefAbonentId"), "echo canceller");
    }
    for (const json& state : Records(config, names::kSinusStates))
        ExpectIn(abonents, state.at("AbonentId"), "sine detector");
    for (const json& monitored : Records(config, names::kMonitoredDevices))
        ExpectIn(devices, monitored.at("DeviceId"), "monitoring");
    for (const json& device : Records(config, names::kUserFilters).at("AutomationDevicesFilter"))
        ExpectIn(devices, device, "user filters");
    EXPECT_EQ(users.count("admin"), 1u);
    // The order counts here: the first user in the list has to be the one with the role Admin,
    // while the check above accepts the id admin at any position.
    EXPECT_EQ(Records(config, names::kUsers).at(0).at("Role"), "Admin");
}

// The texts of a state machine are kind:parameter:... with ids of the configuration.
void ExpectAutomationTextsNameRecordsOf(const Configuration& config)
{
    const std::set<std::string> devices = IdsOf(config, names::kDevices);
    const std::set<std::string> abonents = IdsOf(config, names::kAbonents);
    // Only connections that carry an AutomationId can be named in a text. With no such connection
    // the set stays empty, and then any 'M' parameter fails.
    std::set<std::string> automationIds;
    for (const json& connection : Records(config, names::kConnections))
        if (connection.contains("AutomationId"))
            automationIds.insert(connection.at("AutomationId"));
    // Parameter types of each kind (variables, conditions and actions).
    const std::map<std::string, std::vector<char>> kParameters = {
        {"Gpi", {'D', 'n'}},           {"ServerActive", {'r'}},       {"DeviceConnected", {'D'}},
        {"DeviceEnabled", {'D'}},      {"AbonentState", {'s', 'A', 'M'}}, {"AbonentSipStatus", {'p', 'A'}},
        {"AbonentEnabled", {'A'}},     {"Gpo", {'D', 'n', 'o'}},      {"ActivateServer", {'r'}},
        {"SetAbonentState", {'s', 'A', 'M'}}, {"Mute", {'d', 'A'}},    {"UnMute", {'d', 'A'}},
        {"UseHeadset", {'D', 'w'}},    {"SetDeviceEnabled", {'D', 'o'}}, {"SetAbonentEnabled", {'A', 'o'}}};
    // Splits a text and matches its parts with the letters of its kind. "Gpi:dev-0001:3" gives the
    // kind Gpi, a device and a number above 0; as a condition it needs one more part,
    // "Gpi:dev-0001:3:On". A failed ASSERT leaves only this lambda, so the remaining texts are
    // still checked.
    const auto check = [&](const std::string& text, bool condition, const std::string& where) {
        std::vector<std::string> tokens;
        std::stringstream stream(text);
        // Splitting knows no escapes, so an id with a colon in it would fall into two parts and
        // fail the count below.
        for (std::string token; std::getline(stream, token, ':');)
            tokens.push_back(token);
        ASSERT_FALSE(tokens.empty()) << where;
        std::string kind = tokens[0];
        std::vector<char> types;
        // This kind is both a variable and an action, so it cannot stand in the table. Outside
        // conditions, two parts mean the variable with its connection, and three mean the action
        // with On, Off or Toggle added. A condition also has three parts, but its last is the On
        // or Off added below.
        if (kind == "TelephoneHybridAir")
            types = tokens.size() == 3 && !condition ? std::vector<char>{'M', 'w'} : std::vector<char>{'M'};
        else
        {
            ASSERT_EQ(kParameters.count(kind), 1u) << where << ": " << text;
            types = kParameters.at(kind);
        }
        if (condition)
            types.push_back('o');
        // Has to come before the loop, which reads tokens[i + 1] without a check of its own.
        ASSERT_EQ(tokens.size(), types.size() + 1) << where << ": " << text;
        for (size_t i = 0; i < types.size(); ++i)
        {
            const std::string& token = tokens[i + 1];
            switch (types[i])
            {
            case 'D': EXPECT_EQ(devices.count(token), 1u) << text; break;
            case 'A': EXPECT_EQ(abonents.count(token), 1u) << text; break;
            case 'M': EXPECT_EQ(automationIds.count(token), 1u) << text; break;
            // Numbers start at 1. A part that does not begin with a number makes stoul throw,
            // which also fails the test.
            case 'n': EXPECT_GT(std::stoul(token), 0u) << text; break;
            case 'o': EXPECT_TRUE(token == "On" || token == "Off") << text; break;
            case 'r': EXPECT_TRUE(token == "A" || token == "B") << text; break;
            case 'd': EXPECT_TRUE(token == "In" || token == "Out") << text; break;
            case 'w': EXPECT_TRUE(token == "On" || token == "Off" || token == "Toggle") << text; break;
            // The letters 's' and 'p' end up here: such a part must be present, since the count
            // includes it, but its wording is not checked.
            default: break;
            }
        }
    };
    for (const json& machine : Records(config, names::kStateMachines))
    {
        const std::string id = machine.at("Id");
        for (const char* key : {"StartOnVarIds", "OnVarIds", "OffVarIds"})
        {
            // Sorting is required of the three variable lists only; the events and actions below
            // may stand in any order.
            EXPECT_TRUE(std::is_sorted(machine.at(key).begin(), machine.at(key).end())) << id;
            for (const json& text : machine.at(key))
                check(text, false, id);
        }
        // Events are conditions, so each text must end in On or Off, the state that is waited for.
        // Variables and actions are checked without that extra part.
        for (const char* key : {"EventsOnId", "EventsOffId"})
            for (const json& text : machine.at(key))
                check(text, true, id);
        for (const char* key : {"ActionsOnId", "ActionsOffId"})
            for (const json& text : machine.at(key))
                check(text, false, id);
    }
}
// Runs in both forms, so the texts must also follow the plain ids of the installation form.
TEST_P(References, AutomationTextsNameExistingRecords)
{
    ExpectAutomationTextsNameRecordsOf(config);
}

TEST(GeneratedAutomation, TextsNameExistingRecordsAlsoWithoutAbonentsOrConnections)
{
    // With 0 abonents any text with an 'A' parameter fails, and without connections any with an
    // 'M' does. The generator therefore has to fill its 12 state machines from kinds that need
    // neither, such as Gpi or ServerActive; with 5 abonents the kinds that name an abonent become
    // possible too.
    for (size_t abonents : {0, 5})
    {
        GeneratorOptions options;
        options.seed = 3;
        options.devices = 40;
        options.abonents = abonents;
        options.slotCount = 0;
        options.connections = 0;
        options.stateMachines = 12;
        ExpectAutomationTextsNameRecordsOf(Generate(options));
    }
}

} // namespace
} // namespace testserver::gen::testing
