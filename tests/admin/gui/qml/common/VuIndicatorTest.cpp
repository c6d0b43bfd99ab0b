// The VU indicator: the picture of each of the twenty drawn values in both
// sizes and both schemes, found by the loader and as large as its kind
// (20 x 20; 32 x 32 mono; 34 x 32 the pairs); the default; the values with
// no picture and values that are none at all; a size with no pictures; the
// scheme followed without the owner doing anything; the white pictures a
// selected row asks for; the pictures' glyphs and colours.

#include "../../support/QmlViewHarness.h"

#include "qtsupport/ColorSchemeHint.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WaitFor.h"

namespace vuindicatortest
{
using OrvanelCommon::Ui::ColorSchemeHint;

const QString kVuFolder = QStringLiteral("qrc:/qt/qml/admin/gui/qml/resources/images/vu_indicators/");

enum class VuKind
{
    Pair, // dialogue and listening: the name before the size
    Mono,
    Stereo,
};

struct VuDrawnValue
{
    const char* name;
    VuKind kind;
};

const VuDrawnValue kVuDrawn[] = {
    {"DialogueOutSignal", VuKind::Pair},
    {"DialogueInSignal", VuKind::Pair},
    {"ListeningTalking", VuKind::Pair},
    {"ListeningTalkingIdle", VuKind::Pair},
    {"MonoInIdle", VuKind::Mono},
    {"MonoInSignal", VuKind::Mono},
    {"MonoOutIdle", VuKind::Mono},
    {"MonoOutSignal", VuKind::Mono},
    {"StereoInLeftIdleRightIdle", VuKind::Stereo},
    {"StereoInLeftIdleRightSignal", VuKind::Stereo},
    {"StereoInLeftSignalRightIdle", VuKind::Stereo},
    {"StereoInLeftSignalRightSignal", VuKind::Stereo},
    {"StereoOutLeftIdleRightIdle", VuKind::Stereo},
    {"StereoOutLeftIdleRightSignal", VuKind::Stereo},
    {"StereoOutLeftSignalRightIdle", VuKind::Stereo},
    {"StereoOutLeftSignalRightSignal", VuKind::Stereo},
    {"StereoIOInIdleOutIdle", VuKind::Stereo},
    {"StereoIOInIdleOutSignal", VuKind::Stereo},
    {"StereoIOInSignalOutIdle", VuKind::Stereo},
    {"StereoIOInSignalOutSignal", VuKind::Stereo},
};

class VuIndicatorTest : public ::testing::Test
{
protected:
    // One indicator `vu` with `settings`, under a host that reaches the
    // common enumerations as `OrvCommonUi`.
    void Load(const QString& settings = QString())
    {
        root = harness.Load(QStringLiteral(R"(
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    width: 400
    height: 300
    Common.VuIndicator { id: vu; objectName: "vu"; %1 }
}
)")
                                .arg(settings));
        ASSERT_NE(root, nullptr);
        vu = harness.Find(QStringLiteral("vu"));
        ASSERT_NE(vu, nullptr);
    }
    void Run(const QString& statement)
    {
        harness.Eval(root, statement);
        harness.Settle();
    }
    QString Source() const { return vu->property("source").toUrl().toString(); }
    // Waits until the picture has finished loading; its status
    // (Image.Null 0, Ready 1, Loading 2, Error 3).
    int Status()
    {
        EXPECT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return vu->property("status").toInt() != 2;
        }));
        return vu->property("status").toInt();
    }
    void SetScheme(int hint, int chosen)
    {
        ColorSchemeHint::Application()->setColorScheme(hint);
        Run(QStringLiteral("Style.colorScheme = %1").arg(chosen));
    }

    // Every drawn value in both schemes and both sizes: `expectSource` checks
    // the picture chosen for the value's file stem; then the picture must be
    // found and read, at its kind's size.
    template <class ExpectSource> void ForEachDrawnValue(ExpectSource&& expectSource)
    {
        for (const bool dark : {false, true})
        {
            SetScheme(ColorSchemeHint::Unknown, dark ? ColorSchemeHint::Dark : ColorSchemeHint::Light);
            for (const char* size : {"20", "32"})
            {
                Run(QStringLiteral("vu.imageSizePathPart = \"%1\"").arg(QString::fromLatin1(size)));
                for (const VuDrawnValue& value : kVuDrawn)
                {
                    SCOPED_TRACE(std::string(value.name) + " " + size + (dark ? " dark" : " light"));
                    Run(QStringLiteral("vu.vuType = OrvCommonUi.Enums.VuIconValue.%1")
                            .arg(QString::fromLatin1(value.name)));
                    const QString name = QString::fromLatin1(value.name);
                    const QString stem = value.kind == VuKind::Pair ? name + QString::fromLatin1(size)
                                                                    : QString::fromLatin1(size) + name;
                    expectSource(stem, dark);
                    ASSERT_EQ(Status(), 1) << "the picture is found and read";
                    const bool small = std::string(size) == "20";
                    EXPECT_EQ(vu->implicitWidth(), small ? 20 : value.kind == VuKind::Mono ? 32 : 34);
                    EXPECT_EQ(vu->implicitHeight(), small ? 20 : 32);
                }
            }
        }
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
    QQuickItem* vu = nullptr;
};

