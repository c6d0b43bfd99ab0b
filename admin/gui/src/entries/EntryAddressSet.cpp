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

void EntryAddressSet::InsertPatternRun(std::uintptr_t first, std::uint64_t pattern, unsigned count,
                                       unsigned lastWord, std::size_t strideWords, std::size_t n)
{
    // A page at a time: the groups that lie wholly on the page of the next
    // one are written in a loop over the page's words, the page looked up
    // once; a group over a page's end, or with an address there already,
    // goes through `InsertPatternElsewhere`.
    if (strideWords == 0)
    {
        for (std::size_t i = 0; i < n; ++i)
            InsertPattern(first, pattern, count, lastWord);
        return;
    }
    const std::uintptr_t stride = std::uintptr_t{strideWords} << kWordShift;
    const std::uintptr_t reach = std::uintptr_t{lastWord} << kWordShift;
    std::size_t i = 0;
    while (i < n)
    {
        const std::uintptr_t at = first + i * stride;
        const std::uintptr_t page = at >> kPageShift;
        const std::uintptr_t pageLast = ((page + 1) << kPageShift) - 1;
        // Groups from the i-th on whose last address is on this page.
        std::size_t fit = at + reach <= pageLast ? (pageLast - (at + reach)) / stride + 1 : 0;
        fit = fit < n - i ? fit : n - i;
        std::size_t written = 0;
        if (fit != 0)
        {
            if (m_lastBits == nullptr || page != m_lastPage)
                UsePage(page);
            PageBits& bits = *m_lastBits;
            std::size_t word = (at >> kWordShift) & (kWordsPerPage - 1);
            for (; written < fit && SetPatternAt(bits, word, pattern); ++written)
                word += strideWords;
            bits.count += count * written;
            i += written;
        }
        if (written < fit || fit == 0)
        {
            InsertPatternElsewhere(first + i * stride, pattern, count, lastWord);
            ++i;
        }
    }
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
