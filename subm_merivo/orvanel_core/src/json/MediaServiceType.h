#pragma once
// The service a media-server device offers, with its wire texts ("ServiceType"
// of the media-server device records).

#include <cstdint>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class MediaServiceType : std::int32_t
{
    Undefined = 0,
    Logging = 1,
    Generator = 2,
    RtpProxy = 3,
    SharedMem = 4,
    Aes67 = 5,
    SysAudio = 6,
    Orvanel = 7,
    HttpStreamer = 8,
    VoiceRecognition = 9,
    Meter = 10,
};

// The value's text; the empty text for a value without a row.
const std::wstring& MediaServiceTypeToStr(MediaServiceType type);
// The value of a text (exact, case-sensitive); Undefined for a text without a
// row.
MediaServiceType StrToMediaServiceType(std::wstring_view text);
} // namespace OrvanelCommon
