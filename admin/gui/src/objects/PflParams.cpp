/*
 * Moves the new id into the object and stores the mode beside it, without emitting.
 */
#include "objects/PflParams.h"

#include <utility>

namespace OrvAdmin::Ui
{
PflParams::PflParams(QObject* parent) : QObject(parent) {}

PflParams::~PflParams() = default;

void PflParams::Set(QString abonentId, OrvanelCommon::Ui::PflType type)
{
    m_abonentId = std::move(abonentId);
    m_pflType = type;
}
} // namespace OrvAdmin::Ui
