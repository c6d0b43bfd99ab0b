#include "objects/OrvBaseObject.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include <utility>

namespace OrvAdmin::Ui
{
OrvBaseObject::OrvBaseObject(QObject* parent) : QObject(parent) {}

OrvBaseObject::~OrvBaseObject()
{
    if (auto callback = std::exchange(m_onDestroyed, nullptr))
        callback();
}

void OrvBaseObject::Invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    QPointer<OrvBaseObject> target(this);
    QMetaObject::invokeMethod(
        this,
        [target] {
            if (target)
                emit target->validChanged();
        },
        Qt::QueuedConnection);
}

void OrvBaseObject::SetDestroyCallback(std::function<void()> callback) { m_onDestroyed = std::move(callback); }
} // namespace OrvAdmin::Ui
