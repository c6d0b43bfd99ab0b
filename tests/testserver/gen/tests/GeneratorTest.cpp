/*
 * Checks that generation is repeatable, meets the sizes asked for and refuses those it cannot
 * meet, and that the installation form keeps its own promises beside the tests' form. Tests of
 * chosen sizes call Generate with their own options, while others read the configurations that
 * GenTestSupport.h builds once per program. Counts are taken from the generated records, with
 * SlotNumbers adding up the slots that connection members name. The golden hash pins the exact
 * bytes of the small configuration, so a change to its text shows there.
 */
#include "GenTestSupport.h"

#include "gen_base/Texts.h"
#include "gen_model/Generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <stdexcept>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;

// Adds up the numbers over the members of all connections. Members of a free kind add nothing, so
// the total can be compared directly with the slotCount option. A number named by two members
// counts twice.
size_t SlotNumbers(const Configuration& config)
{
    size_t count = 0;
    for (const json& connection : Records(config, names::kConnections))
        for (const json& member : connection.at("Abonents"))
            if (member.at("Slot").at("SlotType") == "Slot")
                count += member.at("Slot").at("Slots").size();
    return count;
}

TEST(Generator, SameSeedGivesTheSameTextAndOtherSeedsDiffer)
{
    // Generates twice instead of reading SmallConfig, which would hand out the same stored object
    // and compare it with itself.
    const std::string first = Generate(SmallOptions()).ToJson().dump();
    const std::string second = Generate(SmallOptions()).ToJson().dump();
    EXPECT_EQ(first, second);

    GeneratorOptions other = SmallOptions();
    other.seed = 8;
    EXPECT_NE(Generate(other).ToJson().dump(), first);
}

TEST(Generator, SmallConfigurationMatchesItsGoldenHash)
{
    // The text of this configuration must not change between runs,
    // machines or library versions: the server's tests name records of it.
    // A deliberate change of the generator updates the number.
    const std::string text = SmallConfig().Dump();
    // Dump and ToJson().dump() must agree byte for byte. Otherwise the hash below would pin a text
    // that differs from the one the JSON tree gives.
    EXPECT_EQ(text, SmallConfig().ToJson().dump());
    EXPECT_EQ(json::parse(text), SmallConfig().ToJson()) << "the text is well-formed JSON in UTF-8";
    // The hash runs over the bytes of the text in order, so a reordered key or a differently
    // written number changes it as surely as a changed value. The length in the message tells
    // whether the text also grew or shrank.
    EXPECT_EQ(Fnv1a(text), 1789836659252948436ull) << "length " << text.size();
}

TEST(Generator, SizesAreHonoured)
{
    struct Case
    {
        size_t devices, abonents, slots, connections;
    };
    // Includes the edges: nothing at all, a device without abonents, and a connection whose
    // members name no slot numbers. The sizes 3, 7, 5 and 2 ask for more connections and numbers
    // than an even split would give.
    const Case cases[] = {
        {1, 0, 0, 0}, {1, 2, 0, 1}, {3, 7, 5, 2}, {27, 27, 0, 6}, {40, 413, 977, 61}, {0, 0, 0, 0},
        {27, 54, 20000, 1}, // as many numbers in one connection as the widest panels hold
    };
    for (const Case& c : cases)
    {
        GeneratorOptions options;
        options.seed = 99;
        options.devices = c.devices;
        options.abonents = c.abonents;
        options.slotCount = c.slots;
        options.connections = c.connections;
        const Configuration config = Generate(options);
        SCOPED_TRACE(std::to_string(c.devices) + "/" + std::to_string(c.abonents) + "/" + std::to_string(c.slots) +
                     "/" + std::to_string(c.connections));
        EXPECT_EQ(Records(config, names::kDevices).size(), c.devices);
        EXPECT_EQ(Records(config, names::kDeviceStates).size(), c.devices);
        EXPECT_EQ(Records(config, names::kAbonents).size(), c.abonents);
        EXPECT_EQ(Records(config, names::kConnections).size(), c.connections);
        // The sum must be exact, not merely close: 977 numbers over 61 connections do not divide
        // evenly, so the remainder has to be placed as well.
        EXPECT_EQ(SlotNumbers(config), c.slots);
    }
}

