// The byte-limit validator (directly and as QML creates and drives it) and
// the identifier rule for texts from QML.

#include "qtsupport/CharacterByteLimitValidator.h"
#include "qtsupport/NameRule.h"
#include "QtTestApp.h"

#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

namespace
{
using OrvanelCommon::Ui::CharacterByteLimitValidator;

// Any code point above U+FFFF becomes a surrogate pair, so 0x1F600 yields two QChars. The explicit
// count of 1 is needed because a single char32_t has no terminator to stop at.
QString FromCodePoint(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}
} // namespace

TEST(CharacterByteLimitValidatorTest, AcceptsByTheCodePointsLowBytes)
{
    struct Case
    {
        QString text;
        // The loop uses the length itself as the index, so the array needs one entry for each
        // length it tries.
        bool accepted[5]; // for length 0, 1, 2, 3, 4
    };
    // A text passes once the length reaches the bytes needed by its largest code point value, not
    // by its UTF-8 form or by the text as a whole. U+20AC takes three bytes in UTF-8 but fits in
    // two here, and the eight characters of "Пульт-12" also pass at 2.
    const Case cases[] = {
        {QString(), {true, true, true, true, true}},
        {QStringLiteral("A"), {false, true, true, true, true}},
        {FromCodePoint(0xE9), {false, true, true, true, true}},    // é
        {FromCodePoint(0x416), {false, false, true, true, true}},  // Ж
        {FromCodePoint(0x20AC), {false, false, true, true, true}}, // €
        {FromCodePoint(0x1F600), {false, false, false, true, true}},
        {QStringLiteral("Пульт-12"), {false, false, true, true, true}},
        {FromCodePoint(0x401), {false, false, true, true, true}}, // Ё
        {FromCodePoint(0x9999), {false, false, true, true, true}},
    };
    CharacterByteLimitValidator validator;
    for (int length = 0; length <= 4; ++length)
    {
        validator.setLength(length);
        ASSERT_EQ(validator.length(), length);
        for (const Case& c : cases)
        {
            // validate takes both arguments by non-const reference, so a copy is passed and then
            // compared with the table's text to show that neither the text nor the cursor position
            // is rewritten.
            QString text = c.text;
            int pos = 3;
            const QValidator::State state = validator.validate(text, pos);
            EXPECT_EQ(state == QValidator::Acceptable, c.accepted[length]) << "length " << length << " " << c.text.toStdString();
            // With Intermediate excluded, a text that is not acceptable must be Invalid.
            EXPECT_NE(state, QValidator::Intermediate);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(pos, 3);
            EXPECT_EQ(validator.userValidate(c.text), c.accepted[length]);
        }
    }
}

TEST(CharacterByteLimitValidatorTest, LengthOutsideZeroToFourIsIgnored)
{
    CharacterByteLimitValidator validator;
    EXPECT_EQ(validator.length(), 2);
    for (int bad : {5, -1, -100, 1000})
    {
        // A bad value is dropped rather than clamped: 5 does not become 4 and -1 does not become
        // 0.
        validator.setLength(bad);
        EXPECT_EQ(validator.length(), 2) << bad;
    }
    EXPECT_TRUE(validator.userValidate(FromCodePoint(0x416)));
}

TEST(CharacterByteLimitValidatorTest, EachTextIsJudgedAlone)
{
    CharacterByteLimitValidator validator;
    // A trailing high surrogate stands for U+FFFD in its own text and is not
    // joined to the first character of the next one.
    const QString highAtEnd = QStringLiteral("a") + QChar(0xD83D);
    EXPECT_TRUE(validator.userValidate(highAtEnd));
    // Joined with the 0xD83D before it, 0xDE00 would form U+1F600, which needs three bytes and
    // would fail at the default length of 2.
    EXPECT_TRUE(validator.userValidate(QString(QChar(0xDE00))));
    validator.setLength(1);
    EXPECT_FALSE(validator.userValidate(highAtEnd));
    EXPECT_TRUE(validator.userValidate(QStringLiteral("b")));
}

TEST(CharacterByteLimitValidatorTest, QmlCreatesAndDrivesIt)
{
    auto engine = qttest::MakeEngine();
    auto validator = qttest::CreateFromQml(*engine, QStringLiteral(
        "import orvanel_common.gui as OrvCommonUi\nOrvCommonUi.CharacterByteLimitValidator { length: 1 }\n"));
    ASSERT_TRUE(validator);
    EXPECT_EQ(validator->property("length").toInt(), 1);
    EXPECT_FALSE(qttest::Evaluate(*engine, validator.get(), QStringLiteral("userValidate(\"Ж\")")).toBool());
    EXPECT_TRUE(qttest::Evaluate(*engine, validator.get(), QStringLiteral("userValidate(\"é\")")).toBool());
    // A write from QML meets the same range rule as setLength, and the later write of 2 shows that
    // the property still takes valid values.
    qttest::Evaluate(*engine, validator.get(), QStringLiteral("length = 7"));
    EXPECT_EQ(validator->property("length").toInt(), 1);
    qttest::Evaluate(*engine, validator.get(), QStringLiteral("length = 2"));
    EXPECT_TRUE(qttest::Evaluate(*engine, validator.get(), QStringLiteral("userValidate(\"Ж\")")).toBool());
}

TEST(NameRuleTest, WholeTextMustMatch)
{
    struct Case
    {
        QString name;
        bool valid;
    };
    // The explicit lengths 5 and 3 keep the embedded null in the last two texts; without them
    // fromUtf16 would stop there and return plain "ab". The letters ё and Ё lie outside the
    // contiguous range from А to я.
    const Case cases[] = {
        {QStringLiteral("Abc-01"), true},
        {QStringLiteral("Пульт_1"), true},
        {QStringLiteral("."), true},
        {QStringLiteral("#5"), true},
        {QString(), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("ёж"), false},
        {QStringLiteral("Ёлка"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("abc\n"), false},
        {QString::fromUtf16(u"ab\0/x", 5), false},
        {QString::fromUtf16(u"ab\0", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvanelCommon::Ui::IsValidName(c.name), c.valid) << c.name.toStdString();
}
