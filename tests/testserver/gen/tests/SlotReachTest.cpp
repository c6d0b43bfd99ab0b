// Every member names an abonent of the list, and a member that names
// channel slots ("Slot" with numbers) names only slots its abonent has or
// can grow, as a client that loads the configuration demands (it refuses
// the whole connection otherwise); the reach is worked out here from the
// device and abonent records alone.

#include "GenTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testserver::gen::testing
{
namespace
{
using json = nlohmann::json;

// Channel slots on one page of an abonent, by device type (for a DECT unit,
// by the unit type it names); any type not listed gives its abonents none.
const std::map<std::string, uint32_t> kSlotsPerPage = {
    {"VX601", 2},   {"VX602", 2},   {"VX603BP", 4}, {"VX605", 2},   {"VX606M", 4},  {"VX606M2", 4},
    {"VX608", 8},   {"VX612", 12},  {"VX616", 14},  {"VX616S", 12}, {"VX620", 18},  {"VX624", 26},
    {"VX640", 38},  {"VX640T", 38}, {"VX632", 40},
};

// A panel grows pages up to 256 and keeps a spare one after the page of
// its highest slot: a slot on pages 0 to 254 can be reached.
constexpr uint32_t kHighestPage = 254;

enum class Shape
{
    None,    // no channel slots
    Pages,   // pages that grow
    OnePage, // the one page of a VX-602
    Grid,    // a desktop's layout of slots
};

struct AbonentSlots
{
    Shape shape = Shape::None;
    uint32_t count = 0; // slots per page, or the slots of a page or grid that never grows
    bool dect = false;

    bool Reaches(uint32_t number) const
    {
        switch (shape)
        {
        case Shape::None: return false;
        case Shape::Pages: return number / count <= kHighestPage;
        case Shape::OnePage:
        case Shape::Grid: return number < count;
        }
        return false;
    }
};

uint32_t PerPage(const std::string& type)
{
    const auto found = kSlotsPerPage.find(type);
    return found == kSlotsPerPage.end() ? 0 : found->second;
}

AbonentSlots SlotsOf(const json& device, const json& abonent)
{
    const std::string type = device.at("Type");
    AbonentSlots slots;
    if (type == "Desktop")
    {
        const json& layout = device.at("DesktopSpecific");
        slots.shape = Shape::Grid;
        slots.count = layout.value("LayoutColumns", 0u) * layout.value("LayoutRows", 0u);
        return slots;
    }
    if (type == "DECT")
    {
        slots.dect = true;
        const json& dect = abonent.at("DectSpecific");
        slots.count = dect.at("AbonentType") == "Unit" ? PerPage(dect.at("DectUnitType")) : 0;
    }
    else
        slots.count = PerPage(type);
    if (slots.count > 0)
        slots.shape = type == "VX602" ? Shape::OnePage : Shape::Pages;
    return slots;
}

struct Tally
{
    std::set<Shape> holderShapes;
    size_t dectHolders = 0;
    size_t freeOnSlotless = 0;
};

// Checks every member of `config`; each connection carries its share of
// `options.slotCount` slot numbers.
Tally ExpectReachableSlots(const Configuration& config, const GeneratorOptions& options)
{
    std::map<std::string, json> devices;
    for (const json& device : Records(config, names::kDevices))
        devices.emplace(device.at("Id"), device);
    std::map<std::string, AbonentSlots> abonents;
    for (const json& abonent : Records(config, names::kAbonents))
        abonents.emplace(abonent.at("Id"), SlotsOf(devices.at(abonent.at("DeviceId")), abonent));

    Tally tally;
    size_t index = 0;
    size_t failures = 0;
    for (const json& connection : Records(config, names::kConnections))
    {
        const std::string id = connection.at("Id");
        size_t numbers = 0;
        for (const json& member : connection.at("Abonents"))
        {
            const json& slot = member.at("Slot");
            const json& list = slot.at("Slots");
            const bool named = slot.at("SlotType") == "Slot" && !list.empty();
            const std::string abonentId = member.at("AbonentId");
            numbers += named ? list.size() : 0;
            // A member of another type, or of an id no abonent has, is an
            // unknown abonent to the client.
            const auto found = abonents.find(abonentId);
            if (member.value("Type", "Abonent") != "Abonent" || found == abonents.end())
            {
                if (++failures <= 10)
                    ADD_FAILURE() << id << ": member " << abonentId << " of type " << member.value("Type", "")
                                  << " names no abonent";
                continue;
            }
            const AbonentSlots& slots = found->second;
            if (!named)
            {
                if (slots.shape == Shape::None)
                    ++tally.freeOnSlotless;
                continue;
            }
            tally.holderShapes.insert(slots.shape);
            tally.dectHolders += slots.dect ? 1 : 0;
            std::set<uint32_t> seen;
            for (const json& number : list)
            {
                const auto value = number.get<uint32_t>();
                if ((!slots.Reaches(value) || !seen.insert(value).second) && ++failures <= 10)
                    ADD_FAILURE() << id << ": " << abonentId << " (" << static_cast<int>(slots.shape) << ", "
                                  << slots.count << ") cannot hold slot " << value << " of " << list.dump();
            }
        }
        const size_t share =
            options.slotCount / options.connections + (index < options.slotCount % options.connections ? 1 : 0);
        EXPECT_EQ(numbers, share) << id;
        ++index;
    }
    EXPECT_EQ(failures, 0u);
    return tally;
}

GeneratorOptions Sizes(uint64_t seed, size_t devices, size_t abonents, size_t slots, size_t connections)
{
    GeneratorOptions options;
    options.seed = seed;
    options.devices = devices;
    options.abonents = abonents;
    options.slotCount = slots;
    options.connections = connections;
    return options;
}

TEST(GeneratedSlots, EveryNamedSlotIsOneTheMembersAbonentReaches)
{
    struct Case
    {
        const char* name;
        GeneratorOptions options;
    };
    const Case cases[] = {
        {"default", GeneratorOptions{}},
        {"small", SmallOptions()},
        {"mid", Sizes(31, 400, 4000, 12000, 1000)},
        // Only the desktops' few slots and the VX-601's small pages hold numbers.
        {"four devices", Sizes(5, 4, 16, 32, 8)},
        // The desktops' grids alone, shared by their abonents.
        {"desktops alone", Sizes(3, 3, 30, 40, 4)},
        // Thousands of numbers in a connection: only the widest panels hold them.
        {"crowded", Sizes(9, 27, 54, 12000, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectReachableSlots(Generate(c.options), c.options);
    }
}

TEST(GeneratedSlots, TheLargestConfigurationNamesSlotsOfEveryShape)
{
    const Tally tally = ExpectReachableSlots(LargestConfig(), LargestOptions(20260101));
    EXPECT_EQ(tally.holderShapes, (std::set<Shape>{Shape::Pages, Shape::OnePage, Shape::Grid}));
    EXPECT_GT(tally.dectHolders, 0u) << "DECT units hold slots";
    EXPECT_GT(tally.freeOnSlotless, 0u) << "abonents without channel slots take free slots";
}
} // namespace
} // namespace testserver::gen::testing
