#pragma once
// Value lists of the common enumerations for combo boxes, radio menus and
// filters: one entry per value, {"number": value, "string": display text},
// in declaration order. The QML methods that hand them out are those of
// `EnumConvert` (EnumConvertLists.h); native lists with more keys build on
// the same entries and text order.

#include "qtsupport/UiEnums.h"

#include <QtCore/QList>
#include <QtCore/QMetaEnum>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <functional>
#include <span>

namespace OrvanelCommon::Ui
{
QVariantMap ValueListEntry(int number, const QString& text);

// Every key of the enumeration, in declaration order, whose value is not in
// `excluded` (values that are not the enumeration's exclude nothing).
QVariantList BuildValueList(const QMetaEnum& enumeration, const QList<int>& excluded,
                            const std::function<QString(int)>& text);

template <typename E>
QVariantList BuildValueList(const QList<E>& excluded, const std::function<QString(E)>& text)
{
    QList<int> numbers;
    numbers.reserve(excluded.size());
    for (const E value : excluded)
        numbers.append(static_cast<int>(value));
    return BuildValueList(QMetaEnum::fromType<E>(), numbers,
                          [&text](int value) { return text(static_cast<E>(value)); });
}

// Ascending by the lower-cased "string", compared code unit by code unit
// (no locale collation). Stable: entries with equal texts keep their order.
void SortByText(QVariantList& list);

// The operation modes of an abonent's context menu, in the given order: the
// first mode of each comment kind carries the comment's text, and with
// `addSeparators` the groups and the modes VOX and Off are set apart by
// separator entries ({"number": -1, "string": "", "delegateRole":
// "separator"}); mode entries have "delegateRole" "item". A separator never
// starts or ends the list, nor follows another.
QVariantList OperationModesWithComments(std::span<const IntercomOperationMode> modes, bool addSeparators);
} // namespace OrvanelCommon::Ui
