#include "formats/Mpeg1AudioCodecParametersNames.h"

namespace media
{
const EnumStringMap<std::uint8_t>& Mpeg1VersionNames()
{
    static const EnumStringMap<std::uint8_t> table{
        {kMpeg1VersionUndefined, L"Undefined"},
        {kMpeg1VersionV1, L"V1"},
        {kMpeg1VersionV2, L"V2"},
        {kMpeg1VersionV25, L"V25"},
    };
    return table;
}

const EnumStringMap<std::uint8_t>& Mpeg1LayerNames()
{
    static const EnumStringMap<std::uint8_t> table{
        {kMpeg1LayerUndefined, L"Undefined"},
        {kMpeg1Layer1, L"MP1"},
        {kMpeg1Layer2, L"MP2"},
        {kMpeg1Layer3, L"MP3"},
    };
    return table;
}

const EnumStringMap<std::uint8_t>& Mpeg1ModeNames()
{
    static const EnumStringMap<std::uint8_t> table{
        {kMpeg1ModeStereo, L"Stereo"},
        {kMpeg1ModeJointStereo, L"JointStereo"},
        {kMpeg1ModeDualChannel, L"DualChannel"},
        {kMpeg1ModeSingleChannel, L"SingleChannel"},
    };
    return table;
}

const EnumStringMap<std::uint8_t>& Mpeg1EmphasisNames()
{
    static const EnumStringMap<std::uint8_t> table{
        {kMpeg1EmphasisNone, L"None"},
        {kMpeg1Emphasis50_15, L"50/15_ms"},
        {kMpeg1EmphasisReserved, L"Reserved_2"},
        {kMpeg1EmphasisCcittJ17, L"CCITT_J.17"},
    };
    return table;
}

const EnumStringMap<std::uint16_t>& Mpeg1FlagNames()
{
    static const EnumStringMap<std::uint16_t> table{
        {kMpeg1FlagCopyright, L"Copyright"},
        {kMpeg1FlagOriginal, L"Original"},
        {kMpeg1FlagCrcProtected, L"CrcProtected"},
        {kMpeg1FlagPrivate, L"Private"},
    };
    return table;
}

const std::wstring& Mpeg1VersionToString(std::uint8_t version)
{
    return Mpeg1VersionNames().ToStr(version);
}

const std::wstring& Mpeg1LayerToString(std::uint8_t layer)
{
    return Mpeg1LayerNames().ToStr(layer);
}

const std::wstring& Mpeg1ModeToString(std::uint8_t mode)
{
    return Mpeg1ModeNames().ToStr(mode);
}

const std::wstring& Mpeg1EmphasisToString(std::uint8_t emphasis)
{
    return Mpeg1EmphasisNames().ToStr(emphasis);
}

const std::wstring& Mpeg1FlagToString(std::uint16_t flag)
{
    return Mpeg1FlagNames().ToStr(flag);
}

std::uint8_t Mpeg1VersionFromString(std::wstring_view text)
{
    return Mpeg1VersionNames().FindEnum(text).value_or(0);
}

std::uint8_t Mpeg1LayerFromString(std::wstring_view text)
{
    return Mpeg1LayerNames().FindEnum(text).value_or(0);
}

std::uint8_t Mpeg1ModeFromString(std::wstring_view text)
{
    return Mpeg1ModeNames().FindEnum(text).value_or(0);
}

std::uint8_t Mpeg1EmphasisFromString(std::wstring_view text)
{
    return Mpeg1EmphasisNames().FindEnum(text).value_or(0);
}

std::uint16_t Mpeg1FlagFromString(std::wstring_view text)
{
    return Mpeg1FlagNames().FindEnum(text).value_or(0);
}
} // namespace media
