#pragma once
// Dispatches a batch of server notifications on the GUI thread: each goes,
// by its exact type name, to the receivers that keep the notified data, in
// batch order; every effect of one is complete before the next. A name that
// no receiver takes is only logged.

#include <memory>
#include <string_view>

#include "controller/GuiReceivers.h"
#include "rest_client/ClientEvents.h"

namespace OrvAdmin::Ui
{
class ControllerLog;

class NotificationDispatcher
{
public:
    NotificationDispatcher(const GuiReceivers& receivers, const ControllerLog& log);

    // GUI thread. The batch is shared with the event that carried it and
    // nothing changes it any more.
    void Dispatch(const std::shared_ptr<const OrvanelCommon::Event::NotifyList>& batch) const;

    // Whether `typeName` names one of the kinds dispatched here.
    static bool IsKnownKind(std::wstring_view typeName);

private:
    const GuiReceivers& m_receivers;
    const ControllerLog& m_log;
};
} // namespace OrvAdmin::Ui
