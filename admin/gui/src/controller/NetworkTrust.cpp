/*
 * Builds the TLS configuration under a lock on the first call that succeeds, from the system's CA
 * list and the optional CA file, then returns a copy of the kept one. A failure returns before
 * anything is stored, so the next call starts over.
 */
#include "controller/NetworkTrust.h"

#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslSocket>

#include <utility>

namespace OrvAdmin::Ui
{
NetworkTrust::NetworkTrust(std::string caFile) : m_caFile(std::move(caFile)) {}

std::optional<QSslConfiguration> NetworkTrust::Configuration(Problem& problem) const
{
    problem = Problem::None;
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_configuration)
        return m_configuration;
    // An empty path skips this check and the loading below; "ca.pem" stops here, "/etc/ca.pem"
    // goes on.
    if (!m_caFile.empty() && m_caFile.front() != '/')
    {
        problem = Problem::RelativeCaFile;
        return std::nullopt;
    }
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    if (!m_caFile.empty())
    {
        // FixedString keeps characters such as * in the path from acting as wildcards.
        const QList<QSslCertificate> own = QSslCertificate::fromPath(QString::fromStdString(m_caFile), QSsl::Pem,
                                                                     QSslCertificate::PatternSyntax::FixedString);
        if (own.isEmpty())
        {
            problem = Problem::UnreadableCaFile;
            return std::nullopt;
        }
        authorities += own;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The list is the whole trust: nothing is looked up beside it.
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_configuration = std::move(configuration);
    return m_configuration;
}
} // namespace OrvAdmin::Ui
