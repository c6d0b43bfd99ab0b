// Writing a JSON::Value as compact JSON text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace JSON
{
namespace
{
constexpr const char* kUndefinedText = "JSON value undefined: cannot generate text representation";
constexpr const char* kNotFiniteText = "JSON value not a finite number: cannot generate text representation";

// Shortest digits D (that read back to the same double) and exponent k with
// |x| = D * 10^k, laid out by fixed rules: plain decimals for magnitudes from
// 1e-6 up to below 1e16 (always with a fraction part, "100.0"), exponent
// form outside ("1e16", "1.5e-7").
std::size_t FormatDouble(double x, char* buf)
{
    char* p = buf;
    if (std::signbit(x))
    {
        *p++ = '-';
        x = -x;
    }
    if (x == 0.0)
    {
        std::memcpy(p, "0.0", 3);
        return static_cast<std::size_t>(p + 3 - buf);
    }
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof(sci), x, std::chars_format::scientific);
    char digits[24];
    int L = 0;
    const char* q = sci;
    for (; q < res.ptr && *q != 'e'; ++q)
    {
        if (*q != '.')
            digits[L++] = *q;
    }
    int exp10 = 0;
    bool expNegative = false;
    for (++q; q < res.ptr; ++q)
    {
        if (*q == '-')
            expNegative = true;
        else if (*q >= '0' && *q <= '9')
            exp10 = exp10 * 10 + (*q - '0');
    }
    if (expNegative)
        exp10 = -exp10;
    const int K = exp10 + 1;
    const int k = K - L;

    auto put = [&p](const char* s, int n) {
        std::memcpy(p, s, static_cast<std::size_t>(n));
        p += n;
    };
    auto zeros = [&p](int n) {
        for (int i = 0; i < n; ++i)
            *p++ = '0';
    };
    if (K == 0)
    {
        put("0.", 2);
        put(digits, L);
    }
    else if (K >= -5 && K < 0)
    {
        put("0.", 2);
        zeros(-K);
        put(digits, L);
    }
    else if (K > 0 && k < 0)
    {
        put(digits, K);
        *p++ = '.';
        put(digits + K, L - K);
    }
    else if (k == 0)
    {
        put(digits, L);
        put(".0", 2);
    }
    else if (k > 0 && K <= 16)
    {
        put(digits, L);
        zeros(k);
        put(".0", 2);
    }
    else
    {
        *p++ = digits[0];
        if (L > 1)
        {
            *p++ = '.';
            put(digits + 1, L - 1);
        }
        *p++ = 'e';
        p = std::to_chars(p, p + 8, K - 1).ptr;
    }
    return static_cast<std::size_t>(p - buf);
}

// Collects the text in blocks and hands it to the result in one piece at the
// end, so the result is allocated once, at its final size, and every
// character is copied once: a growing result would be reallocated and
// copied a dozen times on a document of megabytes, touching twice its size
// in fresh memory. The first block is on the stack (most texts are small
// messages); larger texts go on in heap blocks. The writer needs no
// capacity check per piece beyond a pointer compare.
template <class Char>
class Sink
{
public:
    static constexpr std::size_t kBlock = 8192;
    static constexpr std::size_t kHeapBlock = (std::size_t{64} << 10) / sizeof(Char);

    Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    // Makes room for at least `n` characters (n <= kBlock) at `pos`.
    void Need(std::size_t n)
    {
        if (static_cast<std::size_t>(m_end - pos) < n)
            NextBlock();
    }
    Char* End() const { return m_end; }
    void Put(Char c)
    {
        Need(1);
        *pos++ = c;
    }
    void PutAscii(const char* text, std::size_t n)
    {
        Need(n);
        for (std::size_t i = 0; i < n; ++i)
            *pos++ = static_cast<Char>(static_cast<unsigned char>(text[i]));
    }
    // Appends everything written to `out`.
    void AppendTo(std::basic_string<Char>& out)
    {
        std::size_t total = static_cast<std::size_t>(pos - m_begin);
        for (const Piece& piece : m_pieces)
            total += piece.size;
        out.reserve(out.size() + total);
        for (const Piece& piece : m_pieces)
            out.append(piece.data, piece.size);
        out.append(m_begin, static_cast<std::size_t>(pos - m_begin));
    }

    Char* pos = m_block;

private:
    struct Piece
    {
        const Char* data;
        std::size_t size;
    };

    void NextBlock()
    {
        m_pieces.push_back(Piece{m_begin, static_cast<std::size_t>(pos - m_begin)});
        // Not value-initialised: every character is written before it is read.
        m_heap.emplace_back(new Char[kHeapBlock]);
        m_begin = m_heap.back().get();
        pos = m_begin;
        m_end = m_begin + kHeapBlock;
    }

    Char m_block[kBlock];
    Char* m_begin = m_block;
    Char* m_end = m_block + kBlock;
    std::vector<Piece> m_pieces;
    std::vector<std::unique_ptr<Char[]>> m_heap;
};

// The escape of a character that cannot stand as it is in a quoted text
// (written into `esc`, 2 or 6 characters), or 0 for one that can.
inline std::size_t EscapeOf(std::uint32_t c, char* esc)
{
    if (c >= 0x20 && c != '"' && c != '\\' && c != '/')
        return 0;
    esc[0] = '\\';
    switch (c)
    {
    case '"':
    case '\\':
    case '/':
        esc[1] = static_cast<char>(c);
        return 2;
    case 8:
        esc[1] = 'b';
        return 2;
    case 9:
        esc[1] = 't';
        return 2;
    case 10:
        esc[1] = 'n';
        return 2;
    case 12:
        esc[1] = 'f';
        return 2;
    case 13:
        esc[1] = 'r';
        return 2;
    default: {
        static const char kHex[] = "0123456789ABCDEF";
        std::memcpy(esc + 1, "u00", 3);
        esc[4] = kHex[c >> 4];
        esc[5] = kHex[c & 15];
        return 6;
    }
    }
}

// Writes one character that is not plain ASCII: unchanged in wide text,
// encoded in UTF-8 (false for a value above U+10FFFF, which has no form).
inline bool PutWide(wchar_t*& d, std::uint32_t c)
{
    *d++ = static_cast<wchar_t>(c);
    return true;
}

inline bool PutWide(char*& d, std::uint32_t c)
{
    if (c < 0x800)
    {
        *d++ = static_cast<char>(0xC0 | (c >> 6));
    }
    else if (c < 0x10000)
    {
        *d++ = static_cast<char>(0xE0 | (c >> 12));
        *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    else if (c <= 0x10FFFF)
    {
        *d++ = static_cast<char>(0xF0 | (c >> 18));
        *d++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    else
    {
        return false;
    }
    *d++ = static_cast<char>(0x80 | (c & 0x3F));
    return true;
}

// Any character takes at most 6 output characters (an escape).
constexpr std::size_t kMaxPerChar = 6;

template <class Char>
bool PutQuoted(Sink<Char>& sink, const std::wstring& text)
{
    sink.Put(static_cast<Char>('"'));
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p != end)
    {
        sink.Need(64);
        Char* d = sink.pos;
        Char* const limit = sink.End() - kMaxPerChar;
        for (; p != end && d <= limit; ++p)
        {
            const auto c = static_cast<std::uint32_t>(*p);
            if (c >= 0x30 && c < 0x80 && c != '\\')
            {
                *d++ = static_cast<Char>(c);
                continue;
            }
            char esc[kMaxPerChar];
            const std::size_t n = EscapeOf(c, esc);
            if (n != 0)
            {
                for (std::size_t i = 0; i < n; ++i)
                    *d++ = static_cast<Char>(esc[i]);
            }
            else if (c < 0x80)
            {
                *d++ = static_cast<Char>(c);
            }
            else if (!PutWide(d, c))
            {
                return false;
            }
        }
        sink.pos = d;
    }
    sink.Put(static_cast<Char>('"'));
    return true;
}
} // namespace

// Writes a value as text without recursion: the open containers are kept on
// a heap stack of their own.
template <class Char>
class TextWriter
{
public:
    explicit TextWriter(Sink<Char>& sink) : m_sink(sink) {}

    // False when a text cannot be written in the output encoding.
    bool Write(const Value& root)
    {
        if (!Open(root))
            return false;
        while (!m_stack.empty())
        {
            Frame& f = m_stack.back();
            const Value* child;
            if (f.value->m_type == Value::kObject)
            {
                if (f.member == f.value->m_members.end())
                {
                    Close('}');
                    continue;
                }
                if (!f.first)
                    m_sink.Put(static_cast<Char>(','));
                f.first = false;
                if (!PutQuoted(m_sink, f.member->first))
                    return false;
                m_sink.Put(static_cast<Char>(':'));
                child = &f.member->second;
                ++f.member;
            }
            else
            {
                if (f.element == f.value->m_elements.size())
                {
                    Close(']');
                    continue;
                }
                if (!f.first)
                    m_sink.Put(static_cast<Char>(','));
                f.first = false;
                child = &f.value->m_elements[f.element++];
            }
            if (!Open(*child)) // may push: `f` is not used after this
                return false;
        }
        return true;
    }

private:
    struct Frame
    {
        const Value* value;
        Value::Members::const_iterator member;
        std::size_t element;
        bool first;
    };

    void Close(char c)
    {
        m_sink.Put(static_cast<Char>(c));
        m_stack.pop_back();
    }

    // Writes a scalar, or opens a container (pushing a frame for a non-empty one).
    bool Open(const Value& v)
    {
        switch (v.m_type)
        {
        case Value::kLiteral:
            switch (v.m_literal)
            {
            case Value::kNull:
                m_sink.PutAscii("null", 4);
                return true;
            case Value::kFalse:
                m_sink.PutAscii("false", 5);
                return true;
            case Value::kTrue:
                m_sink.PutAscii("true", 4);
                return true;
            default:
                throw Exception(kUndefinedText);
            }
        case Value::kObject:
            if (v.m_members.empty())
            {
                m_sink.PutAscii("{}", 2);
                return true;
            }
            m_sink.Put(static_cast<Char>('{'));
            m_stack.push_back(Frame{&v, v.m_members.begin(), 0, true});
            return true;
        case Value::kArray:
            if (v.m_elements.empty())
            {
                m_sink.PutAscii("[]", 2);
                return true;
            }
            m_sink.Put(static_cast<Char>('['));
            m_stack.push_back(Frame{&v, {}, 0, true});
            return true;
        case Value::kInteger: {
            char buf[24];
            const auto res = std::to_chars(buf, buf + sizeof(buf), v.m_integer);
            m_sink.PutAscii(buf, static_cast<std::size_t>(res.ptr - buf));
            return true;
        }
        case Value::kDouble: {
            if (!std::isfinite(v.m_real))
                throw Exception(kNotFiniteText);
            char buf[64];
            m_sink.PutAscii(buf, FormatDouble(v.m_real, buf));
            return true;
        }
        case Value::kString:
            return PutQuoted(m_sink, v.m_text);
        default:
            throw Exception(kUndefinedText);
        }
    }

    Sink<Char>& m_sink;
    std::vector<Frame> m_stack;
};

namespace
{
// Appends the text of `value` to `out`; on an exception or a text that the
// encoding cannot hold, `out` is left as it was.
template <class Char>
bool AppendTo(const Value& value, std::basic_string<Char>& out)
{
    Sink<Char> sink;
    TextWriter<Char> writer(sink);
    if (!writer.Write(value))
        return false;
    sink.AppendTo(out);
    return true;
}
} // namespace

std::wstring Value::ToString() const
{
    std::wstring out;
    AppendText(out);
    return out;
}

void Value::AppendText(std::wstring& out) const
{
    AppendTo(*this, out);
}

std::string Value::ToUtf8String() const
{
    std::string out;
    (void)AppendUtf8Text(out); // no UTF-8 form: the empty string, as documented
    return out;
}

bool Value::AppendUtf8Text(std::string& out) const
{
    return AppendTo(*this, out);
}
} // namespace JSON
