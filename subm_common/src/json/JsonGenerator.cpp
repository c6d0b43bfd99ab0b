// Writing a JSON::Value as compact JSON text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "json/TextOutput.h"

namespace JSON
{
namespace detail
{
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
} // namespace detail

namespace
{
// Appends the text of `value` to `out`; on an exception or a text that the
// encoding cannot hold, `out` is left as it was.
template <class Char>
bool AppendTo(const Value& value, std::basic_string<Char>& out)
{
    detail::Sink<Char> sink;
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
