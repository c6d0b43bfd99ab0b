#pragma once
// The name of one stream of media. Media buffers carry a shared pointer to
// the descriptor of the stream they belong to, media files make one per
// stream from the consumer's stream id, and processing elements bind to one
// and let buffers of other streams pass. Descriptors are compared by a
// 64-bit hash of their name, so two descriptors made separately from the same
// id denote the same stream.
//
// A null pointer and a descriptor with an empty name both stand for no
// stream. Descriptors take no locks; one thread changes a descriptor at a
// time.

#include <cstdint>
#include <memory>
#include <string>

namespace media
{
class MediaStreamDesc
{
public:
    MediaStreamDesc();
    explicit MediaStreamDesc(std::wstring name);
    MediaStreamDesc(const MediaStreamDesc&) = default;
    MediaStreamDesc& operator=(const MediaStreamDesc&) = default;
    virtual ~MediaStreamDesc() = default;

    const std::wstring& GetName() const { return m_name; }
    uint64_t GetHash() const { return m_hash; }
    // Replaces the name and recomputes the hash.
    void SetName(std::wstring name);

    // 64-bit FNV-1a over the name as UTF-16 code units, two bytes each, low
    // byte first, no terminator, so the hash of a name does not depend on
    // the width of wchar_t. A code point above U+FFFF counts as its
    // surrogate pair; a value beyond U+10FFFF (no code point at all) as its
    // four bytes, low first. The empty name hashes to the offset basis.
    static uint64_t HashName(const std::wstring& name);

private:
    std::wstring m_name;
    uint64_t m_hash;
};

// `target` holds a new descriptor named `id` (possibly empty).
void MakeStreamDesc(std::shared_ptr<MediaStreamDesc>& target, const std::wstring& id);
// A new descriptor with the same name and hash; null for null.
std::shared_ptr<MediaStreamDesc> CopyStreamDesc(const std::shared_ptr<MediaStreamDesc>& desc);
// True for the same pointer variable, for two null pointers, and for two
// descriptors with equal hashes (names are not compared, so two ids whose
// hashes collide count as one stream). False when exactly one is null: a
// null pointer and an empty-named descriptor are both "no stream" but not
// the same stream.
bool SameStream(const std::shared_ptr<MediaStreamDesc>& a, const std::shared_ptr<MediaStreamDesc>& b);
bool DifferentStream(const std::shared_ptr<MediaStreamDesc>& a, const std::shared_ptr<MediaStreamDesc>& b);
// True for null and for an empty name.
bool IsEmptyStream(const std::shared_ptr<MediaStreamDesc>& desc);
// The descriptor's name; for null, an empty text that lives until the
// program ends.
const std::wstring& GetStreamName(const std::shared_ptr<MediaStreamDesc>& desc);
} // namespace media
