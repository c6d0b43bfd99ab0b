#include "objects/OrvBaseObject.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQml/QJSValue>

#include <cstdint>

#include <utility>

namespace OrvAdmin::Ui
{
OrvBaseObject::OrvBaseObject(QObject* parent) : QObject(parent) {}

OrvBaseObject::~OrvBaseObject()
{
    // The entry clears the call-back when it dies first; while it is set the
    // entry is alive and must forget this object, valid or not (an object can
    // turn itself not valid while its entry lives on).
    auto callback = std::exchange(m_onDestroyed, nullptr);
    if (callback)
        callback();
}

QString OrvBaseObject::getTitle() const { return QString(); }

QString OrvBaseObject::getTitleOrId() const
{
    QString title = getTitle();
    return title.isEmpty() ? getId() : title;
}

EntryBase* OrvBaseObject::getEntryPtr() const { return nullptr; }

QString OrvBaseObject::getId() const { return QString(); }

EntryType OrvBaseObject::getType() const { return EntryType::Device; }

// The same number the entry registry hands out for an entry (its address),
// computed here because the entries sit above the objects.
quint64 OrvBaseObject::entryPtr() const
{
    return m_valid ? static_cast<quint64>(reinterpret_cast<std::uintptr_t>(getEntryPtr())) : 0;
}

void OrvBaseObject::setValid(bool valid, bool silent)
{
    if (m_valid == valid)
        return;
    m_valid = valid;
    if (!silent)
        Q_EMIT validChanged();
}

void OrvBaseObject::Invalidate()
{
    if (!m_valid)
        return;
    setValid(false, true);
    QPointer<OrvBaseObject> target(this);
    QMetaObject::invokeMethod(
        this,
        [target] {
            if (target)
                Q_EMIT target->validChanged();
        },
        Qt::QueuedConnection);
}

void OrvBaseObject::SetDestroyCallback(std::function<void()> callback) { m_onDestroyed = std::move(callback); }

namespace
{
// The engine QML last reached an object through. An object QML only read
// (no binding, no handler) may never learn its engine, yet be collected:
// any engine refuses to wrap an object whose deletion is queued, and the
// program has one.
QPointer<QJSEngine>& EngineSeen()
{
    static QPointer<QJSEngine> engine;
    return engine;
}
} // namespace

bool OrvBaseObject::Condemned() const
{
    // The engine wraps no object whose deletion it has queued; a living one
    // it hands its wrapper again.
    QJSEngine* const engine = m_engine ? m_engine.data() : EngineSeen().data();
    return engine != nullptr && engine->newQObject(const_cast<OrvBaseObject*>(this)).isNull();
}

void OrvBaseObject::RememberEngine(QJSEngine* engine)
{
    if (engine == nullptr)
        return;
    EngineSeen() = engine;
    if (!m_engine)
        m_engine = engine;
}

void OrvBaseObject::connectNotify(const QMetaMethod& signal)
{
    QObject::connectNotify(signal);
    if (!m_engine)
        RememberEngine(qjsEngine(this));
}
} // namespace OrvAdmin::Ui
