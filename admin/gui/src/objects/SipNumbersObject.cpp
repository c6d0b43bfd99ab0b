/*
 * Edits a list of numbers that belongs to the owner and keeps a QVariantList copy of it for QML.
 * An edit goes through the list helper first; when the rows must change, the copy is rebuilt and
 * signalled before the owner hears of the edit. The edit list is looked up anew in each call, so
 * no pointer to it outlives a call.
 */
#include "objects/SipNumbersObject.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
SipNumbersObject::SipNumbersObject(EditSource edit, StoredSource stored, bool withDefault, QObject* parent)
    : QObject(parent), m_lists(std::move(edit), std::move(stored)), m_withDefault(withDefault)
{
}

void SipNumbersObject::rebuildSipValues()
{
    m_sipValues.clear();
    if (const List* list = m_lists.Edit())
        for (const SipNumberData& item : *list)
            m_sipValues.append(QVariantMap{{QStringLiteral("value"), item.number},
                                           {QStringLiteral("defaultNumber"), item.checked}});
    Q_EMIT sipValuesChanged();
}

void SipNumbersObject::resetSipValues()
{
    m_lists.Reset();
    rebuildSipValues();
}

// Removal and difference are separate answers: with "10" stored and "10", "" in the buffer, the
// empty item goes and the rows are rebuilt, yet the result is false because the lists match again.
// The owner gets the result instead of a signal.
bool SipNumbersObject::removeEmptySipValues()
{
    bool removed = false;
    const bool differs = m_lists.RemoveEmpty(removed);
    if (removed)
        rebuildSipValues();
    return differs;
}

void SipNumbersObject::addSipValue()
{
    List* edit = m_lists.Edit();
    if (edit == nullptr)
        return;
    // The emptiness is read before the item goes in: the first number gets true, a second one
    // false.
    edit->emplace_back(QString(), edit->empty());
    ShowEdited();
}

void SipNumbersObject::deleteSipValue(int index)
{
    if (m_lists.Erase(index))
        ShowEdited();
}

void SipNumbersObject::setSipValue(const QString& text, int index)
{
    if (m_lists.SetText(index, text))
        Q_EMIT setModified(true);
}

void SipNumbersObject::setCheckedNumber(bool checked, int index)
{
    List* edit = m_lists.Edit();
    if (edit == nullptr || !detail::SipIndexValid(*edit, index))
        return;
    for (SipNumberData& item : *edit)
        item.checked = false;
    if (!checked)
        return;
    (*edit)[static_cast<std::size_t>(index)].checked = true;
    ShowEdited();
}

void SipNumbersObject::setSipValues(const QVariantList& values)
{
    if (m_lists.Edit() == nullptr)
        return;
    List list;
    for (const QVariant& value : values)
    {
        // A value that is no map converts to an empty one and is skipped below.
        const QVariantMap map = value.toMap();
        const auto number = map.constFind(QStringLiteral("value"));
        const auto checked = map.constFind(QStringLiteral("defaultNumber"));
        if (number == map.cend() || checked == map.cend())
            continue;
        list.emplace_back(number->toString(), checked->toBool());
    }
    if (m_lists.Replace(std::move(list)))
        ShowEdited();
}

void SipNumbersObject::ShowEdited()
{
    rebuildSipValues();
    Q_EMIT setModified(true);
}
} // namespace OrvAdmin::Ui
