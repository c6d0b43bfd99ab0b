#pragma once
// The process's TLS sockets (the JSON-over-TCP client) made to trust the
// loopback test server's certificate authority, as the program's entry
// makes them trust its own, and given back what they trusted before.

#include <optional>

#include "../../../orvanel_common/rest_client/LoopbackServer.h"
#include "core/StringConvert.h"
#include "net/TlsSettings.h"

namespace OrvAdmin::testdouble
{
class ProcessCaTrust
{
public:
    // Trusts `server`'s certificate authority beside the rest of the
    // process's settings, keeping those of the first call for Restore.
    void Trust(const resttest::LoopbackServer& server)
    {
        const Network::TlsSettings current = Network::GetTlsSettings();
        if (!m_previous)
            m_previous = current;
        Network::TlsSettings tls = current;
        tls.CaFile = Utf8ToWide(server.CaFile());
        Network::SetTlsSettings(tls);
    }
    // The settings before Trust again; nothing when Trust was not called.
    void Restore()
    {
        if (m_previous)
            Network::SetTlsSettings(*m_previous);
        m_previous.reset();
    }

private:
    std::optional<Network::TlsSettings> m_previous;
};
} // namespace OrvAdmin::testdouble
