#pragma once
// Key order of JSON objects. Keys are ordered as their UTF-16 encodings
// (code unit by code unit, a prefix first), the order every peer of this
// system sorts members in. Our wide strings hold code points, which already
// give that order except where a supplementary code point meets one of
// U+E000..U+FFFF or a lone surrogate; so the code points are compared
// directly and only the tails after the first difference are compared as
// UTF-16. Two different texts with the same UTF-16 encoding (a lone surrogate
// pair against the combined code point) are told apart by their code points,
// so the order stays strict and total.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace JSON
{
struct Utf16Less
{
    using is_transparent = void;

    bool operator()(std::wstring_view a, std::wstring_view b) const noexcept { return Compare(a, b) < 0; }

    // The same order as one three-way comparison: < 0 when a comes first, 0
    // for equal texts, > 0 when b comes first. A walk that meets keys of two
    // sorted lists learns both "before" and "equal" from one call.
    static int Compare(std::wstring_view a, std::wstring_view b) noexcept
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            if (a[i] != b[i])
            {
                // Below the surrogate block a code point is its own single
                // unit: the common case needs no look at the tails.
                if (static_cast<unsigned>(a[i]) < 0xD800 && static_cast<unsigned>(b[i]) < 0xD800)
                    return a[i] < b[i] ? -1 : 1;
                return CompareTails(a.substr(i), b.substr(i));
            }
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }

    // Compare's order, with equal characters passed two per step of eight
    // bytes. For a walk in which most comparisons meet equal keys and run to
    // their end (a record's rows against the members of its object): the
    // record readers' key comparisons took a third fewer instructions. A
    // map's search, whose comparisons mostly end at the first characters,
    // keeps Compare: there the wider loop cost more than it saved.
    [[gnu::always_inline]] static int CompareByWords(std::wstring_view a, std::wstring_view b) noexcept
    {
        std::size_t i = 0;
        if constexpr (sizeof(wchar_t) == 4)
        {
            const std::size_t n = a.size() < b.size() ? a.size() : b.size();
            for (; i + 2 <= n; i += 2)
            {
                std::uint64_t wordA;
                std::uint64_t wordB;
                std::memcpy(&wordA, a.data() + i, sizeof wordA);
                std::memcpy(&wordB, b.data() + i, sizeof wordB);
                if (wordA != wordB)
                    break;
            }
        }
        // The first i characters are equal: the rest decides.
        return Compare(std::wstring_view(a.data() + i, a.size() - i), std::wstring_view(b.data() + i, b.size() - i));
    }

    // Compares two texts that differ in their first character; < 0, 0 never.
    static int CompareTails(std::wstring_view a, std::wstring_view b) noexcept;
};
} // namespace JSON
