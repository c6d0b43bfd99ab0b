/*
 * Holds the services as converted texts and hands QML a list of plain maps made from them. Both
 * fill calls replace what was held, the pointer one by way of the other, and a reader sees a
 * change only by calling services() again.
 */
#include "logs/EventLogQueryServiceUIObjects.h"

#include "qtsupport/QtText.h"
#include "rest_api/EventLogQueryServiceConfig.h"

#include <QtCore/QVariantMap>

namespace OrvAdmin::Ui
{
EventLogQueryServiceUIObjects::EventLogQueryServiceUIObjects(QObject* parent) : QObject(parent) {}

EventLogQueryServiceUIObjects::~EventLogQueryServiceUIObjects() = default;

QVariantList EventLogQueryServiceUIObjects::services() const
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(m_services.size()));
    for (const Service& service : m_services)
    {
        // Only the shown text loses a final slash, and just one: "a/" shows as "a", "a//" as "a/";
        // "url" stays as configured for the request.
        QString text = service.url;
        if (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        list.append(QVariantMap{{QStringLiteral("url"), service.url},
                                {QStringLiteral("text"), text},
                                {QStringLiteral("login"), service.login},
                                {QStringLiteral("password"), service.password}});
    }
    return list;
}

void EventLogQueryServiceUIObjects::clear()
{
    m_services.clear();
}

void EventLogQueryServiceUIObjects::setFromConfig(const std::vector<RestApi::EventLogQueryServiceConfig>& config)
{
    m_services.clear();
    for (const RestApi::EventLogQueryServiceConfig& record : config)
    {
        if (record.url.empty() || record.url == L"http:" || record.url == L"https:")
            continue;
        m_services.push_back(Service{QtCommon::ToQString(record.url), QtCommon::ToQString(record.login),
                                     QtCommon::ToQString(record.password)});
    }
}

void EventLogQueryServiceUIObjects::setFromConfig(
    const std::shared_ptr<const std::vector<RestApi::EventLogQueryServiceConfig>>& config)
{
    // A null pointer counts as a configuration without services, so nothing of the previous one
    // remains.
    if (config)
        setFromConfig(*config);
    else
        m_services.clear();
}
} // namespace OrvAdmin::Ui
