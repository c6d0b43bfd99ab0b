#pragma once
// The values of the MPEG audio frame-header fields that MP2 and MP3 formats
// carry (version, layer, channel mode, emphasis and the header flags) and
// their texts, as the settings' JSON and text forms carry them.
//
// The tables are built on first use and live for the whole program, so the
// names are available whether or not any media object exists.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/EnumStringMap.h"

namespace media
{
// Version.
inline constexpr std::uint8_t kMpeg1VersionUndefined = 0;
inline constexpr std::uint8_t kMpeg1VersionV1 = 1;
inline constexpr std::uint8_t kMpeg1VersionV2 = 2;
inline constexpr std::uint8_t kMpeg1VersionV25 = 3;

// Layer.
inline constexpr std::uint8_t kMpeg1LayerUndefined = 0;
inline constexpr std::uint8_t kMpeg1Layer1 = 1;
inline constexpr std::uint8_t kMpeg1Layer2 = 2;
inline constexpr std::uint8_t kMpeg1Layer3 = 3;

// Channel mode.
inline constexpr std::uint8_t kMpeg1ModeStereo = 0;
inline constexpr std::uint8_t kMpeg1ModeJointStereo = 1;
inline constexpr std::uint8_t kMpeg1ModeDualChannel = 2;
inline constexpr std::uint8_t kMpeg1ModeSingleChannel = 3;

// Emphasis.
inline constexpr std::uint8_t kMpeg1EmphasisNone = 0;
inline constexpr std::uint8_t kMpeg1Emphasis50_15 = 1;
inline constexpr std::uint8_t kMpeg1EmphasisReserved = 2;
inline constexpr std::uint8_t kMpeg1EmphasisCcittJ17 = 3;

// Header flags, one bit each.
inline constexpr std::uint16_t kMpeg1FlagCopyright = 1;
inline constexpr std::uint16_t kMpeg1FlagOriginal = 2;
inline constexpr std::uint16_t kMpeg1FlagCrcProtected = 4;
inline constexpr std::uint16_t kMpeg1FlagPrivate = 8;
// Every flag bit that has a name.
inline constexpr std::uint16_t kMpeg1NamedFlags =
    kMpeg1FlagCopyright | kMpeg1FlagOriginal | kMpeg1FlagCrcProtected | kMpeg1FlagPrivate;

// 0 "Undefined", 1 "V1", 2 "V2", 3 "V25".
const EnumStringMap<std::uint8_t>& Mpeg1VersionNames();
// 0 "Undefined", 1 "MP1", 2 "MP2", 3 "MP3".
const EnumStringMap<std::uint8_t>& Mpeg1LayerNames();
// 0 "Stereo", 1 "JointStereo", 2 "DualChannel", 3 "SingleChannel".
const EnumStringMap<std::uint8_t>& Mpeg1ModeNames();
// 0 "None", 1 "50/15_ms", 2 "Reserved_2", 3 "CCITT_J.17".
const EnumStringMap<std::uint8_t>& Mpeg1EmphasisNames();
// 1 "Copyright", 2 "Original", 4 "CrcProtected", 8 "Private".
const EnumStringMap<std::uint16_t>& Mpeg1FlagNames();

// The value's name; the empty text for a value without one.
const std::wstring& Mpeg1VersionToString(std::uint8_t version);
const std::wstring& Mpeg1LayerToString(std::uint8_t layer);
const std::wstring& Mpeg1ModeToString(std::uint8_t mode);
const std::wstring& Mpeg1EmphasisToString(std::uint8_t emphasis);
// `flag` is one bit; a combination of bits has no name.
const std::wstring& Mpeg1FlagToString(std::uint16_t flag);

// The value named exactly `text` (case-sensitive); 0 for a text that is no
// name.
std::uint8_t Mpeg1VersionFromString(std::wstring_view text);
std::uint8_t Mpeg1LayerFromString(std::wstring_view text);
std::uint8_t Mpeg1ModeFromString(std::wstring_view text);
std::uint8_t Mpeg1EmphasisFromString(std::wstring_view text);
std::uint16_t Mpeg1FlagFromString(std::wstring_view text);
} // namespace media
