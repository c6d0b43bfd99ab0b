#include "controller/GuardedNetworkAccessFactory.h"

#include "controller/GuardedNetworkAccessManager.h"
#include "controller/NetworkTrust.h"

#include <QtQml/QQmlEngine>

namespace OrvAdmin::Ui
{
GuardedNetworkAccessFactory::GuardedNetworkAccessFactory(const Web::HttpClientOptions& options)
    : m_options(options), m_trust(std::make_shared<NetworkTrust>(options.caFile))
{
}

GuardedNetworkAccessFactory::~GuardedNetworkAccessFactory() = default;

void GuardedNetworkAccessFactory::InstallOn(QQmlEngine& engine)
{
    engine.setNetworkAccessManagerFactory(this);
}

QNetworkAccessManager* GuardedNetworkAccessFactory::create(QObject* parent)
{
    return new GuardedNetworkAccessManager(m_options, m_trust, parent);
}
} // namespace OrvAdmin::Ui
