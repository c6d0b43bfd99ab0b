#include "json/JsonStreamParser.h"

#include <cstring>
#include <exception>
#include <new>

#include "core/StringConvert.h"
#include "json/ParserErrors.h"

namespace JSON
{
StreamParser::StreamParser(Network::INetworkEncoder* decoder)
    : m_decoder(decoder), m_builder(m_target, ParsingBuilder::SyntaxErrors::Quiet), m_parser(std::make_unique<Parser>(&m_builder))
{
}

StreamParser::~StreamParser()
{
    m_target.Clear();
    m_parser->Reset();
}

ErrInfo StreamParser::SetUtf8Stream(const char* bytes, std::size_t count)
{
    ErrInfo err(ERR_HERE);
    m_input = bytes;
    m_left = bytes != nullptr ? count : 0;
    return err;
}

Value* StreamParser::ParseNext(ErrInfo& err)
{
    while (m_left > 0)
    {
        // The bytes up to the next NUL belong to the current document; they
        // are taken over in one piece.
        const auto* nul = static_cast<const char*>(std::memchr(m_input, 0, m_left));
        if (nul == nullptr)
        {
            m_buffer.append(m_input, m_left);
            m_input += m_left;
            m_left = 0;
            return nullptr;
        }
        const auto length = static_cast<std::size_t>(nul - m_input);
        m_buffer.append(m_input, length);
        m_input = nul + 1;
        m_left -= length + 1;

        ErrInfo result = FinishDocument();
        if (result.IsOk())
            return &m_target;
        // The document is skipped; only the first failure of the call is
        // reported, the others are dropped knowingly.
        if (err.IsOk())
            err = result;
        result.SetHandled();
    }
    return nullptr;
}

ErrInfo StreamParser::FinishDocument()
{
    ErrInfo decoded = ToWide(m_buffer);
    m_buffer.clear();
    if (!decoded.IsOk())
        return decoded;
    return ProcessText(m_wide);
}

ErrInfo StreamParser::ToWide(const std::string& utf8)
{
    ErrInfo err(ERR_HERE);
    m_wide.clear();
    const std::string* text = &utf8;
    if (m_decoder != nullptr)
    {
        m_decoded.clear();
        err = m_decoder->Decode(utf8, m_decoded);
        if (!err.IsOk())
            return err;
        text = &m_decoded;
    }
    (void)AppendUtf8ToWide(*text, m_wide); // invalid bytes convert byte-wise
    return err;
}

Value* StreamParser::ParseDocument(const std::string& utf8)
{
    ErrInfo decoded = ToWide(utf8);
    if (!decoded.IsOk())
    {
        decoded.SetHandled(); // the caller reports the failure in its own words
        return nullptr;
    }
    return ParseWide(m_wide) ? &m_target : nullptr;
}

ErrInfo StreamParser::ProcessText(std::wstring_view text)
{
    ErrInfo err(ERR_HERE);
    if (!ParseWide(text))
    {
        // Syntax errors are all "Parse error"; a document nested too deeply
        // says so, with the limit, so that it is not taken for a garbled one.
        std::wstring reason = L"Parse error";
        if (m_parser->GetErrorCode() == kParseTooDeep)
            reason += L": " + Utf8ToWide(ParserErrorText(kParseTooDeep));
        err.SetError(reason);
    }
    return err;
}

bool StreamParser::ParseWide(std::wstring_view text)
{
    try
    {
        // Resetting the parser resets the builder, which clears the target.
        m_parser->Reset();
        m_target.Clear();
        // Stops at the end of the first complete value; at the end of the
        // text the end character is fed and the value must be complete.
        // Exceptions of the builder give false.
        return m_parser->ParseText(text, true) && m_parser->IsComplete();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::shared_ptr<IStreamParser> CreateStreamParser(Network::INetworkEncoder* decoder)
{
    try
    {
        return std::make_shared<StreamParser>(decoder);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
} // namespace JSON
