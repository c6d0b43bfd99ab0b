#pragma once
// Parses one UTF-8 JSON text handed over in pieces as it arrives (an HTTP
// answer read while the rest is still on the way), so that parsing overlaps
// the transfer. The result is exactly what ParseUtf8Text gives for the whole
// text: a piece boundary may fall anywhere, also inside a character, and a
// text that is not valid UTF-8 anywhere, even after the value, is parsed
// again as a whole by the byte-wise rule, which needs the whole text then.

#include <memory>
#include <string>
#include <string_view>

#include "json/ElementSink.h"
#include "json/JsonValue.h"

namespace JSON
{
class Utf8PieceParser
{
public:
    // Clears `target` and builds into it; `target` must outlive the parser.
    // With `elements`, a top-level array's elements go to the sink as each
    // is complete, in order, and `target` ends as an empty array
    // (ParsingBuilder::StreamElements); a text parsed again as a whole
    // restarts the sink and hands it every element again. Whatever the sink
    // received means nothing when Finish gives false.
    explicit Utf8PieceParser(Value& target, ElementSink* elements = nullptr);
    ~Utf8PieceParser();
    Utf8PieceParser(const Utf8PieceParser&) = delete;
    Utf8PieceParser& operator=(const Utf8PieceParser&) = delete;

    // The next piece of the text. Pieces after the value (or after a NUL)
    // are only checked for valid UTF-8, as the whole-text parse checks them.
    // `inPlace`: the piece lies in one buffer with the in-place pieces before
    // it, right after them, and stays there until Finish has returned (an
    // answer body read into its own room). A text that spans pieces is then
    // taken from that buffer in one go once it ends, in room of its exact
    // size, instead of growing piece by piece (a long text was held twice
    // over while its room doubled); other pieces' share of such a text is
    // copied until it ends.
    void Put(std::string_view piece, bool inPlace = false);
    // Ends the text (once; later calls give false): true when it held a whole JSON value, as
    // ParseUtf8Text(whole) says. `whole` is every piece put, in order; it is
    // read only for a text that is not valid UTF-8.
    [[nodiscard]] bool Finish(std::string_view whole);
    // After Finish gave false: the parser's error code (ParserErrors.h;
    // kParseTooDeep for a text nested deeper than kMaxNestingDepth), or 0
    // when no syntax error ended the text (a rule of the builder).
    int GetErrorCode() const { return m_errorCode; }

private:
    struct Impl;
    // Whole characters: fed, or added to the held run.
    void Take(std::string_view bytes, bool inPlace);
    void Feed(std::string_view bytes, bool inPlace);
    // Hands `fresh` (whole characters, after the held run) on: the run grows
    // while no character ends the text it belongs to; then both are fed
    // (held in place: `fresh` follows it in the caller's buffer).
    void FeedAfterHeld(std::string_view fresh, bool heldInPlace, bool freshInPlace);

    Value& m_target;
    ElementSink* m_elements;
    std::unique_ptr<Impl> m_impl;
    // The start of a character cut off by the end of the last piece.
    std::string m_carry;
    // Where the whole characters of the last in-place piece end in the
    // caller's buffer (the carry's bytes follow there); null after a piece
    // that was not in place.
    const char* m_inPlaceEnd = nullptr;
    // The plain characters of an open text that the parser has not taken
    // yet (they reached the end of the pieces so far): in place, a view into
    // the caller's buffer; otherwise in m_heldCopy.
    std::string_view m_held;
    bool m_heldInPlace = false;
    std::string m_heldCopy;
    // The text is not valid UTF-8: Finish parses the whole text instead.
    bool m_invalid = false;
    // The value is complete, failed or ended by a NUL: later bytes are only checked.
    bool m_parseEnded = false;
    bool m_threw = false;
    int m_errorCode = 0;
};
} // namespace JSON
