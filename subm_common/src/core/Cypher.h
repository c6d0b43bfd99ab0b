#pragma once
// The scrambler the client applies to mail-server passwords before they go
// to the server, which unscrambles them with the same key, and the salting
// and hexadecimal form around it. The algorithm and the text form are what
// the server reads: change neither on one side only.
//
// Nothing here logs or reports its input: keys, prefixes and passwords are
// secrets.

#include "core/ICypher.h"

#include <cstdint>
#include <string>
#include <vector>

class CYPHER : public ICypher
{
public:
    // The key as a NUL-terminated text (without the NUL); null is an empty key.
    explicit CYPHER(const char* key);

    // Key bytes fill 32-bit words in memory order (byte 0 the least
    // significant byte of word 0, the last word zero-filled); every even word
    // is complemented, so every key word is odd: that keeps each output bit
    // equal to its input bit exclusive-or a function of the earlier plain
    // bits, which is what makes the stream invertible.
    void SetKey(const uint8_t* key, int32_t length) override;

    // Each data bit enters a 32-bit shift register; the output bit is the
    // parity of register AND the key word for the byte (each word serves four
    // bytes, cyclically). Unscrambling feeds the output (plain) bit back, so
    // in both directions the register holds plain bits.
    void Process(uint8_t* data, int32_t length, bool unscramble) override;

    const std::vector<uint32_t>& KeyWords() const { return m_keyWords; }

private:
    std::vector<uint32_t> m_keyWords;
    uint32_t m_register = 0;
    uint32_t m_keyWordCount = 0;
    uint32_t m_byteCounter = 0;
};

// Added (modulo 256) to the position of each salted byte before it is
// combined with it. The server strips the salt with the same value.
constexpr uint8_t kCypherSaltOffset = 0x5A;

// The key and prefix with which passwords are salted and scrambled for the
// server. Both are built at run time by the caller.
struct CypherKey
{
    CypherKey(std::string keyText, std::string prefixText);

    // Salts, scrambles and hex-encodes `plainText` (UTF-8) into `hexText`:
    // L random bytes, then each prefix byte i as (byte ^ (i + offset))
    // followed by a random byte, then each plaintext byte j likewise, all
    // scrambled with a fresh CYPHER of `keyText` and written as two lower-case
    // hexadecimal digits per byte. False, with `hexText` untouched, when the
    // prefix is empty or the salted data would not fit the scrambler's
    // 32-bit length.
    [[nodiscard]] bool EncryptToHex(const std::string& plainText, std::string& hexText) const;

    std::string keyText;
    std::string prefixText;
    uint64_t prefixLength = 0;
};

// Two lower-case hexadecimal digits per byte, high digit first.
std::string BytesToLowerHex(const uint8_t* data, size_t length);
