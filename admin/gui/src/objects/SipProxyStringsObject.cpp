#include "objects/SipProxyStringsObject.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
SipProxyStringsObject::SipProxyStringsObject(EditSource edit, StoredSource stored, QObject* parent)
    : QObject(parent), m_lists(std::move(edit), std::move(stored))
{
    rebuildSipValues();
}

void SipProxyStringsObject::rebuildSipValues()
{
    m_sipValues.clear();
    if (const List* list = m_lists.Edit())
        for (const QString& text : *list)
            m_sipValues.append(QVariantMap{{QStringLiteral("value"), text}});
    emit sipValuesChanged();
}

void SipProxyStringsObject::resetSipValues()
{
    m_lists.Reset();
    rebuildSipValues();
}

bool SipProxyStringsObject::removeEmptySipValues()
{
    List* edit = m_lists.Edit();
    if (edit == nullptr)
        return false;
    if (detail::RemoveEmptySipItems(*edit))
        rebuildSipValues();
    return *edit != m_lists.Stored();
}

void SipProxyStringsObject::addSipValue()
{
    List* edit = m_lists.Edit();
    if (edit == nullptr)
        return;
    edit->append(QString());
    rebuildSipValues();
    emit setModified(true);
}

void SipProxyStringsObject::deleteSipValue(int index)
{
    List* edit = m_lists.Edit();
    if (edit == nullptr || !detail::EraseSipItem(*edit, index))
        return;
    rebuildSipValues();
    emit setModified(true);
}

void SipProxyStringsObject::setSipValue(const QString& text, int index)
{
    List* edit = m_lists.Edit();
    if (edit != nullptr && detail::SetSipItemText(*edit, index, text))
        emit setModified(true);
}

void SipProxyStringsObject::setSipValues(const QVariantList& values)
{
    List* edit = m_lists.Edit();
    if (edit == nullptr)
        return;
    List list;
    for (const QVariant& value : values)
    {
        const QVariantMap map = value.toMap();
        const auto text = map.constFind(QStringLiteral("value"));
        if (text != map.cend())
            list.append(text->toString());
    }
    if (list == *edit)
        return;
    *edit = std::move(list);
    rebuildSipValues();
    emit setModified(true);
}
} // namespace OrvAdmin::Ui
