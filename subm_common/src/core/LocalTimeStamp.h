#pragma once
// A time value printed in local time with a strftime-style wide format,
// optionally followed by milliseconds.

#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>

class LocalTimeStamp
{
public:
    struct WithMillisecondsTag
    {
    };
    static constexpr WithMillisecondsTag kWithMilliseconds{};

    // `time` in 100-nanosecond units since 1970. A time below one second
    // prints nothing. The format is kept by pointer: it must outlive the
    // object (usually a literal).
    LocalTimeStamp(int64_t time, const wchar_t* format);
    // The same, followed by "." and three digits of milliseconds.
    LocalTimeStamp(int64_t time, const wchar_t* format, WithMillisecondsTag);

    std::wostream& Print(std::wostream& stream) const;

private:
    std::tm m_time{};
    const wchar_t* m_format = nullptr;
    std::optional<int64_t> m_milliseconds;
};
