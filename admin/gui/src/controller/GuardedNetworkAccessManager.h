#pragma once
// The network access of the views' own requests (a view's XMLHttpRequest,
// a picture loaded by URL): every reply is a GuardedNetworkReply, which
// holds the exchange to the REST client's time-out, total deadline and
// body cap and refuses every redirect; Qt's own redirect handling is off
// for each request, and a secure request trusts exactly what the REST
// client trusts (NetworkTrust). Lives on the thread that made it, as its
// replies do.

#include <memory>

#include <QtNetwork/QNetworkAccessManager>

#include "rest_client/HttpClient.h"

namespace OrvAdmin::Ui
{
class NetworkTrust;

class GuardedNetworkAccessManager final : public QNetworkAccessManager
{
    Q_OBJECT

public:
    GuardedNetworkAccessManager(const Web::HttpClientOptions& limits, std::shared_ptr<const NetworkTrust> trust,
                                QObject* parent);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    const Web::HttpClientOptions m_limits;
    const std::shared_ptr<const NetworkTrust> m_trust;
};
} // namespace OrvAdmin::Ui
