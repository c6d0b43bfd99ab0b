#pragma once
// The list steps the SIP list objects share: index checks, removal, text
// edits and dropping empty items, for lists of SIP numbers and of texts.

#include "uirecords/SipNumberData.h"

#include <QtCore/QString>

#include <algorithm>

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
} // namespace OrvAdmin::Ui::detail
