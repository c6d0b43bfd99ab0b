#pragma once
// The one place where text crosses between the libraries' wide strings and
// Qt's strings. wchar_t is 32 bits here: a character outside the Basic
// Multilingual Plane is one wchar_t on the wide side and a surrogate pair in
// a QString, and converts back unchanged.

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>
#include <vector>

namespace QtCommon
{
// The text up to its first NUL character.
std::wstring ToStdWString(const QString& text);
QString ToQString(const std::wstring& text);

// Element by element, in the list's (or the set's iteration) order.
std::vector<std::wstring> ToStdWStringVector(const QStringList& list);
std::vector<std::wstring> ToStdWStringVector(const QSet<QString>& set);
QStringList ToQStringList(const std::vector<std::wstring>& list);

// For texts that must stay on one line: a run of CR and LF characters at the
// start is dropped, every later run becomes one space (a run at the end one
// trailing space). A text without line breaks comes back as it is (shared).
QString ReplaceLineBreaks(const QString& text);
} // namespace QtCommon
