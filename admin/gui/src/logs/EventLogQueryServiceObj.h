#pragma once
// One event-log query service as QML may see it: its address and the login
// the server's configuration gives for it. The service list hands the views
// plain maps; this type exists for views that want an object.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class EventLogQueryServiceObj : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString login READ login CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)

public:
    EventLogQueryServiceObj(QString url, QString login, QString password, QObject* parent = nullptr);
    ~EventLogQueryServiceObj() override;

    const QString& url() const { return m_url; }
    const QString& login() const { return m_login; }
    const QString& password() const { return m_password; }

private:
    QString m_url;
    QString m_login;
    QString m_password;
};
} // namespace OrvAdmin::Ui
