// The vertical spin boxes of Common as a user clicks and types into them:
// the integer box's buttons above and below the number, the decimal box's
// text in the locale's notation and its whole-unit steps, and the audio box
// kept in step with a level slider (a stand-in with `gain` and
// `updateGain`) through steps, Enter, Tab and the pause after typing.

#include "CommonItemsFixture.h"
#include "EditorRig.h"
#include "WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <functional>
#include <string>

namespace spinboxestest
{
using editortest::DefaultLocale;

// The two locales differ in their decimal separator, so one value reads "2.3" in the first and
// "2,3" in the second. Tests construct a DefaultLocale from one of them before they load the
// items, because the box makes its first text while it loads.
const QLocale kSpinBoxesEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kSpinBoxesRussian(QLocale::Russian, QLocale::Russia);

// The helpers work on the scene loaded last and need its spin box under two names: the id `box`,
// which evaluated expressions use, and the objectName "box", which Item looks up. A scene that
// lacks either one breaks part of them.
class SpinBoxesTest : public commontest::CommonItemsFixture
{
protected:
    // An audio spin box over a slider stand-in whose gain starts at
    // `gain`, with a text field after it to take the focus.
    void LoadAudioBox(const char* gain)
    {
        LoadItems(QStringLiteral(R"(
    QtObject {
        id: slider
        property real gain: %1
        // Each gain asked for, in order.
        property list<real> updates: []
        function updateGain(value: real) {
            updates.push(value)
            gain = value
        }
    }
    Column {
        Common.AudioSpinBox {
            id: box
            objectName: "box"
            audioSlider: slider
        }
        TextField {
            objectName: "next"
        }
    }
)")
                      .arg(QString::fromUtf8(gain)));
    }

    // The timer belongs to the box of the current scene, so it is looked up anew on each call and
    // must not be kept across a load.
    QObject* TypingTimer()
    {
        QQuickItem* box = Item("box");
        return box != nullptr ? box->findChild<QObject*>(QStringLiteral("typingTimer")) : nullptr;
    }

    // Waits, bounded, until the pause after typing has run out.
    bool WaitForTypingPause()
    {
        // A missing box or timer gives false, which fails the caller's ASSERT_TRUE instead of
        // passing for a pause that is over.
        QObject* timer = TypingTimer();
        if (timer == nullptr)
            return false;
        // A timer that is not running ends the wait at once, so this must be called after the
        // action that starts the pause.
        return testsupport::WaitFor(
            [&]
            {
                // The timer can fire only while events are processed, so each poll processes them
                // before it reads `running`.
                QCoreApplication::processEvents();
                return !timer->property("running").toBool();
            });
    }

    // Replaces the box's text by `text` as typed, without Enter.
    void TypeOver(const char* text)
    {
        // The click gives the box the focus, without which the keys sent next would go elsewhere.
        harness.Click(Item("box"));
        TypeOverSelection(text);
    }

    // The numbers are joined as JavaScript writes them, with a point in either locale and no
    // trailing zero: -80, not "-80.0".
    std::string Updates() { return Text("slider.updates.join(' ')"); }

