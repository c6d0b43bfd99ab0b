#pragma once
// Which abonent's pre-fade listening is active, and in which mode. The data
// manager keeps one and rewrites both values when the server reports new
// ones, then signals its own `pflParamsChanged`, on which the views' bindings
// rest; the object's own signals are never emitted. An object made in QML
// keeps its defaults (no abonent, Off). GUI thread only.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class PflParams : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString abonentId READ abonentId NOTIFY abonentIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::PflType pflType READ pflType NOTIFY pflTypeChanged)

public:
    explicit PflParams(QObject* parent = nullptr);
    ~PflParams() override;

    QString abonentId() const { return m_abonentId; }
    OrvanelCommon::Ui::PflType pflType() const { return m_pflType; }

    // The owner's writes; nothing is signalled here.
    void Set(QString abonentId, OrvanelCommon::Ui::PflType type);

Q_SIGNALS:
    void abonentIdChanged();
    void pflTypeChanged();

private:
    QString m_abonentId;
    OrvanelCommon::Ui::PflType m_pflType = OrvanelCommon::Ui::PflType::Off;
};
} // namespace OrvAdmin::Ui
