/*
 * Works on a text list held by the owner and mirrors it as maps for QML. Changes are made in the
 * owner's list first, then the mirror is rebuilt from it, so the two agree once a structural edit
 * returns. A changed text alone is reported without a rebuild.
 */
#include "objects/SipProxyStringsObject.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
SipProxyStringsObject::SipProxyStringsObject(EditSource edit, StoredSource stored, QObject* parent)
    : QObject(parent), m_lists(std::move(edit), std::move(stored))
{
    // Calls the edit source already during construction, so the owner's buffer must be ready to be
    // looked up by then.
    rebuildSipValues();
}

void SipProxyStringsObject::rebuildSipValues()
{
    m_sipValues.clear();
    if (const List* list = m_lists.Edit())
        for (const QString& text : *list)
            m_sipValues.append(QVariantMap{{QStringLiteral("value"), text}});
    Q_EMIT sipValuesChanged();
}

void SipProxyStringsObject::resetSipValues()
{
    m_lists.Reset();
    rebuildSipValues();
}

bool SipProxyStringsObject::removeEmptySipValues()
{
    bool removed = false;
    // With "a" stored and "a", "" in the buffer, `removed` becomes true and `differs` false.
    const bool differs = m_lists.RemoveEmpty(removed);
    if (removed)
        rebuildSipValues();
    return differs;
}

void SipProxyStringsObject::addSipValue()
{
    List* edit = m_lists.Edit();
    if (edit == nullptr)
        return;
    edit->append(QString());
    ShowEdited();
}

void SipProxyStringsObject::deleteSipValue(int index)
{
    if (m_lists.Erase(index))
        ShowEdited();
}

void SipProxyStringsObject::setSipValue(const QString& text, int index)
{
    if (m_lists.SetText(index, text))
        Q_EMIT setModified(true);
}

void SipProxyStringsObject::setSipValues(const QVariantList& values)
{
    if (m_lists.Edit() == nullptr)
        return;
    List list;
    for (const QVariant& value : values)
    {
        const QVariantMap map = value.toMap();
        const auto text = map.constFind(QStringLiteral("value"));
        if (text != map.cend())
            list.append(text->toString());
    }
    // Writing back the list already held changes nothing and emits nothing, so a binding that
    // echoes the value stops here.
    if (m_lists.Replace(std::move(list)))
        ShowEdited();
}

void SipProxyStringsObject::ShowEdited()
{
    rebuildSipValues();
    Q_EMIT setModified(true);
}
} // namespace OrvAdmin::Ui
