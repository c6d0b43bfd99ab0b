#pragma once
// What the record fuzz targets share: the input's first byte chooses the
// record and the rest is its UTF-8 JSON text; a reader may raise
// JSON::Exception only where its record names that refusal (anywhere else
// the exception is a fault); and what was written must read back as the
// same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace fuzzrecords
{
// The JSON value of the bytes after the chooser byte; false when there is no
// byte at all or the text is not JSON.
inline bool ParseAfterChooser(const std::uint8_t* data, std::size_t size, JSON::Value& value)
{
    if (size == 0)
        return false;
    return JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), value);
}

// Whether a reader may refuse a value with JSON::Exception.
enum class Throws
{
    Never,
    Allowed,
};

// Reads `value` into `record`: false when the reader refused it with a
// JSON::Exception it may raise; one it may not raise aborts.
template <class R> bool Read(R& record, const JSON::Value& value, Throws throws)
{
    try
    {
        (void)record.FromJson(value);
    }
    catch (const JSON::Exception&)
    {
        if (throws == Throws::Never)
            std::abort();
        return false;
    }
    return true;
}

// Aborts unless `written` reads back, without an exception, as `record`.
template <class R> void ReadsBackAs(const JSON::Value& written, const R& record)
{
    R again{};
    (void)Read(again, written, Throws::Never);
    if (!(again == record))
        std::abort();
}
} // namespace fuzzrecords
