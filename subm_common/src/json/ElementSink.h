#pragma once
// Receives the elements of a top-level JSON array one by one while the text
// is still being parsed (JSON::ParsingBuilder::StreamElements,
// JSON::Utf8PieceParser): a reader of a long list then reads each element
// while it is fresh in the cache, and its storage builds the next element,
// instead of reading a whole parsed list after the last byte has arrived.

#include "json/JsonValue.h"

namespace JSON
{
class ElementSink
{
public:
    virtual ~ElementSink() = default;
    // The next complete element of the top-level array, in order. The sink
    // may take it (move from it); the parser takes what is left apart
    // afterwards, so nothing may point into it once this returns.
    virtual void OnElement(Value& element) = 0;
    // The elements handed over so far do not count: they come again, from
    // the first (the text is being parsed once more as a whole).
    virtual void OnRestart() = 0;
};
} // namespace JSON
