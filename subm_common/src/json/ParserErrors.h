#pragma once
// Error codes of the JSON parser and their texts.

namespace JSON
{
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
};

// The text for a code; "unidentified parser error" outside 0..20.
const char* ParserErrorText(int code);
} // namespace JSON
