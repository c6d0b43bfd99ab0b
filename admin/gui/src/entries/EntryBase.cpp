#include "entries/EntryBase.h"

#include <unordered_set>

namespace OrvAdmin::Ui
{
namespace
{
// Entries live on the GUI thread only: the registry needs no lock.
std::unordered_set<const EntryBase*>& LiveEntries()
{
    static std::unordered_set<const EntryBase*> entries;
    return entries;
}
} // namespace

EntryBase::EntryBase(EntryType entryType) : type(entryType) { LiveEntries().insert(this); }

EntryBase::~EntryBase() { LiveEntries().erase(this); }

std::uint64_t EntryAddress(const EntryBase* entry) { return reinterpret_cast<std::uintptr_t>(entry); }

EntryBase* EntryFromAddress(std::uint64_t address)
{
    if (address == 0 || address > UINTPTR_MAX)
        return nullptr;
    const auto* entry = reinterpret_cast<const EntryBase*>(static_cast<std::uintptr_t>(address));
    return LiveEntries().contains(entry) ? const_cast<EntryBase*>(entry) : nullptr;
}
} // namespace OrvAdmin::Ui
