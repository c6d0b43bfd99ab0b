// Text conversion between wide strings and QString, line-break flattening
// and the desktop helpers.

#include "qtsupport/DesktopHelpers.h"
#include "qtsupport/QtText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QSysInfo>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QHostInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace QtCommon;

// Sets or unsets an environment variable for the span of a test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_previous = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_previous)
            qputenv(m_name, *m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_previous;
};
} // namespace

TEST(QtTextTest, ReplaceLineBreaks)
{
    struct Case
    {
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("one\r\ntwo"), QStringLiteral("one two")},
        {QStringLiteral("\n\nword"), QStringLiteral("word")},
        {QStringLiteral("word\n"), QStringLiteral("word ")},
        {QStringLiteral("\r\n\r\r\n"), QString()},
        {QStringLiteral("a\n\r\nb\rc"), QStringLiteral("a b c")},
        {QStringLiteral("  spaced  out "), QStringLiteral("  spaced  out ")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceLineBreaks(c.input), c.expected) << c.input.toStdString();
    // Without line breaks the input itself comes back, not a copy.
    const QString plain = QString::fromLatin1("no breaks here");
    EXPECT_EQ(ReplaceLineBreaks(plain).constData(), plain.constData());
}

// What Qt's own conversion makes of `text`, which ends at its first NUL.
QString QtTextQtsConversion(const std::wstring& text)
{
    const size_t nul = text.find(L'\0');
    return nul == std::wstring::npos ? QString::fromStdWString(text)
                                     : QString::fromWCharArray(text.data(), static_cast<qsizetype>(nul));
}

void QtTextExpectQtsConversion(const std::wstring& text, const std::string& what)
{
    const QString expected = QtTextQtsConversion(text);
    const QString converted = ToQString(text);
    EXPECT_EQ(converted, expected) << what;
    EXPECT_EQ(converted.isNull(), expected.isNull()) << what;
    EXPECT_EQ(converted.size(), expected.size()) << what;
}

// The copying fast path must give exactly what Qt's conversion gives, null
// and empty included, at every boundary of the range it copies.
TEST(QtTextTest, ToQStringGivesQtsOwnConversion)
{
    const std::vector<std::wstring> cases = {
        L"",
        std::wstring(L"\0abc", 4),
        L"a",
        L"Device 12/7",
        L"Пульт оператора",
        {wchar_t(0x7F), wchar_t(0x80), wchar_t(0x7FF), wchar_t(0x800)},
        {L'a', wchar_t(0xD7FF)},
        {L'a', wchar_t(0xD800), L'b'},
        {wchar_t(0xDBFF), wchar_t(0xDC00)},
        {L'a', wchar_t(0xDFFF)},
        {wchar_t(0xE000), wchar_t(0xFFFD), wchar_t(0xFFFE), wchar_t(0xFFFF)},
        {L'x', wchar_t(0x10000), L'y'},
        {wchar_t(0x1F600)},
        {L'a', wchar_t(0x10FFFF)},
        {L'a', wchar_t(0x110000), L'b'},
        {L'a', wchar_t(-1)},
        std::wstring(1000, L'z') + wchar_t(0x1F600),
        // The text ends at its first NUL, wherever the copy meets it.
        std::wstring(L"ab\0cd", 5),
        {L'a', L'b', L'\0'},
        {L'a', L'\0', wchar_t(0xD800)},
        {L'\0', wchar_t(0x1F600)},
        {L'a', wchar_t(0x1F600), L'\0', L'b'},
        std::wstring(500, L'q') + L'\0' + std::wstring(500, L'r'),
    };
    for (const std::wstring& text : cases)
        QtTextExpectQtsConversion(text, std::to_string(text.size()));
}

