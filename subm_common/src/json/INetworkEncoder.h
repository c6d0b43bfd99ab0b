#pragma once
// Transforms a raw message of a connection before it is parsed (for example
// a transport encoding). The JSON stream parser calls Decode once for every
// complete document it has cut from the stream.

#include <string>

#include "core/ErrInfo.h"

namespace Network
{
class INetworkEncoder
{
public:
    virtual ~INetworkEncoder() = default;
    // Fills `out` (empty on entry) with the text to parse from `raw`.
    virtual ErrInfo Decode(const std::string& raw, std::string& out) = 0;
};
} // namespace Network
