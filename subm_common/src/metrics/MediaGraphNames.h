#pragma once
// Texts of three media-graph enumerations as they travel in descriptions and
// JSON: the kind of a stretch buffer, the state of a sine-detector check and
// the window function of the spectrum analyser.
//
// The tables are immutable once built, so any thread may read them without a
// lock. Texts compare exactly (case matters).

#include <cstdint>
#include <string>

#include "core/EnumStringMap.h"

namespace metrics
{
// 0 "DD", 1 "Soxr", 2 "Bypass", 3 "Channels". This numbering is the media
// graph's own; the user-interface stretch buffer type numbers differently.
const EnumStringMap<std::int32_t>& StretchBufferKindNames();
// 0 "Inactive", 1 "Starting", 2 "Terminating", 3 "Dirty", 4 "Pure",
// 5 "NotConnected".
const EnumStringMap<std::int32_t>& SinusDetectorCheckStateNames();
// 0 "NotUsed" ... 9 "FlatTop"; the end marker 10 has no text.
const EnumStringMap<std::int32_t>& AudioSpectrumAnalyzerWindowTypeNames();

// The stretch buffer kinds the receiver can set up.
inline constexpr std::int32_t kStretchBufferKindDD = 0;
inline constexpr std::int32_t kStretchBufferKindSoxr = 1;
inline constexpr std::int32_t kStretchBufferKindBypass = 2;
inline constexpr std::int32_t kStretchBufferKindChannels = 3;

inline constexpr std::int32_t kSinusDetectorCheckStateInactive = 0;
inline constexpr std::int32_t kAudioSpectrumAnalyzerWindowHanning = 3;

// Value to text: an empty text for a value the table lacks.
const std::wstring& StretchBufferKindToName(std::int32_t kind);
const std::wstring& SinusDetectorCheckStateToName(std::int32_t state);
const std::wstring& AudioSpectrumAnalyzerWindowTypeToName(std::int32_t windowType);

// Text to value as the JSON readers need it: a sine-detector state text
// outside the table reads as Inactive (0), a window text outside the table
// as Hanning (3).
std::int32_t SinusDetectorCheckStateFromName(const std::wstring& text);
std::int32_t AudioSpectrumAnalyzerWindowTypeFromName(const std::wstring& text);
} // namespace metrics
