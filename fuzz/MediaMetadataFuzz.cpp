// Fuzzes the media metadata's JSON reading: the input is JSON text; the
// document is read, written back into a document with the sections, cloned
// and compared. FromJson must never throw, and what it read must survive a
// round trip. Anything but a result is a fault.

#include "files/MediaMetadata.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value document;
    if (!JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data), size), document))
        return 0;
    media::MediaMetadata metadata;
    bool read = false;
    try
    {
        read = metadata.FromJson(document);
    }
    catch (...)
    {
        std::abort(); // the reader must not throw on any document
    }
    if (!read)
        return 0;
    JSON::Value out;
    out.Item(L"MEDIA_INFO").MakeObject();
    out.Item(L"ValStorage").MakeObject();
    metadata.ToJson(out);
    media::MediaMetadata again;
    if (!again.FromJson(out))
        std::abort();
    if (again.ToFieldMap() != metadata.ToFieldMap() || again.GetArtists() != metadata.GetArtists() ||
        again.GetAuthors() != metadata.GetAuthors() || again.GetCategories() != metadata.GetCategories())
        std::abort();
    auto copy = metadata.Clone();
    if (copy->ToFieldMap() != metadata.ToFieldMap())
        std::abort();
    return 0;
}
