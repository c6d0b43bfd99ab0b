#pragma once
// The set of live entry addresses behind `EntryFromAddress`.
//
// Millions of entries come and go with a configuration, and they are made
// close together: a slot and its three nodes share one block, the slots of
// an abonent follow one another. So the set keeps, per 64 KiB page of memory
// that holds an entry, one bit for each pointer-aligned word and a count of
// the bits set: adding or dropping an entry sets or clears a bit, mostly in
// the page of the entry before, and a page leaves the set with its last
// entry. Pages of 4 KiB made the set look up or add a page every dozen
// slots, an allocation of its own each time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace OrvAdmin::Ui::detail
{
class EntryAddressSet
{
public:
    EntryAddressSet() = default;
    EntryAddressSet(const EntryAddressSet&) = delete;
    EntryAddressSet& operator=(const EntryAddressSet&) = delete;

    // `address` must be pointer-aligned (an entry's always is). Inline: every
    // entry passes here, mostly into the page of the one before.
    void Insert(std::uintptr_t address)
    {
        const std::uintptr_t page = address >> kPageShift;
        if (m_lastBits == nullptr || page != m_lastPage)
            UsePage(page);
        SetBit(*m_lastBits, address);
    }
    // Several addresses at once (an entry and its parts); when they share a
    // page, as they mostly do, the page is looked up once.
    template <std::size_t N> void InsertAll(const std::array<std::uintptr_t, N>& addresses)
    {
        const std::uintptr_t page = addresses[0] >> kPageShift;
        bool onePage = true;
        for (std::size_t i = 1; i < N; ++i)
            onePage = onePage && (addresses[i] >> kPageShift) == page;
        if (!onePage) [[unlikely]]
        {
            for (const std::uintptr_t address : addresses)
                Insert(address);
            return;
        }
        if (m_lastBits == nullptr || page != m_lastPage)
            UsePage(page);
        for (const std::uintptr_t address : addresses)
            SetBit(*m_lastBits, address);
    }
    // An address that is not in the set is left alone.
    void Erase(std::uintptr_t address);
    // False for an address that is not pointer-aligned.
    bool Contains(std::uintptr_t address) const;

    // Pages that hold at least one address.
    std::size_t PageCount() const { return m_pages.size(); }

    static constexpr unsigned kPageShift = 16;

private:
    static constexpr unsigned kWordShift = 3;
    static constexpr std::size_t kWordsPerPage = std::size_t{1} << (kPageShift - kWordShift);
    struct PageBits
    {
        std::array<std::uint64_t, kWordsPerPage / 64> words{};
        // Bits set in `words`.
        std::size_t count = 0;
    };

    static void SetBit(PageBits& page, std::uintptr_t address)
    {
        const std::size_t word = (address >> kWordShift) & (kWordsPerPage - 1);
        std::uint64_t& bits = page.words[word / 64];
        const std::uint64_t bit = std::uint64_t{1} << (word % 64);
        page.count += (bits & bit) == 0 ? 1 : 0;
        bits |= bit;
    }

    // Makes `page` the last one used, adding it without bits when new.
    void UsePage(std::uintptr_t page);

    std::unordered_map<std::uintptr_t, PageBits> m_pages;
    // The page used last and its bits: consecutive entries mostly share it.
    // Map elements keep their address while they stay in the map.
    std::uintptr_t m_lastPage = 0;
    PageBits* m_lastBits = nullptr;
};
} // namespace OrvAdmin::Ui::detail
