#include "entries/EntryBase.h"

#include "entries/EntryAddressSet.h"

namespace OrvAdmin::Ui
{
namespace
{
// Entries live on the GUI thread only: the registry needs no lock.
detail::EntryAddressSet& LiveEntries()
{
    static detail::EntryAddressSet entries;
    return entries;
}

std::uintptr_t AddressOf(const EntryBase* entry) { return reinterpret_cast<std::uintptr_t>(entry); }
} // namespace

EntryBase::EntryBase(EntryType entryType) : type(entryType) { LiveEntries().Insert(AddressOf(this)); }

EntryBase::~EntryBase() { LiveEntries().Erase(AddressOf(this)); }

std::uint64_t EntryAddress(const EntryBase* entry) { return AddressOf(entry); }

EntryBase* EntryFromAddress(std::uint64_t address)
{
    if (address == 0 || address > UINTPTR_MAX)
        return nullptr;
    const auto at = static_cast<std::uintptr_t>(address);
    return LiveEntries().Contains(at) ? reinterpret_cast<EntryBase*>(at) : nullptr;
}
} // namespace OrvAdmin::Ui
