#pragma once
// One HTTP(S) client bound to one server base URI ("https://127.0.0.1:8443",
// "https://[fd00::1]:8443"). Shared by every task that sends to that server;
// the library keeps its connections alive between GET requests. A request
// that changes data (any other method) goes on a new connection, so that the
// transport never sends it twice. Redirects are not followed. The HTTP
// library stays inside the source file.
//
// Secure connections always validate the server: the certificate chain
// against the system trust store plus one configured CA file, and the
// server's address against the certificate. There is no way to turn that off.
// A refused certificate fails the exchange with the reason
// (HttpAnswer::certificateRefusal), so that the user can be told why.

#include "core/ErrInfo.h"
#include "core/ValueOrErrInfo.h"
#include "rest_client/CancelToken.h"
#include "rest_client/CertificateRefusal.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Web
{
struct HttpClientOptions
{
    // An absolute path of a PEM file with further trusted CAs; empty: the
    // system trust store only. A relative path is refused, so that the trust
    // never depends on the process's working directory.
    std::string caFile;
    // Bound for each send and each receive of the library.
    std::chrono::milliseconds timeout{5000};
    // Bound for a whole request, answer body included, so that a server that
    // trickles its answer cannot keep a request alive for good.
    std::chrono::milliseconds totalDeadline{120000};
    // Largest answer body taken; a longer one ends the request with an error
    // (a declared length beyond it at once, when the head arrives). Far
    // above the largest configuration the server sends (a few MB).
    std::size_t maxAnswerBytes = 64u * 1024u * 1024u;
};

struct HttpRequest
{
    std::wstring method = L"GET";
    // Relative to the base URI, e.g. "/api/devices"; ids already encoded.
    std::wstring path;
    std::vector<std::pair<std::wstring, std::wstring>> headers;
    // JSON text; sent as UTF-8 with "application/json; charset=utf-8".
    std::optional<std::wstring> body;
    // The answer body stays the UTF-8 bytes that arrived (`bodyUtf8`), for a
    // caller that only parses it: a large answer is not copied to wide text.
    bool utf8Answer = false;
    // With `utf8Answer`: called on the sending thread with each piece of a
    // 200 answer's body as it arrives, in order, while the rest is still on
    // the way, so that the caller can parse during the transfer; first once
    // with an empty piece as the 200 head arrives. A body without a declared
    // length is handed so only for its first two megabytes, the rest once it
    // has ended: it may still pass the cap, and its parsed form would take
    // many times its bytes. The pieces together are `bodyUtf8`, which still
    // holds the whole body afterwards. An exchange
    // that fails after the head (cut, cap, deadline, cancellation) ends as a
    // failure without a body: what the pieces gave means nothing then, but
    // the caller knows that the server had answered. Such a request expects
    // a long answer: its first room is taken while the server works, before
    // the head is awaited. `inPlace`: the piece lies in the body's own room,
    // right after the in-place pieces before it, and stays there for as
    // long as that room, which becomes `bodyUtf8` (a body with a declared
    // length, and what is handed after the end); otherwise it is a copy
    // that lives only during the call.
    std::function<void(std::string_view piece, bool inPlace)> onBodyPiece;
};

// Outcome of one exchange. When `failure` is set nothing usable arrived
// (connection, TLS, time-out, cap, a redirect): `failureCode` holds the
// library's error code when it gave one. Otherwise status, reason and the
// whole body are set.
struct HttpAnswer
{
    int status = 0;
    std::wstring reason;
    std::wstring body;
    // The body instead, when the request asked for UTF-8.
    std::string bodyUtf8;
    std::optional<std::wstring> failure;
    bool failureIsHttpError = false;
    int failureCode = 0;
    // With `failure`: the handshake refused the server's certificate, and why.
    CertificateRefusal certificateRefusal = CertificateRefusal::None;
};

class HttpClient
{
public:
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Fails for a base URI that is not http or https with a host (and port),
    // or holds anything more, and for a CA file that is not an absolute path.
    [[nodiscard]] static cmn::ValueOrErrInfoBase<std::shared_ptr<HttpClient>> Create(const std::wstring& baseUri,
                                                                                    HttpClientOptions options = {});

    // Sends and waits for the whole answer, at most the total deadline.
    // Cancelling `token` aborts the exchange ("Task was cancelled" unless the
    // library reports its own failure first): before the answer's head at
    // once; after it Send returns at once and the exchange ends with the
    // next bytes that arrive (or the library's time-out), on the library's
    // own thread. Safe to call from many threads at once.
    HttpAnswer Send(const HttpRequest& request, const RestApi::CancelToken* token = nullptr) const;

    const std::wstring& BaseUri() const { return m_baseUri; }

private:
    struct Impl;
    HttpClient(std::wstring baseUri, std::unique_ptr<Impl> impl);

    std::wstring m_baseUri;
    std::unique_ptr<Impl> m_impl;
};
} // namespace Web
