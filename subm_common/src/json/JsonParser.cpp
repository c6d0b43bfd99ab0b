#include "json/JsonParser.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace JSON
{
namespace detail
{
const std::uint8_t kCharClasses[128] = {
    // 0-31: NUL, controls, tab, line feed, carriage return
    0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 1, 4, 1, 1, //
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //
    // space ! " # $ % & ' ( ) * + , - . /
    5, 23, 6, 23, 23, 23, 23, 23, 23, 23, 23, 12, 10, 13, 11, 8, //
    // 0-9 : ; < = > ?
    18, 19, 19, 19, 19, 19, 19, 19, 19, 19, 7, 23, 23, 23, 23, 23, //
    // @ A-F G-O
    23, 20, 20, 20, 20, 20, 20, 22, 22, 22, 22, 22, 22, 22, 22, 22, //
    // P-Z [ \ ] ^ _
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 14, 9, 15, 23, 23, //
    // ` a-f g-o
    23, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22, 22, 22, 22, //
    // p-z { | } ~ DEL
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 16, 23, 17, 23, 23, //
};

double NumberToDouble(std::uint64_t integerPart, std::uint64_t fraction, std::uint32_t fractionDigits,
                      std::uint64_t exponent, bool exponentNegative)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr std::uint64_t kMaxExact = 1ull << 53;
    // Decimal exponent of the digit string "integerPart fraction".
    const std::int64_t e10 = (exponentNegative ? -static_cast<std::int64_t>(exponent)
                                               : static_cast<std::int64_t>(exponent)) -
                             static_cast<std::int64_t>(fractionDigits);

    // Exact when the digits fit in 53 bits and the power of ten is exact:
    // one correctly rounded operation.
    if (fractionDigits <= 15 && e10 >= -22 && e10 <= 22)
    {
        std::uint64_t scale = 1;
        for (std::uint32_t i = 0; i < fractionDigits; ++i)
            scale *= 10;
        if (integerPart <= kMaxExact / scale)
        {
            const std::uint64_t mantissa = integerPart * scale + fraction;
            if (mantissa <= kMaxExact)
            {
                const double m = static_cast<double>(mantissa);
                return e10 < 0 ? m / kPowers[-e10] : m * kPowers[e10];
            }
        }
    }

    // Otherwise the digits are read back by the standard conversion. The
    // fraction may carry any number of leading zeros (they never overflow its
    // accumulator), so the text is built in a string sized from the input.
    // Past +-100000 the result is infinity or zero whatever the exponent is.
    std::string text(24 + static_cast<std::size_t>(fractionDigits) + 24, '\0');
    char* const buf = text.data();
    char* const end = buf + text.size();
    char* p = std::to_chars(buf, buf + 24, integerPart).ptr;
    if (fractionDigits > 0)
    {
        char digits[24];
        char* d = std::to_chars(digits, digits + sizeof(digits), fraction).ptr;
        const auto n = static_cast<std::uint32_t>(d - digits);
        for (std::uint32_t i = n; i < fractionDigits; ++i)
            *p++ = '0';
        for (char* s = digits; s != d; ++s)
            *p++ = *s;
    }
    const std::int64_t clamped = e10 < -100000 ? -100000 : (e10 > 100000 ? 100000 : e10);
    *p++ = 'e';
    p = std::to_chars(p, end, clamped).ptr;
    double x = 0.0;
    const auto res = std::from_chars(buf, p, x, std::chars_format::scientific);
    if (res.ec == std::errc::result_out_of_range)
    {
        if (integerPart == 0 && fraction == 0)
            return 0.0;
        // Too large is infinity, too small is zero.
        x = clamped > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return x;
}

namespace
{
// Stands in for a missing callback, so the core never checks for null.
class NullCallback final : public IParserCallback
{
public:
    void Reset() override {}
    void OnError(int, wchar_t) override {}
    void OnBeginObject() override {}
    void OnNextMember() override {}
    void OnEndObject() override {}
    void OnBeginArray() override {}
    void OnNextElement() override {}
    void OnEndArray() override {}
    void OnBeginKey() override {}
    void OnKeyChar(std::uint32_t) override {}
    void OnEndKey() override {}
    void OnBeginString() override {}
    void OnStringChar(std::uint32_t) override {}
    void OnEndString() override {}
    void OnLiteral(int) override {}
    void OnInteger(std::int64_t) override {}
    void OnDouble(double) override {}
};

IParserCallback* OrNull(IParserCallback* callback)
{
    static NullCallback s_null;
    return callback != nullptr ? callback : &s_null;
}
} // namespace
} // namespace detail

Parser::Parser(IParserCallback* callback) : m_userCallback(callback), m_core(detail::OrNull(callback))
{
}

Parser::~Parser() = default;

void Parser::Reset()
{
    m_core.Reset();
}

bool Parser::PutChar(wchar_t c)
{
    return m_core.Put(static_cast<std::uint32_t>(c));
}

bool Parser::Finish()
{
    return m_core.Put(0);
}

bool Parser::HasError() const
{
    return m_core.HasError();
}

bool Parser::IsComplete() const
{
    return m_core.IsComplete();
}

void Parser::SetCallback(IParserCallback* callback)
{
    m_userCallback = callback;
    m_core.SetCallback(detail::OrNull(callback));
}

IParserCallback* Parser::GetCallback() const
{
    return m_userCallback;
}

int Parser::GetErrorCode() const
{
    return m_core.ErrorCode();
}

bool Parser::ParseText(const wchar_t* text, bool finish)
{
    return ParseText(std::wstring_view(text != nullptr ? text : L""), finish);
}

bool Parser::ParseText(std::wstring_view text, bool finish)
{
    try
    {
        detail::WideSource source{text.data(), text.data() + text.size()};
        return m_core.FeedText(source, finish);
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace JSON
