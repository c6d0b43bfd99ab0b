#include "objects/SipTransportsObject.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
SipTransportsObject::SipTransportsObject(EditSource edit, StoredSource stored, QObject* parent)
    : QObject(parent), m_lists(std::move(edit), std::move(stored))
{
}

void SipTransportsObject::rebuildSipValues()
{
    m_sipValues.clear();
    if (const List* list = m_lists.Edit())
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
    Q_EMIT sipValuesChanged();
}

void SipTransportsObject::resetSipValues()
{
    m_lists.Reset();
    rebuildSipValues();
}
} // namespace OrvAdmin::Ui
