#pragma once
// Base of the audio and video formats: the media type, and the JSON and
// downcast operations both formats answer.

#include <cstdint>
#include <string>

#include "formats/LibraryInitTerm.h"

namespace JSON
{
class Value;
}

namespace media
{
class AudioFormat;
class VideoFormat;

enum class MediaType : uint32_t
{
    Undefined = 0,
    Audio = 1,
    Video = 2,
};

// The name of `t` ("Undefined", "Audio", "Video"); the empty text for a value
// without a name, "Undefined" while the static tables are not built.
std::wstring MediaTypeToString(MediaType t);
// Exact, case-sensitive; Undefined when no name matches or the tables are
// not built.
MediaType MediaTypeFromString(const std::wstring& text);

class MediaFormat : public impl::LibraryInitTerm
{
public:
    MediaFormat() = default;
    explicit MediaFormat(MediaType type) : m_mediaType(type) {}
    MediaFormat(const MediaFormat&) = default;
    MediaFormat& operator=(const MediaFormat&) = default;
    virtual ~MediaFormat() = default;

    // Writes the "MediaType" member into the object `value`.
    virtual void ToJson(JSON::Value& value) const;
    // Reads "MediaType" (a missing or non-text member reads as "Undefined")
    // and returns whether it names this object's media type; changes
    // nothing.
    virtual bool FromJson(const JSON::Value& value);
    virtual AudioFormat* AsAudioFormat() { return nullptr; }
    virtual VideoFormat* AsVideoFormat() { return nullptr; }

    MediaType GetMediaType() const { return m_mediaType; }

    // Equal media types.
    bool operator==(const MediaFormat& other) const { return m_mediaType == other.m_mediaType; }

protected:
    MediaType m_mediaType = MediaType::Undefined;
};
} // namespace media
