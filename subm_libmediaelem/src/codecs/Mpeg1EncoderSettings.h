#pragma once
// Settings of the MPEG-1 audio encoders (Layer II and Layer III): filled by
// the caller, given the layer's defaults by SetDefaults and corrected and
// checked by Validate before an encoder is created from them.

#include <cstdint>

namespace MPEG
{
// Flag bits of EncoderSettings::flags.
enum EncoderFlags : std::uint32_t
{
    kEncCopyright = 0x0001,
    kEncOriginal = 0x0002,
    kEncErrorProtection = 0x0004,  // CRC
    kEncPrivateExtension = 0x0008, // Layer III only
    kEncCbr = 0x0010,
    kEncVbr = 0x0020,
    kEncAbr = 0x0040,
    kEncVbrOld = 0x0100,         // Layer III: the older VBR algorithm
    kEncNoBitReservoir = 0x0200, // Layer III
    kEncStrictIso = 0x0400,      // Layer III
    kEncWriteVbrTag = 0x0800,    // Layer III
    kEncWriteId3Auto = 0x1000,   // Layer III
    kEncVbrHardMin = 0x2000,     // Layer III
    kEncRateControlMask = kEncCbr | kEncVbr | kEncAbr,
    kEncLayer3OnlyHighMask = 0x3F00, // bits 8 to 13
};

// Channel modes of EncoderSettings::mode.
enum EncoderMode : std::uint16_t
{
    kModeStereo = 0,
    kModeJointStereo = 1,
    kModeDualChannel = 2,
    kModeMono = 3,
};

// The largest scale the Layer III encoder takes. The input is held to full
// scale before the library multiplies it; from a factor of about 3,000 on,
// full-scale noise at the lowest bit rates makes LAME's quantiser or
// psychoacoustic model assert and end the process (and not a number or an
// infinite factor always does). A gain beyond 40 dB only clips anyway.
inline constexpr double kMaxLayer3Scale = 100.0;

struct EncoderSettings
{
    double scale = 1.0; // factor applied to the input by the library
    std::int32_t sampleRateIn = 44100;
    std::int32_t sampleRateOut = 0; // 0: the input rate
    std::int32_t channels = 0;      // 0: as the mode implies
    std::uint16_t mode = kModeJointStereo;
    std::uint16_t layer = 2;
    std::uint32_t flags = kEncCbr | kEncErrorProtection;
    std::int32_t bitrate = 192;  // kbit/s
    std::int32_t maxBitrate = 0; // kbit/s, VBR upper limit; 0 none
    std::int32_t quality = 0;    // Layer II: quick-mode count; Layer III: 0 (best) to 9
    std::int32_t vbrQuality = 5; // Layer II: VBR level; Layer III: 0 to 9

    // Every field to its default for the layer (3 for 3, otherwise 2).
    void SetDefaults(std::uint16_t layerArg);
    // The input rate is one of the nine MPEG-1/MPEG-2 sampling frequencies.
    bool IsStandardSampleRate() const;
    // The first bit rate of the layer's table not below kbps (the largest
    // when all are below); 0 for a layer other than 1, 2 or 3.
    std::int32_t RoundBitrate(std::int32_t kbps) const;
    // Corrects the settings for the layer and tells whether they are usable.
    bool Validate();
};
} // namespace MPEG
