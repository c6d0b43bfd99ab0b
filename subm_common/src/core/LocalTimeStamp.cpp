#include "core/LocalTimeStamp.h"

#include <cwchar>
#include <locale>

LocalTimeStamp::LocalTimeStamp(int64_t time, const wchar_t* format)
{
    const int64_t seconds = time / 10000000;
    if (seconds == 0)
        return;
    const std::time_t t = static_cast<std::time_t>(seconds);
    localtime_r(&t, &m_time);
    m_format = format;
}

LocalTimeStamp::LocalTimeStamp(int64_t time, const wchar_t* format, WithMillisecondsTag)
    : LocalTimeStamp(time, format)
{
    const int64_t seconds = time / 10000000;
    if (seconds != 0)
        m_milliseconds = time / 10000 - seconds * 1000;
}

std::wostream& LocalTimeStamp::Print(std::wostream& stream) const
{
    if (m_format)
    {
        const auto& facet = std::use_facet<std::time_put<wchar_t>>(stream.getloc());
        facet.put(std::ostreambuf_iterator<wchar_t>(stream), stream, stream.fill(), &m_time, m_format,
                  m_format + std::wcslen(m_format));
    }
    if (m_milliseconds)
    {
        // Written unformatted so the stream's width and fill stay as the
        // caller set them. (A time before 1970 counts its milliseconds
        // towards zero, as its seconds are.)
        const int64_t ms = *m_milliseconds < 0 ? -*m_milliseconds : *m_milliseconds;
        const wchar_t text[4] = {L'.', static_cast<wchar_t>(L'0' + ms / 100 % 10),
                                 static_cast<wchar_t>(L'0' + ms / 10 % 10), static_cast<wchar_t>(L'0' + ms % 10)};
        stream.write(text, 4);
    }
    return stream;
}
