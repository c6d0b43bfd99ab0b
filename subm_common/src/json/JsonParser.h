#pragma once
// The JSON recogniser fed one character at a time: it knows nothing of values
// and reports what it recognises to a JSON::IParserCallback (the builder).
// Whole texts, and streams arriving in pieces, go through the same parser.
// A container opened beyond kMaxNestingDepth levels (ParserErrors.h) is an
// error, kParseTooDeep.

#include <memory>
#include <string_view>

#include "json/IParser.h"
#include "json/ParserCore.h"

namespace JSON
{
class Parser : public IParser
{
public:
    // `callback` is not owned and may be null (the parser then only
    // recognises).
    explicit Parser(IParserCallback* callback);
    ~Parser() override;

    void Reset() override;
    [[nodiscard]] bool PutChar(wchar_t c) override;
    bool Finish() override;
    [[nodiscard]] bool HasError() const override;
    bool IsComplete() const override;
    void SetCallback(IParserCallback* callback) override;
    IParserCallback* GetCallback() const override;
    int GetErrorCode() const override;

    // Feeds the text up to its end (or its first NUL); true as soon as a
    // whole value is complete. When the text ends first: with `finish` the
    // end character is fed and the value must then be complete; without it
    // the result is true. An exception from the callback gives false.
    [[nodiscard]] bool ParseText(const wchar_t* text, bool finish);
    [[nodiscard]] bool ParseText(std::wstring_view text, bool finish);

private:
    IParserCallback* m_userCallback;
    detail::ParserCore<IParserCallback> m_core;
};
} // namespace JSON
