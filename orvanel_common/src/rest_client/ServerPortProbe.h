#pragma once
// Whether a server's port takes a TCP connection at all, before a secure
// client is made for it. The HTTP library builds a TLS context for every
// connection it opens, before it connects, and loads the system's whole
// trust store into it (about 140 certificates, tens of milliseconds of CPU):
// a caller that tries a server that is not there again and again (the
// redundancy poller, up to once a second per address) pays that for every try.
// A plain connect that is refused or never completes costs next to
// nothing; the probe's connection is closed at once, without a byte sent.

#include "rest_client/CancelToken.h"

#include <chrono>
#include <string>

namespace Web
{
struct PortProbe
{
    enum class Result
    {
        // The port took the connection.
        Open,
        // The connect failed at once or later (refused, unreachable, ...):
        // `error` holds its errno.
        Failed,
        // No connection within the time allowed.
        TimedOut,
        // The token was cancelled before the connect completed.
        Cancelled,
        // Nothing was tried: the base URI names its host by a name (whose
        // lookup could block past a cancel) or is not of the form
        // "scheme://host:port".
        NotProbed,
    };
    Result result = Result::NotProbed;
    int error = 0;
};

// Connects to the host and port of `baseUri` ("https://127.0.0.1:8443",
// "https://[::1]:8443") and closes the connection again. Waits at most
// `timeout`, and ends at once when `token` is (or becomes) cancelled.
PortProbe ProbeServerPort(const std::wstring& baseUri, std::chrono::milliseconds timeout,
                          const RestApi::CancelToken* token);
} // namespace Web
