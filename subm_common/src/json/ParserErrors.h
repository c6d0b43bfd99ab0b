#pragma once
// Error codes of the JSON parser and their texts, and the deepest nesting
// the parser accepts.

#include <cstddef>

namespace JSON
{
// The most containers (objects and arrays) a JSON text may hold open at
// once: a deeper text is refused with kParseTooDeep where its first
// container beyond the limit opens. The deepest records of a configuration
// nest about ten levels; the limit leaves room for many times that, and
// keeps what a hostile text can make the parser hold (its stacks, one open
// value per level) small and fixed. Every parser of the JSON layer applies
// it: the whole-text functions (JsonText.h), JSON::Parser, the stream
// parser and the piece parser.
inline constexpr std::size_t kMaxNestingDepth = 512;

enum ParserError : int
{
    kParseNoError = 0,
    kParseValueExpected = 1,
    kParseInvalidEndChars = 2,
    kParseSquareBracketMismatch = 3,
    kParseCommaOrBracketExpected = 4,
    kParseCurlyBraceMismatch = 5,
    kParseKeyExpected = 6,
    kParseColonExpected = 7,
    kParseCommaOrBraceExpected = 8,
    kParseInvalidStringChar = 9,
    kParseInvalidEscape = 10,
    kParseDigitExpected = 11,
    kParseIntegerOverflow = 12,
    kParseFractionOverflow = 13,
    kParseExponentOverflow = 14,
    kParseNumberSyntax = 15,
    kParseInvalidComma = 16,
    kParseLiteralChar = 17,
    kParseExtraClose = 18,
    kParseUnclosedString = 19,
    kParseUnclosedContainer = 20,
    // "JSON nesting deeper than 512 levels" (the limit above).
    kParseTooDeep = 21,
};

// The text for a code; "unidentified parser error" outside 0..21.
const char* ParserErrorText(int code);
} // namespace JSON
