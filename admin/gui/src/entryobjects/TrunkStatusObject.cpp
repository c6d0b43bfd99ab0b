#include "entryobjects/TrunkStatusObject.h"

#include "entries/TrunkStateEntry.h"

#include <QtQml/QJSEngine>

namespace OrvAdmin::Ui
{
TrunkStatusObject::TrunkStatusObject(const OrvBaseObject& state, const TrunkStateEntry* entry, QObject* parent)
    : QObject(parent),
      m_x(new TrunkSideStatusObject(state, entry, TrunkStateEntry::kSideX, this)),
      m_y(new TrunkSideStatusObject(state, entry, TrunkStateEntry::kSideY, this))
{
    // QML reads them through properties; they live and die with this object.
    QJSEngine::setObjectOwnership(m_x, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_y, QJSEngine::CppOwnership);
}

TrunkStatusObject::~TrunkStatusObject()
{
    delete m_y;
    delete m_x;
}
} // namespace OrvAdmin::Ui
