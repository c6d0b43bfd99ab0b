#include "core/Guid.h"

#include "core/PerfCounter.h"
#include "core/TimeUtils.h"

#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace
{
constexpr uint64_t kTicksPerSecond = 10000000;
constexpr wchar_t kUpperHex[] = L"0123456789ABCDEF";

std::atomic<uint32_t> g_sequence{0};

// 64 bits from the kernel's random source. getrandom blocks only until the
// pool is first initialised, long before this program runs; the fallback
// covers kernels without the call.
uint64_t NextRandom64()
{
    uint64_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    size_t filled = 0;
    while (filled < sizeof(value))
    {
        const ssize_t got = ::getrandom(bytes + filled, sizeof(value) - filled, 0);
        if (got > 0)
        {
            filled += static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        thread_local std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    return value;
}

// The system time in 100-ns units since 1601 with its sub-second part taken
// from the performance counter, so that GUIDs made within one clock tick of
// the wall clock still differ in time.
uint64_t GuidTime()
{
    static const uint64_t frequency = GetPerfFrequency();
    uint64_t t = 0;
    GetSystemFileTime(t);
    if (frequency != 0)
        t = t / kTicksPerSecond * kTicksPerSecond + (GetPerfCounter() % frequency) * kTicksPerSecond / frequency;
    return t;
}

void PutHexByte(wchar_t*& out, uint8_t byte)
{
    *out++ = kUpperHex[byte >> 4];
    *out++ = kUpperHex[byte & 0x0F];
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

uint32_t WordAt(const uint8_t* guid, size_t index)
{
    const uint8_t* p = guid + index * 4;
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
} // namespace

void GenerateGuid(uint8_t* guid)
{
    const uint32_t n = g_sequence.fetch_add(1);
    const uint64_t t = GuidTime();
    const uint64_t r = NextRandom64();

    guid[0] = static_cast<uint8_t>(t >> 24);
    guid[1] = static_cast<uint8_t>(t >> 16);
    guid[2] = static_cast<uint8_t>(t >> 8);
    guid[3] = static_cast<uint8_t>(t);
    guid[4] = static_cast<uint8_t>(t >> 40);
    guid[5] = static_cast<uint8_t>(t >> 32);
    guid[6] = static_cast<uint8_t>(0x40 | ((t >> 56) & 0x0F));
    guid[7] = static_cast<uint8_t>(t >> 48);
    guid[8] = static_cast<uint8_t>(0x80 | ((n >> 8) & 0x3F));
    guid[9] = static_cast<uint8_t>(n);
    for (size_t i = 0; i < 6; ++i)
        guid[10 + i] = static_cast<uint8_t>(r >> (8 * (5 - i)));
}

wchar_t* GuidToText(const uint8_t* guid, wchar_t* text)
{
    wchar_t* out = text;
    for (int i = 3; i >= 0; --i)
        PutHexByte(out, guid[i]);
    *out++ = L'-';
    PutHexByte(out, guid[5]);
    PutHexByte(out, guid[4]);
    *out++ = L'-';
    PutHexByte(out, guid[7]);
    PutHexByte(out, guid[6]);
    *out++ = L'-';
    for (size_t i = 8; i < kGuidSize; ++i)
        PutHexByte(out, guid[i]);
    *out = L'\0';
    return text;
}

size_t GuidTextLength()
{
    return kGuidTextLength;
}

std::wstring NewGuidText(uint8_t* guid)
{
    uint8_t bytes[kGuidSize];
    GenerateGuid(bytes);
    if (guid != nullptr)
        std::memcpy(guid, bytes, kGuidSize);
    wchar_t text[kGuidTextLength + 1];
    return std::wstring(GuidToText(bytes, text), kGuidTextLength);
}

std::wstring GuidShortId(const uint8_t* guid, uint32_t* sum)
{
    uint32_t total = 0;
    for (size_t i = 0; i < kGuidSize / 4; ++i)
        total += WordAt(guid, i);
    if (sum != nullptr)
        *sum = total;
    std::wstring text(8, L'0');
    for (int i = 7; i >= 0; --i, total >>= 4)
        text[static_cast<size_t>(i)] = kUpperHex[total & 0x0F];
    return text;
}

std::wstring NewShortId(uint8_t* guid, uint32_t* sum)
{
    uint8_t bytes[kGuidSize];
    GenerateGuid(bytes);
    if (guid != nullptr)
        std::memcpy(guid, bytes, kGuidSize);
    return GuidShortId(bytes, sum);
}

bool GuidFromText(uint8_t* guid, const wchar_t* text, const wchar_t** stop)
{
    size_t stored = 0;
    const wchar_t* p = text;
    bool ok = false;
    for (size_t group = 0; p != nullptr; ++group)
    {
        const size_t groupStart = stored;
        bool pairCut = false;
        while (stored < kGuidSize && HexValue(*p) >= 0)
        {
            const int low = HexValue(p[1]);
            if (low < 0)
            {
                ++p; // reading stops at the missing second digit
                pairCut = true;
                break;
            }
            guid[stored++] = static_cast<uint8_t>((HexValue(*p) << 4) | low);
            p += 2;
        }
        if (pairCut || stored == groupStart)
            break;
        // The fourth group keeps the order it was written in; the others are
        // written most significant byte first.
        if (group != 3)
            std::reverse(guid + groupStart, guid + stored);
        if (stored == kGuidSize)
        {
            ok = true;
            break;
        }
        if (*p != L'-')
            break; // the end of the text, or a character where a digit is due
        ++p;
    }
    if (!ok)
        std::memset(guid + stored, 0, kGuidSize - stored);
    if (stop != nullptr)
        *stop = p;
    return ok;
}