    // A click on the box's "+" (`up`) or "-" (`down`) button.
    void ClickButton(const char* which)
    {
        // `which` becomes a property name in the expression, so it must be exactly "up" or "down".
        harness.Click(qvariant_cast<QQuickItem*>(
            harness.Eval(root, QStringLiteral("box.%1.indicator").arg(QString::fromUtf8(which)))));
    }
    // Replaces the text of the box, which has the focus, by `text`.
    void TypeOverSelection(const char* text)
    {
        // Deleting is a step of its own so that an empty `text` leaves the box empty. Typing
        // nothing over a selection would leave the old text in place.
        harness.Key(Qt::Key_A, Qt::ControlModifier);
        harness.Key(Qt::Key_Delete);
        harness.Type(QString::fromUtf8(text));
    }
};

TEST_F(SpinBoxesTest, TheVerticalBoxPutsItsButtonsAboveAndBelowTheNumber)
{
    LoadItems(QStringLiteral(R"(
    palette.base: "#f0e0d0"
    Common.VerticalSpinBox {
        id: box
        objectName: "box"
        width: 40
        height: 80
        value: 5
    }
    TextField {
        id: other
        objectName: "other"
        y: 200
    }
)"));
    QQuickItem* box = Item("box");
    ASSERT_NE(box, nullptr);
    // The paddings reserve 16 pixels at the top and bottom for the buttons, which leaves 80 - 2 *
    // 16 = 48 for the number, over the full width of 40.
    EXPECT_EQ(Text("[box.leftPadding, box.rightPadding, box.topPadding, box.bottomPadding].join(' ')"), "0 0 16 16");
    // Each button's place, then a press shows it pressed and a click steps
    // once.
    const struct
    {
        // The rows share one box, so their order matters: 5 goes up to 6, then down to 5 again.
        // The lower button starts at 80 - 16 = 64.
        const char* indicator;
        const char* geometry;
        const char* valueAfter;
    } indicators[] = {
        {"box.up.indicator", "+ 0 0 40 16 -1", "6"},
        {"box.down.indicator", "- 0 64 40 16 -1", "5"},
    };
    // The implicit size is independent of the 40 by 80 given above. With z at -2 the background
    // lies under the buttons, which are at -1.
    EXPECT_EQ(Text("[box.background.implicitWidth, box.background.implicitHeight, box.background.radius, "
                   "box.background.z].join(' ')"),
              "36 48 2 -2");
    // The colour is set on the host's palette, not on the box, so this also shows that the box
    // inherits it.
    EXPECT_EQ(Text("Qt.colorEqual(box.background.color, '#f0e0d0')"), "true");
    for (const auto& i : indicators)
    {
        SCOPED_TRACE(i.indicator);
        const QString expression = QString::fromUtf8(i.indicator);
        EXPECT_EQ(Text(QStringLiteral("[%1.text, %1.x, %1.y, %1.width, %1.height, %1.z].join(' ')").arg(expression)),
                  i.geometry);
        auto* indicator = qvariant_cast<QQuickItem*>(harness.Eval(root, expression));
        ASSERT_NE(indicator, nullptr);
        // The mouse functions take window coordinates, so the button's centre, (20, 8) within the
        // button, is mapped to the scene first.
        const QPoint at = indicator->mapToScene(QPointF(indicator->width() / 2, indicator->height() / 2)).toPoint();
        // Press and release are sent separately so that the pressed state can be read between
        // them.
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        EXPECT_EQ(Text(QStringLiteral("%1.down").arg(expression)), "true");
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        EXPECT_EQ(Text(QStringLiteral("%1.down").arg(expression)), "false");
        EXPECT_EQ(Text("box.value"), i.valueAfter);
    }

    // The focus frame shows only while the box has the active focus.
    QQuickItem* frame = Item("focusFrame");
    ASSERT_NE(frame, nullptr);
    Run("box.forceActiveFocus()");
    EXPECT_TRUE(frame->isVisible());
    // The frame surrounds the whole box, buttons included.
    EXPECT_EQ(frame->size(), box->size());
    Run("other.forceActiveFocus()");
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(SpinBoxesTest, TheDecimalBoxShowsOneDecimalInTheLocalesNotation)
{
    // `value` counts tenths, so -125 stands for -12.5. `shown` follows the locale, while
    // `realValue` is a JavaScript number turned to text: 120 is shown as "12.0" but reads "12".
    const struct
    {
        const char* what;
        QLocale locale;
        int value;
        const char* shown;
        const char* realValue;
    } cases[] = {
        {"English, positive", kSpinBoxesEnglish, 23, "2.3", "2.3"},
        {"English, negative", kSpinBoxesEnglish, -125, "-12.5", "-12.5"},
        {"English, zero", kSpinBoxesEnglish, 0, "0.0", "0"},
        {"English, top", kSpinBoxesEnglish, 120, "12.0", "12"},
        {"English, bottom", kSpinBoxesEnglish, -800, "-80.0", "-80"},
        {"Russian, positive", kSpinBoxesRussian, 23, "2,3", "2.3"},
        {"Russian, negative", kSpinBoxesRussian, -125, "-12,5", "-12.5"},
        {"Russian, whole", kSpinBoxesRussian, 70, "7,0", "7"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const DefaultLocale locale(c.locale);
        LoadItems(QStringLiteral(R"(
    Common.VerticalDecimalSpinBox {
        id: box
        objectName: "box"
        value: %1
    }
)")
                      .arg(c.value));
        EXPECT_EQ(Text("box.displayText"), c.shown);
        EXPECT_EQ(Text("String(box.realValue)"), c.realValue);
        // The shown text must parse back to the value it came from: under the Russian locale "2,3"
        // gives 23 again.
        EXPECT_EQ(Text("box.valueFromText(box.displayText, Qt.locale())"), std::to_string(c.value));
    }
}

TEST_F(SpinBoxesTest, TheDecimalBoxConvertsToTheNearestStepAndHasItsRange)
{
    const DefaultLocale english(kSpinBoxesEnglish);
    LoadItems(QStringLiteral(R"(
    Common.VerticalDecimalSpinBox {
        id: box
        objectName: "box"
    }
)"));
    // The range of -80 to 12 and the step of 1 are held times the factor 10, as -800, 120 and 10.
    EXPECT_EQ(Text("[box.decimals, box.decimalFactor, box.from, box.to, box.stepSize, box.editable].join(' ')"),
              "1 10 -800 120 10 true");
    // The validator's bounds are the scaled ones, so -100 and 99.5 pass it although they lie
    // outside -80 to 12. Bringing such a text into range is left to the moment it is taken.
    EXPECT_EQ(Text("[box.validator.bottom, box.validator.top, box.validator.decimals].join(' ')"), "-800 120 1");
    EXPECT_EQ(Text("box.validator.notation === DoubleValidator.StandardNotation"), "true");
    // These rows tell rounding from truncation: 0.29 * 10 is 2.9 and must give 3, not 2, and
    // -12.54 gives -125.4, hence -125.
    const struct
    {
        const char* decimal;
        const char* steps;
    } conversions[] = {
        {"2.3", "23"}, {"-2.3", "-23"}, {"0.29", "3"}, {"-12.54", "-125"}, {"12", "120"}, {"-80", "-800"},
    };
    for (const auto& c : conversions)
    {
        SCOPED_TRACE(c.decimal);
        EXPECT_EQ(Text(QStringLiteral("box.decimalToInt(%1)").arg(QString::fromUtf8(c.decimal))), c.steps);
        EXPECT_EQ(Text(QStringLiteral("box.valueFromText('%1', Qt.locale())").arg(QString::fromUtf8(c.decimal))),
                  c.steps);
    }
    // Two decimals: steps of 0.01, text with two decimals, still whole
    // units per step.
    Run("box.decimals = 2");
    EXPECT_EQ(Text("[box.decimalFactor, box.from, box.to, box.stepSize].join(' ')"), "100 -8000 1200 100");
    // This has to follow the change of decimals: -1234 lies within the new bottom of -8000 but
    // below the old one of -800.
    Run("box.value = -1234");
    EXPECT_EQ(Text("box.displayText"), "-12.34");
}

TEST_F(SpinBoxesTest, TheDecimalBoxStepsOneWholeUnitAndBringsATakenTextIntoRange)
{
    const DefaultLocale english(kSpinBoxesEnglish);
    LoadItems(QStringLiteral(R"(
    Common.VerticalDecimalSpinBox {
        id: box
        objectName: "box"
        value: -125
    }
)"));
    QQuickItem* box = Item("box");
    ASSERT_NE(box, nullptr);
    // The steps run in order on one box, each starting from the value the one before left, so a
    // row cannot be moved or dropped alone.
    const struct
    {
        const char* what;
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {"the up button", [&] { ClickButton("up"); }, "-11.5"},
        {"the down button", [&] { ClickButton("down"); }, "-12.5"},
        {"the up arrow",
         [&]
         {
             // This click gives the box the focus that the later rows rely on for their keys.
             harness.Click(box);
             harness.Key(Qt::Key_Up);
         },
         "-11.5"},
        {"the down arrow, twice",
         [&]
         {
             harness.Key(Qt::Key_Down);
             harness.Key(Qt::Key_Down);
         },
         "-13.5"},
        {"below the range, Enter",
         [&]
         {
             TypeOverSelection("-100");
             harness.Key(Qt::Key_Return);
         },
         "-80.0"},
        {"one step below the bottom", [&] { harness.Key(Qt::Key_Down); }, "-80.0"},
        {"above the range, Enter",
         [&]
         {
             // Key_Enter is the keypad's key and Key_Return the main one; the rows use both.
             TypeOverSelection("99.5");
             harness.Key(Qt::Key_Enter);
         },
         "12.0"},
        {"in range, Enter",
         [&]
         {
             // A typed value need not fall on a whole unit: steps move by 1.0, but 3.7 is kept.
             TypeOverSelection("3.7");
             harness.Key(Qt::Key_Return);
         },
         "3.7"},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Text("box.displayText"), s.shown);
        // Comparing with the text made from `value` shows that the value itself changed, not just
        // the visible text.
        EXPECT_EQ(Text("box.textFromValue(box.value, Qt.locale())"), s.shown);
    }
}

TEST_F(SpinBoxesTest, TheStepButtonsLeaveTheFocusWithTheNumber)
{
    const DefaultLocale english(kSpinBoxesEnglish);
    LoadItems(QStringLiteral(R"(
    Common.VerticalDecimalSpinBox {
        id: box
        objectName: "box"
    }
)"));
    QQuickItem* box = Item("box");
    ASSERT_NE(box, nullptr);
    harness.Click(box);
    ASSERT_TRUE(box->hasActiveFocus());
    ClickButton("up");
    EXPECT_EQ(Text("box.displayText"), "1.0");
    EXPECT_TRUE(box->hasActiveFocus());
    EXPECT_EQ(Text("box.up.indicator.activeFocus || box.down.indicator.activeFocus"), "false");
    // The arrow key acts on the number straight after the button click, going from 1.0 to 2.0
    // without another click into the box.
    harness.Key(Qt::Key_Up);
    EXPECT_EQ(Text("box.displayText"), "2.0");
}

TEST_F(SpinBoxesTest, TheAudioBoxShowsTheSlidersGainAndWritesTheSameGainBack)
{
    const struct
    {
        const char* what;
        QLocale locale;
        const char* gain;
        const char* shown;
        const char* writtenBack;
    } cases[] = {
        {"2.3", kSpinBoxesEnglish, "2.3", "2.3", "2.3"},
        {"2.3, Russian", kSpinBoxesRussian, "2.3", "2,3", "2.3"},
        {"-12.5", kSpinBoxesEnglish, "-12.5", "-12.5", "-12.5"},
        {"between steps, to the nearest", kSpinBoxesEnglish, "7.96", "8.0", "8"},
        {"the bottom", kSpinBoxesEnglish, "-80", "-80.0", "-80"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const DefaultLocale locale(c.locale);
        LoadAudioBox(c.gain);
        EXPECT_EQ(Text("box.displayText"), c.shown);
        // Loading alone makes the box write its gain back, so the list holds one entry after the
        // pause. For 7.96 the nearest tenth is 8.0, and the slider receives 8.
        ASSERT_TRUE(WaitForTypingPause());
        EXPECT_EQ(Updates(), c.writtenBack);
    }

    // A later change of the slider shows, and comes back once.
    const DefaultLocale english(kSpinBoxesEnglish);
    LoadAudioBox("0");
    // The write of the initial 0 must be over before the gain changes, so that the list shows both
    // values separately.
    ASSERT_TRUE(WaitForTypingPause());
    Run("slider.gain = -7.4");
    EXPECT_EQ(Text("box.displayText"), "-7.4");
    ASSERT_TRUE(WaitForTypingPause());
    // The write-back of -7.4 equals the gain already set, so it raises no further change and the
    // exchange ends there.
    EXPECT_EQ(Updates(), "0 -7.4");
}

TEST_F(SpinBoxesTest, TheAudioBoxMovesTheSliderOnStepsEnterAndTab)
{
    const DefaultLocale english(kSpinBoxesEnglish);
    LoadAudioBox("2.3");
    QQuickItem* box = Item("box");
    ASSERT_NE(box, nullptr);
    // Without this wait the write caused by loading could still arrive among the steps below.
    ASSERT_TRUE(WaitForTypingPause());
    const struct
    {
        const char* what;
        std::function<void()> act;
        const char* gain;
        const char* shown;
    } steps[] = {
        {"the up button", [&] { ClickButton("up"); }, "3.3", "3.3"},
        {"the down button", [&] { ClickButton("down"); }, "2.3", "2.3"},
        {"the up arrow",
         [&]
         {
             harness.Click(box);
             harness.Key(Qt::Key_Up);
         },
         "3.3", "3.3"},
        {"the down arrow", [&] { harness.Key(Qt::Key_Down); }, "2.3", "2.3"},
        {"in range, Enter",
         [&]
         {
             TypeOverSelection("-3.5");
             harness.Key(Qt::Key_Enter);
         },
         "-3.5", "-3.5"},
        {"below the range, Return",
         [&]
         {
             TypeOverSelection("-100");
             harness.Key(Qt::Key_Return);
         },
         "-80", "-80.0"},
        {"above the range, Return",
         [&]
         {
             TypeOverSelection("15.5");
             harness.Key(Qt::Key_Return);
         },
         "12", "12.0"},
        {"typed, then Tab",
         [&]
         {
             // This row must stay last, because Tab takes the focus that the other rows type into.
             TypeOverSelection("5.5");
             harness.Key(Qt::Key_Tab);
         },
         "5.5", "5.5"},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.act();
        // No pause is awaited here: steps, Enter and Tab must move the slider without it.
        EXPECT_EQ(Text("String(slider.gain)"), s.gain);
        // Comparing just the last entry leaves open how many writes one action makes.
        EXPECT_EQ(Text("String(slider.updates[slider.updates.length - 1])"), s.gain);
        EXPECT_EQ(Text("box.displayText"), s.shown);
    }
    EXPECT_FALSE(box->hasActiveFocus());
    EXPECT_TRUE(Item("next")->hasActiveFocus()) << "Tab goes on past the step buttons";
}

TEST_F(SpinBoxesTest, TypedTextReachesTheSliderAfterThePauseWithoutEnterAndANonNumberNothing)
{
    // A number's new gain shows in the box, in the locale's form, and goes
    // back to the slider once more when it differs from the typed text. A
    // text that is no number moves nothing and reports nothing.
    const struct
    {
        const char* what;
        QLocale locale;
        const char* typed;
        const char* gain;
        const char* shownAfter;
        const char* updates;
    } cases[] = {
        {"Russian, decimal comma", kSpinBoxesRussian, "-12,5", "-12.5", "-12,5", "2.3 -12.5"},
        {"English, decimal point", kSpinBoxesEnglish, "-12.5", "-12.5", "-12.5", "2.3 -12.5"},
        {"whole number", kSpinBoxesRussian, "4", "4", "4,0", "2.3 4 4"},
        {"emptied", kSpinBoxesEnglish, "", "2.3", "", "2.3"},
        {"a lone minus", kSpinBoxesEnglish, "-", "2.3", "-", "2.3"},
        {"a lone point", kSpinBoxesEnglish, ".", "2.3", ".", "2.3"},
        {"a lone comma, Russian", kSpinBoxesRussian, ",", "2.3", ",", "2.3"},
        {"a minus and a comma, Russian", kSpinBoxesRussian, "-,", "2.3", "-,", "2.3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const DefaultLocale locale(c.locale);
        LoadAudioBox("2.3");
        ASSERT_TRUE(WaitForTypingPause());
        TypeOver(c.typed);
        // The raw text is read from the content item because a lone "-" or an empty text has no
        // value behind it. It also shows that the typed characters were accepted.
        EXPECT_EQ(Text("box.contentItem.text"), c.typed);
        ASSERT_TRUE(WaitForTypingPause());
        EXPECT_EQ(Text("String(slider.gain)"), c.gain);
        EXPECT_EQ(Updates(), c.updates);
        // A text that is no number is left as typed, not replaced by the old 2.3, so the user can
        // go on with it.
        EXPECT_EQ(Text("box.contentItem.text"), c.shownAfter);
        EXPECT_TRUE(Item("box")->hasActiveFocus()) << "still typing";
    }
}
} // namespace spinboxestest