TEST_F(VuIndicatorTest, EachDrawnValueLoadsItsPictureInBothSizesAndSchemesAtItsKindsSize)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("imageSizePathPart: \"32\"")));
    ASSERT_NO_FATAL_FAILURE(ForEachDrawnValue([&](const QString& stem, bool dark) {
        EXPECT_EQ(Source().toStdString(),
                  (kVuFolder + stem + (dark ? QStringLiteral("_dark") : QString())).toStdString());
    }));
}

TEST_F(VuIndicatorTest, ByDefaultTheIdlePairShowsAt32InTheLightScheme)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Source(), kVuFolder + QStringLiteral("ListeningTalkingIdle32"));
    ASSERT_EQ(Status(), 1);
    EXPECT_EQ(vu->implicitWidth(), 34);
    EXPECT_EQ(vu->implicitHeight(), 32);
    EXPECT_EQ(vu->property("fillMode").toInt(), 1); // Image.PreserveAspectFit
}

TEST_F(VuIndicatorTest, ValuesWithoutAPictureAndValuesOfNoKindShowNothingWithoutAWarning)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Every key that is not drawn, walked from the enumeration.
    const QMetaObject& meta = OrvanelCommon::Ui::staticMetaObject;
    const QMetaEnum values = meta.enumerator(meta.indexOfEnumerator("VuIconValue"));
    ASSERT_TRUE(values.isValid());
    QStringList undrawn;
    for (int i = 0; i < values.keyCount(); ++i)
    {
        const QString key = QString::fromLatin1(values.key(i));
        bool drawn = false;
        for (const VuDrawnValue& value : kVuDrawn)
            drawn = drawn || key == QString::fromLatin1(value.name);
        if (!drawn)
            undrawn.append(QStringLiteral("OrvCommonUi.Enums.VuIconValue.") + key);
    }
    EXPECT_EQ(undrawn.size(), values.keyCount() - 20);
    for (const char* key : {"None", "Muted", "FBListening", "FFListening", "FBTalkingIdle", "FFTalkingIdle"})
    {
        EXPECT_TRUE(undrawn.contains(QStringLiteral("OrvCommonUi.Enums.VuIconValue.") + QString::fromLatin1(key)))
            << key;
    }
    // Outside the enumeration, and values of another kind (a drawn value's
    // number as text, its name).
    undrawn << QStringLiteral("42") << QStringLiteral("-1") << QStringLiteral("\"2\"")
            << QStringLiteral("\"DialogueInSignal\"") << QStringLiteral("null") << QStringLiteral("undefined")
            << QStringLiteral("({})");
    for (const QString& value : undrawn)
    {
        SCOPED_TRACE(value.toStdString());
        Run(QStringLiteral("vu.vuType = OrvCommonUi.Enums.VuIconValue.MonoInSignal"));
        ASSERT_FALSE(Source().isEmpty());
        Run(QStringLiteral("vu.vuType = ") + value);
        EXPECT_TRUE(Source().isEmpty());
        EXPECT_EQ(Status(), 0); // Image.Null
    }
}

