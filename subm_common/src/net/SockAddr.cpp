#include "net/SockAddr.h"

#include "core/ErrInfo.h"
#include "core/FormatWString.h"
#include "core/StringConvert.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

namespace Network
{
namespace
{
// The failure goes to the debug log through the error value's own report
// of an unhandled error; the caller learns of it by the false result alone.
void ReportUnresolved(const wchar_t* host, int code, bool withCode)
{
    ErrInfo err("bool Network::SockAddr::Set(const wchar_t*, int)", __FILE__, __LINE__);
    const std::wstring text = FormatWString(std::wstring(L"Can not resolve host name '%ls'"), host);
    if (!withCode)
        err.SetError(text);
    else if (code == EAI_SYSTEM)
        err.SetSysError(errno, text);
    else
        // The resolver's own codes (EAI_...) are not errno values: kept as
        // a code of their own beside the text.
        err.SetError(code, text);
}
} // namespace

SockAddr::SockAddr()
{
    Reset();
}

SockAddr::SockAddr(const wchar_t* host, int port) : SockAddr()
{
    (void)Set(host, port); // an unusable address leaves it unset (IsSet)
}

SockAddr::SockAddr(const sockaddr_in& address) : m_address(address) {}

void SockAddr::Reset()
{
    std::memset(&m_address, 0, sizeof(m_address));
    m_address.sin_family = AF_INET;
    std::memcpy(&m_address.sin_addr, kUnsetBytes, sizeof(kUnsetBytes));
}

bool SockAddr::Set(const wchar_t* host, int port)
{
    Reset();
    if (!host || !*host)
        return false;

    // Only IPv4 is carried. An IPv6 literal would go on to the name service
    // as a host name; it is refused here instead, with the same report.
    if (std::wcschr(host, L':'))
    {
        ReportUnresolved(host, 0, false);
        return false;
    }

    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    const int result = getaddrinfo(WideToUtf8(host).c_str(), nullptr, &hints, &list);
    if (result != 0 || !list)
    {
        if (list)
            freeaddrinfo(list);
        ReportUnresolved(host, result, true);
        return false;
    }

    bool found = false;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next)
    {
        if (entry->ai_addr && entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in))
        {
            std::memcpy(&m_address, entry->ai_addr, sizeof(sockaddr_in));
            found = true;
            break;
        }
    }
    freeaddrinfo(list);
    if (!found)
    {
        ReportUnresolved(host, 0, false);
        return false;
    }

    m_address.sin_port = htons(static_cast<uint16_t>(port));
    return IsSet();
}

bool SockAddr::Set(const std::wstring& host, int port)
{
    return Set(host.c_str(), port);
}

bool SockAddr::SetHostPort(const std::wstring& hostPort)
{
    Reset();
    const size_t colon = hostPort.find(L':');
    if (colon == std::wstring::npos)
        return false;
    const std::wstring host = hostPort.substr(0, colon);
    const std::wstring portText = hostPort.substr(colon + 1);
    // Base 10, leading blanks and a sign allowed, stops at the first
    // non-digit, no digits give 0; kept in 16 bits without a range check.
    const long value = std::wcstol(portText.c_str(), nullptr, 10);
    return Set(host, static_cast<uint16_t>(value));
}

bool SockAddr::IsSet() const
{
    return std::memcmp(&m_address.sin_addr, kUnsetBytes, sizeof(kUnsetBytes)) != 0;
}

bool SockAddr::IsSetWithPort() const
{
    return IsSet() && m_address.sin_port != 0;
}

bool SockAddr::operator==(const SockAddr& other) const
{
    return m_address.sin_family == other.m_address.sin_family && m_address.sin_port == other.m_address.sin_port &&
           m_address.sin_addr.s_addr == other.m_address.sin_addr.s_addr;
}

std::wstring SockAddr::ToString() const
{
    std::wstring text = AddrToString();
    if (m_address.sin_port != 0)
        text += L":" + std::to_wstring(ntohs(m_address.sin_port));
    return text;
}

std::wstring SockAddr::AddrToString() const
{
    char buffer[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &m_address.sin_addr, buffer, sizeof(buffer)))
        return {};
    return Utf8ToWide(buffer);
}

uint16_t SockAddr::GetPort() const
{
    return ntohs(m_address.sin_port);
}

void SockAddr::SetPort(uint16_t port)
{
    m_address.sin_port = htons(port);
}
} // namespace Network
