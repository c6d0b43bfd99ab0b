#pragma once
// An HTTP client of the tests' own, on Boost.Beast, that checks what the test
// server serves without any of the product's HTTP or JSON code. Every call
// is bounded by its time-out.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver::client
{
struct Request
{
    std::string address = "127.0.0.11";
    std::uint16_t port = 0;
    std::string method = "GET";
    std::string target = "/";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool tls = false;
    std::string caFile;     // TLS: verify the server against this CA (empty: no check)
    std::string serverName; // TLS: the address the certificate must name
    std::chrono::milliseconds timeout{10000};
    std::size_t bodyLimit = 64 * 1024 * 1024;
};

struct Reply
{
    bool ok = false;    // a complete answer was read
    std::string error;  // why not
    int status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string Header(const std::string& name) const;
};

Reply Fetch(const Request& request);

// A GET with the session header.
Reply Get(const std::string& address, std::uint16_t port, const std::string& target, const std::string& session);
// A request with a JSON body and the session header (none when empty).
Reply Send(const std::string& address, std::uint16_t port, const std::string& method, const std::string& target,
           const std::string& body, const std::string& session);

struct RawResult
{
    std::string bytes;  // everything received
    int reads = 0;      // reads that returned data
    bool closed = false; // the server closed (end of file)
    bool reset = false;  // the server reset the connection
    bool refused = false; // the connection was refused
    bool quiet = false;   // nothing more arrived within the quiet wait
};

// Sends `text` on a plain connection and reads until the server closes or
// resets, until `stopAfter` bytes arrived, or until nothing arrives for
// `quietWait`.
RawResult RawExchange(const std::string& address, std::uint16_t port, const std::string& text,
                      std::chrono::milliseconds quietWait, std::size_t stopAfter = static_cast<std::size_t>(-1));
} // namespace testserver::client
