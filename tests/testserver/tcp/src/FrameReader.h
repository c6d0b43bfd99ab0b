#pragma once
// Cuts the bytes a client sends over JSON over TCP into frames: a JSON text
// ended by one NUL byte and followed by as many attachment bytes as its
// "att" member says, or a binary frame (0xFF, one ignored byte, a 16-bit
// little-endian length, that many bytes).
//
// The client under test may be faulty, so every buffer is bounded and every
// fault becomes an error event with a clear text instead of a crash:
//   - a text that does not parse, is not an object, or has no "msg" text is
//     dropped up to its NUL, and reading goes on with the next frame;
//   - a text longer than the limit, or nested deeper than kMaxDepth, is
//     dropped up to its NUL;
//   - an "att" that is not a non-negative integer drops the message;
//   - an "att" above the limit cannot be skipped safely: the error is fatal
//     and the stream cannot be followed any further.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testserver::tcp
{
struct FrameEvent
{
    enum class Kind
    {
        Message, // `message` (an object with a "msg" text) and `attachment`
        Binary,  // `payload`
        Error,   // `error`; `fatal` when the stream cannot be followed
    };
    Kind kind = Kind::Message;
    nlohmann::json message;
    std::string attachment;
    std::string payload;
    std::string error;
    bool fatal = false;
};

class FrameReader
{
public:
    static constexpr size_t kDefaultMaxText = 1 << 20;
    static constexpr size_t kDefaultMaxAttachment = 1 << 20;
    static constexpr size_t kMaxDepth = 64;

    explicit FrameReader(size_t maxText = kDefaultMaxText, size_t maxAttachment = kDefaultMaxAttachment);

    // Reads `bytes` and appends the frames they complete to `events`. After
    // a fatal error the reader takes nothing more and returns false.
    bool Feed(std::span<const uint8_t> bytes, std::vector<FrameEvent>& events);

    bool Failed() const { return m_state == State::Failed; }

private:
    enum class State
    {
        FrameStart,
        Text,
        SkipText,
        Attachment,
        BinaryHeader,
        BinaryPayload,
        Failed,
    };

    void EndText(std::vector<FrameEvent>& events);
    // Takes bytes from bytes[i] into m_attachment up to m_expected; true
    // when it is complete.
    bool Collect(std::span<const uint8_t> bytes, size_t& i);
    void EndCollecting();

    size_t m_maxText;
    size_t m_maxAttachment;
    State m_state = State::FrameStart;
    std::string m_text;
    nlohmann::json m_pending;
    std::string m_attachment;
    size_t m_expected = 0;
    uint8_t m_header[3] = {};
    size_t m_headerBytes = 0;
};
} // namespace testserver::tcp
