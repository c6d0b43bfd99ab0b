#pragma once
// The object of a SIP proxy line: the SIP account of the abonent's block
// (domain, login, user name, password, transport, the action on a busy
// abonent), its registration status, and three list editors over the
// block's numbers, assist abonents and proxies. The block goes out whole
// whenever it differs from the entry's. The panel's text fields ask the
// validators for the message to show; while an edited domain, login or
// user name would not pass its check, nothing is sent and the edits stay.

#include "entryobjects/AbonentObject.h"

namespace OrvAdmin::Ui
{
class SipNumbersObject;
class SipProxyStringsObject;
struct AbonentSipProxySpecificData;

class AbonentSipProxySpecificObject : public OrvAdmin::Ui::AbonentObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString domain READ domain WRITE setDomain NOTIFY domainChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString transportKey READ transportKey WRITE setTransportKey NOTIFY transportKeyChanged)
    Q_PROPERTY(OrvanelCommon::Ui::SipStatus sipStatus READ sipStatus NOTIFY sipStatusChanged)
    Q_PROPERTY(QObject* sipNumbersObj READ sipNumbersObj CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::CallActionOnBusyAbonent callActionOnBusy READ callActionOnBusy WRITE
                   setCallActionOnBusy NOTIFY callActionOnBusyChanged)
    Q_PROPERTY(QObject* assistAbonentIdsObj READ assistAbonentIdsObj CONSTANT)
    Q_PROPERTY(QObject* sipProxiesObj READ sipProxiesObj CONSTANT)

public:
    AbonentSipProxySpecificObject(IUiDataEditor& editor, AbonentEntry& entry);
    ~AbonentSipProxySpecificObject() override;

    // -1 while an edited SIP field fails its check.
    int applyChanges(bool resetOnFailure) override;
    // The common settings, then the SIP values and the three lists.
    Q_INVOKABLE void resetChanges() override;
    // Drops the empty list items, then writes what differs (the SIP block
    // whole); writes nothing while an edited SIP field fails its check.
    bool fillChangeRequest(RestApi::Abonent& request) override;

    QString domain() const;
    QString login() const;
    QString userName() const;
    QString password() const;
    QString transportKey() const;
    OrvanelCommon::Ui::SipStatus sipStatus() const;
    OrvanelCommon::Ui::CallActionOnBusyAbonent callActionOnBusy() const;
    QObject* sipNumbersObj() const;
    QObject* assistAbonentIdsObj() const;
    QObject* sipProxiesObj() const;

    // The message for a field's text, empty when it is acceptable: "No
    // space allowed" or "URI incorrect". A login and a user name are also
    // checked against the buffered domain. Nothing of the object changes.
    Q_INVOKABLE QString validateDomain(const QString& domain) const;
    Q_INVOKABLE QString validateLogin(const QString& login) const;
    Q_INVOKABLE QString validateUsername(const QString& username) const;

    // The data manager's refreshes after it stored a changed entry value;
    // nothing while not valid. The list refreshes reload the list from the
    // entry.
    void refreshDomain();
    void refreshLogin();
    void refreshUserName();
    void refreshPassword();
    void refreshTransportKey();
    void refreshSipStatus();
    void refreshCallActionOnBusy();
    void refreshSipNumbers();
    void refreshAssistAbonentIds();
    void refreshSipProxies();

public Q_SLOTS:
    void setDomain(const QString& domain);
    void setLogin(const QString& login);
    void setUserName(const QString& userName);
    // Kept on one line.
    void setPassword(const QString& password);
    void setCallActionOnBusy(OrvanelCommon::Ui::CallActionOnBusyAbonent action);
    void setTransportKey(const QString& transportKey);
    // The list editors' edits mark the object modified directly.
    void setModifiedSlot(bool modified);

Q_SIGNALS:
    void domainChanged();
    void loginChanged();
    void userNameChanged();
    void passwordChanged();
    void sipStatusChanged();
    void callActionOnBusyChanged();
    void transportKeyChanged();

private:
    AbonentSipProxySpecificData* EditBlock();
    const AbonentSipProxySpecificData& EditView() const;
    const AbonentSipProxySpecificData& Stored() const;
    // The login and user name check against a domain.
    QString ValidateName(const QString& name, const QString& domain) const;
    // Whether every edited domain, login and user name passes its check.
    bool EditedSipFieldsValid() const;
    template <class T>
    void Set(T AbonentSipProxySpecificData::*member, const T& value, void (AbonentSipProxySpecificObject::*changed)());
    template <class T>
    void Restore(T AbonentSipProxySpecificData::*member, void (AbonentSipProxySpecificObject::*changed)());

    // Children of the object.
    SipNumbersObject* m_sipNumbers;
    SipProxyStringsObject* m_assistAbonentIds;
    SipProxyStringsObject* m_sipProxies;
};
} // namespace OrvAdmin::Ui
