#pragma once
// Process-wide settings of the TLS sockets.
//
// A TLS client checks the server it talks to: the certificate chain must lead
// to a trusted authority (the system's trust store plus an optional CA file)
// and the certificate must name the address the client connected to. Only an
// explicit setting turns that check off. Servers never ask for client
// certificates.

#include <string>

namespace Network
{
struct TlsSettings
{
    // Clients verify the server's certificate chain and its name or address.
    bool VerifyPeer = true;
    // A PEM file of further trusted certificate authorities; empty: only the
    // system's trust store.
    std::wstring CaFile;
};

TlsSettings GetTlsSettings();

// Stores the settings. When the TLS contexts of the process exist already,
// they are built anew (the server's certificate files are read again), so
// every session created afterwards follows the new settings; sessions that
// exist keep the context they were created from.
void SetTlsSettings(const TlsSettings& settings);
} // namespace Network
