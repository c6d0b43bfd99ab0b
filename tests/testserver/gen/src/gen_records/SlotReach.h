#pragma once
// The channel slot numbers a connection member may name on each abonent,
// read from the device and abonent records as a client reads them: a
// member's "Slot" numbers must lie on slots its abonent has or can grow,
// or the client refuses the whole connection.

#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testserver::gen
{
// Pages a paged abonent can hold a member on: it grows a page at a time,
// keeps a spare page after the highest one in use and has at most 256.
inline constexpr uint32_t kReachablePages = 255;

struct SlotReach
{
    // Per abonent: a member may name the slot numbers 0 .. n-1; 0 when the
    // abonent has no channel slots (its members take free slots only).
    std::vector<uint32_t> ofAbonent;
    // The abonents with channel slots, the widest reach first (abonent
    // order among equals).
    std::vector<size_t> widestFirst;

    // How many abonents (the first ones of widestFirst) reach `count` numbers.
    size_t Reaching(size_t count) const;
};

// A paged abonent reaches every slot of its pages 0 .. kReachablePages-1;
// a VX-602 abonent only its one page; a desktop's abonent the grid of its
// device's layout; a DECT unit the pages of the unit type it names; any
// other abonent none.
SlotReach MakeSlotReach(const RecordPlan& plan, const nlohmann::json& devices, const nlohmann::json& abonents);
} // namespace testserver::gen
