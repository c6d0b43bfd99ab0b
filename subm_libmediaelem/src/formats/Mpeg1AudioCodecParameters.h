#pragma once
// The settings of MP2 and MP3 audio formats: the fields of an MPEG audio
// frame header (bit rate, padding, version, layer, channel mode, emphasis and
// the header flags). The stream parser and the MPEG files fill them from the
// headers they read; the MPEG encoder and decoder use them.
//
// Mp2AudioCodecParameters and Mp3AudioCodecParameters share the fields of
// Mpeg1AudioCodecParameters and differ only in their layer, which reading
// never changes: an MP2 format's settings stay Layer II whatever a record
// says, and a record naming another layer reads as a failure.
//
// JSON ("CodecPars"): {"BitRate": number, "PaddingBytes": number,
// "Version": name, "Layer": name, "Mode": name, "Emphasis": name,
// "Flags": [flag names]}, "Flags" only when a named flag is set; the names
// are those of Mpeg1AudioCodecParametersNames.h.

#include <cstdint>
#include <memory>
#include <string>

#include "formats/CodecParameters.h"
#include "formats/Mpeg1AudioCodecParametersNames.h"

namespace media
{
// The plain header fields, for code that needs nothing else.
struct Mpeg1AudioCodecParameters
{
    // Adds the members above to the "CodecPars" object `value`. A "Flags"
    // array is written only when one of the named flags is set, with the
    // names from the lowest bit up; bits without a name are not written.
    void ToJson(JSON::Value& value) const;
    // Reads every member over the current fields except Layer, which is
    // compared instead. Returns false, after reading everything it can, when
    // "Layer" is missing or does not name this object's layer, when "Flags"
    // is no array, or when a "Flags" element is no flag name. Missing
    // numbers, numbers of another type and numbers that do not fit the
    // field read as 0; texts that are no names read as 0 without failing.
    // Throws JSON::Exception when `value` is not an object (after reading
    // the other fields as their defaults) and at a "Flags" element that is
    // not a text (Flags then holds the flags before it).
    bool FromJson(const JSON::Value& value);
    // "MPEG V1 Layer3 128Kbps JointStereo padding 1 no emphasis flags[
    // Copyright Original ]"; a set flag bit without a name adds only its
    // blank.
    std::wstring ToString() const;

    // Kbit/s.
    std::uint32_t BitRate = 0;
    std::uint16_t PaddingBytes = 0;
    // kMpeg1Flag... bits.
    std::uint16_t Flags = 0;
    std::uint8_t Version = kMpeg1VersionUndefined;
    std::uint8_t Layer = kMpeg1LayerUndefined;
    std::uint8_t Mode = kMpeg1ModeStereo;
    std::uint8_t Emphasis = kMpeg1EmphasisNone;
};

// Samples per channel in one frame: 384 for Layer I, 1152 for Layer II,
// for Layer III 576 below 32000 Hz (the half-rate versions) and 1152 from
// 32000 Hz up; 0 for any other layer.
std::uint32_t GetMpeg1SamplesPerFrame(std::uint32_t layer, std::uint32_t sampleFreq);

// IsEqual and IsValid are the base's in both classes: any two objects of the
// same class compare equal, and every setting is valid for a format.
class Mp2AudioCodecParameters : public CodecParameters, public Mpeg1AudioCodecParameters
{
public:
    Mp2AudioCodecParameters() { Layer = kMpeg1Layer2; }
    Mp2AudioCodecParameters(const Mp2AudioCodecParameters&) = default;
    Mp2AudioCodecParameters& operator=(const Mp2AudioCodecParameters&) = default;
    ~Mp2AudioCodecParameters() override = default;

    std::shared_ptr<CodecParameters> Clone() const override;
    void ToJson(JSON::Value& value) const override { Mpeg1AudioCodecParameters::ToJson(value); }
    bool FromJson(const JSON::Value& value) override { return Mpeg1AudioCodecParameters::FromJson(value); }
    std::wstring ToString() const override { return Mpeg1AudioCodecParameters::ToString(); }
    Mp2AudioCodecParameters* AsMp2() override { return this; }
};

class Mp3AudioCodecParameters : public CodecParameters, public Mpeg1AudioCodecParameters
{
public:
    Mp3AudioCodecParameters() { Layer = kMpeg1Layer3; }
    Mp3AudioCodecParameters(const Mp3AudioCodecParameters&) = default;
    Mp3AudioCodecParameters& operator=(const Mp3AudioCodecParameters&) = default;
    ~Mp3AudioCodecParameters() override = default;

    std::shared_ptr<CodecParameters> Clone() const override;
    void ToJson(JSON::Value& value) const override { Mpeg1AudioCodecParameters::ToJson(value); }
    bool FromJson(const JSON::Value& value) override { return Mpeg1AudioCodecParameters::FromJson(value); }
    std::wstring ToString() const override { return Mpeg1AudioCodecParameters::ToString(); }
    Mp3AudioCodecParameters* AsMp3() override { return this; }
};

// The object of `source` as its MP2 (MP3) class, sharing ownership with
// `source`; empty when `source` is empty or holds another class. `source`
// is left empty in both cases.
std::shared_ptr<Mp2AudioCodecParameters> CastToMp2AudioCodecParameters(std::shared_ptr<CodecParameters>&& source);
std::shared_ptr<Mp3AudioCodecParameters> CastToMp3AudioCodecParameters(std::shared_ptr<CodecParameters>&& source);
} // namespace media
