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
#include <bit>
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
    // Addresses at fixed distances from a first one (an entry and its
    // parts): bit i of `pattern` stands for the address i words after
    // `first` (bit 0, `first` itself, is set), `count` bits in all, the
    // highest `lastWord`. When they all lie on the first's page, as a slot's
    // do, the pattern is written at the first's word with two word updates
    // and one count update, the page looked up once: a configuration adds
    // hundreds of thousands of slots with their nodes, and an update per
    // address took about a hundred instructions a slot. Otherwise, or when
    // one of them is there already, they go in one by one.
    void InsertPattern(std::uintptr_t first, std::uint64_t pattern, unsigned count, unsigned lastWord)
    {
        // Inline only the common case, the page of the entry before, so that
        // it needs no call and no saved registers.
        const std::uintptr_t page = first >> kPageShift;
        if (m_lastBits != nullptr && page == m_lastPage &&
            ((first + (std::uintptr_t{lastWord} << kWordShift)) >> kPageShift) == page &&
            SetPattern(*m_lastBits, first, pattern)) [[likely]]
        {
            m_lastBits->count += count;
            return;
        }
        InsertPatternElsewhere(first, pattern, count, lastWord);
    }
    // Several addresses at once, in any order, each pointer-aligned; the
    // first and those less than 64 words above it make one pattern.
    template <std::size_t N> void InsertAll(const std::array<std::uintptr_t, N>& addresses)
    {
        const std::uintptr_t first = addresses[0];
        std::uint64_t pattern = 1;
        unsigned lastWord = 0;
        for (const std::uintptr_t address : addresses)
        {
            const std::uintptr_t words = (address - first) >> kWordShift; // huge below the first
            if (words >= 64)
            {
                Insert(address);
                continue;
            }
            pattern |= std::uint64_t{1} << words;
            lastWord = words > lastWord ? static_cast<unsigned>(words) : lastWord;
        }
        InsertPattern(first, pattern, static_cast<unsigned>(std::popcount(pattern)), lastWord);
    }
    // `n` groups of the same pattern, each `strideWords` words after the one
    // before (the elements of an array, each an entry with its parts), as
    // `InsertPattern` would add them one by one: the slots of a panel page
    // are made in one block and made live together, in one call.
    void InsertPatternRun(std::uintptr_t first, std::uint64_t pattern, unsigned count, unsigned lastWord,
                          std::size_t strideWords, std::size_t n);
    // An address that is not in the set is left alone.
    void Erase(std::uintptr_t address);
    // False for an address that is not pointer-aligned.
    bool Contains(std::uintptr_t address) const;

    // Pages that hold at least one address.
    std::size_t PageCount() const { return m_pages.size(); }

    static constexpr unsigned kPageShift = 16;

    // `InsertPattern` on another page than the last one used, over a page's
    // end, or with an address there already.
    void InsertPatternElsewhere(std::uintptr_t first, std::uint64_t pattern, unsigned count, unsigned lastWord);

private:
    static constexpr unsigned kWordShift = 3;
    static constexpr std::size_t kWordsPerPage = std::size_t{1} << (kPageShift - kWordShift);
    struct PageBits
    {
        // One word more than the page needs, never set: a pattern's upper
        // part can always be written to the word after its first.
        std::array<std::uint64_t, kWordsPerPage / 64 + 1> words{};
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

    // Sets the bits of `pattern` shifted to the word of `first`, when none of
    // them is set yet; false (and nothing changed) otherwise.
    static bool SetPattern(PageBits& page, std::uintptr_t first, std::uint64_t pattern)
    {
        return SetPatternAt(page, (first >> kWordShift) & (kWordsPerPage - 1), pattern);
    }
    // The same at the page's word `word`.
    static bool SetPatternAt(PageBits& page, std::size_t word, std::uint64_t pattern)
    {
        const unsigned shift = word % 64;
        const std::uint64_t low = pattern << shift;
        const std::uint64_t high = (pattern >> 1) >> (63 - shift); // 0 without shift
        std::uint64_t& lowBits = page.words[word / 64];
        std::uint64_t& highBits = page.words[word / 64 + 1];
        if (((lowBits & low) | (highBits & high)) != 0)
            return false;
        lowBits |= low;
        highBits |= high;
        return true;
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
