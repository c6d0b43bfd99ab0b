#pragma once
// Time limits of TLS handshakes, kept per socket by the socket's manager.

#include <cstdint>

namespace Network
{

class BaseSock;

class ITLSTimerManager
{
public:
    virtual ~ITLSTimerManager() = default;

    // Unless cleared before, the socket's OnHandshakeTimeout is called once
    // on the manager's service thread when `milliseconds` have passed and the
    // socket is still open. A later call for the same socket restarts the
    // time. False when the socket has no handle.
    [[nodiscard]] virtual bool SetTlsTimeout(BaseSock& sock, uint32_t milliseconds) = 0;
    // No time-out fires for the socket afterwards. False when the socket has
    // no handle or no time-out is kept for it.
    [[nodiscard]] virtual bool ClearTlsTimeout(BaseSock& sock) = 0;
};

} // namespace Network
