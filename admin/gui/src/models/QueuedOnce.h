#pragma once
// One run of work for a whole batch of changes: a tree that removes many
// rows in one pass announces each, and the models over it look at what is
// left once, from the event loop, after the pass.

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <utility>

namespace OrvAdmin::Ui
{
// Queues `work` on `context`'s thread unless `pending` says it is queued
// already; `pending` stays set until `work` clears it.
template <class Work> void QueueOnce(QObject* context, bool& pending, Work&& work)
{
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}
} // namespace OrvAdmin::Ui
