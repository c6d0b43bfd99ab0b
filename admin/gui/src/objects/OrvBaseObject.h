#pragma once
// The base of every QML object over an entry: the entry's identity as QML
// sees it, the valid flag that turns false when the entry dies, and the
// call-back through which the entry forgets an object the JavaScript engine
// has collected.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;

namespace OrvAdmin::Ui
{
class EntryBase;

class OrvBaseObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("OrvBaseObject is an abstract base class.")
    // Read again after `validChanged`: a dead entry's object reads 0 and an
    // empty id.
    Q_PROPERTY(quint64 entryPtr READ entryPtr NOTIFY validChanged)
    Q_PROPERTY(QString id READ id NOTIFY validChanged)
    Q_PROPERTY(OrvAdmin::Ui::EntryType type READ type CONSTANT)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    explicit OrvBaseObject(QObject* parent = nullptr);
    // Runs the destroy call-back while the object is still valid.
    ~OrvBaseObject() override;

    // The text QML shows for the object; empty by default.
    Q_INVOKABLE virtual QString getTitle() const;
    // The title, or the id when the title is empty.
    Q_INVOKABLE QString getTitleOrId() const;

    // The entry; null when the object is not valid or has none. The object
    // classes over an entry override these three and `getType`.
    virtual EntryBase* getEntryPtr() const;
    virtual QString getId() const;
    virtual EntryType getType() const;

    quint64 entryPtr() const;
    QString id() const { return getId(); }
    EntryType type() const { return getType(); }
    bool valid() const { return m_valid; }

    // Stores a different flag; signals it unless `silent`.
    void setValid(bool valid, bool silent);

    // Marks the object not valid at once; `validChanged` follows from the
    // event loop, once the operation that destroyed the entry has finished.
    void Invalidate();

    // Called once when the object is destroyed, valid or not; an empty
    // function removes it (the entry it would reach is gone).
    void SetDestroyCallback(std::function<void()> callback);

    // Whether the script engine that showed the object to QML has collected
    // its last reference and queued its deletion: QML reads such an object as
    // null, so it is no object to hand out any more.
    bool Condemned() const;
    // Remembers the engine QML reached the object through (its first one),
    // for objects QML only reads and never connects to.
    void RememberEngine(QJSEngine* engine);

Q_SIGNALS:
    void validChanged();

protected:
    // Remembers the engine of QML's first connection to the object (a
    // binding or a handler): once collected, the object no longer knows it.
    void connectNotify(const QMetaMethod& signal) override;

private:
    bool m_valid = true;
    std::function<void()> m_onDestroyed;
    QPointer<QJSEngine> m_engine;
};
} // namespace OrvAdmin::Ui
