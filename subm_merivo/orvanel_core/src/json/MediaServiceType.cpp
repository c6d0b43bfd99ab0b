/*
 * Answers both conversions from one table of value and text pairs, so a text written by one is
 * read back to the same value by the other.
 */
#include "json/MediaServiceType.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<MediaServiceType>& MediaServiceTypeTexts()
{
    // Built on the first call and kept for the run. An enumerator added without a row here loses
    // its text on the wire.
    static const EnumStringMap<MediaServiceType> table{
        {MediaServiceType::Undefined, L"Undefined"},
        {MediaServiceType::Logging, L"Logging"},
        {MediaServiceType::Generator, L"Generator"},
        {MediaServiceType::RtpProxy, L"RtpProxy"},
        {MediaServiceType::SharedMem, L"SharedMem"},
        {MediaServiceType::Aes67, L"Aes67"},
        {MediaServiceType::SysAudio, L"SysAudio"},
        {MediaServiceType::Orvanel, L"Orvanel"},
        {MediaServiceType::HttpStreamer, L"HttpStreamer"},
        {MediaServiceType::VoiceRecognition, L"VoiceRecognition"},
        {MediaServiceType::Meter, L"Meter"},
    };
    return table;
}
} // namespace

const std::wstring& MediaServiceTypeToStr(MediaServiceType type)
{
    return MediaServiceTypeTexts().ToStr(type);
}

MediaServiceType StrToMediaServiceType(std::wstring_view text)
{
    // L"Meter" gives Meter, while L"meter" has no row and ends as Undefined.
    return MediaServiceTypeTexts().FindEnum(text).value_or(MediaServiceType::Undefined);
}
} // namespace OrvanelCommon
