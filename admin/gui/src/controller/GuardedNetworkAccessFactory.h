#pragma once
// Makes the network access of a QML engine (its XMLHttpRequests, pictures
// loaded by URL) a GuardedNetworkAccessManager, so that the views' own
// requests follow the REST client's rules: the same trust (the system's
// CAs and the installation's CA file, loaded once for every manager the
// factory makes), its time-out, total deadline and body cap, and no
// redirect followed. The engine calls `create` on each thread that needs a
// manager; the factory must outlive every engine it is installed on.

#include <memory>

#include <QtQml/QQmlNetworkAccessManagerFactory>

#include "rest_client/HttpClient.h"

class QQmlEngine;

namespace OrvAdmin::Ui
{
class NetworkTrust;

class GuardedNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    // The REST client's options: `caFile` (absolute, or empty for the
    // system's CAs only), `timeout` (nothing arriving for that long ends a
    // request), `totalDeadline` and `maxAnswerBytes`.
    explicit GuardedNetworkAccessFactory(const Web::HttpClientOptions& options);
    ~GuardedNetworkAccessFactory() override;

    // Before the engine's first request.
    void InstallOn(QQmlEngine& engine);

    // Any thread.
    QNetworkAccessManager* create(QObject* parent) override;

private:
    const Web::HttpClientOptions m_options;
    const std::shared_ptr<const NetworkTrust> m_trust;
};
} // namespace OrvAdmin::Ui