TEST_F(VuIndicatorTest, ASizeWithoutPicturesLeavesTheImageInError)
{
    harness.ExpectWarning(QStringLiteral("ListeningTalkingIdle24"));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("imageSizePathPart: \"24\"")));
    EXPECT_EQ(Source(), kVuFolder + QStringLiteral("ListeningTalkingIdle24"));
    EXPECT_EQ(Status(), 3); // Image.Error
}

// The theme the user chose (Style.colorScheme) decides while the hint knows
// no scheme, the hint when it knows one; the shown indicator turns with no
// action of its owner.
TEST_F(VuIndicatorTest, TheShownPictureFollowsTheChosenThemeAndTheHint)
{
    const struct
    {
        const char* name;
        int hint;
        int chosen;
        bool dark;
    } cases[] = {
        {"nothing known", ColorSchemeHint::Unknown, ColorSchemeHint::Light, false},
        {"dark chosen", ColorSchemeHint::Unknown, ColorSchemeHint::Dark, true},
        {"light chosen again", ColorSchemeHint::Unknown, ColorSchemeHint::Light, false},
        {"dark hint over a light choice", ColorSchemeHint::Dark, ColorSchemeHint::Light, true},
        {"light hint over a dark choice", ColorSchemeHint::Light, ColorSchemeHint::Dark, false},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("vuType: OrvCommonUi.Enums.VuIconValue.StereoOutLeftSignalRightIdle; "
                                                "imageSizePathPart: \"20\"")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetScheme(c.hint, c.chosen);
        EXPECT_EQ(vu->property("theme").toString().toStdString(), c.dark ? "_dark" : "");
        EXPECT_EQ(Source(), kVuFolder + QStringLiteral("20StereoOutLeftSignalRightIdle") +
                                (c.dark ? QStringLiteral("_dark") : QString()));
        EXPECT_EQ(Status(), 1);
    }
}

// On a row's selection the owner asks for the white pictures: every drawn
// value has one in both sizes, at its kind's size, chosen over either
// scheme's; the glyphs keep their shapes (filled for a signal, outlined for
// idle) in white.
TEST_F(VuIndicatorTest, TheWhitePictureOfEachDrawnValueIsChosenOverTheSchemeAndDrawnInWhite)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("isWhite: true")));
    ASSERT_NO_FATAL_FAILURE(ForEachDrawnValue([&](const QString& stem, bool) {
        EXPECT_EQ(Source().toStdString(), (kVuFolder + stem + QStringLiteral("_white")).toStdString());
    }));
    // Off again: the scheme's picture.
    SetScheme(ColorSchemeHint::Unknown, ColorSchemeHint::Light);
    Run(QStringLiteral("vu.isWhite = false"));
    EXPECT_EQ(Source(), kVuFolder + QStringLiteral("32StereoIOInSignalOutSignal"));

    const auto picture = [](const char* file) {
        QImageReader reader(QStringLiteral(":/qt/qml/admin/gui/qml/resources/images/vu_indicators/") +
                            QString::fromLatin1(file) + QStringLiteral(".svg"));
        return reader.read().convertToFormat(QImage::Format_ARGB32);
    };
    const struct
    {
        const char* file;
        QPoint at;
        bool white; // false: transparent
    } samples[] = {
        {"32MonoInSignal_white", {16, 9}, true},
        {"32MonoInSignal_white", {5, 25}, false},
        {"32MonoInIdle_white", {16, 10}, false},
        {"32StereoInLeftSignalRightIdle_white", {8, 11}, true},
        {"32StereoInLeftSignalRightIdle_white", {25, 11}, false},
        {"DialogueInSignal32_white", {8, 11}, true},
        {"DialogueInSignal32_white", {25, 20}, false},
    };
    for (const auto& s : samples)
    {
        SCOPED_TRACE(std::string(s.file) + " at " + std::to_string(s.at.x()) + "," + std::to_string(s.at.y()));
        const QImage image = picture(s.file);
        ASSERT_FALSE(image.isNull());
        const QColor colour = image.pixelColor(s.at);
        if (s.white)
        {
            EXPECT_EQ(colour.name().toStdString(), "#ffffff") << "alpha " << colour.alpha();
            EXPECT_EQ(colour.alpha(), 255);
        }
        else
        {
            EXPECT_EQ(colour.alpha(), 0) << colour.name().toStdString();
        }
    }
    // The idle triangle's outline is drawn, in white.
    const QImage idle = picture("32MonoInIdle_white");
    ASSERT_FALSE(idle.isNull());
    bool outlined = false;
    for (int x = 3; x < 29 && !outlined; ++x)
        for (int y = 4; y <= 6 && !outlined; ++y)
        {
            const QColor seen = idle.pixelColor(x, y);
            outlined = seen.alpha() > 100 && seen.red() == 255 && seen.green() == 255 && seen.blue() == 255;
        }
    EXPECT_TRUE(outlined) << "the white outline along the top edge";
}

