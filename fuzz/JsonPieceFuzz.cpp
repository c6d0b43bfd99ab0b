// Fuzzes the JSON parse of a text that arrives in pieces (an HTTP answer
// parsed during its transfer) with arbitrary bytes: the first bytes choose
// where the text is cut, the rest is the text. Besides crashes and sanitizer
// reports it aborts when the piece parse and the whole-text parse disagree,
// in the result or in the value (also what a failed parse leaves). The text
// is parsed once more with its top-level array's elements streamed to a sink
// that reads them in place (so that each is built from the storage of the
// ones before) and takes every third: each must equal the whole text's.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "json/ElementSink.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf8PieceParser.h"

namespace
{
class CheckedElements final : public JSON::ElementSink
{
public:
    explicit CheckedElements(const JSON::Value& whole) : m_whole(whole) {}
    void OnElement(JSON::Value& element) override
    {
        // Before a restart (a text that is not valid UTF-8 is parsed again
        // by the byte-wise rule) the elements may differ from the whole
        // text's: only what is handed over after the last restart counts.
        const std::size_t i = count++;
        if (m_whole.GetType() != JSON::Value::kArray || i >= m_whole.GetArraySize() ||
            !(element == m_whole.GetElement(i)))
            mismatched = true;
        if (i % 3 == 2)
            taken.push_back(std::move(element));
    }
    void OnRestart() override
    {
        count = 0;
        mismatched = false;
        taken.clear();
    }
    std::size_t count = 0;
    bool mismatched = false;
    // Every third element, kept while the later ones are built.
    std::vector<JSON::Value> taken;

private:
    const JSON::Value& m_whole;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Piece sizes from 1 to 16 bytes, repeating the first two choices; the
    // high bits say which pieces are handed in place (views into the text)
    // and which as copies.
    const std::size_t sizes[2] = {static_cast<std::size_t>(data[0] % 16) + 1,
                                  static_cast<std::size_t>(data[1] % 16) + 1};
    const bool inPlace[2] = {(data[0] & 0x40) != 0, (data[1] & 0x40) != 0};
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    JSON::Value whole;
    const bool wholeOk = JSON::ParseUtf8Text(text, whole);

    JSON::Value pieces;
    JSON::Utf8PieceParser parser(pieces);
    std::size_t at = 0;
    for (std::size_t i = 0; at < text.size(); ++i)
    {
        const std::string_view piece = text.substr(at, sizes[i % 2]);
        if (inPlace[i % 2])
            parser.Put(piece, true);
        else
            parser.Put(std::string(piece)); // a copy that lives only during the call
        at += piece.size();
    }
    const bool piecesOk = parser.Finish(text);
    if (piecesOk != wholeOk || !(pieces == whole))
        std::abort();

    JSON::Value streamed;
    CheckedElements sink(whole);
    JSON::Utf8PieceParser streaming(streamed, &sink);
    at = 0;
    for (std::size_t i = 0; at < text.size(); ++i)
    {
        const std::string_view piece = text.substr(at, sizes[(i + 1) % 2]);
        if (inPlace[(i + 1) % 2])
            streaming.Put(piece, true);
        else
            streaming.Put(std::string(piece));
        at += piece.size();
    }
    if (streaming.Finish(text) != wholeOk || sink.mismatched)
        std::abort();
    for (std::size_t k = 0; k < sink.taken.size(); ++k)
    {
        if (!(sink.taken[k] == whole.GetElement(3 * k + 2)))
            std::abort();
    }
    if (wholeOk && whole.GetType() == JSON::Value::kArray)
    {
        if (sink.count != whole.GetArraySize() || streamed.GetType() != JSON::Value::kArray ||
            streamed.GetArraySize() != 0)
            std::abort();
    }
    else if (wholeOk && !(streamed == whole))
        std::abort();
    return 0;
}
