#pragma once
// Cuts a byte stream of NUL-terminated UTF-8 JSON documents into values.

#include <cstddef>

#include "core/ErrInfo.h"
#include "json/JsonValue.h"

namespace JSON
{
class IStreamParser
{
public:
    virtual ~IStreamParser() = default;
    // Makes `bytes` the input; they are not copied, so the caller keeps them
    // alive until ParseNext has consumed them (returned null).
    virtual ErrInfo SetUtf8Stream(const char* bytes, std::size_t count) = 0;
    // The next complete document of the input, or null when the input is
    // used up (an unfinished document is kept for the next input). The value
    // stays valid until the next call that completes a document. Documents
    // that fail are skipped; the first failure of a call goes into `err`
    // when `err` is still OK.
    virtual Value* ParseNext(ErrInfo& err) = 0;
};
} // namespace JSON
