#pragma once
// Common base of every codec's settings (Opus, compressed PCM, G.726,
// MPEG-1 audio). A coded audio format carries one; its JSON form is the
// "CodecPars" member of the format's JSON.
//
// A parameter class derives first from CodecParameters and second from a
// data class holding its fields, overrides Clone, ToJson, FromJson and
// ToString (and IsEqual/IsValid where its values matter), and answers its
// own typed accessor (AsOpus, ...) with `this`. CodecParameters::Create
// (CodecParametersFactory.cpp) makes the class that belongs to a codec type.
//
// Objects are held by shared pointers; a format may share one between
// holders.

#include <memory>
#include <string>

#include "formats/CodecType.h"

namespace JSON
{
class Value;
}

namespace media
{
class AudioFormat;
class Mp2AudioCodecParameters;
class Mp3AudioCodecParameters;
class OpusAudioCodecParameters;
class CompressedPcmAudioCodecParameters;
class G726AudioCodecParameters;

class CodecParameters
{
public:
    CodecParameters() = default;
    CodecParameters(const CodecParameters&) = default;
    CodecParameters& operator=(const CodecParameters&) = default;
    virtual ~CodecParameters() = default;

    // True when `other` is an object of exactly the same class; field values
    // are compared only by classes that override this.
    virtual bool IsEqual(const CodecParameters& other) const;
    // Whether the settings suit `format`; true here.
    virtual bool IsValid(const AudioFormat& format) const;
    // A new object with the same settings.
    virtual std::shared_ptr<CodecParameters> Clone() const = 0;
    // Adds the class's members to the "CodecPars" object `value`; nothing
    // here.
    virtual void ToJson(JSON::Value& value) const;
    // Reads the class's members from the "CodecPars" value; nothing here,
    // true. Only JSON::Exception may leave a reader.
    virtual bool FromJson(const JSON::Value& value);
    // Readable settings, appended to the format's text; empty here.
    virtual std::wstring ToString() const;

    // The object as its own class, null for every other class.
    virtual Mp2AudioCodecParameters* AsMp2() { return nullptr; }
    virtual Mp3AudioCodecParameters* AsMp3() { return nullptr; }
    virtual OpusAudioCodecParameters* AsOpus() { return nullptr; }
    virtual CompressedPcmAudioCodecParameters* AsCompressedPcm() { return nullptr; }
    virtual G726AudioCodecParameters* AsG726() { return nullptr; }

    // A new object with its defaults for MP2, MP3, OPUS, CompressedPCM and
    // G726; null for every other value (PCM types, AAC, AC3, AC_OTHER,
    // Undefined, values above 30).
    static std::shared_ptr<CodecParameters> Create(CodecType codecType);
};
} // namespace media
