// The panel check box, driven with the real mouse: a new box is checked and
// filled; the fill while it is held down and after the release, for a
// checked and an unchecked box, a press dragged off it and a box that cannot
// be checked; the text inside the box; the dimmed label of a disabled box;
// where the box and the label sit; and the colours of both schemes, also
// those a user sets.

#include "QuickViewHarness.h"
#include "SignalLogHost.h"
#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panelcheckboxtest
{
using OrvanelCommon::Ui::ColorSchemeHint;

// Handed to the harness constructor by the fixture, so the tests below run under the same Qt Quick
// Controls style.
const char kCheckBoxStyle[] = "Fusion";
// Outside the control on both axes, which spans 100 to 300 across and 100 to 140 down, so a
// release here is no click on it.
const QPoint kAwayFromBox(700, 500);

// The alpha is part of the text, so an unfilled box (#00000000) cannot pass for an opaque black
// one (#ff000000).
std::string BoxColour(const QColor& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

// LoadBox has to run before the other helpers, which dereference the item pointers it sets. A test
// that loads several boxes in a loop gets the pointers replaced by each load, so an item kept from
// an earlier round must not be used again.
class PanelCheckBoxTest : public ::testing::Test
{
protected:
    // One box named "box" at (100, 100), 200 x 40, with `settings`.
    void LoadBox(const QString& settings)
    {
        // The settings land on a line of their own inside the control, several of them parted by
        // semicolons, and an empty string leaves the defaults. They must not set objectName, x, y,
        // width, height or text, since QML refuses a property that is assigned twice.
        root = harness.Load(qttest::SignalLogHostQml(QStringLiteral("    OrvCommonUi.CommonCheckbox {\n"
                                                                    "        objectName: \"box\"\n"
                                                                    "        x: 100; y: 100; width: 200; height: 40\n"
                                                                    "        text: \"Option\"\n"
                                                                    "        %1\n"
                                                                    "    }\n")
                                                         .arg(settings)));
        ASSERT_NE(root, nullptr);
        box = harness.Find(QStringLiteral("box"));
        ASSERT_NE(box, nullptr);
        // The drawn square carries the same object name as the control. findChild looks through
        // descendants and not at the object it is called on, so this yields the inner item.
        indicator = box->findChild<QQuickItem*>(QStringLiteral("box"));
        label = box->findChild<QQuickItem*>(QStringLiteral("label"));
        boxedText = box->findChild<QQuickItem*>(QStringLiteral("boxedText"));
        ASSERT_TRUE(indicator && label && boxedText);
        // The image is dropped here; the call is made so that the items have real geometry before
        // a test maps a point or presses the mouse.
        harness.Grab();
    }
    // Scene coordinates, which are what the mouse calls on the view expect. With a 26 pixel square
    // centred in the 40 pixel height, y comes to 100 + 7 + 13 = 120.
    QPoint IndicatorCentre() const
    {
        return indicator->mapToScene(QPointF(indicator->width() / 2, indicator->height() / 2)).toPoint();
    }
    // Evaluated anew at each call, so the answer follows the colour scheme in force at that
    // moment. Compare it with a fill read under the same scheme.
    std::string StyleColour(const char* name)
    {
        return BoxColour(
            harness.Eval(root, QStringLiteral("OrvCommonUi.Style.%1").arg(QLatin1String(name))).value<QColor>());
    }
    std::string Fill() const { return BoxColour(indicator->property("color").value<QColor>()); }
    bool Checked() const { return box->property("checked").toBool(); }

    qttest::QuickViewHarness harness{kCheckBoxStyle};
    QQuickItem* root = nullptr;
    QQuickItem* box = nullptr;
    QQuickItem* indicator = nullptr;
    QQuickItem* label = nullptr;
    QQuickItem* boxedText = nullptr;
};

TEST_F(PanelCheckBoxTest, NewBoxIsCheckedAndFilledAndSitsLeftOfItsLabel)
{
    LoadBox(QString());
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Fill(), StyleColour("commonCheckboxColor"));
    EXPECT_EQ(indicator->width(), 26.0);
    EXPECT_EQ(indicator->height(), 26.0);
    EXPECT_EQ(indicator->property("radius").toDouble(), 4.0);
    // The border of a Rectangle is a grouped property, an object with its own width and colour, so
    // it is fetched as a QObject first.
    QObject* const border = indicator->property("border").value<QObject*>();
    EXPECT_EQ(border->property("width").toDouble(), 2.0);
    EXPECT_EQ(BoxColour(border->property("color").value<QColor>()), StyleColour("commonCheckboxBackgroundColor"));
    EXPECT_EQ(box->property("anchors").value<QObject*>()->property("leftMargin").toDouble(), 1.0);
    // The box at the left padding, centred in the height; the label's text
    // starts right of it.
    EXPECT_EQ(indicator->x(), box->property("leftPadding").toDouble());
    EXPECT_EQ(indicator->y(), (40 - 26) / 2.0);
    EXPECT_EQ(label->property("leftPadding").toDouble(), 26 + box->property("spacing").toDouble());
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Option"));
    EXPECT_EQ(BoxColour(label->property("color").value<QColor>()), StyleColour("commonCheckboxFontColor"));
    EXPECT_EQ(boxedText->property("text").toString(), QString());
    // The fill is what the box paints inside its border.
    const QImage image = harness.Grab();
    // The grabbed image counts device pixels while the centre is in logical ones: at a ratio of 2,
    // y 120 is row 240 of the image.
    const QColor painted = image.pixelColor(IndicatorCentre() * image.devicePixelRatio());
    // The detour through QColor drops the alpha from the style's text, #ff102030 becoming #102030,
    // to match the form name() gives for the painted pixel.
    EXPECT_EQ(painted.name().toStdString(), QColor(QString::fromStdString(StyleColour("commonCheckboxColor"))).name().toStdString());
}

TEST_F(PanelCheckBoxTest, PressFillsACheckedBoxUntilTheReleaseToggles)
{
    enum class Release
    {
        OnTheBox,
        DraggedAway,
    };
    struct Case
    {
        const char* name;
        const char* settings;
        Release release;
        // The fill while pressed, and the check and the fill after.
        const char* pressedFill;
        bool checkedAfter;
        const char* fillAfter;
    };
    // The check changes on the release and not on the press, so an unchecked box is still unfilled
    // while held. A press that ends elsewhere leaves the check as it was, and a box that cannot be
    // checked does not even take the pressed colour.
    const Case cases[] = {
        {"checked box", "", Release::OnTheBox, "commonCheckboxClickColor", false, nullptr},
        {"unchecked box", "checked: false", Release::OnTheBox, nullptr, true, "commonCheckboxColor"},
        {"press dragged off a checked box", "", Release::DraggedAway, "commonCheckboxClickColor", true,
         "commonCheckboxColor"},
        {"box that cannot be checked", "checkable: false", Release::OnTheBox, "commonCheckboxColor", true,
         "commonCheckboxColor"},
    };
    // A null name stands for an unfilled box, which is transparent black, #00000000.
    const auto fill = [&](const char* styleName) {
        return styleName ? StyleColour(styleName) : BoxColour(QColor(Qt::transparent));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh box for each case, so the check toggled by one case does not carry over into the
        // next.
        LoadBox(QString::fromLatin1(c.settings));
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, IndicatorCentre());
        harness.Settle();
        EXPECT_EQ(Fill(), fill(c.pressedFill));
        if (c.release == Release::DraggedAway)
        {
            // The pointer leaves the box with the button still down, so the control sees a drag
            // off it before the release arrives.
            QTest::mouseMove(&harness.View(), kAwayFromBox);
            harness.Settle();
            QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, kAwayFromBox);
        }
        else
        {
            QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, IndicatorCentre());
        }
        harness.Settle();
        EXPECT_EQ(Checked(), c.checkedAfter);
        EXPECT_EQ(Fill(), fill(c.fillAfter));
    }
}