// The pictures themselves: a downward triangle for In, upward for Out,
// filled for a signal, outlined for idle; mono in blue in both themes,
// stereo in the theme's green.
TEST(VuIndicatorPicturesTest, TheGlyphsPointTheirWayInTheirThemesColours)
{
    const auto picture = [](const char* file) {
        QImageReader reader(QStringLiteral(":/qt/qml/admin/gui/qml/resources/images/vu_indicators/") +
                            QString::fromLatin1(file) + QStringLiteral(".svg"));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        EXPECT_FALSE(image.isNull()) << file << ": " << reader.errorString().toStdString();
        return image;
    };
    const struct
    {
        const char* file;
        QPoint at;
        const char* colour; // "" transparent
    } samples[] = {
        // A downward triangle is wide at the top, an upward one at the bottom.
        {"32MonoInSignal", {16, 9}, "#6ebaff"},
        {"32MonoInSignal", {5, 25}, ""},
        {"32MonoOutSignal", {16, 23}, "#6ebaff"},
        {"32MonoOutSignal", {5, 7}, ""},
        {"32MonoInSignal_dark", {16, 9}, "#6ebaff"},
        {"32MonoInIdle", {16, 10}, ""},
        {"32StereoInLeftSignalRightIdle", {8, 11}, "#49e300"},
        {"32StereoInLeftSignalRightIdle", {25, 11}, ""},
        {"32StereoInLeftSignalRightIdle_dark", {8, 11}, "#277b00"},
        {"32StereoIOInIdleOutSignal_dark", {25, 20}, "#277b00"},
        {"32StereoIOInIdleOutSignal_dark", {8, 11}, ""},
        {"20StereoOutLeftSignalRightSignal", {5, 12}, "#49e300"},
        {"DialogueInSignal32", {8, 11}, "#6ebaff"},
        {"DialogueInSignal32_dark", {25, 20}, ""},
    };
    for (const auto& s : samples)
    {
        SCOPED_TRACE(std::string(s.file) + " at " + std::to_string(s.at.x()) + "," + std::to_string(s.at.y()));
        const QImage image = picture(s.file);
        ASSERT_FALSE(image.isNull());
        const QColor colour = image.pixelColor(s.at);
        if (*s.colour)
        {
            EXPECT_EQ(colour.name().toStdString(), s.colour) << "alpha " << colour.alpha();
        }
        else
        {
            EXPECT_EQ(colour.alpha(), 0) << colour.name().toStdString();
        }
    }
    // An outline: the idle triangle's edge carries the outline colour.
    const QImage idle = picture("32StereoInLeftIdleRightIdle_dark");
    ASSERT_FALSE(idle.isNull());
    const QColor outline(QStringLiteral("#60a141"));
    bool outlined = false;
    for (int x = 3; x < 15 && !outlined; ++x)
        for (int y = 7; y <= 8 && !outlined; ++y)
        {
            const QColor seen = idle.pixelColor(x, y);
            outlined = seen.alpha() > 100 && std::abs(seen.red() - outline.red()) <= 3 &&
                       std::abs(seen.green() - outline.green()) <= 3 && std::abs(seen.blue() - outline.blue()) <= 3;
        }
    EXPECT_TRUE(outlined) << "the dark green outline along the top edge";
}
} // namespace vuindicatortest
