#pragma once
// The list steps the SIP list objects share: index checks, removal, text
// edits, dropping empty items, and the edit and stored lists they work on,
// for lists of SIP numbers, texts and transports.

#include "uirecords/SipNumberData.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <utility>

namespace OrvAdmin::Ui::detail
{
inline QString& SipItemText(SipNumberData& item) { return item.number; }
inline const QString& SipItemText(const SipNumberData& item) { return item.number; }
inline QString& SipItemText(QString& item) { return item; }
inline const QString& SipItemText(const QString& item) { return item; }

template <class List> bool SipIndexValid(const List& list, int index)
{
    return index >= 0 && static_cast<long long>(index) < static_cast<long long>(list.size());
}

// Whether an item went.
template <class List> bool EraseSipItem(List& list, int index)
{
    if (!SipIndexValid(list, index))
        return false;
    list.erase(list.begin() + index);
    return true;
}

// Whether the item's text changed.
template <class List> bool SetSipItemText(List& list, int index, const QString& text)
{
    if (!SipIndexValid(list, index) || SipItemText(list[index]) == text)
        return false;
    SipItemText(list[index]) = text;
    return true;
}

// Whether any item went; the others keep their order.
template <class List> bool RemoveEmptySipItems(List& list)
{
    const auto kept = std::remove_if(list.begin(), list.end(), [](const auto& item) { return SipItemText(item).isEmpty(); });
    if (kept == list.end())
        return false;
    list.erase(kept, list.end());
    return true;
}

// The two lists a SIP list object works on, looked up through the owner on
// every access: the edit list in its edit buffer and the stored list in its
// entry. A missing stored list reads as empty; a missing edit list leaves
// nothing to edit.
template <class List> class SipListSources
{
public:
    using EditSource = std::function<List*()>;
    using StoredSource = std::function<const List*()>;

    SipListSources(EditSource edit, StoredSource stored) : m_edit(std::move(edit)), m_stored(std::move(stored)) {}

    List* Edit() const { return m_edit ? m_edit() : nullptr; }
    const List& Stored() const
    {
        static const List kEmpty;
        const List* stored = m_stored ? m_stored() : nullptr;
        return stored != nullptr ? *stored : kEmpty;
    }
    // The edit list becomes the stored one again.
    void Reset() const
    {
        List* edit = Edit();
        const List& stored = Stored();
        if (edit != nullptr && edit != &stored)
            *edit = stored;
    }

    // The edit steps; each tells whether the edit list changed (nothing
    // changes without one).
    bool Erase(int index) const
    {
        List* edit = Edit();
        return edit != nullptr && EraseSipItem(*edit, index);
    }
    bool SetText(int index, const QString& text) const
    {
        List* edit = Edit();
        return edit != nullptr && SetSipItemText(*edit, index, text);
    }
    bool Replace(List list) const
    {
        List* edit = Edit();
        if (edit == nullptr || list == *edit)
            return false;
        *edit = std::move(list);
        return true;
    }
    // Drops the empty items; `removed` tells whether any went. Whether the
    // edit list now differs from the stored one (false without one).
    bool RemoveEmpty(bool& removed) const
    {
        List* edit = Edit();
        removed = edit != nullptr && RemoveEmptySipItems(*edit);
        return edit != nullptr && *edit != Stored();
    }

private:
    EditSource m_edit;
    StoredSource m_stored;
};
} // namespace OrvAdmin::Ui::detail
