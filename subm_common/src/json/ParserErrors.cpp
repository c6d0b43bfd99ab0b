#include "json/ParserErrors.h"

#include <string>

namespace JSON
{
const char* ParserErrorText(int code)
{
    static const char* const kTexts[] = {
        "no error",
        "value expected",
        "invalid end stream chars",
        "mismatch or unclosed square brackets",
        "comma or right square bracket expected",
        "mismatch or unclosed curly braces",
        "key string expected",
        "colon separator expected",
        "comma or right curly brace expected",
        "invalid character in string",
        "invalid escape sequence in string",
        "number digit expected",
        "integer digits overflow",
        "fractional digits overflow",
        "exponent digits overflow",
        "wrong number syntax",
        "invalid comma character",
        "wrong literal character",
        "misplaced extra brace or bracket",
        "unclosed string",
        "unclosed/missing brace or bracket",
    };
    if (code == kParseTooDeep)
    {
        static const std::string tooDeep =
            "JSON nesting deeper than " + std::to_string(kMaxNestingDepth) + " levels";
        return tooDeep.c_str();
    }
    if (code < 0 || code >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0])))
        return "unidentified parser error";
    return kTexts[code];
}
} // namespace JSON
