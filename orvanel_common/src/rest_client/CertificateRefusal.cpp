#include "rest_client/CertificateRefusal.h"

namespace Web
{
CertificateRefusal CertificateRefusalFromNumber(std::int32_t number)
{
    if (number < static_cast<std::int32_t>(CertificateRefusal::None) ||
        number > static_cast<std::int32_t>(CertificateRefusal::Other))
        return CertificateRefusal::Other;
    return static_cast<CertificateRefusal>(number);
}

std::wstring CertificateRefusalText(CertificateRefusal refusal)
{
    switch (refusal)
    {
    case CertificateRefusal::None:
        return {};
    case CertificateRefusal::UnknownAuthority:
        return L"signed by a certificate authority that is not trusted";
    case CertificateRefusal::SelfSigned:
        return L"self-signed";
    case CertificateRefusal::OtherAddress:
        return L"issued for another address";
    case CertificateRefusal::Expired:
        return L"expired";
    case CertificateRefusal::NotYetValid:
        return L"not valid yet";
    case CertificateRefusal::Other:
        break;
    }
    return L"not valid";
}
} // namespace Web
