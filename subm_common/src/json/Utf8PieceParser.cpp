#include "json/Utf8PieceParser.h"

#include <exception>

#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/ParserCore.h"
#include "json/ParsingBuilder.h"

namespace JSON
{
struct Utf8PieceParser::Impl
{
    explicit Impl(Value& target) : builder(target), core(&builder) {}

    ParsingBuilder builder;
    detail::ParserCore<ParsingBuilder> core;
};

Utf8PieceParser::Utf8PieceParser(Value& target, ElementSink* elements)
    : m_target(target), m_elements(elements), m_impl(std::make_unique<Impl>(target))
{
    m_impl->builder.StreamElements(elements);
}

Utf8PieceParser::~Utf8PieceParser() = default;

void Utf8PieceParser::Put(std::string_view piece)
{
    if (m_invalid || piece.empty())
        return;
    if (!m_carry.empty())
    {
        // Complete the cut character from the new piece first; the carry
        // never grows beyond one character.
        bool invalid = false;
        while (!piece.empty())
        {
            m_carry.push_back(piece.front());
            piece.remove_prefix(1);
            const std::size_t whole = Utf8WholePrefix(m_carry, invalid);
            if (invalid)
            {
                m_invalid = true;
                return;
            }
            if (whole == m_carry.size())
                break;
        }
        if (Utf8WholePrefix(m_carry, invalid) != m_carry.size())
            return; // still cut: the piece was shorter than the character's rest
        Feed(m_carry);
        m_carry.clear();
    }
    bool invalid = false;
    const std::size_t whole = Utf8WholePrefix(piece, invalid);
    if (invalid)
    {
        m_invalid = true;
        return;
    }
    Feed(piece.substr(0, whole));
    m_carry.assign(piece.substr(whole));
}

void Utf8PieceParser::Feed(std::string_view bytes)
{
    if (m_parseEnded || !m_impl || bytes.empty())
        return;
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    detail::Utf8Source source{begin, begin + bytes.size()};
    try
    {
        (void)m_impl->core.FeedText(source, false); // the state tells how it went
    }
    catch (const std::exception&)
    {
        m_threw = true;
        m_parseEnded = true;
        return;
    }
    if (m_impl->core.HasError() || m_impl->core.IsComplete())
        m_parseEnded = true;
    else if (!source.AtEnd() || (source.p != begin && source.p[-1] == 0))
    {
        // The parse stopped at a NUL (the only byte it takes without
        // stepping, also as the last of the piece): the whole-text parse
        // ends the value there.
        m_parseEnded = true;
    }
}

bool Utf8PieceParser::Finish(std::string_view whole)
{
    if (!m_impl)
        return false;
    if (!m_carry.empty())
        m_invalid = true; // the text ends inside a character
    if (m_invalid)
    {
        m_impl.reset();
        const bool parsed = detail::ParseUtf8(whole, m_target, m_errorCode);
        if (m_elements != nullptr)
        {
            m_elements->OnRestart();
            if (parsed && m_target.GetType() == Value::kArray)
            {
                for (std::size_t i = 0; i < m_target.GetArraySize(); ++i)
                {
                    m_elements->OnElement(m_target.Element(i));
                    m_target.Element(i).Clear();
                }
                m_target.Clear();
                m_target.MakeArray();
            }
        }
        return parsed;
    }
    bool parsed = false;
    if (!m_threw)
    {
        if (m_impl->core.IsComplete())
            parsed = true;
        else if (!m_impl->core.HasError())
        {
            // The end of the text (or the NUL) ends the value, as the
            // whole-text parse feeds it.
            detail::Utf8Source end{nullptr, nullptr};
            try
            {
                parsed = m_impl->core.FeedText(end, true);
            }
            catch (const std::exception&)
            {
                parsed = false;
            }
        }
    }
    if (!parsed)
        m_errorCode = m_impl->core.ErrorCode();
    // The builder hands the open arrays their elements when it goes.
    m_impl.reset();
    return parsed;
}
} // namespace JSON
