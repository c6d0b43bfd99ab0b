#pragma once
// A recogniser fed one character at a time, so that whole texts and streams
// arriving in pieces are parsed by the same code.

namespace Parse
{
class IGenericCharParser
{
public:
    virtual ~IGenericCharParser() = default;
    // Back to the start state, ready for a new document.
    virtual void Reset() = 0;
    // Feeds one character; false once an error has occurred.
    [[nodiscard]] virtual bool PutChar(wchar_t c) = 0;
    // Feeds the end-of-text character (NUL); same result as PutChar.
    [[nodiscard]] virtual bool Finish() = 0;
    virtual bool HasError() const = 0;
    // True when a whole top-level value has been recognised.
    [[nodiscard]] virtual bool IsComplete() const = 0;
};
} // namespace Parse
