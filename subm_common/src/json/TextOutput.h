#pragma once
// The pieces of JSON text output that the value's own writer
// (Value::ToString, Value::ToUtf8String) and the streaming JSON::Writer
// share, so that both give the same bytes: the output blocks, quoting and
// escaping, the number forms, the literals and the walk over a value.
// Included only by the sources of the JSON text writers.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace JSON
{
namespace detail
{
inline constexpr const char* kUndefinedText = "JSON value undefined: cannot generate text representation";
inline constexpr const char* kNotFiniteText = "JSON value not a finite number: cannot generate text representation";

// The text of a finite double in `buf` (at least 64 characters); its length.
std::size_t FormatDouble(double x, char* buf);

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
    void PutChars(const Char* text, std::size_t n)
    {
        while (n != 0)
        {
            const std::size_t piece = n < kBlock ? n : kBlock;
            Need(piece);
            std::memcpy(pos, text, piece * sizeof(Char));
            pos += piece;
            text += piece;
            n -= piece;
        }
    }
    // Copies `n` characters of a text that may be read, in whole pieces of
    // kPiece characters, beyond its end up to the next piece boundary past
    // n (a prepared key keeps that room behind its text): the fixed-size
    // copies need no call. Characters beyond n written into the block are
    // overwritten by what follows.
    static constexpr std::size_t kPiece = 16;
    void PutPadded(const Char* text, std::size_t n)
    {
        const std::size_t whole = (n + kPiece - 1) / kPiece * kPiece;
        if (static_cast<std::size_t>(m_end - pos) < whole)
            return PutChars(text, n);
        for (std::size_t i = 0; i < whole; i += kPiece)
            std::memcpy(pos + i, text + i, kPiece * sizeof(Char));
        pos += n;
    }
    // A place in the text, to go back to with Rewind.
    struct Mark
    {
        std::size_t pieces;
        Char* begin;
        Char* pos;
        Char* end;
    };
    Mark Here() const { return Mark{m_pieces.size(), m_begin, pos, m_end}; }
    // Drops everything written after `mark` (the blocks taken since stay
    // with the sink until it ends).
    void Rewind(const Mark& mark)
    {
        m_pieces.resize(mark.pieces);
        m_begin = mark.begin;
        pos = mark.pos;
        m_end = mark.end;
    }
    // Appends everything written to `out`.
    void AppendTo(std::basic_string<Char>& out) const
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
bool PutQuoted(Sink<Char>& sink, std::wstring_view text)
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

template <class Char> void PutInteger(Sink<Char>& sink, std::int64_t number)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof(buf), number);
    sink.PutAscii(buf, static_cast<std::size_t>(res.ptr - buf));
}

// JSON has no form for NaN and the infinities: refused with JSON::Exception.
template <class Char> void PutDouble(Sink<Char>& sink, double number)
{
    if (!std::isfinite(number))
        throw Exception(kNotFiniteText);
    char buf[64];
    sink.PutAscii(buf, FormatDouble(number, buf));
}

template <class Char> void PutBool(Sink<Char>& sink, bool value)
{
    if (value)
        sink.PutAscii("true", 4);
    else
        sink.PutAscii("false", 5);
}

template <class Char> void PutNull(Sink<Char>& sink)
{
    sink.PutAscii("null", 4);
}
} // namespace detail

// Writes a value as text without recursion: the open containers are kept on
// a heap stack of their own.
template <class Char>
class TextWriter
{
public:
    explicit TextWriter(detail::Sink<Char>& sink) : m_sink(sink) {}

    // False when a text cannot be written in the output encoding. A writer
    // may write several values; its stack of open containers is kept for the
    // next one.
    bool Write(const Value& root)
    {
        m_stack.clear(); // what an exception left open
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
                if (!detail::PutQuoted(m_sink, f.member->first))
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
                detail::PutNull(m_sink);
                return true;
            case Value::kFalse:
            case Value::kTrue:
                detail::PutBool(m_sink, v.m_literal == Value::kTrue);
                return true;
            default:
                throw Exception(detail::kUndefinedText);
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
        case Value::kInteger:
            detail::PutInteger(m_sink, v.m_integer);
            return true;
        case Value::kDouble:
            detail::PutDouble(m_sink, v.m_real);
            return true;
        case Value::kString:
            return detail::PutQuoted(m_sink, v.m_text);
        default:
            throw Exception(detail::kUndefinedText);
        }
    }

    detail::Sink<Char>& m_sink;
    std::vector<Frame> m_stack;
};

} // namespace JSON
