#include "controller/UiPoster.h"

#include <deque>
#include <mutex>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QThread>

namespace OrvAdmin::Ui
{
namespace
{
QEvent::Type WorkEventKind()
{
    static const QEvent::Type kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
}

// Keeps the posted work in a queue of its own; Qt's event only says that
// one more piece is waiting. The queue's lock is taken before the GUI thread
// looks at the event, so everything the posting thread did before posting
// (the work, what it captured, the event itself) is ordered before the GUI
// thread's use of it, also for tools that cannot see into Qt's own locks.
class WorkReceiver final : public QObject
{
public:
    void Post(std::function<void()> work)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back(std::move(work));
        QCoreApplication::postEvent(this, new QEvent(WorkEventKind()));
    }

    bool event(QEvent* event) override
    {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (event->type() != WorkEventKind())
                return QObject::event(event);
            if (m_queue.empty())
                return true;
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (work)
            work();
        return true;
    }

private:
    std::mutex m_lock;
    std::deque<std::function<void()>> m_queue;
};
} // namespace

UiPoster::UiPoster() : m_context(std::make_unique<WorkReceiver>())
{
    (void)WorkEventKind(); // registered before any thread posts
}

UiPoster::~UiPoster() = default;

void UiPoster::Post(std::function<void()> work) const
{
    // As Qt's automatic connection: at once on the GUI thread itself, else
    // queued there, in posting order across all receivers.
    if (QThread::currentThread() == m_context->thread())
    {
        work();
        return;
    }
    static_cast<WorkReceiver*>(m_context.get())->Post(std::move(work));
}
} // namespace OrvAdmin::Ui
