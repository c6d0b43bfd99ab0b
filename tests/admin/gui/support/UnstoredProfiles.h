#pragma once
// The sorted list of connection profiles that views read as
// `_server_conn_model`, over a storage that keeps nothing: for view tests
// that show or edit profiles without the controller's storage.

#include "controller/IServerConnectionsStorage.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"

#include <memory>

namespace guitest
{
class NoProfileStorage final : public OrvAdmin::Ui::IServerConnectionsStorage
{
public:
    void StoreServerConnection(std::shared_ptr<OrvAdmin::Ui::ServerConnection>) override {}
    void StoreServerConnection(std::shared_ptr<OrvAdmin::ServerConnectionValue>) override {}
    void RemoveServerConnection(QString) override {}
};

struct UnstoredProfiles
{
    NoProfileStorage store;
    OrvAdmin::Ui::ServerConnectionsListModel list{&store};
    OrvAdmin::Ui::ServerConnectionsSortModel sorted{&list};
};
} // namespace guitest
