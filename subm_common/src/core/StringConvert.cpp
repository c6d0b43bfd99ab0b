/*
 * Converts text between wide strings and UTF-8 and judges whether UTF-8 is valid. DecodeOne holds
 * the validity rules for multi-byte sequences; AppendUtf8ToWide and Utf8WholePrefix both step
 * through text with it, so conversion and checking agree on what is valid. IsValidUtf8 asks
 * whether the whole prefix covers the text, and Utf8ToWide appends to an empty string. The
 * wide-to-UTF-8 direction works alone, one code point at a time.
 */
#include "core/StringConvert.h"

#include <cstdint>

namespace
{
// Decodes one UTF-8 sequence starting at p (p < end). On success stores the
// code point, advances p and returns true.
inline bool DecodeOne(const unsigned char*& p, const unsigned char* end, char32_t& cp)
{
    const unsigned char b0 = *p;
    if (b0 < 0x80)
    {
        cp = b0;
        ++p;
        return true;
    }
    int len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0)
    {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    }
    else
    {
        return false;
    }
    // Checked before the continuation bytes are read. p does not move on failure, so a caller
    // still knows where the bad sequence starts.
    if (end - p < len)
        return false;
    for (int i = 1; i < len; ++i)
    {
        const unsigned char b = p[i];
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates pass,
    // matching what WideToUtf8 writes.
    if (cp < min || cp > 0x10FFFF)
        return false;
    p += len;
    return true;
}

void AppendByteWise(std::string_view text, std::wstring& out)
{
    out.reserve(out.size() + text.size());
    for (const char c : text)
    {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(b < 0x80 ? static_cast<wchar_t>(b) : L'?');
    }
}
} // namespace

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const wchar_t wc : text)
    {
        const auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80)
        {
            out.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            // For example, 0x20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c <= 0x10FFFF)
        {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else
        {
            return std::string();
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    // A cut sequence at the end is invalid here: the text is all there is.
    bool invalid = false;
    return Utf8WholePrefix(text, invalid) == text.size();
}

std::size_t Utf8WholePrefix(std::string_view text, bool& invalid)
{
    invalid = false;
    const auto begin = reinterpret_cast<const unsigned char*>(text.data());
    auto p = begin;
    const auto end = p + text.size();
    char32_t cp;
    while (p < end)
    {
        while (end - p >= 8)
        {
            std::uint64_t w;
            __builtin_memcpy(&w, p, 8);
            // Eight ASCII bytes are skipped at a time; a set top bit in any of them hands over to
            // DecodeOne.
            if (w & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char* start = p;
        if (DecodeOne(p, end, cp))
            continue;
        // A sequence cut off by the end of the piece: a lead byte followed
        // only by continuation bytes, fewer than it announces.
        const unsigned char b0 = *start;
        const std::ptrdiff_t announced = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        // E2 82 at the end announces three bytes and has two, so it counts as cut and may be
        // completed later. E2 41 is invalid, as 41 is no continuation byte.
        bool cut = end - start < announced;
        for (const unsigned char* q = start + 1; cut && q < end; ++q)
            cut = (*q & 0xC0) == 0x80;
        invalid = !cut;
        return static_cast<std::size_t>(start - begin);
    }
    return text.size();
}

bool AppendUtf8ToWide(std::string_view text, std::wstring& out)
{
    const std::size_t start = out.size();
    // Each sequence takes at least one byte and gives one character, so this size is enough for
    // the unchecked writes through dst. The surplus is trimmed after the loop.
    out.resize(start + text.size());
    wchar_t* dst = out.data() + start;
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    char32_t cp;
    while (p < end)
    {
        if (*p < 0x80)
        {
            *dst++ = static_cast<wchar_t>(*p++);
            continue;
        }
        if (!DecodeOne(p, end, cp))
        {
            // Drops the characters decoded so far, since the fallback converts the whole text
            // again. What out held before the call stays.
            out.resize(start);
            AppendByteWise(text, out);
            return false;
        }
        *dst++ = static_cast<wchar_t>(cp);
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return true;
}

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring out;
    (void)AppendUtf8ToWide(text, out); // invalid text converts byte-wise
    return out;
}
