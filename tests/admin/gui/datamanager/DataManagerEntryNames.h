#pragma once
// Entries of a loaded data manager by short names, so that case tables can
// name the objects they drop, select or remove: "dev:p1", "ab:a1",
// "slot:a1:3" (channel slot), "free:e1:0", "node:a1:3:In", "place:a1:0:Io"
// (the node's first place), "conn:grp", "member:grp:a1", "button:L1:7"; "none"
// is 0 and "gone" an address of no entry.

#include "datamanager/IntercomDataManager.h"
#include "entries/EntryBase.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace datamanagertest
{
// The named entry, or null (and a test failure) when there is none.
inline const OrvAdmin::Ui::EntryBase* EntryByName(const OrvAdmin::Ui::IntercomDataManager& manager,
                                                  const std::string& name)
{
    using namespace OrvAdmin::Ui;
    std::vector<std::string> parts;
    std::istringstream in(name);
    for (std::string part; std::getline(in, part, ':');)
        parts.push_back(part);
    const std::string& kind = parts.at(0);
    const auto text = [&parts](std::size_t i) { return QString::fromStdString(parts.at(i)); };
    const auto number = [&parts](std::size_t i) { return static_cast<std::size_t>(std::stoul(parts.at(i))); };
    const auto abonent = [&](std::size_t i) {
        AbonentEntry* found = manager.FindAbonent(text(i));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    // The slot of a list, null (and a failure) past its end.
    const auto slotAt = [&name](auto& list, std::size_t index) -> SlotEntry* {
        EXPECT_LT(index, list.size()) << name;
        return index < list.size() ? &list[index] : nullptr;
    };
    const EntryBase* entry = nullptr;
    if (kind == "dev")
        entry = manager.FindDevice(text(1));
    else if (kind == "ab")
        entry = abonent(1);
    else if (kind == "slot" || kind == "free" || kind == "node" || kind == "place")
    {
        AbonentEntry* owner = abonent(1);
        SlotEntry* slot = owner == nullptr ? nullptr
                          : kind == "free" ? slotAt(owner->freeSlots, number(2))
                                           : slotAt(owner->channelSlots, number(2));
        if (slot != nullptr && (kind == "node" || kind == "place"))
        {
            const OrvanelCommon::Ui::IntercomIoMode mode = parts.at(3) == "In"    ? OrvanelCommon::Ui::IntercomIoMode::In
                                                           : parts.at(3) == "Out" ? OrvanelCommon::Ui::IntercomIoMode::Out
                                                                                  : OrvanelCommon::Ui::IntercomIoMode::Io;
            SlotIoNodeEntry& node = slot->GetIoNode(mode);
            entry = kind == "node" ? static_cast<const EntryBase*>(&node)
                    : node.slotsInConnection.empty() ? nullptr
                                                     : &node.slotsInConnection.front();
        }
        else
            entry = slot;
    }
    else if (kind == "conn" || kind == "member")
    {
        const IcomConnectionEntry* connection = nullptr;
        for (const IcomConnectionEntry* candidate : manager.GetIcomConnectionsList())
            if (candidate->data.connectionId == text(1))
                connection = candidate;
        entry = connection;
        if (kind == "member")
        {
            entry = nullptr;
            for (std::size_t i = 0; connection != nullptr && i < connection->members.size(); ++i)
                if (connection->members[i].data.abonentId == text(2))
                    entry = &connection->members[i];
        }
    }
    else if (kind == "button")
    {
        const MatrixLayoutEntry* layout = manager.FindMatrixLayout(text(1));
        entry = layout != nullptr && number(2) < layout->buttons.size() ? &layout->buttons.at(number(2)) : nullptr;
    }
    EXPECT_NE(entry, nullptr) << name;
    return entry;
}

// The named entry's address as QML and the manager's operations take it.
inline std::uint64_t EntryAddressByName(const OrvAdmin::Ui::IntercomDataManager& manager, const std::string& name)
{
    if (name == "none")
        return 0;
    // Past the entry itself: the address of no entry at all.
    if (name == "gone")
        return OrvAdmin::Ui::EntryAddress(EntryByName(manager, "ab:a1")) + 8;
    return OrvAdmin::Ui::EntryAddress(EntryByName(manager, name));
}
} // namespace datamanagertest
