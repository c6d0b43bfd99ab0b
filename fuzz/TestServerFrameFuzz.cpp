// Fuzzes the test server's reader of the bytes a client sends over JSON over
// TCP. Besides crashes and sanitizer reports it checks, and aborts when one
// fails:
// - the same events come out whatever the pieces the bytes arrive in;
// - every message event is an object with a non-empty "msg" text, and
//   nothing held exceeds the reader's limits.

#include "FrameReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace
{
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxAttachment = 4096;

std::vector<testserver::tcp::FrameEvent> Read(const uint8_t* data, size_t size, size_t piece)
{
    testserver::tcp::FrameReader reader(kMaxText, kMaxAttachment);
    std::vector<testserver::tcp::FrameEvent> events;
    for (size_t i = 0; i < size; i += piece)
        reader.Feed(std::span<const uint8_t>(data + i, std::min(piece, size - i)), events);
    return events;
}

bool Same(const testserver::tcp::FrameEvent& a, const testserver::tcp::FrameEvent& b)
{
    return a.kind == b.kind && a.message == b.message && a.attachment == b.attachment && a.payload == b.payload &&
           a.error == b.error && a.fatal == b.fatal;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<testserver::tcp::FrameEvent> whole = Read(data, size, size == 0 ? 1 : size);
    const size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
    const std::vector<testserver::tcp::FrameEvent> pieces = Read(data, size, piece);
    if (whole.size() != pieces.size())
        std::abort();
    for (size_t i = 0; i < whole.size(); ++i)
    {
        const testserver::tcp::FrameEvent& event = whole[i];
        if (!Same(event, pieces[i]))
            std::abort();
        if (event.kind == testserver::tcp::FrameEvent::Kind::Message &&
            (!event.message.is_object() || !event.message["msg"].is_string() ||
             event.message["msg"].get<std::string>().empty() || event.attachment.size() > kMaxAttachment))
            std::abort();
        if (event.kind == testserver::tcp::FrameEvent::Kind::Binary && event.payload.size() > 0xFFFF)
            std::abort();
    }
    return 0;
}