TEST_F(PanelCheckBoxTest, BoxedTextShowsSmallInTheMiddleOfTheBox)
{
    for (const char* text : {"", "AB"})
    {
        SCOPED_TRACE(text);
        // The text is pasted between QML quotes, so a new entry in the list needs any quote or
        // backslash escaped.
        LoadBox(QStringLiteral("boxedText: \"%1\"").arg(QLatin1String(text)));
        EXPECT_EQ(boxedText->property("text").toString(), QLatin1String(text));
        EXPECT_EQ(boxedText->property("font").value<QFont>().pixelSize(),
                  harness.Eval(root, QStringLiteral("OrvCommonUi.Style.indicatorPixelSize")).toInt());
        // Mapped into the square's own coordinates, so the check holds wherever the text item sits
        // in the item tree. The middle must fall within half a pixel of the square's, also for the
        // empty text.
        const QPointF middle = boxedText->mapToItem(indicator, QPointF(boxedText->width() / 2, boxedText->height() / 2));
        EXPECT_NEAR(middle.x(), indicator->width() / 2, 0.5);
        EXPECT_NEAR(middle.y(), indicator->height() / 2, 0.5);
    }
}

TEST_F(PanelCheckBoxTest, DisabledBoxDimsOnlyItsLabelAndIgnoresClicks)
{
    for (bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        LoadBox(QStringLiteral("enabled: %1").arg(enabled ? "true" : "false"));
        // An item's opacity is its own value, without that of its ancestors. All three are
        // therefore checked: dimming the whole control would leave the label at 1.0 and show up on
        // the control instead.
        EXPECT_DOUBLE_EQ(label->opacity(), enabled ? 1.0 : 0.3);
        EXPECT_DOUBLE_EQ(indicator->opacity(), 1.0);
        EXPECT_DOUBLE_EQ(box->opacity(), 1.0);
        EXPECT_EQ(Fill(), StyleColour("commonCheckboxColor"));
        QTest::mouseClick(&harness.View(), Qt::LeftButton, {}, IndicatorCentre());
        harness.Settle();
        // The box starts checked, so a click that works unchecks it: false for the enabled box,
        // still true for the disabled one.
        EXPECT_EQ(Checked(), !enabled);
    }
}

