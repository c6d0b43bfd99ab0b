#pragma once
// JSON texts of the shapes that cost a parser the most memory per byte of
// text, beside a plain configuration-like document: the heap a parse takes
// is measured against their size (the memory tests and the JSON benchmark).

#include <cstddef>
#include <string>
#include <vector>

#include "json/ParserErrors.h"

namespace jsontest
{
struct MemoryShape
{
    const char* name;
    std::string text;
};

// Each text is a top-level array of about `bytes` bytes.
inline std::vector<MemoryShape> MemoryShapes(std::size_t bytes)
{
    auto repeated = [bytes](const std::string& element) {
        std::string text = "[";
        while (text.size() + element.size() + 2 <= bytes)
        {
            if (text.size() > 1)
                text += ',';
            text += element;
        }
        text += ']';
        return text;
    };
    // Nested as deep as the parsers accept, inside the top-level array.
    const std::size_t depth = JSON::kMaxNestingDepth - 1;
    std::string deepArrays = std::string(depth, '[') + std::string(depth, ']');
    std::string deepObjects;
    for (std::size_t i = 0; i < depth; ++i)
        deepObjects += "{\"a\":";
    deepObjects += "0" + std::string(depth, '}');

    std::string members = "{";
    for (std::size_t i = 0; members.size() + 16 < bytes; ++i)
        members += (i == 0 ? "\"" : ",\"") + std::to_string(i) + "\":0";
    members += "}";

    return {
        {"flat records",
         repeated("{\"Id\":\"dev-000123\",\"Name\":\"Hall 2 North\",\"Enabled\":true,\"Port\":5060,"
                  "\"Gain\":-1.5,\"Address\":{\"Ip\":\"10.1.2.3\",\"Mask\":\"255.255.255.0\"},"
                  "\"Codecs\":[\"PCMA\",\"OPUS\"],\"Note\":null}")},
        {"deep arrays", repeated(deepArrays)},
        {"deep objects", repeated(deepObjects)},
        {"empty arrays", repeated("[]")},
        {"empty objects", repeated("{}")},
        {"short strings", repeated("\"\"")},
        {"small numbers", repeated("0")},
        {"short members", "[" + members + "]"},
    };
}
} // namespace jsontest
