#pragma once
// The selector layouts of a VX-616S panel: under each layout name, the text
// of each slot number, ordered by name and number.

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <string>

namespace OrvAdmin::Ui
{
using SelectorLayoutSlots = std::map<int, QString>;
using SelectorLayouts = std::map<QString, SelectorLayoutSlots>;
// The server's form ("Layouts" of the VX-616S section).
using RestSelectorLayouts = std::map<std::wstring, std::map<std::uint32_t, std::wstring>>;

// Every layout and every slot entry.
SelectorLayouts LayoutsFromRest(const RestSelectorLayouts& layouts);
RestSelectorLayouts LayoutsToRest(const SelectorLayouts& layouts);
// Whether `rest` converts to a map equal to `layouts`: the same layouts, each
// with the same slot entries.
bool LayoutsEqualRest(const SelectorLayouts& layouts, const RestSelectorLayouts& rest);
} // namespace OrvAdmin::Ui
