/*
 * Converts selector layouts between the server's maps and the UI's, and checks whether the two
 * forms agree without building a converted copy of the whole map. All three functions use the same
 * text and number conversions, which must stay alike for the comparison to match what
 * LayoutsFromRest produces.
 */
#include "uirecords/SelectorLayoutData.h"

#include "qtsupport/QtText.h"

namespace OrvAdmin::Ui
{
SelectorLayouts LayoutsFromRest(const RestSelectorLayouts& layouts)
{
    SelectorLayouts result;
    for (const auto& [name, layoutSlots] : layouts)
    {
        // Indexing creates the layout before its slots are read, so a layout without slots is
        // kept.
        SelectorLayoutSlots& out = result[QtCommon::ToQString(name)];
        for (const auto& [slot, text] : layoutSlots)
            out.emplace(static_cast<int>(slot), QtCommon::ToQString(text));
    }
    return result;
}

RestSelectorLayouts LayoutsToRest(const SelectorLayouts& layouts)
{
    RestSelectorLayouts result;
    for (const auto& [name, layoutSlots] : layouts)
    {
        auto& out = result[QtCommon::ToStdWString(name)];
        for (const auto& [slot, text] : layoutSlots)
            out.emplace(static_cast<std::uint32_t>(slot), QtCommon::ToStdWString(text));
    }
    return result;
}

bool LayoutsEqualRest(const SelectorLayouts& layouts, const RestSelectorLayouts& rest)
{
    // Looked up rather than walked side by side: the two sides order names
    // (UTF-16 against code points) and slot numbers (signed against
    // unsigned) differently at the edges.
    if (layouts.size() != rest.size())
        return false;
    // With equal sizes, finding each server layout on the UI side is enough; no second pass is
    // needed.
    for (const auto& [name, layoutSlots] : rest)
    {
        const auto found = layouts.find(QtCommon::ToQString(name));
        if (found == layouts.end() || found->second.size() != layoutSlots.size())
            return false;
        for (const auto& [slot, text] : layoutSlots)
        {
            // Cast as in LayoutsFromRest: slot 4294967295 is stored, and looked up, as -1.
            const auto entry = found->second.find(static_cast<int>(slot));
            if (entry == found->second.end() || entry->second != QtCommon::ToQString(text))
                return false;
        }
    }
    return true;
}
} // namespace OrvAdmin::Ui