// The units are copied in groups of eight and four: texts of every length
// around those widths, of units that copy as they are (the edges of both
// plain ranges among them, where a narrowing could saturate or lose a
// bit), and each unit that is not copied (NUL, surrogates, supplementary
// characters, values beyond Unicode, a negative one) at every position.
TEST(QtTextTest, ToQStringGivesQtsOwnConversionAroundTheGroupWidths)
{
    const wchar_t plain[] = {L'a', wchar_t(0x1), wchar_t(0x7FFF), wchar_t(0x8000), wchar_t(0xD7FF),
                             wchar_t(0xE000), wchar_t(0xFFFF), L'Ж', wchar_t(0x7F), wchar_t(0xFFFE)};
    const wchar_t special[] = {L'\0',           wchar_t(0xD800),   wchar_t(0xDBFF),  wchar_t(0xDC00),
                               wchar_t(0xDFFF),  wchar_t(0x10000),  wchar_t(0x1F600), wchar_t(0x10FFFF),
                               wchar_t(0x110000), wchar_t(0x7FFFFFFF), wchar_t(-1)};
    for (size_t length = 0; length <= 26; ++length)
    {
        std::wstring text;
        for (size_t i = 0; i < length; ++i)
            text += plain[(i * 7 + length) % std::size(plain)];
        QtTextExpectQtsConversion(text, "plain, length " + std::to_string(length));
        for (size_t at = 0; at < length; ++at)
            for (const wchar_t unit : special)
            {
                std::wstring marked = text;
                marked[at] = unit;
                QtTextExpectQtsConversion(marked, "length " + std::to_string(length) + ", unit " +
                                                      std::to_string(static_cast<std::uint32_t>(unit)) +
                                                      " at " + std::to_string(at));
            }
    }
}

TEST(QtTextTest, ConversionsStopAtNulAndKeepNonBmpCharacters)
{
    EXPECT_EQ(ToStdWString(QString::fromUtf16(u"ab\0cd", 5)), L"ab");
    EXPECT_EQ(ToQString(std::wstring(L"ab\0cd", 5)), QStringLiteral("ab"));
    const QString smiley = QStringLiteral("x\U0001F600y");
    const std::wstring wide = ToStdWString(smiley);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[1], static_cast<wchar_t>(0x1F600));
    EXPECT_EQ(ToQString(wide), smiley);
    EXPECT_EQ(ToStdWString(QStringLiteral("Пульт")), L"Пульт");

    const QStringList list{QStringLiteral("b"), QStringLiteral("Ж"), QString()};
    const std::vector<std::wstring> wideList = ToStdWStringVector(list);
    EXPECT_EQ(wideList, (std::vector<std::wstring>{L"b", L"Ж", L""}));
    EXPECT_EQ(ToQStringList(wideList), list);
    const QSet<QString> set{QStringLiteral("p"), QStringLiteral("q")};
    std::vector<std::wstring> expected;
    for (const QString& text : set)
        expected.push_back(text.toStdWString());
    EXPECT_EQ(ToStdWStringVector(set), expected);
}

TEST(QtTextTest, ClientIdentityHashOfHostMachineUserAndProgram)
{
    struct Case
    {
        std::optional<QByteArray> user;
        std::optional<QByteArray> userName;
        QString expectedUser;
    };
    const Case cases[] = {
        {QByteArray("alice"), QByteArray("bob"), QStringLiteral("alice")},
        {std::nullopt, QByteArray("bob"), QStringLiteral("bob")},
        {QByteArray(""), QByteArray("bob"), QStringLiteral("bob")},
        {std::nullopt, std::nullopt, QString()},
    };
    for (const Case& c : cases)
    {
        ScopedEnv user("USER", c.user);
        ScopedEnv userName("USERNAME", c.userName);
        const QString text = QHostInfo::localHostName() + "_" + QString::fromUtf8(QSysInfo::machineUniqueId()) + "_" +
                             c.expectedUser + "_" + QCoreApplication::applicationFilePath();
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        const QString hash = GetClientIdentityHash();
        EXPECT_EQ(hash, expected) << c.expectedUser.toStdString();
        EXPECT_EQ(hash.size(), 32);
        EXPECT_EQ(hash, hash.toLower());
    }
}

TEST(QtTextTest, CapsLockIsOffWithoutAKeyboard)
{
    // The test registration runs the program on the offscreen platform.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(IsCapsLockOn());
}
