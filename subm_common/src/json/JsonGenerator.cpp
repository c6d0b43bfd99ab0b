// Writing a JSON::Value as compact JSON text.

#include <charconv>
#include <cmath>
#include <cstring>

#include "json/JsonValue.h"

namespace JSON
{
namespace
{
constexpr const char* kUndefinedText = "JSON value undefined: cannot generate text representation";
constexpr const char* kNotFiniteText = "JSON value not a finite number: cannot generate text representation";

void AppendAscii(std::wstring& out, const char* text, std::size_t n)
{
    const std::size_t old = out.size();
    out.resize(old + n);
    wchar_t* dst = out.data() + old;
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
}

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

inline bool NeedsEscape(wchar_t c)
{
    const auto u = static_cast<std::uint32_t>(c);
    return u < 0x20 || u == '"' || u == '\\' || u == '/';
}

void AppendQuoted(std::wstring& out, const std::wstring& text)
{
    out.push_back(L'"');
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p != end)
    {
        const wchar_t* run = p;
        while (p != end && !NeedsEscape(*p))
            ++p;
        if (p != run)
            out.append(run, static_cast<std::size_t>(p - run));
        if (p == end)
            break;
        const auto c = static_cast<std::uint32_t>(*p++);
        switch (c)
        {
        case '"':
            out.append(L"\\\"", 2);
            break;
        case '\\':
            out.append(L"\\\\", 2);
            break;
        case '/':
            out.append(L"\\/", 2);
            break;
        case 8:
            out.append(L"\\b", 2);
            break;
        case 9:
            out.append(L"\\t", 2);
            break;
        case 10:
            out.append(L"\\n", 2);
            break;
        case 12:
            out.append(L"\\f", 2);
            break;
        case 13:
            out.append(L"\\r", 2);
            break;
        default: {
            static const char kHex[] = "0123456789ABCDEF";
            const wchar_t esc[6] = {L'\\', L'u', L'0', L'0', static_cast<wchar_t>(kHex[c >> 4]),
                                    static_cast<wchar_t>(kHex[c & 15])};
            out.append(esc, 6);
            break;
        }
        }
    }
    out.push_back(L'"');
}

struct Frame
{
    const Value* value;
    Value::Members::const_iterator member;
    std::size_t element;
    bool first;
};
} // namespace

std::wstring Value::ToString() const
{
    std::wstring out;
    AppendText(out);
    return out;
}

void Value::AppendText(std::wstring& out) const
{
    const std::size_t start = out.size();
    std::vector<Frame> stack;
    // Writes a scalar, or opens a container (pushing a frame for a non-empty one).
    auto open = [&](const Value& v) {
        switch (v.m_type)
        {
        case kLiteral:
            switch (v.m_literal)
            {
            case kNull:
                out.append(L"null", 4);
                return;
            case kFalse:
                out.append(L"false", 5);
                return;
            case kTrue:
                out.append(L"true", 4);
                return;
            default:
                throw Exception(kUndefinedText);
            }
        case kObject:
            if (v.m_members.empty())
            {
                out.append(L"{}", 2);
                return;
            }
            out.push_back(L'{');
            stack.push_back(Frame{&v, v.m_members.begin(), 0, true});
            return;
        case kArray:
            if (v.m_elements.empty())
            {
                out.append(L"[]", 2);
                return;
            }
            out.push_back(L'[');
            stack.push_back(Frame{&v, {}, 0, true});
            return;
        case kInteger: {
            char buf[24];
            const auto res = std::to_chars(buf, buf + sizeof(buf), v.m_integer);
            AppendAscii(out, buf, static_cast<std::size_t>(res.ptr - buf));
            return;
        }
        case kDouble: {
            if (!std::isfinite(v.m_real))
                throw Exception(kNotFiniteText);
            char buf[64];
            AppendAscii(out, buf, FormatDouble(v.m_real, buf));
            return;
        }
        case kString:
            AppendQuoted(out, v.m_text);
            return;
        default:
            throw Exception(kUndefinedText);
        }
    };

    try
    {
        open(*this);
        while (!stack.empty())
        {
            Frame& f = stack.back();
            const Value* child;
            if (f.value->m_type == kObject)
            {
                if (f.member == f.value->m_members.end())
                {
                    out.push_back(L'}');
                    stack.pop_back();
                    continue;
                }
                if (!f.first)
                    out.push_back(L',');
                f.first = false;
                AppendQuoted(out, f.member->first);
                out.push_back(L':');
                child = &f.member->second;
                ++f.member;
            }
            else
            {
                if (f.element == f.value->m_elements.size())
                {
                    out.push_back(L']');
                    stack.pop_back();
                    continue;
                }
                if (!f.first)
                    out.push_back(L',');
                f.first = false;
                child = &f.value->m_elements[f.element++];
            }
            open(*child); // may push: `f` is not used after this
        }
    }
    catch (...)
    {
        out.resize(start);
        throw;
    }
}
} // namespace JSON
