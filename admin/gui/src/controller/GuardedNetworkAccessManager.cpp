#include "controller/GuardedNetworkAccessManager.h"

#include "controller/GuardedNetworkReply.h"
#include "controller/NetworkTrust.h"

#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

#include <utility>

namespace OrvAdmin::Ui
{
GuardedNetworkAccessManager::GuardedNetworkAccessManager(const Web::HttpClientOptions& limits,
                                                         std::shared_ptr<const NetworkTrust> trust, QObject* parent)
    : QNetworkAccessManager(parent), m_limits(limits), m_trust(std::move(trust))
{
    setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QNetworkReply* GuardedNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& original,
                                                          QIODevice* outgoingData)
{
    QNetworkRequest request(original);
    // Qt keeps a 3xx as the answer, which the reply then refuses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
    {
        NetworkTrust::Problem problem = NetworkTrust::Problem::None;
        const std::optional<QSslConfiguration> trust = m_trust->Configuration(problem);
        if (!trust)
        {
            const QString file = QString::fromStdString(m_trust->CaFile());
            const QString reason = problem == NetworkTrust::Problem::RelativeCaFile
                                       ? tr("the trusted CA file %1 is no absolute path").arg(file)
                                       : tr("the trusted CA file %1 holds no readable certificate").arg(file);
            return new GuardedNetworkReply(operation, request, reason, this);
        }
        request.setSslConfiguration(*trust);
    }
    return new GuardedNetworkReply(QNetworkAccessManager::createRequest(operation, request, outgoingData), m_limits,
                                   this);
}
} // namespace OrvAdmin::Ui
