#include "entries/EntryBase.h"

#include "entries/CellPool.h"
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

// Out of line, so that the registry's callers need no call on their way.
[[gnu::noinline]] detail::EntryAddressSet& MakeLiveEntries()
{
    g_liveEntries = new detail::EntryAddressSet;
    return *g_liveEntries;
}

[[gnu::noinline]] void RegisterFirstWords(std::uintptr_t owner, std::uint64_t pattern, unsigned count,
                                          unsigned lastWord)
{
    MakeLiveEntries().InsertPatternElsewhere(owner, pattern, count, lastWord);
}

inline detail::EntryAddressSet& LiveEntries()
{
    if (g_liveEntries == nullptr) [[unlikely]]
        return MakeLiveEntries();
    return *g_liveEntries;
}

std::uintptr_t AddressOf(const EntryBase* entry) { return reinterpret_cast<std::uintptr_t>(entry); }
} // namespace

EntryBase::EntryBase(EntryType entryType) : type(entryType) { LiveEntries().Insert(AddressOf(this)); }

void EntryBase::RegisterWords(const EntryBase* owner, std::uint64_t pattern, unsigned count, unsigned lastWord)
{
    // The set is made, at most once, in a call of its own: the common case
    // makes no call.
    detail::EntryAddressSet* const live = g_liveEntries;
    if (live == nullptr) [[unlikely]]
        return RegisterFirstWords(AddressOf(owner), pattern, count, lastWord);
    live->InsertPattern(AddressOf(owner), pattern, count, lastWord);
}

void EntryBase::RegisterWordRun(const EntryBase* owner, std::uint64_t pattern, unsigned count, unsigned lastWord,
                                std::size_t stride, std::size_t n)
{
    if (stride % sizeof(void*) != 0)
    {
        for (std::size_t i = 0; i < n; ++i)
            RegisterWords(Nth(owner, stride, i), pattern, count, lastWord);
        return;
    }
    LiveEntries().InsertPatternRun(AddressOf(owner), pattern, count, lastWord, stride / sizeof(void*), n);
}

void EntryBase::RegisterApart(const EntryBase* owner, const EntryBase* part1, const EntryBase* part2,
                              const EntryBase* part3)
{
    LiveEntries().InsertAll(std::array{AddressOf(owner), AddressOf(part1), AddressOf(part2), AddressOf(part3)});
}

EntryBase::~EntryBase() { LiveEntries().Erase(AddressOf(this)); }

namespace detail
{
namespace
{
// Made on first use and never destroyed: links outlive their entries and
// may die during static destruction.
CellPool& LinkCells()
{
    static CellPool* const pool = new CellPool(kLinkCellBytes);
    return *pool;
}
} // namespace

void* AllocateLinkCell(std::size_t bytes)
{
    return bytes <= kLinkCellBytes ? LinkCells().Allocate() : ::operator new(bytes);
}

void FreeLinkCell(void* cell, std::size_t bytes) noexcept
{
    if (bytes <= kLinkCellBytes)
        CellPool::Free(cell);
    else
        ::operator delete(cell);
}
} // namespace detail

std::uint64_t EntryAddress(const EntryBase* entry) { return AddressOf(entry); }

EntryBase* EntryFromAddress(std::uint64_t address)
{
    if (address == 0 || address > UINTPTR_MAX)
        return nullptr;
    const auto at = static_cast<std::uintptr_t>(address);
    return LiveEntries().Contains(at) ? reinterpret_cast<EntryBase*>(at) : nullptr;
}
} // namespace OrvAdmin::Ui
