/*
 * Works out how many slot numbers a connection member may name on each abonent. MakeSlotReach goes
 * through the plan's abonents, lets ReachOf choose the rule for the device kind, and lists the
 * abonents with a reach above 0, widest first. Reaching answers by binary search, so it relies on
 * the order that MakeSlotReach leaves behind.
 */
#include "gen_records/SlotReach.h"

#include "gen_records/DeviceKinds.h"

#include <algorithm>
#include <string>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// The VX-602 has its one page of keys and never another.
constexpr int kVx602 = 5;

// A layout of 8 columns and 4 rows gives 32. A missing key or dimension gives 0, which keeps the
// abonent out of widestFirst.
uint32_t DesktopGrid(const DeviceKind& kind, const json& device)
{
    const auto specific = device.find(std::string(kind.specificKey));
    if (specific == device.end())
        return 0;
    return specific->value("LayoutColumns", 0u) * specific->value("LayoutRows", 0u);
}

// Slots per page of a DECT abonent: those of the unit type a unit names; a
// router has none.
uint32_t DectSlotsPerPage(const DeviceKind& kind, const json& abonent)
{
    const auto specific = abonent.find(std::string(kind.abonentKey));
    if (specific == abonent.end() || specific->value("AbonentType", std::string()) != "Unit")
        return 0;
    const std::string unit = specific->value("DectUnitType", std::string());
    for (const DeviceKind& other : DeviceKinds())
        if (other.text == unit)
            return other.slotsPerPage;
    return 0;
}

uint32_t ReachOf(const DeviceKind& kind, const json& device, const json& abonent)
{
    if (kind.specificForm == SpecificForm::Desktop)
        return DesktopGrid(kind, device);
    if (kind.abonentForm == AbonentForm::Dect)
        return DectSlotsPerPage(kind, abonent) * kReachablePages;
    if (kind.type == kVx602)
        return kind.slotsPerPage;
    return kind.slotsPerPage * kReachablePages;
}
} // namespace

size_t SlotReach::Reaching(size_t count) const
{
    // With reaches 510, 255 and 20 and a count of 100, the test holds for the first two, so the
    // result is 2.
    const auto end = std::partition_point(widestFirst.begin(), widestFirst.end(),
                                          [this, count](size_t abonent) { return ofAbonent[abonent] >= count; });
    return static_cast<size_t>(end - widestFirst.begin());
}

SlotReach MakeSlotReach(const RecordPlan& plan, const json& devices, const json& abonents)
{
    SlotReach reach;
    reach.ofAbonent.reserve(plan.abonentIds.size());
    for (size_t a = 0; a < plan.abonentIds.size(); ++a)
    {
        const size_t device = plan.abonentDevice[a];
        // Records are matched by position, so both arrays must stand in the plan's order; at()
        // throws if one is too short.
        reach.ofAbonent.push_back(ReachOf(DeviceKindOf(plan.deviceTypes[device]), devices.at(device), abonents.at(a)));
        if (reach.ofAbonent.back() > 0)
            reach.widestFirst.push_back(a);
    }
    std::stable_sort(reach.widestFirst.begin(), reach.widestFirst.end(),
                     [&reach](size_t a, size_t b) { return reach.ofAbonent[a] > reach.ofAbonent[b]; });
    return reach;
}
} // namespace testserver::gen
