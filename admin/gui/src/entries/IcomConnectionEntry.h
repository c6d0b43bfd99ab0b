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
    // Members never move while they live: QML and the links hold them.
    boost::container::stable_vector<IcomAbonentEntry> members;
    QList<QString> customAttributeValues;

    // Object notifications: the connection's object, then each member's, hear `connectionsChanged`.
    void OnConnectionsChanged();
};
} // namespace OrvAdmin::Ui