TEST(Generator, OtherListSizesCanBeChosen)
{
    GeneratorOptions options = SmallOptions();
    // The zeros matter as much as the other sizes: an empty list must not leave references to it
    // in other records, which the loop at the end checks for groups and attributes.
    options.groups = 0;
    options.layouts = 9;
    options.matrices = 1;
    options.users = 2;
    options.trunks = 0;
    options.mailServers = 5;
    options.customAttributes = 0;
    options.stateMachines = 11;
    const Configuration config = Generate(options);
    EXPECT_EQ(Records(config, names::kGroups).size(), 0u);
    EXPECT_EQ(Records(config, names::kLayouts).size(), 9u);
    EXPECT_EQ(Records(config, names::kMatrices).size(), 1u);
    EXPECT_EQ(Records(config, names::kUsers).size(), 2u);
    EXPECT_EQ(Records(config, names::kTrunks).size(), 0u);
    EXPECT_EQ(Records(config, names::kMailServers).size(), 5u);
    EXPECT_EQ(Records(config, names::kCustomAttributes).size(), 0u);
    EXPECT_EQ(Records(config, names::kStateMachines).size(), 11u);
    // Without groups no abonent names one, and without attributes no record carries values.
    for (const json& abonent : Records(config, names::kAbonents))
    {
        EXPECT_FALSE(abonent.contains("GroupId"));
        EXPECT_TRUE(abonent.at("CustomAttributeValues").empty());
    }
}

TEST(Generator, SizesThatCannotBeMetAreRefused)
{
    // Starts from SmallOptions, which Generate accepts, so a refusal comes from the changed fields
    // alone. A case that changes several fields clears the others to keep a second reason from
    // hiding the one it tests.
    const auto with = [](auto change) {
        GeneratorOptions options = SmallOptions();
        change(options);
        return options;
    };
    const GeneratorOptions cases[] = {
        with([](GeneratorOptions& o) { o.devices = kMaxDevices + 1; }),
        with([](GeneratorOptions& o) { o.abonents = kMaxAbonents + 1; }),
        with([](GeneratorOptions& o) { o.slotCount = kMaxSlots + 1; }),
        with([](GeneratorOptions& o) { o.connections = kMaxConnections + 1; }),
        with([](GeneratorOptions& o) { o.groups = kMaxOtherList + 1; }),
        with([](GeneratorOptions& o) { o.devices = 0; }),                          // abonents without devices
        with([](GeneratorOptions& o) { o.abonents = 1; }),                         // connections need two abonents
        with([](GeneratorOptions& o) { o.connections = 0; }),                      // slots without connections
        // The first two devices (VX-604 and VX-607) have no channel slots.
        with([](GeneratorOptions& o) { o.devices = 2; }),                          // slots no abonent holds
        // Desktops and VX-601 panels cannot hold that many numbers in one connection.
        with([](GeneratorOptions& o) { o.devices = 4; o.slotCount = kMaxSlots; o.connections = 1; }),
        with([](GeneratorOptions& o) { o.abonents = 0; o.connections = 0; o.slotCount = 0; o.layouts = 1; }),
        with([](GeneratorOptions& o) { o.devices = 0; o.abonents = 0; o.connections = 0; o.slotCount = 0; o.stateMachines = 1; }),
    };
    // The message gives the position counted from 0, so "case 5" is the one with no devices but
    // with abonents. Inserting a case in the middle shifts the numbers after it.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(Generate(cases[i]), std::invalid_argument) << "case " << i;
}

TEST(Generator, LargestConfigurationHasItsSizesAndUniqueIds)
{
    const Configuration& config = LargestConfig();
    EXPECT_EQ(Records(config, names::kDevices).size(), kMaxDevices);
    EXPECT_EQ(Records(config, names::kAbonents).size(), kMaxAbonents);
    EXPECT_EQ(Records(config, names::kConnections).size(), kMaxConnections);
    EXPECT_EQ(SlotNumbers(config), kMaxSlots);
    for (const Collection& collection : config.collections)
    {
        // The id check applies to lists only. There a repeated id collapses in the set, which then
        // holds fewer entries than the list has records.
        if (collection.IsDocument())
            continue;
        EXPECT_EQ(IdsOf(config, collection.name).size(), collection.records.size()) << collection.name;
    }
}

TEST(Generator, EveryFloatingNumberIsExactInSinglePrecision)
{
    // Gains and levels are floats in the client's records: a value a float
    // cannot hold exactly would be written back with other digits.
    size_t numbers = 0;
    Walk(SmallConfig().ToJson(), [&](const json& value) {
        // Integers are passed over, so only numbers stored as floating point count towards the
        // minimum below.
        if (!value.is_number_float())
            return;
        ++numbers;
        const double x = value.get<double>();
        // A value such as -12.5 survives the trip through float unchanged, while 0.1 would come
        // back as about 0.1000000015 and fail.
        EXPECT_EQ(static_cast<double>(static_cast<float>(x)), x);
        EXPECT_TRUE(std::isfinite(x));
    });
    // Keeps the test from passing on a configuration that holds hardly any floating numbers to
    // check.
    EXPECT_GT(numbers, 50u);
}
} // namespace
} // namespace testserver::gen::testing

