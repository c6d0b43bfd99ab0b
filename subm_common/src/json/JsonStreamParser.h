#pragma once
// The JSON reader of a connection: documents of a UTF-8 byte stream, each
// ended by a NUL byte, parsed one at a time whatever pieces the bytes arrive
// in. One parser, builder and value serve every document of the stream.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/ErrInfo.h"
#include "json/INetworkEncoder.h"
#include "json/IStreamParser.h"
#include "json/JsonParser.h"
#include "json/JsonValue.h"
#include "json/ParsingBuilder.h"

namespace JSON
{
class StreamParser final : public IStreamParser
{
public:
    // `decoder` (not owned, may be null) transforms each raw document before
    // it is parsed.
    explicit StreamParser(Network::INetworkEncoder* decoder);
    ~StreamParser() override;
    StreamParser(const StreamParser&) = delete;
    StreamParser& operator=(const StreamParser&) = delete;

    ErrInfo SetUtf8Stream(const char* bytes, std::size_t count) override;
    Value* ParseNext(ErrInfo& err) override;

    // Parses one whole document into the target: "Parse error" unless the
    // text holds a complete value (anything after it is not read); a text
    // nested deeper than kMaxNestingDepth gives "Parse error: JSON nesting
    // deeper than 512 levels".
    ErrInfo ProcessText(std::wstring_view text);

    // Decodes and parses one whole document (UTF-8, without its NUL) as
    // ParseNext does: the value (valid until the next document), or null when
    // it fails. No error value is made: for a reader that reports a failed
    // document in its own words, building one per rejected document would be
    // work that nobody reads.
    Value* ParseDocument(const std::string& utf8);

private:
    // Decodes and parses the document collected in the buffer, which is
    // empty afterwards.
    ErrInfo FinishDocument();
    // Decodes (when there is a decoder) and widens `utf8` into m_wide: the
    // decoder's result.
    ErrInfo ToWide(const std::string& utf8);
    // Parses `text` into the target: true when it holds a complete value.
    bool ParseWide(std::wstring_view text);

    Network::INetworkEncoder* m_decoder;
    Value m_target;
    ParsingBuilder m_builder;
    std::unique_ptr<Parser> m_parser;
    // The bytes of the unfinished document, without its NUL.
    std::string m_buffer;
    // The decoder's output and the wide text of the document being parsed,
    // kept so that their memory serves every document.
    std::string m_decoded;
    std::wstring m_wide;
    const char* m_input = nullptr;
    std::size_t m_left = 0;
};

// A stream parser, or null when there is no memory for one.
std::shared_ptr<IStreamParser> CreateStreamParser(Network::INetworkEncoder* decoder);
} // namespace JSON
