#pragma once
// The JSON recogniser's state machine. It is a template over the callback
// type so that the same code serves JSON::Parser (reporting through the
// virtual JSON::IParserCallback, character by character, for streams) and the
// whole-text entry points, which drive JSON::ParsingBuilder directly: there
// the calls are not virtual and runs of plain string characters are appended
// in one go. Internal to the JSON layer.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "json/ParserErrors.h"

namespace JSON::detail
{
enum class ParseState : std::uint8_t
{
    Start,
    ValueExpected,
    ElementExpected,
    AfterElement,
    KeyExpected,
    ColonExpected,
    AfterMember,
    Done,
    InString,
    InEscape,
    InUnicode,
    AfterMinus,
    AfterZero,
    InInteger,
    InFraction,
    InExponent,
    InFalse,
    InNull,
    InTrue,
    Error,
};

// Character classes of the units below 128; every unit from 128 up is class 24.
enum CharClass : unsigned
{
    kClsNul = 0,
    kClsControl = 1,
    kClsTab = 2,
    kClsLineFeed = 3,
    kClsReturn = 4,
    kClsSpace = 5,
    kClsQuote = 6,
    kClsColon = 7,
    kClsSlash = 8,
    kClsBackslash = 9,
    kClsComma = 10,
    kClsDot = 11,
    kClsPlus = 12,
    kClsMinus = 13,
    kClsOpenBracket = 14,
    kClsCloseBracket = 15,
    kClsOpenBrace = 16,
    kClsCloseBrace = 17,
    kClsZero = 18,
    kClsDigit = 19,
    kClsHexUpper = 20,
    kClsHexLower = 21,
    kClsLetter = 22,
    kClsOther = 23,
    kClsWide = 24,
};

extern const std::uint8_t kCharClasses[128];

inline unsigned ClassOf(std::uint32_t c)
{
    return c < 128 ? kCharClasses[c] : static_cast<unsigned>(kClsWide);
}

[[nodiscard]] inline bool IsWhitespace(unsigned cls)
{
    return cls >= kClsTab && cls <= kClsSpace;
}

// The double for integer part, fraction digits and exponent, correctly
// rounded (the value the shortest text of a double reads back as).
double NumberToDouble(std::uint64_t integerPart, std::uint64_t fraction, std::uint32_t fractionDigits,
                      std::uint64_t exponent, bool exponentNegative);

// A character that a string run may take over without looking at it again.
[[nodiscard]] inline bool IsPlainStringChar(std::uint32_t c)
{
    return c >= 0x20 && c != '"' && c != '\\' && c <= 0x10FFFF;
}

// Wide text, one code point per unit.
struct WideSource
{
    const wchar_t* p;
    const wchar_t* end;

    [[nodiscard]] bool AtEnd() const { return p == end; }
    std::uint32_t Next() { return static_cast<std::uint32_t>(*p++); }
    // The next unit as it stands (not at the end); equal to what Next gives
    // for every ASCII unit.
    std::uint32_t Peek() const { return static_cast<std::uint32_t>(*p); }
    void Skip() { ++p; }
    void AppendRun(std::wstring& out)
    {
        const wchar_t* q = p;
        while (q != end && IsPlainStringChar(static_cast<std::uint32_t>(*q)))
            ++q;
        if (q != p)
            out.append(p, static_cast<std::size_t>(q - p));
        p = q;
    }
};

// Finds the end of a run of bytes that are neither '"', '\\' nor below 0x20.
inline const unsigned char* ScanPlainBytes(const unsigned char* q, const unsigned char* end)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    while (end - q >= 8)
    {
        std::uint64_t w;
        std::memcpy(&w, q, 8);
        const std::uint64_t quote = w ^ (kOnes * '"');
        const std::uint64_t backslash = w ^ (kOnes * '\\');
        const std::uint64_t hit = ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
                                  ((w - kOnes * 0x20) & ~w);
        if (hit & kHigh)
            break;
        q += 8;
    }
    while (q != end && *q >= 0x20 && *q != '"' && *q != '\\')
        ++q;
    return q;
}

// UTF-8 text already checked to be valid: decoded on the fly.
struct Utf8Source
{
    // Runs longer than this are counted before they are decoded.
    static constexpr std::size_t kCountedRun = 4096;

    const unsigned char* p;
    const unsigned char* end;

