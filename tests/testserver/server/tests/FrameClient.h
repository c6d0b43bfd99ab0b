#pragma once
// The tests' own JSON-over-TCP client: TLS verified against the server's CA
// and address, NUL-terminated JSON frames with their "att" bytes, binary
// frames skipped. Every read is bounded by its time-out.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace testserver::client
{
class FrameClient
{
public:
    FrameClient();
    ~FrameClient();
    FrameClient(const FrameClient&) = delete;
    FrameClient& operator=(const FrameClient&) = delete;

    bool Connect(const std::string& address, std::uint16_t port, const std::string& caFile, std::string& error);
    bool Send(const nlohmann::json& message);
    // The next JSON message whose "msg" is `name`, skipping others; empty on
    // time-out, a closed connection or a frame that cannot be read.
    std::optional<nlohmann::json> ReadMessage(const std::string& name,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The attachment of the message that ReadMessage returned last.
    const std::string& LastAttachment() const;
    // True when the server closes the connection within the time-out.
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace testserver::client
