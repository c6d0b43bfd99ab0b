#include "qtsupport/QtText.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QtCommon
{
namespace
{
#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");

// All-ones lanes for the units that copy as they are: 1 to 0xD7FF and 0xE000
// to 0xFFFF. Unsigned comparisons, made signed by flipping the top bit.
__m128i PlainUnits(__m128i units)
{
    const __m128i top = _mm_set1_epi32(INT32_MIN);
    const __m128i low = _mm_cmplt_epi32(_mm_xor_si128(_mm_sub_epi32(units, _mm_set1_epi32(1)), top),
                                        _mm_set1_epi32(static_cast<int>(0xD7FFu ^ 0x80000000u)));
    const __m128i high = _mm_cmplt_epi32(_mm_xor_si128(_mm_sub_epi32(units, _mm_set1_epi32(0xE000)), top),
                                         _mm_set1_epi32(static_cast<int>(0x2000u ^ 0x80000000u)));
    return _mm_or_si128(low, high);
}

// Four units of at most 0xFFFF, sign-extended from their low half so that
// the signed narrowing keeps them as they are.
__m128i Narrowable(__m128i units) { return _mm_srai_epi32(_mm_slli_epi32(units, 16), 16); }

// Copies the units from the start, eight (then four) at a time, as long as
// every unit of a group copies as it is; returns where it stopped. The
// caller goes on unit by unit from there.
size_t CopyPlainGroups(const wchar_t* in, size_t size, char16_t* out)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
        if (_mm_movemask_epi8(_mm_and_si128(PlainUnits(a), PlainUnits(b))) != 0xFFFF)
            return i;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(Narrowable(a), Narrowable(b)));
    }
    if (i + 4 <= size)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(PlainUnits(a)) != 0xFFFF)
            return i;
        const __m128i narrow = Narrowable(a);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(narrow, narrow));
        i += 4;
    }
    return i;
}
#else
size_t CopyPlainGroups(const wchar_t*, size_t, char16_t*) { return 0; }
#endif
} // namespace

std::wstring ToStdWString(const QString& text)
{
    std::wstring wide = text.toStdWString();
    const size_t nul = wide.find(L'\0');
    if (nul != std::wstring::npos)
        wide.resize(nul);
    return wide;
}

QString ToQString(const std::wstring& text)
{
    // Most texts (ids, titles, numbers) are characters of the Basic
    // Multilingual Plane outside the surrogate range, one UTF-16 unit each:
    // those are copied unit by unit. Qt's own conversion builds a decoder per
    // call, which costs more than the copy for the short texts of a
    // configuration's hundreds of thousands of entries; it stays for the rest
    // (supplementary characters, surrogate values, values beyond Unicode) and
    // for the empty text, so every result is the one Qt gives. The text ends
    // at its first NUL; the copy looks for it as it goes (a search of its own
    // was a second pass over every text). Whole groups of units are checked
    // and copied with vector instructions (x86-64's SSE2: the unit-by-unit
    // loop, which stops at the first unit of another kind, does not
    // vectorise); the unit-by-unit loop takes over at the first group that
    // holds another unit, and for the last few units.
    const size_t size = text.size();
    if (size != 0)
    {
        QString result(static_cast<qsizetype>(size), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(result.data());
        size_t i = CopyPlainGroups(text.data(), size, out);
        for (; i < size; ++i)
        {
            const auto unit = static_cast<std::uint32_t>(text[i]);
            if (unit == 0 || (unit >= 0xD800 && (unit < 0xE000 || unit > 0xFFFF)))
                break;
            out[i] = static_cast<char16_t>(unit);
        }
        if (i == size)
            return result;
        if (i != 0 && text[i] == L'\0')
        {
            result.truncate(static_cast<qsizetype>(i));
            return result;
        }
    }
    const size_t nul = text.find(L'\0');
    if (nul == std::wstring::npos)
        return QString::fromStdWString(text);
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(nul));
}

std::vector<std::wstring> ToStdWStringVector(const QStringList& list)
{
    std::vector<std::wstring> result;
    result.reserve(static_cast<size_t>(list.size()));
    for (const QString& text : list)
        result.push_back(ToStdWString(text));
    return result;
}

std::vector<std::wstring> ToStdWStringVector(const QSet<QString>& set)
{
    std::vector<std::wstring> result;
    result.reserve(static_cast<size_t>(set.size()));
    for (const QString& text : set)
        result.push_back(ToStdWString(text));
    return result;
}

QStringList ToQStringList(const std::vector<std::wstring>& list)
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(list.size()));
    for (const std::wstring& text : list)
        result.append(ToQString(text));
    return result;
}

QString ReplaceLineBreaks(const QString& text)
{
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    if (!std::any_of(text.cbegin(), text.cend(), isBreak))
        return text;
    QString flat;
    flat.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text)
    {
        if (isBreak(c))
        {
            inRun = true;
            continue;
        }
        if (inRun && !flat.isEmpty())
            flat += u' ';
        inRun = false;
        flat += c;
    }
    if (inRun && !flat.isEmpty())
        flat += u' ';
    return flat;
}
} // namespace QtCommon
