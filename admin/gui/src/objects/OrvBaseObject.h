#pragma once
// The base of every QML object over an entry: the valid flag that turns
// false when the entry dies, and the call-back through which the entry
// forgets an object the JavaScript engine has collected.

#include <QtCore/QObject>

#include <functional>

namespace OrvAdmin::Ui
{
class OrvBaseObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    explicit OrvBaseObject(QObject* parent = nullptr);
    // Runs the destroy call-back, if one is still set.
    ~OrvBaseObject() override;

    bool valid() const { return m_valid; }

    // Marks the object not valid at once; `validChanged` follows from the
    // event loop, once the operation that destroyed the entry has finished.
    void Invalidate();

    // Called once when the object is destroyed; an empty function removes it
    // (the entry it would reach is gone).
    void SetDestroyCallback(std::function<void()> callback);

signals:
    void validChanged();

private:
    bool m_valid = true;
    std::function<void()> m_onDestroyed;
};
} // namespace OrvAdmin::Ui
