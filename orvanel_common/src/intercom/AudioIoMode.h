#pragma once
// The audio direction of a channel (bit values 1 input, 2 output, 4 mono,
// 8 stereo), its wire texts, and the display names of channel slots.

#include <cstdint>
#include <optional>
#include <string>

namespace OrvanelCommon
{
enum class AudioIoMode : std::int32_t
{
    Default = 0, // not set; counts as MonoIo
    MonoIn = 5,
    MonoOut = 6,
    MonoIo = 7,
    StereoIn = 9,
    StereoOut = 10,
    StereoIo = 11,
};

// The value's text; the empty text for a value without a row.
const std::wstring& AudioIoModeToStr(AudioIoMode mode);
// No value for an absent text or a text without a row.
std::optional<AudioIoMode> AudioIoModeFromOptStr(const std::optional<std::wstring>& text);

// The mode itself for the six directed modes, MonoIo for every other value.
AudioIoMode NormalizeAudioIoMode(AudioIoMode mode);
bool AudioIoModeHasInput(AudioIoMode mode);
bool AudioIoModeHasOutput(AudioIoMode mode);
// Both directions, capture only, playback only (after normalising).
bool IsInOutSlotType(AudioIoMode mode);
bool IsInputSlotType(AudioIoMode mode);
bool IsOutputSlotType(AudioIoMode mode);

// "<name>.<two-digit number>" and ".In" or ".Out" for a one-way channel:
// Desk.01.In, Desk.12, Desk.100.Out.
std::wstring FormatSlotName(const std::wstring& name, std::uint32_t number, AudioIoMode mode);
// The name of the slot with the zero-based index.
std::wstring GetSlotName(const std::wstring& name, std::uint32_t index, AudioIoMode mode);
} // namespace OrvanelCommon
