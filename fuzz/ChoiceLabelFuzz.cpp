// Fuzzes the state machine entry editor's labels of devices and abonents
// (ChoiceLabel): the input's UTF-8 text up to its first NUL is a title, the
// rest an id (a panel's label is the same with its device's and abonent's
// titles as the title). The id read back from the label of a title and an
// id must be the id whenever the id's brackets balance, whatever the title,
// and whenever neither holds a blank before a bracket; the whole input read
// as a label must give a part of it. Anything else (a crash, a sanitizer
// report) is a fault too.

#include "entryobjects/ChoiceLabel.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Every prefix opens at least as many brackets as it closes, and the whole
// closes them all.
bool Balanced(const QString& text)
{
    qsizetype depth = 0;
    for (const QChar c : text)
    {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    return depth == 0;
}

void CheckReadBack(const QString& title, const QString& id)
{
    const QString label = OrvAdmin::Ui::ChoiceLabel(title, id);
    const QString read = OrvAdmin::Ui::IdOfChoiceLabel(label);
    const QString separator = QStringLiteral(" (");
    const bool mustMatch = Balanced(id) || (!title.contains(separator) && !id.contains(separator));
    if (mustMatch && read != id)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const QString whole = QString::fromUtf8(text, static_cast<qsizetype>(size));
    const QString read = OrvAdmin::Ui::IdOfChoiceLabel(whole);
    if (!whole.contains(read))
        std::abort();
    const void* nul = std::memchr(text, 0, size);
    if (nul == nullptr)
        return 0;
    const auto titleSize = static_cast<qsizetype>(static_cast<const char*>(nul) - text);
    const QString title = QString::fromUtf8(text, titleSize);
    const QString id = QString::fromUtf8(text + titleSize + 1, static_cast<qsizetype>(size) - titleSize - 1);
    CheckReadBack(title, id);
    return 0;
}
