#include "formats/MediaStreamDesc.h"

#include <utility>

namespace media
{
namespace
{
constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

inline uint64_t HashByte(uint64_t hash, uint32_t byte)
{
    return (hash ^ (byte & 0xffU)) * kFnvPrime;
}

inline uint64_t HashUnit16(uint64_t hash, uint32_t unit)
{
    hash = HashByte(hash, unit);
    return HashByte(hash, unit >> 8);
}
} // namespace

MediaStreamDesc::MediaStreamDesc() : m_hash(kFnvOffsetBasis) {}

MediaStreamDesc::MediaStreamDesc(std::wstring name) : m_name(std::move(name)), m_hash(HashName(m_name)) {}

void MediaStreamDesc::SetName(std::wstring name)
{
    m_name = std::move(name);
    m_hash = HashName(m_name);
}

uint64_t MediaStreamDesc::HashName(const std::wstring& name)
{
    uint64_t hash = kFnvOffsetBasis;
    for (const wchar_t ch : name)
    {
        const uint32_t value = static_cast<uint32_t>(ch);
        if (value <= 0xffffU)
        {
            hash = HashUnit16(hash, value);
        }
        else if (value <= 0x10ffffU)
        {
            const uint32_t offset = value - 0x10000U;
            hash = HashUnit16(hash, 0xd800U + (offset >> 10));
            hash = HashUnit16(hash, 0xdc00U + (offset & 0x3ffU));
        }
        else
        {
            hash = HashUnit16(hash, value);
            hash = HashUnit16(hash, value >> 16);
        }
    }
    return hash;
}

void MakeStreamDesc(std::shared_ptr<MediaStreamDesc>& target, const std::wstring& id)
{
    target = std::make_shared<MediaStreamDesc>(id);
}

std::shared_ptr<MediaStreamDesc> CopyStreamDesc(const std::shared_ptr<MediaStreamDesc>& desc)
{
    if (!desc)
        return {};
    return std::make_shared<MediaStreamDesc>(*desc);
}

bool SameStream(const std::shared_ptr<MediaStreamDesc>& a, const std::shared_ptr<MediaStreamDesc>& b)
{
    if (&a == &b)
        return true;
    if (!a || !b)
        return !a && !b;
    return a->GetHash() == b->GetHash();
}

bool DifferentStream(const std::shared_ptr<MediaStreamDesc>& a, const std::shared_ptr<MediaStreamDesc>& b)
{
    return !SameStream(a, b);
}

bool IsEmptyStream(const std::shared_ptr<MediaStreamDesc>& desc)
{
    return !desc || desc->GetName().empty();
}

const std::wstring& GetStreamName(const std::shared_ptr<MediaStreamDesc>& desc)
{
    if (desc)
        return desc->GetName();
    // Never destroyed, so a reference taken during shutdown stays valid.
    static const std::wstring* const kNoName = new std::wstring();
    return *kNoName;
}
} // namespace media
