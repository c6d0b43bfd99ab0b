#pragma once
// The usable event-log query services of the server's configuration, as the
// statistics and log views offer them in their service choice ("text"
// shown, "url" used with "login" and "password" for the request). The
// statistics and event-log models each hold one by value and tell QML when
// they refill it; the list itself has no signal. GUI thread only.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <boost/container/stable_vector.hpp>

#include <memory>
#include <vector>

namespace RestApi
{
struct EventLogQueryServiceConfig;
}

namespace OrvAdmin::Ui
{
class EventLogQueryServiceUIObjects : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList services READ services CONSTANT)

public:
    struct Service
    {
        QString url;
        QString login;
        QString password;
    };

    explicit EventLogQueryServiceUIObjects(QObject* parent = nullptr);
    ~EventLogQueryServiceUIObjects() override;

    // {"url", "text" (the url less one final "/"), "login", "password"} per
    // service, in configuration order; built on each read.
    QVariantList services() const;

    void clear();
    // The services of the configuration in its order, without those whose
    // URL is empty or only a scheme ("http:", "https:"): nothing could be
    // asked there.
    void setFromConfig(const std::vector<RestApi::EventLogQueryServiceConfig>& config);
    void setFromConfig(const std::shared_ptr<const std::vector<RestApi::EventLogQueryServiceConfig>>& config);

    const boost::container::stable_vector<Service>& Services() const { return m_services; }

private:
    boost::container::stable_vector<Service> m_services;
};
} // namespace OrvAdmin::Ui
