#pragma once
// The node of a slot that holds places, told apart from none and several.

#include "entries/SlotEntry.h"
#include "entries/SlotIoNodeEntry.h"

namespace OrvAdmin::Ui
{
// The one node of the slot holding places; null when none or several do,
// `inUse` (when given) then telling which. Whether the tree shows the slot
// expanded plays no part.
inline const SlotIoNodeEntry* SoleNodeInUse(const SlotEntry& slot, int* inUse = nullptr)
{
    const SlotIoNodeEntry* used = nullptr;
    int count = 0;
    for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
        if (node->HasConnections())
        {
            used = node;
            ++count;
        }
    if (inUse != nullptr)
        *inUse = count;
    return count == 1 ? used : nullptr;
}
} // namespace OrvAdmin::Ui
