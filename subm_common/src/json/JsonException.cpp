#include "json/JsonException.h"

#include <cstring>

namespace JSON
{
Exception::Exception(const char* text) noexcept
{
    std::size_t n = 0;
    if (text != nullptr)
    {
        while (n < kMaxLength && text[n] != '\0')
            ++n;
        std::memcpy(m_text, text, n);
    }
    m_text[n] = '\0';
}

Exception::Exception(const Exception& other) noexcept : std::exception(other)
{
    std::memcpy(m_text, other.m_text, sizeof(m_text));
}

Exception& Exception::operator=(const Exception& other) noexcept
{
    if (this != &other)
    {
        std::exception::operator=(other);
        std::memcpy(m_text, other.m_text, sizeof(m_text));
    }
    return *this;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return m_text;
}
} // namespace JSON
