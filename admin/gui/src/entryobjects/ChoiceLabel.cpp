#include "entryobjects/ChoiceLabel.h"

namespace OrvAdmin::Ui
{
namespace
{
// The id between the opening bracket at `open` and the final ")".
QString EnclosedBy(const QString& text, qsizetype open)
{
    return text.mid(open + 1, text.size() - open - 2);
}
} // namespace

QString ChoiceLabel(const QString& title, const QString& id)
{
    return QStringLiteral("%1 (%2)").arg(title, id);
}

QString IdOfChoiceLabel(const QString& text)
{
    if (!text.endsWith(QLatin1Char(')')))
        return text;
    // From the end leftwards: `excess` counts the closing brackets over the
    // opening ones after the current place, the final one left out. An
    // opening bracket after a blank, met while that count is 0, starts an
    // id whose brackets balance; once the count falls below 0 no opening
    // bracket further left can.
    qsizetype excess = 0;
    for (qsizetype at = text.size() - 2; at >= 1 && excess >= 0; --at)
    {
        const QChar c = text[at];
        if (c == QLatin1Char(')'))
            ++excess;
        else if (c == QLatin1Char('('))
        {
            if (excess == 0 && text[at - 1] == QLatin1Char(' '))
                return EnclosedBy(text, at);
            --excess;
        }
    }
    if (text.size() >= 3)
        if (const qsizetype blank = text.lastIndexOf(QStringLiteral(" ("), text.size() - 3); blank >= 0)
            return EnclosedBy(text, blank + 1);
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    return open < 0 ? text : EnclosedBy(text, open);
}
} // namespace OrvAdmin::Ui