namespace testserver::gen::testing
{
namespace
{
// The installation form: what a person looking around would take for a
// fault or noise is gone, and the rest is the tests' form.
TEST(GeneratorInstallationForm, PlainIdsDrawableNamesNoTestModesMostDevicesOnlineAndPanelsWithOneAbonent)
{
    const Configuration& plain = SmallInstallationConfig();
    const Configuration& tests = SmallConfig();
    // The alternatives split at the top level: either a prefix with exactly four digits, such as
    // abo-0012, or the whole id admin or operator. regex_match covers the full text, so anything
    // before or after fails.
    const std::regex id("(dev|abo|conn|group|layout|matrix|user|trunk|mail|attr|sm)-[0-9]{4}|admin|operator");
    for (std::string_view name : {names::kDevices, names::kAbonents, names::kConnections, names::kGroups,
                                  names::kLayouts, names::kUsers, names::kStateMachines})
        for (const std::string& each : IdsOf(plain, name))
            EXPECT_TRUE(std::regex_match(each, id)) << name << ": " << each;
    const std::string text = plain.Dump();
    // Both directions are needed: the first search shows that the original spelling is gone, the
    // second that its Latin form was really written, not that the place was merely left out.
    for (const auto& [place, latin] : kPlacesInLatin)
    {
        EXPECT_EQ(text.find(place), std::string::npos) << place;
        EXPECT_NE(text.find(latin), std::string::npos) << latin;
    }

    for (const json& abonent : Records(plain, names::kAbonents))
    {
        // The defaults differ on purpose in effect: a missing TestMode counts as Off, but a
        // missing Enabled or Available counts as false and fails the next check.
        EXPECT_EQ(abonent.value("TestMode", "Off"), "Off") << abonent.at("Id");
        EXPECT_TRUE(abonent.value("Enabled", false) && abonent.value("Available", false)) << abonent.at("Id");
        if (abonent.contains("DiagnosticsState"))
        {
            const json& diagnostics = abonent.at("DiagnosticsState");
            EXPECT_EQ(diagnostics.at("DiagnosticsTestMode"), "Off") << abonent.at("Id");
            EXPECT_EQ(diagnostics.value("EnableQualityMeter", false), false) << abonent.at("Id");
            EXPECT_EQ(diagnostics.value("InputRtpStreamTest", false), false) << abonent.at("Id");
        }
        if (abonent.contains("SinDetectorConfig"))
        {
            EXPECT_EQ(abonent.at("SinDetectorConfig").at("GeneratorMode"), "Off") << abonent.at("Id");
        }
    }
    // Counts member entries per abonent over all connections. An abonent on a layout button may
    // appear in one at most; the lookup below yields 0 for an id that no connection names.
    std::map<std::string, size_t> memberships;
    for (const json& connection : Records(plain, names::kConnections))
        for (const json& member : connection.at("Abonents"))
            ++memberships[member.at("AbonentId").get<std::string>()];
    for (const json& layout : Records(plain, names::kLayouts))
        for (const json& button : layout.at("Buttons"))
            EXPECT_LE(memberships[button.at("AbonentId").get<std::string>()], 1u) << layout.at("Info").at("Id");
    size_t online = 0;
    for (const json& state : Records(plain, names::kDeviceStates))
    {
        EXPECT_FALSE(state.contains("ErrorMsg")) << state.at("DeviceId");
        online += state.at("State") == "Connected" ? 1 : 0;
    }
    const size_t devices = Records(plain, names::kDevices).size();
    // The division rounds down: of 30 devices 3 are offline and 27 online, while with fewer than
    // ten devices all of them would have to be online.
    EXPECT_EQ(online, devices - devices / 10);

    // The same devices, and as many abonents, of which a panel holds one.
    std::map<std::string, size_t> abonentsOf;
    for (const json& abonent : Records(plain, names::kAbonents))
        ++abonentsOf[abonent.at("DeviceId").get<std::string>()];
    // Stops the test here if the counts differ, because the loop below reads both lists at the
    // same index.
    ASSERT_EQ(devices, Records(tests, names::kDevices).size());
    EXPECT_EQ(Records(plain, names::kAbonents).size(), Records(tests, names::kAbonents).size());
    size_t panels = 0;
    for (size_t d = 0; d < devices; ++d)
    {
        const json& device = Records(plain, names::kDevices)[d];
        EXPECT_EQ(device.at("Enabled"), true) << device.at("Id");
        EXPECT_EQ(device.at("Type"), Records(tests, names::kDevices)[d].at("Type"));
        const std::string type = device.at("Type");
        // Takes in the types starting with VX6, including VX640T, and Desktop. VX604 and VX607 are
        // left out, so they may hold another number of abonents, as may types such as Trunk or
        // DECT.
        if (type == "Desktop" || (type.rfind("VX6", 0) == 0 && type != "VX604" && type != "VX607"))
        {
            ++panels;
            // Exactly one: a panel left without an abonent fails just as one with two does.
            EXPECT_EQ(abonentsOf[device.at("Id").get<std::string>()], 1u) << device.at("Id") << " " << type;
        }
    }
    EXPECT_GT(panels, 10u);
}
} // namespace
} // namespace testserver::gen::testing
