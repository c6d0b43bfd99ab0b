#pragma once
// The trust of the views' own HTTPS requests: the system's CA certificates
// plus the installation's CA file, the same that the REST client trusts.
// Loaded once, on the first secure request (the system's bundle is about
// 140 certificates to decode), and kept for every request after it; a CA
// file that cannot be read is not kept, so that the next request tries
// again, and every secure request fails until it can be read.

#include <mutex>
#include <optional>
#include <string>

#include <QtNetwork/QSslConfiguration>

namespace OrvAdmin::Ui
{
class NetworkTrust
{
public:
    // `caFile`: an absolute path of a PEM file, or empty for the system's
    // CAs only. A relative path is refused, so that the trust never depends
    // on the process's working directory.
    explicit NetworkTrust(std::string caFile);

    enum class Problem
    {
        None,
        RelativeCaFile,
        UnreadableCaFile,
    };

    // Any thread. The TLS configuration of a secure request: the peer is
    // always verified, against the trust alone; none when the CA file cannot
    // be used, with the reason in `problem`.
    std::optional<QSslConfiguration> Configuration(Problem& problem) const;
    const std::string& CaFile() const { return m_caFile; }

private:
    const std::string m_caFile;
    mutable std::mutex m_lock;
    mutable std::optional<QSslConfiguration> m_configuration;
};
} // namespace OrvAdmin::Ui
