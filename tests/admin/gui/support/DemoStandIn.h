#pragma once
// The demo's stand-in seen from a screen test: one command on its control
// port (named in stand-in.json of the demo folder), one JSON line each way.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace guitest
{
// The reply, or a discarded value when the stand-in does not answer.
inline nlohmann::json StandInControl(int port, const nlohmann::json& command)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string reply;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    {
        const std::string line = command.dump() + "\n";
        if (write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        {
            char buffer[1 << 16];
            ssize_t got = 0;
            while (reply.find('\n') == std::string::npos && (got = read(fd, buffer, sizeof buffer)) > 0)
                reply.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return nlohmann::json::parse(reply, nullptr, false);
}
} // namespace guitest
