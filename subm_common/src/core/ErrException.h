#pragma once
// Carries an error text out of a thread's loop body where an exception is the
// only way out; it is caught within the same thread.

#include <exception>
#include <string>

class ErrException : public std::exception
{
public:
    // `message` is UTF-8.
    explicit ErrException(const std::string& message) : m_message(message) {}

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};
