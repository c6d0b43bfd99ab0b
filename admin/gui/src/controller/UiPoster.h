#pragma once
// Hands work to the GUI thread: every function posted through one poster
// runs on the thread that created it, in posting order, whatever thread
// posted it (directly when that is the GUI thread itself, as Qt's automatic
// connection does). Work still queued when the poster is destroyed is
// dropped. Work for a receiver holds it weakly: a receiver gone before the
// work arrives is skipped.

#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace OrvAdmin::Ui
{
class UiPoster
{
public:
    // On the GUI thread.
    UiPoster();
    ~UiPoster();
    UiPoster(const UiPoster&) = delete;
    UiPoster& operator=(const UiPoster&) = delete;

    // Any thread.
    void Post(std::function<void()> work) const;

    // Posts `work(receiver)`; nothing when `receiver` is empty.
    template <class R, class F> void PostTo(const std::shared_ptr<R>& receiver, F&& work) const
    {
        if (!receiver)
            return;
        Post([weak = std::weak_ptr<R>(receiver), work = std::forward<F>(work)]() mutable {
            if (const std::shared_ptr<R> target = weak.lock())
                work(*target);
        });
    }

private:
    std::unique_ptr<QObject> m_context;
};
} // namespace OrvAdmin::Ui
