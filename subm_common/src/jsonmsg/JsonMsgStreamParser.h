#pragma once
// Cuts the received bytes of a TCP stream into JSON messages: each a
// NUL-terminated UTF-8 JSON text followed by as many attachment bytes as its
// "att" member announces. Whatever pieces the bytes arrive in, every message
// is delivered once, whole, by the call that receives its last byte.
//
// One parser belongs to one connection and is used by the one thread that
// delivers that connection's bytes; it has no lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ErrInfo.h"
#include "json/INetworkEncoder.h"
#include "json/JsonValue.h"

namespace JSON
{
class StreamParser;
} // namespace JSON

namespace Network
{
class JsonMsgStreamParser
{
public:
    // `encoder` (not owned, may be null) decodes each text before parsing.
    explicit JsonMsgStreamParser(INetworkEncoder* encoder = nullptr);
    ~JsonMsgStreamParser();
    JsonMsgStreamParser(const JsonMsgStreamParser&) = delete;
    JsonMsgStreamParser& operator=(const JsonMsgStreamParser&) = delete;

    // Reads `bytes` until a message is complete, an error occurs or the bytes
    // are used up, and returns how many it consumed (at least 1 when count is
    // not 0); the caller calls again with the bytes after them.
    // - message complete: `value` points to it (owned by the parser, valid
    //   until the next call) and, when it announced an attachment,
    //   `attachment` is replaced by the attachment bytes;
    // - a text that does not parse: `err` gets "Parse error"; a negative
    //   "att": "Attachment size is less than 0". The parser is back at the
    //   start of a text in both cases;
    // - otherwise nothing is set and the partial message is kept.
    size_t ConsumeUtf8Stream(const uint8_t* bytes, size_t count, ErrInfo& err, const JSON::Value*& value,
                             std::vector<uint8_t>& attachment);

    // True while the parser is between messages (nothing partial held).
    [[nodiscard]] bool IsAtMessageStart() const { return m_state == kTextState && m_text.empty(); }

private:
    static constexpr uint32_t kTextState = 0;
    static constexpr uint32_t kAttachmentState = 1;

    void Reset();

    uint32_t m_state = kTextState;
    std::unique_ptr<JSON::StreamParser> m_parser;
    std::string m_text;
    std::vector<uint8_t> m_attachment;
    uint64_t m_expected = 0;
    const JSON::Value* m_pending = nullptr;
};
} // namespace Network
