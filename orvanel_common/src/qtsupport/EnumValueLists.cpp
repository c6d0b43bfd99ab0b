#include "qtsupport/EnumValueLists.h"

#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumHelpers.h"

#include <algorithm>
#include <set>

namespace OrvanelCommon::Ui
{
namespace
{
const QString& NumberKey()
{
    static const QString key = QStringLiteral("number");
    return key;
}

const QString& StringKey()
{
    static const QString key = QStringLiteral("string");
    return key;
}

const QString& DelegateRoleKey()
{
    static const QString key = QStringLiteral("delegateRole");
    return key;
}

QVariantMap SeparatorEntry()
{
    QVariantMap entry = ValueListEntry(-1, QStringLiteral(""));
    entry.insert(DelegateRoleKey(), QStringLiteral("separator"));
    return entry;
}
} // namespace

QVariantMap ValueListEntry(int number, const QString& text)
{
    QVariantMap entry;
    entry.insert(NumberKey(), number);
    entry.insert(StringKey(), text);
    return entry;
}

QVariantList BuildValueList(const QMetaEnum& enumeration, const QList<int>& excluded,
                            const std::function<QString(int)>& text)
{
    const std::set<int> skip(excluded.begin(), excluded.end());
    QVariantList list;
    for (int i = 0; i < enumeration.keyCount(); ++i)
    {
        const int value = enumeration.value(i);
        if (skip.count(value) == 0)
            list.append(ValueListEntry(value, text(value)));
    }
    return list;
}

void SortByText(QVariantList& list)
{
    std::vector<std::pair<QString, QVariant>> keyed;
    keyed.reserve(static_cast<std::size_t>(list.size()));
    for (QVariant& entry : list)
        keyed.emplace_back(entry.toMap().value(StringKey()).toString().toLower(), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0; });
    list.clear();
    for (auto& [key, entry] : keyed)
        list.append(std::move(entry));
}

QVariantList OperationModesWithComments(std::span<const IntercomOperationMode> modes, bool addSeparators)
{
    const EnumConvert& convert = EnumConvert::Shared();
    std::set<IntercomOperationModeComment> seen;
    QVariantList result;
    for (const IntercomOperationMode mode : modes)
    {
        QString text = convert.intercomOperationModeToStr(mode);
        const IntercomOperationModeComment comment = OperationModeComment(mode);
        if (comment != IntercomOperationModeComment::None && seen.insert(comment).second)
        {
            // The "with Tap" group follows the plain modes without a break.
            if (comment != IntercomOperationModeComment::WithTap && addSeparators && !result.isEmpty())
                result.append(SeparatorEntry());
            text += QStringLiteral(" \u2013 ") + convert.intercomOperationModeCommentToStr(comment);
        }
        if ((mode == IntercomOperationMode::Vox || mode == IntercomOperationMode::ForcedOff) && addSeparators &&
            !result.isEmpty())
            result.append(SeparatorEntry());
        QVariantMap entry = ValueListEntry(static_cast<int>(mode), text);
        entry.insert(DelegateRoleKey(), QStringLiteral("item"));
        result.append(entry);
    }
    return result;
}
} // namespace OrvanelCommon::Ui
