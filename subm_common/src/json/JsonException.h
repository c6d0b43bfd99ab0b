#pragma once
// The one exception type of the JSON layer: thrown by the read-only accessors
// of JSON::Value, by the parsing builder and by the generator.

#include <exception>

namespace JSON
{
class Exception : public std::exception
{
public:
    // Copies at most kMaxLength characters of `text`; longer texts are cut.
    explicit Exception(const char* text) noexcept;
    Exception(const Exception& other) noexcept;
    Exception& operator=(const Exception& other) noexcept;
    ~Exception() override;

    const char* what() const noexcept override;

    static constexpr unsigned kMaxLength = 255;

private:
    // A fixed buffer, so that building and copying the exception never
    // allocates (it is thrown on paths that may be out of memory).
    char m_text[kMaxLength + 1];
};
} // namespace JSON
