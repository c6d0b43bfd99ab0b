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

void Utf8PieceParser::Put(std::string_view piece, bool inPlace)
{
    if (m_invalid || piece.empty())
        return;
    std::string_view stretch = piece;
    if (!m_carry.empty())
    {
        if (inPlace && m_inPlaceEnd != nullptr && piece.data() == m_inPlaceEnd + m_carry.size())
        {
            // The cut character lies in the caller's buffer right before
            // the piece: both are one stretch of it.
            stretch = std::string_view(m_inPlaceEnd, m_carry.size() + piece.size());
            m_carry.clear();
        }
        else
        {
            // Complete the cut character from the new piece first; the
            // carry never grows beyond one character.
            bool invalid = false;
            while (!stretch.empty())
            {
                m_carry.push_back(stretch.front());
                stretch.remove_prefix(1);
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
            const std::string character = std::move(m_carry);
            m_carry.clear();
            Take(character, false);
        }
    }
    bool invalid = false;
    const std::size_t whole = Utf8WholePrefix(stretch, invalid);
    if (invalid)
    {
        m_invalid = true;
        return;
    }
    Take(stretch.substr(0, whole), inPlace);
    m_carry.assign(stretch.substr(whole));
    m_inPlaceEnd = inPlace ? stretch.data() + whole : nullptr;
}

void Utf8PieceParser::Take(std::string_view bytes, bool inPlace)
{
    if (!m_heldInPlace && m_heldCopy.empty())
        return Feed(bytes, inPlace);
    if (m_heldInPlace && !(inPlace && bytes.data() == m_held.data() + m_held.size()))
    {
        // The next bytes are elsewhere: the run goes on in a copy.
        m_heldCopy.assign(m_held);
        m_held = {};
        m_heldInPlace = false;
    }
    FeedAfterHeld(bytes, m_heldInPlace, inPlace);
}

void Utf8PieceParser::FeedAfterHeld(std::string_view fresh, bool heldInPlace, bool freshInPlace)
{
    if (fresh.empty())
        return;
    const auto* begin = reinterpret_cast<const unsigned char*>(fresh.data());
    const auto* stop = detail::ScanPlainBytes(begin, begin + fresh.size());
    const bool runGoesOn = stop == begin + fresh.size();
    if (heldInPlace)
    {
        // `fresh` follows m_held in the caller's buffer.
        const std::string_view run(m_held.data(), m_held.size() + fresh.size());
        if (runGoesOn)
        {
            m_held = run;
            return;
        }
        m_held = {};
        m_heldInPlace = false;
        Feed(run, true);
        return;
    }
    if (runGoesOn)
    {
        m_heldCopy.append(fresh);
        return;
    }
    // The copy goes up to the byte that ends the run; what follows it is fed
    // where it lies.
    const std::size_t ending = static_cast<std::size_t>(stop - begin) + 1;
    m_heldCopy.append(fresh.substr(0, ending));
    const std::string run = std::move(m_heldCopy);
    m_heldCopy.clear();
    Feed(run, false);
    Feed(fresh.substr(ending), freshInPlace);
}

void Utf8PieceParser::Feed(std::string_view bytes, bool inPlace)
{
    if (m_parseEnded || !m_impl || bytes.empty())
        return;
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    detail::Utf8Source source{begin, begin + bytes.size()};
    try
    {
        // An open text's run that reaches the end is held back until the
        // text ends; the state tells how the rest went.
        (void)m_impl->core.FeedText(source, false, true);
    }
    catch (const std::exception&)
    {
        m_threw = true;
        m_parseEnded = true;
        return;
    }
    if (m_impl->core.HeldRun())
    {
        const std::string_view run(reinterpret_cast<const char*>(source.p), bytes.size() - (source.p - begin));
        if (inPlace)
        {
            m_held = run;
            m_heldInPlace = true;
        }
        else
            m_heldCopy.assign(run);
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
    // The text ends inside a text: what was held back is taken now (and
    // the end then finds the text open).
    if (m_heldInPlace || !m_heldCopy.empty())
    {
        const std::string copy = std::move(m_heldCopy);
        const std::string_view run = m_heldInPlace ? m_held : std::string_view(copy);
        m_held = {};
        m_heldInPlace = false;
        m_heldCopy.clear();
        const auto* begin = reinterpret_cast<const unsigned char*>(run.data());
        detail::Utf8Source source{begin, begin + run.size()};
        try
        {
            (void)m_impl->core.FeedText(source, false);
        }
        catch (const std::exception&)
        {
            m_threw = true;
        }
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
