#pragma once
// A keyed bitwise stream scrambler. An object keeps stream state between
// calls, so a stream may be processed in pieces; use it from one thread at a
// time.

#include <cstdint>

class ICypher
{
public:
    virtual ~ICypher() = default;
    // Replaces the key and restarts the stream. A negative length counts as 0.
    virtual void SetKey(const uint8_t* key, int32_t length) = 0;
    // Scrambles (`unscramble` false) or unscrambles `data` in place. Does
    // nothing when `length` is not positive or the key is empty.
    virtual void Process(uint8_t* data, int32_t length, bool unscramble) = 0;
};
