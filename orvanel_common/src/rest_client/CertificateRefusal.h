#pragma once
// Why a secure connection refused the server's certificate, as the HTTP
// client found it during the handshake. The numbers travel in the
// redundancy poller's picture of the server pair (0: nothing was refused).

#include <cstdint>
#include <string>

namespace Web
{
enum class CertificateRefusal : std::int32_t
{
    None = 0,
    // The chain leads to no certificate authority the client trusts.
    UnknownAuthority = 1,
    // The server presents a certificate it signed itself.
    SelfSigned = 2,
    // The certificate names neither the address nor the host the client
    // connected to.
    OtherAddress = 3,
    Expired = 4,
    NotYetValid = 5,
    // Any other refusal of the certificate (revoked, malformed, a purpose
    // it does not serve).
    Other = 6,
};

// The refusal of a number; Other for a number outside the enumeration.
CertificateRefusal CertificateRefusalFromNumber(std::int32_t number);
// "signed by a certificate authority that is not trusted", ... (for logs);
// empty for None.
std::wstring CertificateRefusalText(CertificateRefusal refusal);
} // namespace Web
