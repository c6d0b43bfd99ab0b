/*
 * Salts, scrambles and hex-encodes a text under a key. CypherKey::EncryptToHex lays out random
 * bytes and masked text in one buffer, lets a fresh CYPHER scramble it in place and turns the
 * result into digits. CYPHER keeps its shift register and byte position between Process calls, so
 * data handed over in pieces gives the same stream as one call; SetKey restarts it.
 */
#include "core/Cypher.h"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace
{
// Salt bytes from the kernel's random source. They only have to be
// unpredictable; the server discards them.
void FillRandom(uint8_t* data, size_t length)
{
    size_t filled = 0;
    while (filled < length)
    {
        // getrandom may deliver fewer bytes than asked, so the loop goes on from what is filled.
        // An interrupted call is retried; any other failure leaves the remaining bytes to
        // random_device.
        const ssize_t got = ::getrandom(data + filled, length - filled, 0);
        if (got > 0)
        {
            filled += static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        std::random_device device;
        for (; filled < length; ++filled)
            data[filled] = static_cast<uint8_t>(device());
    }
}

// Overwrites the salted clear text before the memory is given back; the
// volatile access keeps the compiler from dropping the stores.
void Wipe(std::vector<uint8_t>& buffer)
{
    volatile uint8_t* p = buffer.data();
    for (size_t i = 0; i < buffer.size(); ++i)
        p[i] = 0xFF;
}
} // namespace

CYPHER::CYPHER(const char* key)
{
    const size_t length = key != nullptr ? std::strlen(key) : 0;
    SetKey(reinterpret_cast<const uint8_t*>(key), length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length));
}

void CYPHER::SetKey(const uint8_t* key, int32_t length)
{
    const size_t bytes = (length > 0 && key != nullptr) ? static_cast<size_t>(length) : 0;
    m_keyWords.assign((bytes + 3) / 4, 0);
    for (size_t i = 0; i < bytes; ++i)
        m_keyWords[i / 4] |= static_cast<uint32_t>(key[i]) << (8 * (i % 4));
    for (uint32_t& word : m_keyWords)
    {
        // The key "b" gives 0x00000062, which is even and becomes 0xFFFFFF9D; "a" gives 0x00000061
        // and stays.
        if ((word & 1u) == 0)
            word = ~word;
    }
    m_keyWordCount = static_cast<uint32_t>(m_keyWords.size());
    m_register = 0;
    m_byteCounter = 0;
}

void CYPHER::Process(uint8_t* data, int32_t length, bool unscramble)
{
    if (length <= 0 || m_keyWordCount == 0 || data == nullptr)
        return;
    for (int32_t i = 0; i < length; ++i)
    {
        if (m_byteCounter / 4 >= m_keyWordCount)
            m_byteCounter = 0;
        const uint32_t keyWord = m_keyWords[m_byteCounter / 4];
        const uint8_t in = data[i];
        uint8_t out = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
        {
            // Bits enter lowest first. With key word 3 and a zero register, each output bit is the
            // input bit xor the previous plain bit, so 0x01 is scrambled to 0x03.
            m_register = (m_register << 1) | ((in >> bit) & 1u);
            const uint32_t outBit = static_cast<uint32_t>(std::popcount(m_register & keyWord)) & 1u;
            // The bit just shifted in was a scrambled one; putting the recovered bit in its place
            // gives later bits the same register as scrambling had.
            if (unscramble)
                m_register = (m_register & ~1u) | outBit;
            out = static_cast<uint8_t>(out | (outBit << bit));
        }
        data[i] = out;
        ++m_byteCounter;
    }
}

// prefixLength is declared after prefixText, so it is taken from the member already filled, not
// from the moved-from parameter.
CypherKey::CypherKey(std::string keyText_, std::string prefixText_)
    : keyText(std::move(keyText_)), prefixText(std::move(prefixText_)), prefixLength(prefixText.size())
{
}

bool CypherKey::EncryptToHex(const std::string& plainText, std::string& hexText) const
{
    if (prefixText.empty())
        return false;
    const size_t prefixSize = static_cast<size_t>(prefixLength);
    const size_t plainSize = plainText.size();
    // prefixLength is a public field, so it is checked against the text that addSalted indexes.
    // The bound on prefixSize is tested before the subtraction, which could otherwise wrap.
    if (prefixSize > prefixText.size() || prefixSize > INT32_MAX / 3 || plainSize > (INT32_MAX - 3 * prefixSize) / 2)
        return false;

    // A prefix of 4 bytes and a text of 10 need 4 + 8 + 20 = 32 bytes, 18 of them random, and give
    // 64 digits.
    std::vector<uint8_t> buffer(3 * prefixSize + 2 * plainSize);
    std::vector<uint8_t> salt(prefixSize + prefixSize + plainSize);
    FillRandom(salt.data(), salt.size());
    size_t out = 0;
    size_t nextSalt = 0;
    for (size_t i = 0; i < prefixSize; ++i)
        buffer[out++] = salt[nextSalt++];
    auto addSalted = [&](const std::string& text, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            buffer[out++] =
                static_cast<uint8_t>(static_cast<uint8_t>(text[i]) ^ static_cast<uint8_t>(i + kCypherSaltOffset));
            buffer[out++] = salt[nextSalt++];
        }
    };
    addSalted(prefixText, prefixSize);
    addSalted(plainText, plainSize);

    CYPHER cypher(keyText.c_str());
    cypher.Process(buffer.data(), static_cast<int32_t>(buffer.size()), false);
    std::string hex = BytesToLowerHex(buffer.data(), buffer.size());
    Wipe(buffer);
    const bool complete = hex.size() == 2 * buffer.size();
    hexText = std::move(hex);
    return complete;
}

std::string BytesToLowerHex(const uint8_t* data, size_t length)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (size_t i = 0; i < length; ++i)
    {
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 0x0F]);
    }
    return text;
}
