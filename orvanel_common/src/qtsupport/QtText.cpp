#include "qtsupport/QtText.h"

#include <algorithm>
#include <cstdint>

namespace QtCommon
{
std::wstring ToStdWString(const QString& text)
{
    std::wstring wide = text.toStdWString();
    const size_t nul = wide.find(L'\0');
    if (nul != std::wstring::npos)
        wide.resize(nul);
    return wide;
}

QString ToQString(const std::wstring& text)
{
    // Most texts (ids, titles, numbers) are characters of the Basic
    // Multilingual Plane outside the surrogate range, one UTF-16 unit each:
    // those are copied unit by unit. Qt's own conversion builds a decoder per
    // call, which costs more than the copy for the short texts of a
    // configuration's hundreds of thousands of entries; it stays for the rest
    // (supplementary characters, surrogate values, values beyond Unicode) and
    // for the empty text, so every result is the one Qt gives. The text ends
    // at its first NUL; the copy looks for it as it goes (a search of its own
    // was a second pass over every text).
    const size_t size = text.size();
    if (size != 0)
    {
        QString result(static_cast<qsizetype>(size), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(result.data());
        size_t i = 0;
        for (; i < size; ++i)
        {
            const auto unit = static_cast<std::uint32_t>(text[i]);
            if (unit == 0 || (unit >= 0xD800 && (unit < 0xE000 || unit > 0xFFFF)))
                break;
            out[i] = static_cast<char16_t>(unit);
        }
        if (i == size)
            return result;
        if (i != 0 && text[i] == L'\0')
        {
            result.truncate(static_cast<qsizetype>(i));
            return result;
        }
    }
    const size_t nul = text.find(L'\0');
    if (nul == std::wstring::npos)
        return QString::fromStdWString(text);
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(nul));
}

std::vector<std::wstring> ToStdWStringVector(const QStringList& list)
{
    std::vector<std::wstring> result;
    result.reserve(static_cast<size_t>(list.size()));
    for (const QString& text : list)
        result.push_back(ToStdWString(text));
    return result;
}

std::vector<std::wstring> ToStdWStringVector(const QSet<QString>& set)
{
    std::vector<std::wstring> result;
    result.reserve(static_cast<size_t>(set.size()));
    for (const QString& text : set)
        result.push_back(ToStdWString(text));
    return result;
}

QStringList ToQStringList(const std::vector<std::wstring>& list)
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(list.size()));
    for (const std::wstring& text : list)
        result.append(ToQString(text));
    return result;
}

QString ReplaceLineBreaks(const QString& text)
{
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    if (!std::any_of(text.cbegin(), text.cend(), isBreak))
        return text;
    QString flat;
    flat.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text)
    {
        if (isBreak(c))
        {
            inRun = true;
            continue;
        }
        if (inRun && !flat.isEmpty())
            flat += u' ';
        inRun = false;
        flat += c;
    }
    if (inRun && !flat.isEmpty())
        flat += u' ';
    return flat;
}
} // namespace QtCommon
