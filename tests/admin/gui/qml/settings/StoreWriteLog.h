// Which stores a settings page writes, in the order it writes them: every
// followed property's change is logged as "<prefix><name>". A write of an
// unchanged value changes nothing and is not logged, as the stores
// themselves ignore it.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QStringList>

#include <utility>

namespace guitest
{
class StoreWriteLog : public QObject
{
    Q_OBJECT

public:
    // Follows the properties of `store` named in `only`, or all that notify
    // when `only` is empty.
    void Follow(QObject* store, const QString& prefix, const QStringList& only = {})
    {
        const QMetaObject* type = store->metaObject();
        const int slot = metaObject()->indexOfSlot("changed()");
        for (int i = 0; i < type->propertyCount(); ++i)
        {
            const QMetaProperty property = type->property(i);
            const QString name = QString::fromLatin1(property.name());
            if (!property.hasNotifySignal() || (!only.isEmpty() && !only.contains(name)))
                continue;
            const QPair<const QObject*, int> key(store, property.notifySignalIndex());
            if (!m_names.contains(key))
                QMetaObject::connect(store, property.notifySignalIndex(), this, slot);
            m_names[key].append(prefix + name);
        }
    }

    // The writes since the last call.
    QStringList Take() { return std::exchange(m_writes, {}); }

private Q_SLOTS:
    void changed() { m_writes += m_names.value(qMakePair(static_cast<const QObject*>(sender()), senderSignalIndex())); }

private:
    QHash<QPair<const QObject*, int>, QStringList> m_names;
    QStringList m_writes;
};
} // namespace guitest