TEST_F(PanelCheckBoxTest, SchemeSwitchRecoloursTheBoxButNotTheUsersColours)
{
    struct Case
    {
        const char* name;
        const char* settings;
        // A colour the user set (or null: the style's) for the fill, the
        // pressed fill and the label.
        const char* checked;
        const char* pressed;
        const char* font;
    };
    const Case cases[] = {
        {"style colours", "", nullptr, nullptr, nullptr},
        {"user colours", "checkedColor: \"#102030\"; pressedColor: \"#405060\"; fontColor: \"#708090\"", "#102030",
         "#405060", "#708090"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadBox(QString::fromLatin1(c.settings));
        // Three entries per scheme, in the order pressed fill, checked fill, border: 0 to 2 for
        // Light and 3 to 5 for Dark. The comparisons after the loop rely on this order.
        std::vector<std::string> seen;
        for (ColorSchemeHint::Scheme scheme : {ColorSchemeHint::Light, ColorSchemeHint::Dark})
        {
            SCOPED_TRACE(int(scheme));
            // Both schemes are set explicitly, Light first, so the scheme the previous case ended
            // with does not matter.
            harness.Eval(root, QStringLiteral("OrvCommonUi.Style.colorScheme = %1").arg(int(scheme)));
            harness.Settle();
            const auto expected = [&](const char* user, const char* styleName) {
                return user ? BoxColour(QColor(QLatin1String(user))) : StyleColour(styleName);
            };
            QObject* const border = indicator->property("border").value<QObject*>();
            EXPECT_EQ(BoxColour(border->property("color").value<QColor>()), StyleColour("commonCheckboxBackgroundColor"));
            EXPECT_EQ(BoxColour(label->property("color").value<QColor>()), expected(c.font, "commonCheckboxFontColor"));
            EXPECT_EQ(Fill(), expected(c.checked, "commonCheckboxColor"));
            QTest::mousePress(&harness.View(), Qt::LeftButton, {}, IndicatorCentre());
            harness.Settle();
            EXPECT_EQ(Fill(), expected(c.pressed, "commonCheckboxClickColor"));
            seen.push_back(Fill());
            // Released off the box, so it stays checked for the next scheme.
            QTest::mouseMove(&harness.View(), kAwayFromBox);
            QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, kAwayFromBox);
            harness.Settle();
            // Fatal, because the next round expects the checked fill and the pressed colour, which
            // an unchecked box does not show.
            ASSERT_TRUE(Checked());
            seen.push_back(Fill());
            seen.push_back(BoxColour(border->property("color").value<QColor>()));
        }
        // The style's colours differ between the schemes, the user's stay.
        EXPECT_NE(seen[2], seen[5]);
        // Works both ways: with a user colour the two schemes must agree, as #ff405060 does in
        // both, and without one they must differ. A style giving both schemes the same pressed
        // colour would fail the first case.
        EXPECT_EQ(seen[0] == seen[3], c.pressed != nullptr);
        EXPECT_EQ(seen[1] == seen[4], c.checked != nullptr);
    }
}
} // namespace panelcheckboxtest
