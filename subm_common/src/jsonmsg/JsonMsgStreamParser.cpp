#include "jsonmsg/JsonMsgStreamParser.h"

#include <algorithm>
#include <cstring>

#include "json/JsonStreamParser.h"

namespace Network
{
namespace
{
// The attachment buffer grows with the bytes that arrive; an announced size
// is not reserved in one piece beyond this, so that a peer announcing a huge
// attachment does not make us allocate it before sending it.
constexpr size_t kMaxUpfrontReserve = 64 * 1024;
} // namespace

JsonMsgStreamParser::JsonMsgStreamParser(INetworkEncoder* encoder)
    : m_parser(std::make_unique<JSON::StreamParser>(encoder))
{
}

JsonMsgStreamParser::~JsonMsgStreamParser() = default;

void JsonMsgStreamParser::Reset()
{
    m_state = kTextState;
    m_pending = nullptr;
    m_text.clear();
    m_attachment.clear();
    m_expected = 0;
}

size_t JsonMsgStreamParser::ConsumeUtf8Stream(const uint8_t* bytes, size_t count, ErrInfo& err,
                                              const JSON::Value*& value, std::vector<uint8_t>& attachment)
{
    if (count == 0 || bytes == nullptr)
        return 0;
    size_t consumed = 0;
    while (consumed < count)
    {
        if (m_state == kAttachmentState)
        {
            // The bytes of an attachment are taken in one piece, up to what
            // is still missing.
            const size_t missing = static_cast<size_t>(m_expected - m_attachment.size());
            const size_t take = std::min(missing, count - consumed);
            m_attachment.insert(m_attachment.end(), bytes + consumed, bytes + consumed + take);
            consumed += take;
            if (m_attachment.size() < m_expected)
                continue;
            attachment = std::move(m_attachment);
            value = m_pending;
            Reset();
            return consumed;
        }

        // Text state: the bytes up to the next NUL extend the text.
        const uint8_t* start = bytes + consumed;
        const auto* nul = static_cast<const uint8_t*>(std::memchr(start, 0, count - consumed));
        if (nul == nullptr)
        {
            m_text.append(reinterpret_cast<const char*>(start), count - consumed);
            return count;
        }
        m_text.append(reinterpret_cast<const char*>(start), static_cast<size_t>(nul - start));
        consumed += static_cast<size_t>(nul - start) + 1;

        // The text goes to the JSON parser as one whole document; a failure
        // is reported in our words below, so the parser builds no report of
        // its own.
        JSON::Value* parsed = m_parser->ParseDocument(m_text);
        if (parsed == nullptr)
        {
            Reset();
            err = ErrInfo(ERR_HERE).SetErrText(L"Parse error");
            return consumed;
        }

        const int32_t att = JSON::Value::GetOptionalInt32(*parsed, L"att").value_or(0);
        if (att > 0)
        {
            m_pending = parsed;
            m_expected = static_cast<uint64_t>(att);
            m_text.clear();
            m_attachment.clear();
            m_attachment.reserve(std::min<size_t>(m_expected, kMaxUpfrontReserve));
            m_state = kAttachmentState;
            continue;
        }
        if (att < 0)
        {
            Reset();
            err = ErrInfo(ERR_HERE).SetErrText(L"Attachment size is less than 0");
            return consumed;
        }
        m_text.clear();
        m_attachment.clear();
        m_expected = 0;
        value = parsed;
        return consumed;
    }
    return consumed;
}
} // namespace Network
