#include "entries/EntryBase.h"

#include "entries/EntryAddressSet.h"

#include <array>

namespace OrvAdmin::Ui
{
namespace
{
// Entries live on the GUI thread only: the registry needs no lock. It is
// made on first use (a constant-initialised pointer is there before any
// static initialiser runs) and never destroyed, so entries that die during
// static destruction still find it; every entry passes here, and a
// function-local static cost a call and its guard each time.
detail::EntryAddressSet* g_liveEntries = nullptr;

inline detail::EntryAddressSet& LiveEntries()
{
    if (g_liveEntries == nullptr) [[unlikely]]
        g_liveEntries = new detail::EntryAddressSet;
    return *g_liveEntries;
}

std::uintptr_t AddressOf(const EntryBase* entry) { return reinterpret_cast<std::uintptr_t>(entry); }
} // namespace

EntryBase::EntryBase(EntryType entryType) : type(entryType) { LiveEntries().Insert(AddressOf(this)); }

void EntryBase::RegisterTogether(const EntryBase* owner, const EntryBase* part1, const EntryBase* part2,
                                 const EntryBase* part3)
{
    LiveEntries().InsertAll(std::array{AddressOf(owner), AddressOf(part1), AddressOf(part2), AddressOf(part3)});
}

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
