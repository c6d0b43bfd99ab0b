#include "objects/SipTransportsObject.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
SipTransportsObject::SipTransportsObject(EditSource edit, StoredSource stored, QObject* parent)
    : QObject(parent), m_edit(std::move(edit)), m_stored(std::move(stored))
{
}

void SipTransportsObject::rebuildSipValues()
{
    m_sipValues.clear();
    if (const List* list = m_edit ? m_edit() : nullptr)
    {
        for (const SipTransportInfoData& item : *list)
        {
            const bool initialized = !item.internalKey.isEmpty() && item.internalId >= 0;
            m_sipValues.append(QVariantMap{
                {QStringLiteral("string"),
                 initialized ? item.userName + QLatin1Char(' ') + item.internalInfo : tr("Not initialized")},
                {QStringLiteral("number"), initialized ? item.internalKey : QString()},
            });
        }
    }
    emit sipValuesChanged();
}

void SipTransportsObject::resetSipValues()
{
    List* edit = m_edit ? m_edit() : nullptr;
    const List* stored = m_stored ? m_stored() : nullptr;
    if (edit != nullptr && edit != stored)
    {
        if (stored != nullptr)
            *edit = *stored;
        else
            edit->clear();
    }
    rebuildSipValues();
}
} // namespace OrvAdmin::Ui
