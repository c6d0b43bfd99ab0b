#include "entries/EntryAddressSet.h"

namespace OrvAdmin::Ui::detail
{
namespace
{
constexpr std::uintptr_t kAlignMask = (std::uintptr_t{1} << 3) - 1;
} // namespace

void EntryAddressSet::UsePage(std::uintptr_t page)
{
    m_lastBits = &m_pages.try_emplace(page).first->second; // a new page starts with no bits set
    m_lastPage = page;
}

void EntryAddressSet::InsertPatternElsewhere(std::uintptr_t first, std::uint64_t pattern, unsigned count,
                                             unsigned lastWord)
{
    const std::uintptr_t page = first >> kPageShift;
    if (((first + (std::uintptr_t{lastWord} << kWordShift)) >> kPageShift) == page)
    {
        if (m_lastBits == nullptr || page != m_lastPage)
            UsePage(page);
        if (SetPattern(*m_lastBits, first, pattern))
        {
            m_lastBits->count += count;
            return;
        }
    }
    // One by one: each address is counted only when it was not there.
    for (; pattern != 0; pattern &= pattern - 1)
        Insert(first + (std::uintptr_t(std::countr_zero(pattern)) << kWordShift));
}

void EntryAddressSet::Erase(std::uintptr_t address)
{
    if ((address & kAlignMask) != 0)
        return;
    const std::uintptr_t page = address >> kPageShift;
    PageBits* bits = m_lastBits;
    auto found = m_pages.end();
    if (bits == nullptr || page != m_lastPage)
    {
        found = m_pages.find(page);
        if (found == m_pages.end())
            return;
        bits = &found->second;
    }
    const std::size_t word = (address >> kWordShift) & (kWordsPerPage - 1);
    std::uint64_t& wordBits = bits->words[word / 64];
    const std::uint64_t bit = std::uint64_t{1} << (word % 64);
    if ((wordBits & bit) == 0)
        return;
    wordBits &= ~bit;
    if (--bits->count != 0)
        return;
    if (found == m_pages.end())
        found = m_pages.find(page);
    m_pages.erase(found);
    if (page == m_lastPage)
        m_lastBits = nullptr;
}

bool EntryAddressSet::Contains(std::uintptr_t address) const
{
    if ((address & kAlignMask) != 0)
        return false;
    const std::uintptr_t page = address >> kPageShift;
    const PageBits* bits = nullptr;
    if (m_lastBits != nullptr && page == m_lastPage)
        bits = m_lastBits;
    else if (const auto found = m_pages.find(page); found != m_pages.end())
        bits = &found->second;
    if (bits == nullptr)
        return false;
    const std::size_t word = (address >> kWordShift) & (kWordsPerPage - 1);
    return (bits->words[word / 64] >> (word % 64) & 1) != 0;
}
} // namespace OrvAdmin::Ui::detail
