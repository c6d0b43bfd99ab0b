#pragma once
// The link states of both ends of a trunk: side X (this system) and side Y
// (the partner), each read from the trunk's state entry while the owning
// state object is valid.

#include "entryobjects/TrunkSideStatusObject.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class OrvBaseObject;
class TrunkStateEntry;

class TrunkStatusObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvAdmin::Ui::TrunkSideStatusObject* xStatus READ xStatus CONSTANT)
    Q_PROPERTY(OrvAdmin::Ui::TrunkSideStatusObject* yStatus READ yStatus CONSTANT)

public:
    TrunkStatusObject(const OrvBaseObject& state, const TrunkStateEntry* entry, QObject* parent);
    ~TrunkStatusObject() override;

    TrunkSideStatusObject* xStatus() const { return m_x; }
    TrunkSideStatusObject* yStatus() const { return m_y; }

private:
    TrunkSideStatusObject* m_x;
    TrunkSideStatusObject* m_y;
};
} // namespace OrvAdmin::Ui
