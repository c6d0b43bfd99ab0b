/*
 * Ties the entry to its slot by address and takes over both texts; `link` keeps its default here.
 */
#include "entries/SelectorLayoutEntry.h"

#include <utility>

namespace OrvAdmin::Ui
{
SelectorLayoutEntry::SelectorLayoutEntry(SlotEntry& owner, QString shownText, QString shownText2)
    : IntercomBaseEntry(EntryType::SlotSelectorLayout),
      slot(&owner),
      text(std::move(shownText)),
      text2(std::move(shownText2))
{
}
} // namespace OrvAdmin::Ui
