#pragma once
// Byte helpers of the WAVE tests: hex text to bytes, little-endian fields read
// independently of the code under test, and whole files read back.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace wavetest
{

using Bytes = std::vector<uint8_t>;

// "52 49 46 46" -> {0x52, 0x49, 0x46, 0x46}; blanks are ignored.
inline Bytes FromHex(const std::string& text)
{
    Bytes out;
    std::string digits;
    for (const char c : text)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

inline uint32_t Le32(const Bytes& b, size_t offset)
{
    return static_cast<uint32_t>(b.at(offset)) | static_cast<uint32_t>(b.at(offset + 1)) << 8 |
           static_cast<uint32_t>(b.at(offset + 2)) << 16 | static_cast<uint32_t>(b.at(offset + 3)) << 24;
}

inline uint16_t Le16(const Bytes& b, size_t offset)
{
    return static_cast<uint16_t>(b.at(offset) | b.at(offset + 1) << 8);
}

inline void PutLe32(Bytes& b, size_t offset, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        b.at(offset + i) = static_cast<uint8_t>(v >> (8 * i));
}

inline void PutLe16(Bytes& b, size_t offset, uint16_t v)
{
    b.at(offset) = static_cast<uint8_t>(v);
    b.at(offset + 1) = static_cast<uint8_t>(v >> 8);
}

inline Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic sample bytes that differ from frame to frame.
inline Bytes Pattern(size_t size, uint32_t seed)
{
    Bytes out(size);
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : out)
    {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return out;
}

} // namespace wavetest
