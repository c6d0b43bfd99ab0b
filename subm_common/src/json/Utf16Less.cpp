#include "json/Utf16Less.h"

#include <cstdint>

namespace JSON
{
namespace
{
// Walks the UTF-16 code units of a code point text. A value above 0x10FFFF
// (never produced by the parser) is kept as one unit of its own value, which
// sorts after every real unit.
class Utf16Units
{
public:
    explicit Utf16Units(std::wstring_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos == m_text.size(); }

    std::uint32_t Next()
    {
        const auto c = static_cast<std::uint32_t>(m_text[m_pos]);
        if (c < 0x10000 || c > 0x10FFFF)
        {
            ++m_pos;
            return c;
        }
        if (!m_lowPending)
        {
            m_lowPending = true;
            return 0xD800 + ((c - 0x10000) >> 10);
        }
        m_lowPending = false;
        ++m_pos;
        return 0xDC00 + (c & 0x3FF);
    }

private:
    std::wstring_view m_text;
    std::size_t m_pos = 0;
    bool m_lowPending = false;
};

inline bool OrderAgrees(std::uint32_t x, std::uint32_t y)
{
    // Below the surrogate block the code point is its own single unit.
    return x < 0xD800 && y < 0xD800;
}
} // namespace

int Utf16Less::CompareTails(std::wstring_view a, std::wstring_view b) noexcept
{
    const auto x = static_cast<std::uint32_t>(a[0]);
    const auto y = static_cast<std::uint32_t>(b[0]);
    if (OrderAgrees(x, y))
        return x < y ? -1 : 1;
    Utf16Units ua(a);
    Utf16Units ub(b);
    while (!ua.AtEnd() && !ub.AtEnd())
    {
        const std::uint32_t u = ua.Next();
        const std::uint32_t v = ub.Next();
        if (u != v)
            return u < v ? -1 : 1;
    }
    if (ua.AtEnd() != ub.AtEnd())
        return ua.AtEnd() ? -1 : 1;
    // Same UTF-16 encoding, different code points.
    return x < y ? -1 : 1;
}
} // namespace JSON