    [[nodiscard]] bool AtEnd() const { return p == end; }
    std::uint32_t Peek() const { return *p; }
    void Skip() { ++p; }
    std::uint32_t Next()
    {
        const std::uint32_t b = *p;
        if (b < 0x80)
        {
            ++p;
            return b;
        }
        return DecodeMulti();
    }
    std::uint32_t DecodeMulti()
    {
        const std::uint32_t b = *p;
        std::uint32_t cp;
        if (b < 0xE0)
        {
            cp = ((b & 0x1F) << 6) | (p[1] & 0x3Fu);
            p += 2;
        }
        else if (b < 0xF0)
        {
            cp = ((b & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            p += 3;
        }
        else
        {
            cp = ((b & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            p += 4;
        }
        return cp;
    }
    // Whether the plain run from here goes on to the end of the text (no
    // quote, backslash or control byte ends it).
    [[nodiscard]] bool RunReachesEnd() const { return ScanPlainBytes(p, end) == end; }
    void AppendRun(std::wstring& out)
    {
        // The stop bytes are ASCII, so a run never ends inside a sequence.
        const unsigned char* q = ScanPlainBytes(p, end);
        if (q == p)
            return;
        const std::size_t old = out.size();
        // A long run (a whole long text handed over at once) takes room for
        // exactly its characters: sized by its bytes, a text of letters
        // beyond ASCII would keep two to four times the room it needs.
        std::size_t units = static_cast<std::size_t>(q - p);
        if (units > kCountedRun)
            units = static_cast<std::size_t>(
                std::count_if(p, q, [](unsigned char b) { return (b & 0xC0u) != 0x80u; }));
        out.resize(old + units);
        wchar_t* d = out.data() + old;
        while (p != q)
        {
            if (*p < 0x80)
                *d++ = static_cast<wchar_t>(*p++);
            else
                *d++ = static_cast<wchar_t>(DecodeMulti());
        }
        out.resize(static_cast<std::size_t>(d - out.data()));
    }
};

// Invalid UTF-8, converted byte by byte as the text helpers do: ASCII stays,
// every other byte becomes '?'.
struct ByteSource
{
    const unsigned char* p;
    const unsigned char* end;

    [[nodiscard]] bool AtEnd() const { return p == end; }
    std::uint32_t Peek() const { return *p; }
    void Skip() { ++p; }
    std::uint32_t Next()
    {
        const std::uint32_t b = *p++;
        return b < 0x80 ? b : static_cast<std::uint32_t>('?');
    }
    void AppendRun(std::wstring& out)
    {
        const unsigned char* q = ScanPlainBytes(p, end);
        if (q == p)
            return;
        const std::size_t old = out.size();
        out.resize(old + static_cast<std::size_t>(q - p));
        wchar_t* d = out.data() + old;
        for (; p != q; ++p)
            *d++ = *p < 0x80 ? static_cast<wchar_t>(*p) : L'?';
    }
};

template <class Callback>
class ParserCore
{
public:
    explicit ParserCore(Callback* callback) : m_callback(callback) { m_stack.reserve(32); }

    void SetCallback(Callback* callback) { m_callback = callback; }

    void Reset()
    {
        m_state = ParseState::Start;
        m_position = 0;
        m_stack.clear();
        ClearNumber();
        m_escape = 0;
        m_pendingHigh = 0;
        m_inKey = false;
        m_error = false;
        m_errorCode = kParseNoError;
        m_callback->Reset();
    }

    [[nodiscard]] bool Put(std::uint32_t c)
    {
        if (m_error)
            return false;
        Step(c);
        return !m_error;
    }

    [[nodiscard]] bool HasError() const { return m_error; }
    bool IsComplete() const { return m_state == ParseState::Done; }
    int ErrorCode() const { return m_errorCode; }
    // The last FeedText stopped at the start of an open run it held back.
    bool HeldRun() const { return m_heldRun; }

    // Feeds a text up to its end or its first NUL; returns as soon as a whole
    // value has been recognised (the rest is not looked at). At the end of
    // the text, with `finish` the end character is fed and the value must be
    // complete; without it the result is true. With `holdOpenRun`, a run of
    // plain string characters that goes on to the end of the text is not
    // taken: the feed stops at its start (HeldRun() says so), for a caller
    // that hands the run again with what follows it, so that a long text is
    // appended in one go.
    template <class Source>
    [[nodiscard]] bool FeedText(Source& source, bool finish, bool holdOpenRun = false)
    {
        m_heldRun = false;
        if (m_error)
            return false;
        while (!source.AtEnd())
        {
            if constexpr (kBulkStrings)
            {
                if (m_state == ParseState::InString && m_pendingHigh == 0)
                {
                    if constexpr (requires { source.RunReachesEnd(); })
                    {
                        if (holdOpenRun && source.RunReachesEnd())
                        {
                            m_heldRun = true;
                            return true;
                        }
                    }
                    source.AppendRun(m_callback->StringSink(m_inKey));
                    if (source.AtEnd())
                        break;
                }
            }
            if (m_state == ParseState::InInteger)
                TakeDigitRun(source, m_integerPart, m_integerDigits);
            else if (m_state == ParseState::InFraction)
                TakeDigitRun(source, m_fraction, m_fractionDigits);
            if (source.AtEnd())
                break;
            const std::uint32_t c = source.Next();
            if (c == 0)
                break;
            Step(c);
            if (m_error)
                return false;
            if (m_state == ParseState::Done)
                return true;
        }
        if (!finish)
            return true;
        Step(0);
        return !m_error && m_state == ParseState::Done;
    }

private:
    // The builder exposes the text being filled, so that runs of plain
    // characters are appended without a call per character.
    static constexpr bool kBulkStrings = requires(Callback& cb) {
        { cb.StringSink(true) } -> std::same_as<std::wstring&>;
    };

    static constexpr std::uint8_t kObjectKind = 1;
    static constexpr std::uint8_t kArrayKind = 2;

    struct Container
    {
        std::uint8_t kind;
        std::uint32_t items;
    };

    void ClearNumber()
    {
        m_integerPart = 0;
        m_fraction = 0;
        m_exponent = 0;
        m_integerDigits = 0;
        m_fractionDigits = 0;
        m_exponentDigits = 0;
        m_negative = false;
        m_exponentNegative = false;
    }

    void Fail(int code, std::uint32_t c)
    {
        m_error = true;
        m_errorCode = code;
        m_state = ParseState::Error;
        m_callback->OnError(code, static_cast<wchar_t>(c));
    }

    void ValueComplete()
    {
        if (m_stack.empty())
        {
            m_state = ParseState::Done;
            return;
        }
        Container& top = m_stack.back();
        ++top.items;
        m_state = top.kind == kObjectKind ? ParseState::AfterMember : ParseState::AfterElement;
    }

    void Close(std::uint8_t kind, std::uint32_t c)
    {
        if (m_stack.empty())
        {
            Fail(kParseExtraClose, c);
            return;
        }
        if (m_stack.back().kind != kind)
        {
            Fail(m_stack.back().kind == kObjectKind ? kParseCurlyBraceMismatch : kParseSquareBracketMismatch, c);
            return;
        }
        m_stack.pop_back();
        ValueComplete();
        if (kind == kObjectKind)
            m_callback->OnEndObject();
        else
            m_callback->OnEndArray();
    }

    void Emit(std::uint32_t c)
    {
        if (m_inKey)
            m_callback->OnKeyChar(c);
        else
            m_callback->OnStringChar(c);
    }

    void FlushPendingHigh()
    {
        const std::uint32_t high = m_pendingHigh;
        m_pendingHigh = 0;
        Emit(high);
    }

    // A \uXXXX unit: a high surrogate waits for a low one to make one code
    // point; alone it is passed on as it is.
    void EscapedUnit(std::uint32_t unit)
    {
        if (m_pendingHigh != 0)
        {
            if (unit >= 0xDC00 && unit <= 0xDFFF)
            {
                const std::uint32_t cp = 0x10000 + ((m_pendingHigh - 0xD800) << 10) + (unit - 0xDC00);
                m_pendingHigh = 0;
                Emit(cp);
                return;
            }
            FlushPendingHigh();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            m_pendingHigh = unit;
            return;
        }
        Emit(unit);
    }

    [[nodiscard]] static bool Accumulate(std::uint64_t& acc, unsigned digit, bool allowOneMore)
    {
        if (acc > 922337203685477580ull)
            return false;
        const std::uint64_t tenfold = acc * 10;
        const std::uint64_t room = 9223372036854775807ull - tenfold;
        if (room >= digit || (allowOneMore && room + 1 == digit))
        {
            acc = tenfold + digit;
            return true;
        }
        return false;
    }

    // Takes the digits that follow while the accumulator is far enough from
    // its limit that no digit can overflow it (exactly what a Step per digit
    // does there); the digit that may overflow is left to Step.
    template <class Source>
    static void TakeDigitRun(Source& source, std::uint64_t& acc, std::uint32_t& digits)
    {
        while (acc < 922337203685477580ull && !source.AtEnd())
        {
            const std::uint32_t d = source.Peek() - '0';
            if (d > 9)
                return;
            source.Skip();
            acc = acc * 10 + d;
            ++digits;
        }
    }

    void EmitNumber()
    {
        if (m_fractionDigits == 0 && m_exponentDigits == 0)
        {
            const std::uint64_t v = m_negative ? 0 - m_integerPart : m_integerPart;
            m_callback->OnInteger(static_cast<std::int64_t>(v));
            return;
        }
        const double x =
            NumberToDouble(m_integerPart, m_fraction, m_fractionDigits, m_exponent, m_exponentNegative);
        m_callback->OnDouble(m_negative ? -x : x);
    }

    void NumberEnd(std::uint32_t c, unsigned cls)
    {
        switch (cls)
        {
        case kClsNul:
            ValueComplete();
            EmitNumber();
            if (!m_stack.empty())
                Fail(kParseUnclosedContainer, c);
            return;
        case kClsTab:
        case kClsLineFeed:
        case kClsReturn:
        case kClsSpace:
            ValueComplete();
            EmitNumber();
            return;
        case kClsComma:
            if (m_stack.empty())
            {
                EmitNumber();
                Fail(kParseInvalidComma, c);
                return;
            }
            ++m_stack.back().items;
            EmitNumber();
            NextItem(m_stack.back().kind == kObjectKind);
            return;
        case kClsCloseBracket:
        case kClsCloseBrace:
            if (!m_stack.empty())
                ++m_stack.back().items;
            EmitNumber();
            Close(cls == kClsCloseBracket ? kArrayKind : kObjectKind, c);
            return;
        default:
            Fail(kParseNumberSyntax, c);
            return;
        }
    }

    // A comma inside a container: the next member or element follows.
    void NextItem(bool inObject)
    {
        if (inObject)
        {
            m_state = ParseState::KeyExpected;
            m_callback->OnNextMember();
        }
        else
        {
            m_state = ParseState::ElementExpected;
            m_callback->OnNextElement();
        }
    }

    // After a member value or an element: a comma, or the closing character.
    void AfterItem(std::uint32_t c, unsigned cls, bool inObject)
    {
        if (IsWhitespace(cls))
            return;
        if (cls == kClsComma)
            NextItem(inObject);
        else if (cls == (inObject ? kClsCloseBrace : kClsCloseBracket))
            Close(inObject ? kObjectKind : kArrayKind, c);
        else
            Fail(inObject ? kParseCommaOrBraceExpected : kParseCommaOrBracketExpected, c);
    }

    void ValueExpected(std::uint32_t c, unsigned cls)
    {
        switch (cls)
        {
        case kClsTab:
        case kClsLineFeed:
        case kClsReturn:
        case kClsSpace:
            return;
        case kClsQuote:
            m_inKey = false;
            m_state = ParseState::InString;
            m_callback->OnBeginString();
            return;
        case kClsOpenBracket:
            if (m_stack.size() >= kMaxNestingDepth)
            {
                Fail(kParseTooDeep, c);
                return;
            }
            m_stack.push_back(Container{kArrayKind, 0});
            m_state = ParseState::ElementExpected;
            m_callback->OnBeginArray();
            return;
        case kClsOpenBrace:
            if (m_stack.size() >= kMaxNestingDepth)
            {
                Fail(kParseTooDeep, c);
                return;
            }
            m_stack.push_back(Container{kObjectKind, 0});
            m_state = ParseState::KeyExpected;
            m_callback->OnBeginObject();
            return;
        case kClsMinus:
            ClearNumber();
            m_negative = true;
            m_state = ParseState::AfterMinus;
            return;
        case kClsZero:
            ClearNumber();
            m_state = ParseState::AfterZero;
            return;
        case kClsDigit:
            ClearNumber();
            m_integerPart = c - '0';
            m_state = ParseState::InInteger;
            return;
        default:
            if (c == 'f' || c == 'n' || c == 't')
            {
                m_position = 1;
                m_state = c == 'f' ? ParseState::InFalse : (c == 'n' ? ParseState::InNull : ParseState::InTrue);
                return;
            }
            Fail(kParseValueExpected, c);
            return;
        }
    }

    void InString(std::uint32_t c, unsigned cls)
    {
        if (m_pendingHigh != 0 && cls != kClsBackslash)
            FlushPendingHigh();
        switch (cls)
        {
        case kClsNul:
            Fail(kParseUnclosedString, c);
            return;
        case kClsControl:
        case kClsTab:
        case kClsLineFeed:
        case kClsReturn:
            Fail(kParseInvalidStringChar, c);
            return;
        case kClsQuote:
            if (m_inKey)
            {
                m_inKey = false;
                m_state = ParseState::ColonExpected;
                m_callback->OnEndKey();
            }
            else
            {
                ValueComplete();
                m_callback->OnEndString();
            }
            return;
        case kClsBackslash:
            m_escape = 0;
            m_state = ParseState::InEscape;
            return;
        default:
            Emit(c);
            return;
        }
    }

    void InEscape(std::uint32_t c)
    {
        std::uint32_t ch;
        switch (c)
        {
        case '"':
        case '/':
        case '\\':
            ch = c;
            break;
        case 'b':
            ch = 8;
            break;
        case 'f':
            ch = 12;
            break;
        case 'n':
            ch = 10;
            break;
        case 'r':
            ch = 13;
            break;
        case 't':
            ch = 9;
            break;
        case 'u':
            m_escape = 0;
            m_position = 0;
            m_state = ParseState::InUnicode;
            return;
        default:
            Fail(kParseInvalidEscape, c);
            return;
        }
        m_state = ParseState::InString;
        if (m_pendingHigh != 0)
            FlushPendingHigh();
        Emit(ch);
    }

    void InUnicode(std::uint32_t c, unsigned cls)
    {
        std::uint32_t digit;
        if (cls == kClsZero || cls == kClsDigit)
            digit = c - '0';
        else if (cls == kClsHexUpper)
            digit = c - 'A' + 10;
        else if (cls == kClsHexLower)
            digit = c - 'a' + 10;
        else
        {
            Fail(kParseInvalidEscape, c);
            return;
        }
        m_escape = m_escape * 16 + digit;
        if (++m_position == 4)
        {
            m_state = ParseState::InString;
            EscapedUnit(m_escape);
        }
    }

    void InLiteral(std::uint32_t c, const char* word, std::uint32_t length, int code)
    {
        if (c != static_cast<unsigned char>(word[m_position]))
        {
            Fail(kParseLiteralChar, c);
            return;
        }
        if (++m_position == length)
        {
            ValueComplete();
            m_callback->OnLiteral(code);
        }
    }

    // A digit of the number part being read is added to `acc` (false: not a
    // digit, the part ends).
    [[nodiscard]] bool TakeDigit(std::uint32_t c, unsigned cls, std::uint64_t& acc, std::uint32_t& digits, bool allowOneMore,
                   int overflowCode)
    {
        if (cls != kClsZero && cls != kClsDigit)
            return false;
        if (!Accumulate(acc, c - '0', allowOneMore))
            Fail(overflowCode, c);
        else
            ++digits;
        return true;
    }

    // After the digits of the integer part (or of the fraction, without
    // `dotAllowed`): a fraction, an exponent, or the end of the number.
    void AfterDigits(std::uint32_t c, unsigned cls, bool dotAllowed)
    {
        if (dotAllowed && cls == kClsDot)
            m_state = ParseState::InFraction;
        else if (c == 'e' || c == 'E')
            m_state = ParseState::InExponent;
        else
            NumberEnd(c, cls);
    }

    // The end of a fraction (which an exponent may follow) or of an exponent;
    // either needs at least one digit.
    void PartEnd(std::uint32_t c, unsigned cls, std::uint32_t digits, bool exponentAllowed)
    {
        if (digits == 0)
            Fail(kParseDigitExpected, c);
        else if (exponentAllowed)
            AfterDigits(c, cls, false);
        else
            NumberEnd(c, cls);
    }

    void Step(std::uint32_t c)
    {
        const unsigned cls = ClassOf(c);
        switch (m_state)
        {
        case ParseState::Start:
            m_state = ParseState::ValueExpected;
            if (c == 0xFEFF)
                return;
            ValueExpected(c, cls);
            return;
        case ParseState::ValueExpected:
            ValueExpected(c, cls);
            return;
        case ParseState::ElementExpected:
            if (IsWhitespace(cls))
                return;
            // A closing character right after the opening one closes (or,
            // of the other kind, reports the mismatch); after a comma it is
            // a missing value.
            if ((cls == kClsCloseBracket || cls == kClsCloseBrace) && m_stack.back().items == 0)
            {
                Close(cls == kClsCloseBracket ? kArrayKind : kObjectKind, c);
                return;
            }
            ValueExpected(c, cls);
            return;
        case ParseState::AfterElement:
            AfterItem(c, cls, false);
            return;
        case ParseState::KeyExpected:
            if (IsWhitespace(cls))
                return;
            if (cls == kClsQuote)
            {
                m_inKey = true;
                m_state = ParseState::InString;
                m_callback->OnBeginKey();
            }
            else if ((cls == kClsCloseBrace || cls == kClsCloseBracket) && m_stack.back().items == 0)
                Close(cls == kClsCloseBrace ? kObjectKind : kArrayKind, c);
            else
                Fail(kParseKeyExpected, c);
            return;
        case ParseState::ColonExpected:
            if (IsWhitespace(cls))
                return;
            if (cls == kClsColon)
                m_state = ParseState::ValueExpected;
            else
                Fail(kParseColonExpected, c);
            return;
        case ParseState::AfterMember:
            AfterItem(c, cls, true);
            return;
        case ParseState::Done:
            if (cls != kClsNul && !IsWhitespace(cls))
                Fail(kParseInvalidEndChars, c);
            return;
        case ParseState::InString:
            InString(c, cls);
            return;
        case ParseState::InEscape:
            InEscape(c);
            return;
        case ParseState::InUnicode:
            InUnicode(c, cls);
            return;
        case ParseState::AfterMinus:
            if (cls == kClsZero)
                m_state = ParseState::AfterZero;
            else if (cls == kClsDigit)
            {
                m_integerPart = c - '0';
                m_state = ParseState::InInteger;
            }
            else
                Fail(kParseDigitExpected, c);
            return;
        case ParseState::AfterZero:
            AfterDigits(c, cls, true);
            return;
        case ParseState::InInteger:
            if (!TakeDigit(c, cls, m_integerPart, m_integerDigits, m_negative, kParseIntegerOverflow))
                AfterDigits(c, cls, true);
            return;
        case ParseState::InFraction:
            if (!TakeDigit(c, cls, m_fraction, m_fractionDigits, false, kParseFractionOverflow))
                PartEnd(c, cls, m_fractionDigits, true);
            return;
        case ParseState::InExponent:
            if (cls == kClsPlus)
                return;
            if (cls == kClsMinus)
                m_exponentNegative = true;
            else if (!TakeDigit(c, cls, m_exponent, m_exponentDigits, false, kParseExponentOverflow))
                PartEnd(c, cls, m_exponentDigits, false);
            return;
        case ParseState::InFalse:
            InLiteral(c, "false", 5, 2);
            return;
        case ParseState::InNull:
            InLiteral(c, "null", 4, 1);
            return;
        case ParseState::InTrue:
            InLiteral(c, "true", 4, 3);
            return;
        case ParseState::Error:
            return;
        }
    }

    Callback* m_callback;
    ParseState m_state = ParseState::Start;
    std::uint32_t m_position = 0;
    std::vector<Container> m_stack;
    std::uint64_t m_integerPart = 0;
    std::uint64_t m_fraction = 0;
    std::uint64_t m_exponent = 0;
    std::uint32_t m_integerDigits = 0;
    std::uint32_t m_fractionDigits = 0;
    std::uint32_t m_exponentDigits = 0;
    bool m_negative = false;
    bool m_exponentNegative = false;
    std::uint32_t m_escape = 0;
    // A \u high surrogate waiting for its low half (0: none).
    std::uint32_t m_pendingHigh = 0;
    bool m_inKey = false;
    bool m_error = false;
    bool m_heldRun = false;
    int m_errorCode = kParseNoError;
};
} // namespace JSON::detail
