#include "controller/UiPoster.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

namespace OrvAdmin::Ui
{
UiPoster::UiPoster() : m_context(std::make_unique<QObject>())
{
}

UiPoster::~UiPoster() = default;

void UiPoster::Post(std::function<void()> work) const
{
    // One context object for all work keeps one queue, so the order of
    // posting holds across receivers.
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::AutoConnection);
}
} // namespace OrvAdmin::Ui
