// Fuzzes the JSON parse of a text that arrives in pieces (an HTTP answer
// parsed during its transfer) with arbitrary bytes: the first bytes choose
// where the text is cut, the rest is the text. Besides crashes and sanitizer
// reports it aborts when the piece parse and the whole-text parse disagree,
// in the result or in the value (also what a failed parse leaves).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf8PieceParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Piece sizes from 1 to 16 bytes, repeating the first two choices.
    const std::size_t sizes[2] = {static_cast<std::size_t>(data[0] % 16) + 1,
                                  static_cast<std::size_t>(data[1] % 16) + 1};
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    JSON::Value whole;
    const bool wholeOk = JSON::ParseUtf8Text(text, whole);

    JSON::Value pieces;
    JSON::Utf8PieceParser parser(pieces);
    std::size_t at = 0;
    for (std::size_t i = 0; at < text.size(); ++i)
    {
        const std::string_view piece = text.substr(at, sizes[i % 2]);
        parser.Put(piece);
        at += piece.size();
    }
    const bool piecesOk = parser.Finish(text);
    if (piecesOk != wholeOk || !(pieces == whole))
        std::abort();
    return 0;
}
