/*
 * Cuts a TCP byte stream into messages, binary frames and errors, whatever the sizes of the pieces
 * in which the bytes arrive. Feed runs a state machine whose state and partial data stay in the
 * members between calls, and it appends the finished events in stream order. A frame is either
 * JSON text ended by a NUL, possibly followed by the attachment bytes its "att" announces, or a
 * 0xFF byte with a three-byte header and a payload. Most bad texts cost one error event and
 * reading goes on with the next frame. An attachment above the limit is fatal, because the reader
 * then gives up its place in the stream.
 */
#include "FrameReader.h"

#include <algorithm>

namespace testserver::tcp
{
namespace
{
// A fatal error is paired with State::Failed by the caller; the flag alone does not stop the
// reader.
FrameEvent Error(std::string text, bool fatal = false)
{
    FrameEvent event;
    event.kind = FrameEvent::Kind::Error;
    event.error = std::move(text);
    event.fatal = fatal;
    return event;
}

// The start of a bad text for the error line, printable characters only.
std::string Excerpt(const std::string& text)
{
    constexpr size_t kMax = 64;
    std::string excerpt;
    for (size_t i = 0; i < text.size() && i < kMax; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        excerpt.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    if (text.size() > kMax)
        excerpt += "...";
    return excerpt;
}

// Deepest nesting of arrays and objects in a JSON text, strings skipped. The
// parsed value may be written out again recursively (log lines, the control
// port), so texts nested deeper than a message ever is are refused first.
size_t NestingDepth(const std::string& text)
{
    // Runs before the parser, so the text may be malformed. For {"a":[1,"]"]} the result is 2: the
    // bracket inside the string is not counted.
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text)
    {
        if (inString)
        {
            // Only the character right after a backslash is skipped, so an escaped quote does not
            // end the string, while the quote after two backslashes does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}
} // namespace

FrameReader::FrameReader(size_t maxText, size_t maxAttachment) : m_maxText(maxText), m_maxAttachment(maxAttachment) {}

// Handles a complete text, its NUL already removed. It either appends one event, or keeps the
// message in m_pending until its attachment has arrived.
void FrameReader::EndText(std::vector<FrameEvent>& events)
{
    // The buffer is emptied and the state reset before any check, so the early returns below leave
    // the reader ready for the next frame. Only an attachment changes the state again.
    std::string text = std::move(m_text);
    m_text.clear();
    m_state = State::FrameStart;

    if (NestingDepth(text) > kMaxDepth)
    {
        events.push_back(
            Error("JSON text nested deeper than " + std::to_string(kMaxDepth) + " levels: \"" + Excerpt(text) + "\""));
        return;
    }
    // Parses without exceptions; malformed text gives a discarded value. An empty text, a lone NUL
    // in the stream, also ends up here as malformed.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded())
    {
        events.push_back(Error("malformed JSON text: \"" + Excerpt(text) + "\""));
        return;
    }
    if (!value.is_object())
    {
        events.push_back(Error("JSON text is not an object: \"" + Excerpt(text) + "\""));
        return;
    }
    const auto msg = value.find("msg");
    if (msg == value.end() || !msg->is_string() || msg->get_ref<const std::string&>().empty())
    {
        events.push_back(Error("JSON object without a \"msg\" text: \"" + Excerpt(text) + "\""));
        return;
    }

    size_t att = 0;
    if (const auto found = value.find("att"); found != value.end())
    {
        // The value is compared as 64 bits before it is narrowed to size_t. Anything over the
        // limit becomes limit + 1, which the check below refuses. With a limit of 1000, an "att"
        // of 5000 becomes 1001.
        if (found->is_number_unsigned())
            att = found->get<uint64_t>() > m_maxAttachment ? m_maxAttachment + 1 : found->get<size_t>();
        else if (found->is_number_integer() && found->get<int64_t>() >= 0)
            att = static_cast<size_t>(found->get<int64_t>());
        else
        {
            events.push_back(Error("\"att\" is not a non-negative integer: \"" + Excerpt(text) + "\""));
            return;
        }
    }
    if (att > m_maxAttachment)
    {
        events.push_back(Error("\"att\" announces more than " + std::to_string(m_maxAttachment) +
                                   " attachment bytes: \"" + Excerpt(text) + "\"",
                               true));
        // The announced bytes will not be read, so the start of the next frame is unknown. In this
        // state Feed accepts nothing more.
        m_state = State::Failed;
        return;
    }
    // No attachment, whether "att" is absent or 0: the message is complete now. Waiting in the
    // Attachment state would hold it back until more bytes arrived.
    if (att == 0)
    {
        FrameEvent event;
        event.message = std::move(value);
        events.push_back(std::move(event));
        return;
    }
    m_pending = std::move(value);
    m_expected = att;
    m_attachment.clear();
    // The limit was checked above, so the peer cannot make this reserve more than m_maxAttachment
    // bytes.
    m_attachment.reserve(att);
    m_state = State::Attachment;
}

bool FrameReader::Collect(std::span<const uint8_t> bytes, size_t& i)
{
    // Takes what is still missing or what is left in this piece, whichever is less. With 10 bytes
    // expected, 4 held and 20 available it takes 6, and the other 14 belong to the next frame.
    const size_t take = std::min(m_expected - m_attachment.size(), bytes.size() - i);
    m_attachment.append(reinterpret_cast<const char*>(bytes.data() + i), take);
    i += take;
    return m_attachment.size() == m_expected;
}

void FrameReader::EndCollecting()
{
    // The buffer was moved into an event, so clearing it gives it a known state again.
    m_attachment.clear();
    m_expected = 0;
    m_state = State::FrameStart;
}

// Returns false once the stream has failed, and again on later calls with any bytes. Events
// appended before the failure stay valid.
bool FrameReader::Feed(std::span<const uint8_t> bytes, std::vector<FrameEvent>& events)
{
    size_t i = 0;
    while (i < bytes.size())
    {
        switch (m_state)
        {
        case State::Failed:
            return false;

        case State::FrameStart:
            // JSON text in UTF-8 cannot contain the byte 0xFF, so it marks a binary frame without
            // ambiguity. Any other byte is left unread here, because it is already part of the
            // text.
            if (bytes[i] == 0xFF)
            {
                ++i;
                m_headerBytes = 0;
                m_state = State::BinaryHeader;
            }
            else
                m_state = State::Text;
            break;

        case State::Text:
        case State::SkipText:
        {
            const auto* begin = bytes.data() + i;
            const auto* end = bytes.data() + bytes.size();
            const auto* nul = std::find(begin, end, uint8_t{0});
            if (m_state == State::Text)
            {
                // Cannot wrap below zero: m_text only grows by amounts that fit, so it never
                // exceeds m_maxText.
                const size_t room = m_maxText - m_text.size();
                const size_t take = static_cast<size_t>(nul - begin);
                if (take > room)
                {
                    events.push_back(Error("JSON text longer than " + std::to_string(m_maxText) + " bytes: \"" +
                                           Excerpt(m_text) + "\""));
                    m_text.clear();
                    m_text.shrink_to_fit();
                    // The rest of the text is discarded up to its NUL, so an overlong text gives
                    // one error and the next frame is still found. It also keeps memory bounded.
                    m_state = State::SkipText;
                }
                else
                    m_text.append(reinterpret_cast<const char*>(begin), take);
            }
            // When no NUL was found this is the end of the piece, and the state is kept for the
            // next call.
            i = static_cast<size_t>(nul - bytes.data());
            if (nul != end)
            {
                ++i; // the NUL itself
                if (m_state == State::Text)
                    EndText(events);
                else
                    m_state = State::FrameStart;
            }
            break;
        }

        case State::Attachment:
            if (Collect(bytes, i))
            {
                FrameEvent event;
                event.message = std::move(m_pending);
                event.attachment = std::move(m_attachment);
                events.push_back(std::move(event));
                // A moved-from JSON value is reset explicitly, so nothing of the delivered message
                // remains.
                m_pending = nullptr;
                EndCollecting();
            }
            break;

        case State::BinaryHeader:
            // One byte per pass, so a header split between two calls is put together correctly.
            m_header[m_headerBytes++] = bytes[i++];
            if (m_headerBytes == 3)
            {
                // The first header byte after 0xFF is ignored on reading.
                m_expected = static_cast<size_t>(m_header[1]) | (static_cast<size_t>(m_header[2]) << 8);
                m_attachment.clear();
                // An empty frame is reported at once; in the payload state it would wait for a
                // byte that belongs to the next frame.
                if (m_expected == 0)
                {
                    FrameEvent event;
                    event.kind = FrameEvent::Kind::Binary;
                    events.push_back(std::move(event));
                    m_state = State::FrameStart;
                }
                else
                    m_state = State::BinaryPayload;
            }
            break;

        case State::BinaryPayload:
            // Shares the buffer and the counter with attachments, which works because only one of
            // the two can be in progress at a time.
            if (Collect(bytes, i))
            {
                FrameEvent event;
                event.kind = FrameEvent::Kind::Binary;
                event.payload = std::move(m_attachment);
                events.push_back(std::move(event));
                EndCollecting();
            }
            break;
        }
    }
    // Needed when the fatal text was the last thing in this piece: the loop then ends without
    // reaching the Failed case.
    return m_state != State::Failed;
}
} // namespace testserver::tcp
