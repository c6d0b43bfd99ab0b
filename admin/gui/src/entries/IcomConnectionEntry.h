#pragma once
// An intercom connection and its members.

#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/ObjectEntry.h"
#include "uirecords/IcomConnectionData.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/container/stable_vector.hpp>

namespace OrvAdmin::Ui
{
class IcomConnectionEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    explicit IcomConnectionEntry(IcomConnectionData data);

    IcomConnectionData data;
    // The connection's row in the list of connections, kept current by the
    // list's owner.
    std::uint64_t index = 0;
    // Members never move while they live: QML and the links hold them.
    boost::container::stable_vector<IcomAbonentEntry> members;
    QList<QString> customAttributeValues;

    // Connection change records rebuilt from the entries.
    // The connection's id and type and, per member in order, its abonent id
    // and type.
    void FillRestConnectionIds(RestApi::OrvIntercomConnection& record) const;
    // The whole connection record and every member's whole record.
    void FillRestConnectionFull(RestApi::OrvIntercomConnection& record) const;

    // Titles taken from the members.
    QString GetReplicationMasterAbonentId() const;
    QString GetReplicationMasterName() const;
    // The id of an admin connection; empty for an intercom connection.
    QString GetAdminConnectionId() const;

    // Derived values over the members.
    // Members that listen and speak make a dialog; tapping or being off
    // changes nothing; Off without channel-linked members.
    OrvanelCommon::Ui::IntercomConnectionState GetCombinedConnectState() const;
    // A partner connection with a member on a service device.
    bool IsServiceConnection() const;
    bool HasReplicationMaster() const;

    // Member test (EntryState.cpp).
    // Whether a member's abonent id is exactly `abonentId`.
    bool HasMemberWithId(const QString& abonentId) const;

    // Item-model data (EntryDataIcom.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;

    // Object notifications: the connection's object, then each member's, hear `connectionsChanged`.
    void OnConnectionsChanged();
};
} // namespace OrvAdmin::Ui
