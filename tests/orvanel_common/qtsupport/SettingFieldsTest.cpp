// The panel setting fields: the selector's text, fill and border in both
// schemes and both enablings, its wide border under keyboard focus alone,
// the colours and texts of its open list for record and list models, and
// that it reports only the user's pick; the text field's colours and that it
// reports only finished, accepted edits; the caption's own `enabled`, which
// picks the colour and leaves the input enabling alone.

#include "ItemTree.h"
#include "QuickViewHarness.h"
#include "SignalLogHost.h"
#include "WaitFor.h"
#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace settingfieldstest
{
using OrvanelCommon::Ui::ColorSchemeHint;

// Passed to the harness when the fixture is built, so every test here loads its controls under the
// same Qt Quick Controls style.
const char kSettingFieldsStyle[] = "Fusion";
// Light has to stay first: the tests that loop over this array store a colour in the Light pass
// and compare the Dark pass against it.
const ColorSchemeHint::Scheme kSettingSchemes[] = {ColorSchemeHint::Light, ColorSchemeHint::Dark};

// Records of the kind the panels' selectors show (number and text).
const char kBoardTypeRecords[] = "[{ number: 0, string: \"None\" }, { number: 1, string: \"AES\" },"
                                 " { number: 2, string: \"Analog\" }]";
// Holds the same three entries in the same order as the records above, so one table of expected
// texts serves both kinds of model.
const char kBoardTypeListModel[] = "ListModel {\n"
                                   "    ListElement { number: 0; string: \"None\" }\n"
                                   "    ListElement { number: 1; string: \"AES\" }\n"
                                   "    ListElement { number: 2; string: \"Analog\" }\n"
                                   "}";
// Indexed by list position: entry 2 of either model has to show "Analog".
const char* const kBoardTypeTexts[] = {"None", "AES", "Analog"};

// Colours are compared as text so that a failure prints readable values. HexArgb keeps the alpha,
// so two colours that differ only in opacity count as different: QColor("#777777") becomes
// "#ff777777".
std::string SettingColour(const QColor& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

// Reads a colour by property name, so no C++ type of the QML item is needed. A name the item does
// not have gives an invalid QColor, which prints as opaque black rather than raising an error.
// `item` must not be null.
std::string SettingColourOf(const QObject* item, const char* property = "color")
{
    return SettingColour(item->property(property).value<QColor>());
}

// Shared ground for the tests. GoogleTest builds a new fixture for each test, so each has its own
// harness and root. LoadHost comes first, because the Style and log helpers work against the root
// it sets; after that a test finds its controls through the harness and reads their parts with the
// static helpers.
class SettingFieldsTest : public ::testing::Test
{
protected:
    // Loads `body` into the signal-log host; fails the test when it does not.
    void LoadHost(const QString& body)
    {
        // Replaces any root loaded earlier. The tests that load a host per case therefore look
        // their items up again after each call instead of keeping pointers across it.
        root = harness.Load(qttest::SignalLogHostQml(body));
        ASSERT_NE(root, nullptr);
        harness.Grab();
    }
    // Evaluates for example "OrvCommonUi.Style.settingTextColor" against the loaded root. The
    // value is the one in force at the moment of the call, so an expected colour has to be read
    // after SetScheme, not kept from before it.
    QColor StyleColour(const char* name)
    {
        return harness.Eval(root, QStringLiteral("OrvCommonUi.Style.%1").arg(QLatin1String(name))).value<QColor>();
    }
    int StyleInt(const char* name)
    {
        return harness.Eval(root, QStringLiteral("OrvCommonUi.Style.%1").arg(QLatin1String(name))).toInt();
    }
    // The scheme goes into the expression as its enumerator's number. The tests that check a
    // scheme's colours set it here first rather than rely on a starting scheme.
    void SetScheme(ColorSchemeHint::Scheme scheme)
    {
        // As the main window's theme switch does (the application reports no
        // scheme of its own in the tests).
        harness.Eval(root, QStringLiteral("OrvCommonUi.Style.colorScheme = %1").arg(int(scheme)));
        harness.Settle();
    }
    // findChild searches the whole QObject subtree by objectName. ASSERT_* cannot be used in a
    // function that returns a value, so a missing part is recorded with EXPECT_NE and null is
    // returned, which lets the caller assert and stop before reading from it.
    static QQuickItem* Part(QQuickItem* control, const char* name)
    {
        auto* part = control->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    // A rectangle's `border` is a grouped property that is itself an object. Taking it as a plain
    // QObject lets its `color` and `width` be read by name without Qt's private headers.
    static QObject* Border(QQuickItem* rectangle) { return rectangle->property("border").value<QObject*>(); }
    // QFont gives -1 for a font sized in points, so a control that sets no pixel size fails the
    // comparison instead of matching by chance.
    static int PixelSize(QObject* item) { return item->property("font").value<QFont>().pixelSize(); }
    // A Qt Quick popup is a QObject but not an item, hence the return type; its visible content is
    // reached through `contentItem`.
    QObject* Popup(QQuickItem* selector) { return selector->property("popup").value<QObject*>(); }
    // The list of an open popup's entries.
    QQuickItem* PopupList(QQuickItem* selector)
    {
        QObject* const popup = Popup(selector);
        return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    }
    // Goes from the popup's content to "entry<index>" and then to the "entryText" inside it, and
    // gives null as soon as one step finds nothing. The entries are sought from the popup's
    // content because an open popup is shown in the window's overlay, not inside the selector. The
    // text's parent item is the entry itself, which some tests use for its width or as the thing
    // to click.
    QQuickItem* EntryText(QQuickItem* selector, int index)
    {
        QQuickItem* const list = PopupList(selector);
        QQuickItem* const entry = list ? qttest::ItemNamed(list, QStringLiteral("entry%1").arg(index)) : nullptr;
        return entry ? qttest::ItemNamed(entry, QStringLiteral("entryText")) : nullptr;
    }
    // Opens the selector's list by a click and waits until it is open.
    void OpenByClick(QQuickItem* selector)
    {
        harness.Click(selector);
        // `opened` turns true only once the opening transition has ended, whereas `visible` is
        // already true while it runs. Keys and clicks sent after this therefore reach a list that
        // is fully open.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return Popup(selector)->property("opened").toBool();
        }));
        harness.Grab();
    }
    // The entries come in the order they were pushed, joined by single spaces, and pile up until
    // the log is cleared. An empty string means nothing was reported.
    std::string Log() { return qttest::SignalLog(harness, root); }

    qttest::QuickViewHarness harness{kSettingFieldsStyle};
    QQuickItem* root = nullptr;
};

// The two selectors differ only in `enabled`, so a difference between them comes from the enabling
// alone.
TEST_F(SettingFieldsTest, SelectorColoursFollowEnablingAndScheme)
{
    // QString::arg replaces every occurrence of the lowest-numbered marker, so the single call
    // below fills in the model of both selectors.
    LoadHost(QStringLiteral("    Column {\n"
                            "        OrvCommonUi.SettingComboBox { objectName: \"on\"; textRole: \"string\"; model: %1 }\n"
                            "        OrvCommonUi.SettingComboBox { objectName: \"off\"; textRole: \"string\"; model: %1;"
                            " enabled: false }\n"
                            "    }\n")
                 .arg(QLatin1String(kBoardTypeRecords)));
    std::string lightText;
    for (ColorSchemeHint::Scheme scheme : kSettingSchemes)
    {
        SetScheme(scheme);
        for (bool enabled : {true, false})
        {
            SCOPED_TRACE(std::string(scheme == ColorSchemeHint::Light ? "light" : "dark") +
                         (enabled ? ", enabled" : ", disabled"));
            QQuickItem* const selector = harness.Find(QLatin1String(enabled ? "on" : "off"));
            QQuickItem* const shown = Part(selector, "shownText");
            QQuickItem* const background = Part(selector, "background");
            ASSERT_TRUE(shown && background);
            EXPECT_EQ(shown->property("text").toString(), QStringLiteral("None"));
            EXPECT_EQ(SettingColourOf(shown),
                      SettingColour(StyleColour(enabled ? "settingTextColor" : "settingDisabledTextColor")));
            const QColor rect = StyleColour("commonRectColor");
            // The fill is derived from one Style colour: lighter(150) multiplies its HSV value by
            // 1.5 and darker(200) halves it. The border below, by contrast, keeps the same colour
            // whether the selector is enabled or not.
            EXPECT_EQ(SettingColourOf(background), SettingColour(enabled ? rect.lighter(150) : rect.darker(200)));
            EXPECT_EQ(SettingColourOf(Border(background)), SettingColour(StyleColour("settingTextBorderColor")));
            if (enabled && scheme == ColorSchemeHint::Light)
                lightText = SettingColourOf(shown);
            else if (enabled)
            {
                // The checks above compare the control with Style and would also hold if the
                // scheme switch changed nothing. This one shows that the colour really moves
                // between the schemes; it relies on the Light pass having filled lightText.
                EXPECT_NE(SettingColourOf(shown), lightText);
            }
        }
    }
    // The fills the two schemes give: white over a pale frame, and a
    // darker grey when locked.
    SetScheme(ColorSchemeHint::Light);
    // Fixed values catch a change of the Style colour itself, which the loop above would follow
    // without complaint. In the light scheme a base grey of about 238 times 1.5 passes 255 and is
    // capped at white, while half of it is 119, or #777777.
    EXPECT_EQ(SettingColourOf(Part(harness.Find(QStringLiteral("on")), "background")), SettingColour(QColor("#FFFFFF")));
    EXPECT_EQ(SettingColourOf(Part(harness.Find(QStringLiteral("off")), "background")), SettingColour(QColor("#777777")));
    SetScheme(ColorSchemeHint::Dark);
    // In the dark scheme a base grey of 60 gives 60 * 1.5 = 90, or #5A, when enabled, and 60 / 2 =
    // 30, or #1E, when disabled.
    EXPECT_EQ(SettingColourOf(Part(harness.Find(QStringLiteral("on")), "background")), SettingColour(QColor("#5A5A5A")));
    EXPECT_EQ(SettingColourOf(Part(harness.Find(QStringLiteral("off")), "background")), SettingColour(QColor("#1E1E1E")));
}

TEST_F(SettingFieldsTest, SelectorSizesFollowTheStyleAndTheUsersFont)
{
    // "plain" sets no size and must take the Style's defaults; "model" overrides width, height and
    // font, and also sets a displayText that differs from the current entry's text.
    LoadHost(QStringLiteral("    Column {\n"
                            "        OrvCommonUi.SettingComboBox { objectName: \"plain\"; textRole: \"string\"; model: %1 }\n"
                            "        OrvCommonUi.SettingComboBox {\n"
                            "            objectName: \"model\"; textRole: \"string\"; model: %1\n"
                            "            width: 120; height: 30; font.pixelSize: 10\n"
                            "            currentIndex: 2\n"
                            "            displayText: currentText.substring(2)\n"
                            "        }\n"
                            "    }\n")
                 .arg(QLatin1String(kBoardTypeRecords)));
    struct Case
    {
        const char* name;
        double width;
        int pixelSize;
        const char* shown;
    };
    // "plain" starts on the first entry, "None". "model" stands on entry 2, and
    // "Analog".substring(2) leaves "alog", which proves that the closed selector shows displayText
    // and not the entry's own text.
    const Case cases[] = {{"plain", double(StyleInt("abonentCellWidth")), StyleInt("settingTextPixelSize"), "None"},
                          {"model", 120, 10, "alog"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QQuickItem* const selector = harness.Find(QLatin1String(c.name));
        QQuickItem* const shown = Part(selector, "shownText");
        QQuickItem* const background = Part(selector, "background");
        ASSERT_TRUE(shown && background);
        EXPECT_EQ(selector->width(), c.width);
        EXPECT_EQ(PixelSize(selector), c.pixelSize);
        EXPECT_EQ(PixelSize(shown), c.pixelSize);
        EXPECT_EQ(shown->property("text").toString().toStdString(), c.shown);
        EXPECT_EQ(shown->property("leftPadding").toDouble(), 10.0);
        EXPECT_EQ(background->height(), selector->height());
        EXPECT_EQ(background->property("radius").toDouble(), 2.0);

        // The list has to be open before the entries are looked up, as their items belong to the
        // popup's content. They must follow the selector's own font and width, not the Style's
        // defaults.
        OpenByClick(selector);
        for (int index = 0; index < 3; ++index)
        {
            QQuickItem* const text = EntryText(selector, index);
            ASSERT_NE(text, nullptr) << index;
            EXPECT_EQ(PixelSize(text), c.pixelSize) << index;
            EXPECT_EQ(text->parentItem()->width(), c.width) << index;
        }
        // Closes this list before the loop clicks the next selector, so that one list is open at a
        // time.
        harness.Key(Qt::Key_Escape);
    }
}

TEST_F(SettingFieldsTest, SelectorBorderIsWideOnlyUnderKeyboardFocus)
{
    enum class Focus
    {
        None,
        Tab,
        Click,
    };
    struct Case
    {
        const char* name;
        Focus focus;
        double border;
    };
    // The tabbed and the clicked selector both end up with active focus; only the way it arrived
    // differs, and with it the expected width.
    const Case cases[] = {{"no focus", Focus::None, 1}, {"tabbed into", Focus::Tab, 2}, {"clicked into", Focus::Click, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh host per case keeps focus from one case out of the next. The text field stands
        // before the selector so that focus has somewhere else to start and a single Tab moves it
        // on to the selector.
        LoadHost(QStringLiteral("    Column {\n"
                                "        OrvCommonUi.SettingTextField { objectName: \"before\" }\n"
                                "        OrvCommonUi.SettingComboBox { objectName: \"selector\"; textRole: \"string\";"
                                " model: %1 }\n"
                                "    }\n")
                     .arg(QLatin1String(kBoardTypeRecords)));
        QQuickItem* const selector = harness.Find(QStringLiteral("selector"));
        QQuickItem* const background = Part(selector, "background");
        ASSERT_NE(background, nullptr);
        harness.Eval(harness.Find(QStringLiteral("before")), QStringLiteral("forceActiveFocus()"));
        switch (c.focus)
        {
        case Focus::None:
            break;
        case Focus::Tab:
            harness.Key(Qt::Key_Tab);
            break;
        case Focus::Click:
            // The click also opens the list, so Escape closes it again and the border is read on a
            // closed selector that still has focus.
            OpenByClick(selector);
            harness.Key(Qt::Key_Escape);
            break;
        }
        // Without this check the width of 1 in the clicked case could simply mean that the
        // selector never got focus.
        EXPECT_EQ(selector->hasActiveFocus(), c.focus != Focus::None);
        EXPECT_EQ(Border(background)->property("width").toDouble(), c.border);
    }
}

TEST_F(SettingFieldsTest, HighlightedEntryOfTheOpenListShowsTheBackgroundColour)
{
    struct Case
    {
        const char* name;
        const char* model;
    };
    // A JavaScript array hands each entry to the delegate as one object, while a ListModel exposes
    // its fields as roles. The entries have to find their text by `textRole` in both.
    const Case cases[] = {{"records", kBoardTypeRecords}, {"list model", kBoardTypeListModel}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadHost(QStringLiteral("    OrvCommonUi.SettingComboBox {\n"
                                "        objectName: \"selector\"; textRole: \"string\"; valueRole: \"number\"\n"
                                "        model: %1\n"
                                "    }\n")
                     .arg(QLatin1String(c.model)));
        QQuickItem* const selector = harness.Find(QStringLiteral("selector"));
        OpenByClick(selector);
        // The list opens on the current entry; Down moves the highlight.
        for (int highlighted : {0, 1})
        {
            SCOPED_TRACE(highlighted);
            // The list stays open between the passes, so the highlight carries over: the first
            // pass checks entry 0 as opened, and one Down takes it to entry 1.
            if (highlighted > 0)
                harness.Key(Qt::Key_Down);
            // The expected colours below are chosen from this index, so the test stops here if the
            // highlight is somewhere else.
            ASSERT_EQ(selector->property("highlightedIndex").toInt(), highlighted);
            for (ColorSchemeHint::Scheme scheme : kSettingSchemes)
            {
                // The scheme changes while the list is open, so entries already on screen must
                // take the new colours without being reopened.
                SetScheme(scheme);
                for (int index = 0; index < 3; ++index)
                {
                    QQuickItem* const text = EntryText(selector, index);
                    ASSERT_NE(text, nullptr) << index;
                    EXPECT_EQ(text->property("text").toString().toStdString(), kBoardTypeTexts[index]);
                    // With entry 1 highlighted, entry 1 must show backgroundColor and entries 0
                    // and 2 settingTextColor. That second pass also shows that entry 0 gets its
                    // ordinary colour back once the highlight leaves it.
                    EXPECT_EQ(SettingColourOf(text), SettingColour(StyleColour(index == highlighted ? "backgroundColor"
                                                                                                    : "settingTextColor")))
                        << "entry " << index << ", scheme " << int(scheme);
                }
            }
        }
        harness.Key(Qt::Key_Escape);
    }
}

TEST_F(SettingFieldsTest, SelectorReportsOnlyAnEntryTheUserPicks)
{
    // The records sit in a property of the host so that the test can replace the model while the
    // selector is bound to it.
    LoadHost(QStringLiteral("    property var records: %1\n"
                            "    OrvCommonUi.SettingComboBox {\n"
                            "        objectName: \"selector\"; textRole: \"string\"; valueRole: \"number\"\n"
                            "        model: host.records\n"
                            "        onActivated: (index) => host.log.push(\"activated \" + index)\n"
                            "    }\n")
                 .arg(QLatin1String(kBoardTypeRecords)));
    QQuickItem* const selector = harness.Find(QStringLiteral("selector"));
    // What a panel does when the device reports another value.
    harness.Eval(selector, QStringLiteral("currentIndex = 2"));
    // slice(0, 2) keeps "None" and "AES" and drops entry 2, the one just made current. Neither the
    // change of index from code nor the loss of the current entry may be reported as a pick.
    harness.Eval(root, QStringLiteral("host.records = host.records.slice(0, 2)"));
    harness.Settle();
    EXPECT_EQ(Log(), "");

    // Picked with the keys.
    OpenByClick(selector);
    harness.Key(Qt::Key_Down);
    // Return picks the highlighted entry, which Down has just moved to 1. `currentValue` is read
    // through `valueRole`, and "AES" carries the number 1.
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(Log(), "activated 1");
    EXPECT_EQ(selector->property("currentValue").toInt(), 1);

    // Picked with the mouse.
    OpenByClick(selector);
    QQuickItem* const first = EntryText(selector, 0);
    ASSERT_NE(first, nullptr);
    // The click goes to the whole entry, the parent of its text, as a user's click on the row
    // would.
    harness.Click(first->parentItem());
    // The log is not cleared between the picks, so the first report still stands in front, and a
    // pick reported twice would show up as an extra entry.
    EXPECT_EQ(Log(), "activated 1 activated 0");
    EXPECT_EQ(Part(selector, "shownText")->property("text").toString(), QStringLiteral("None"));
}

TEST_F(SettingFieldsTest, TextFieldColoursFollowEnablingAndScheme)
{
    LoadHost(QStringLiteral("    Column {\n"
                            "        OrvCommonUi.SettingTextField { objectName: \"on\"; text: \"1A2B\" }\n"
                            "        OrvCommonUi.SettingTextField { objectName: \"off\"; text: \"1A2B\"; enabled: false }\n"
                            "    }\n"));
    std::string lightBorder;
    for (ColorSchemeHint::Scheme scheme : kSettingSchemes)
    {
        SetScheme(scheme);
        for (bool enabled : {true, false})
        {
            SCOPED_TRACE(std::string(scheme == ColorSchemeHint::Light ? "light" : "dark") +
                         (enabled ? ", enabled" : ", disabled"));
            QQuickItem* const field = harness.Find(QLatin1String(enabled ? "on" : "off"));
            QQuickItem* const background = Part(field, "background");
            ASSERT_NE(background, nullptr);
            // A TextField draws its own text, so the colour is read from the field itself and not
            // from a child part as with the selector.
            EXPECT_EQ(SettingColourOf(field),
                      SettingColour(StyleColour(enabled ? "settingTextColor" : "settingDisabledTextColor")));
            EXPECT_EQ(SettingColourOf(field, "selectionColor"), SettingColour(StyleColour("settingTextColor").lighter(150)));
            // Unlike the selector's, this fill and the selection colour are the same whether the
            // field is enabled or not; the enabling shows in the text and the border.
            EXPECT_EQ(SettingColourOf(background), SettingColour(StyleColour("backgroundColor")));
            EXPECT_EQ(SettingColourOf(Border(background)),
                      SettingColour(StyleColour(enabled ? "settingTextBorderColor" : "settingDisabledTextBorderColor")));
            EXPECT_EQ(background->property("radius").toDouble(), 1.0);
            EXPECT_EQ(background->width(), field->width());
            EXPECT_EQ(background->height(), field->height());
            EXPECT_EQ(PixelSize(field), StyleInt("settingTextPixelSize"));
            EXPECT_TRUE(field->property("selectByMouse").toBool());
            if (!enabled && scheme == ColorSchemeHint::Light)
                lightBorder = SettingColourOf(Border(background));
            else if (!enabled)
            {
                // Needs the border stored in the Light pass. It proves that the locked border has
                // its own colour in each scheme and does not merely agree with Style.
                EXPECT_NE(SettingColourOf(Border(background)), lightBorder);
            }
        }
    }
}

TEST_F(SettingFieldsTest, TextFieldReportsOnlyFinishedAcceptedEdits)
{
    // `focus: true` lets the first keys reach the field without a click, and "next" gives Tab
    // somewhere to go. The validator has to match the whole text, so a letter past F is refused as
    // it is typed, and an empty text, because of the `+`, is incomplete rather than acceptable.
    LoadHost(QStringLiteral("    Column {\n"
                            "        OrvCommonUi.SettingTextField {\n"
                            "            objectName: \"field\"; focus: true\n"
                            "            maximumLength: 10\n"
                            "            validator: RegularExpressionValidator { regularExpression: /[0-9A-Fa-f]+/ }\n"
                            "            onEditingFinished: host.log.push(\"finished:\" + text)\n"
                            "        }\n"
                            "        OrvCommonUi.SettingTextField { objectName: \"next\" }\n"
                            "    }\n"));
    QQuickItem* const field = harness.Find(QStringLiteral("field"));
    // A value the device reports is no edit.
    harness.Eval(field, QStringLiteral("text = \"ABC\""));
    EXPECT_EQ(Log(), "");

    enum class Act
    {
        Type,
        Return,
        Tab,
        ClearAndReturn,
    };
    // One action and what must hold after it. The steps run in order on the same field and build
    // on each other: `text` is the whole content so far and `log` everything reported since the
    // start. `typed` is read for Act::Type alone.
    struct Step
    {
        const char* name;
        Act act;
        const char* typed;
        const char* text;
        const char* log;
    };
    // In the third step the field holds "ABC1a", five characters. "g" is refused, "2345" makes
    // nine, "z" is refused, "6" makes ten, and "7" no longer fits in maximumLength, which leaves
    // "ABC1a23456".
    const Step steps[] = {
        {"typing reports nothing", Act::Type, "1a", "ABC1a", ""},
        {"Return reports the text", Act::Return, "", "ABC1a", "finished:ABC1a"},
        {"letters past F and the eleventh character are refused", Act::Type, "g2345z67", "ABC1a23456",
         "finished:ABC1a"},
        {"focus lost reports the text", Act::Tab, "", "ABC1a23456", "finished:ABC1a finished:ABC1a23456"},
        {"an empty text is not reported", Act::ClearAndReturn, "", "", "finished:ABC1a finished:ABC1a23456"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        switch (s.act)
        {
        case Act::Type:
            harness.Type(QString::fromLatin1(s.typed));
            break;
        case Act::Return:
            harness.Key(Qt::Key_Return);
            break;
        case Act::Tab:
            harness.Key(Qt::Key_Tab);
            // Makes sure that focus really left, since it is the loss of focus that has to produce
            // the report here.
            ASSERT_FALSE(field->hasActiveFocus());
            break;
        case Act::ClearAndReturn:
            // The step before moved focus away, so the field is clicked to get it back. Select all
            // and Delete then empty it, and Return must add nothing to the log because the
            // validator does not accept an empty text.
            harness.Click(field);
            harness.Key(Qt::Key_A, Qt::ControlModifier);
            harness.Key(Qt::Key_Delete);
            harness.Key(Qt::Key_Return);
            break;
        }
        EXPECT_EQ(field->property("text").toString().toStdString(), s.text);
        EXPECT_EQ(Log(), s.log);
    }
}

TEST_F(SettingFieldsTest, CaptionEnabledPicksOnlyTheColour)
{
    // The MouseArea inside the caption is the probe for input: it would stop logging clicks if the
    // caption were disabled as an item, since a disabled item disables its children too.
    LoadHost(QStringLiteral("    OrvCommonUi.CommonLabel {\n"
                            "        objectName: \"caption\"\n"
                            "        width: 100; height: 30\n"
                            "        text: \"M\"\n"
                            "        MouseArea { anchors.fill: parent; onClicked: host.log.push(\"clicked\") }\n"
                            "    }\n"));
    QQuickItem* const caption = harness.Find(QStringLiteral("caption"));
    EXPECT_EQ(PixelSize(caption), StyleInt("commonLabelPixelSize"));
    EXPECT_TRUE(caption->property("enabled").toBool());
    std::string lightDisabled;
    for (ColorSchemeHint::Scheme scheme : kSettingSchemes)
    {
        SetScheme(scheme);
        for (bool enabled : {true, false})
        {
            SCOPED_TRACE(std::string(scheme == ColorSchemeHint::Light ? "light" : "dark") +
                         (enabled ? ", enabled" : ", disabled"));
            // setProperty looks the name up in the meta-object and so reaches the `enabled` that
            // the caption declares for itself, while isEnabled() below reads the state of the
            // underlying QQuickItem. The two must not be tied together.
            caption->setProperty("enabled", enabled);
            harness.Settle();
            EXPECT_EQ(SettingColourOf(caption),
                      SettingColour(StyleColour(enabled ? "commonLabelColor" : "commonDisabledLabelColor")));
            // The item and what it holds still take input.
            EXPECT_TRUE(caption->isEnabled());
            // Cleared before each click so that every pass expects exactly one "clicked";
            // otherwise the second pass would read "clicked clicked".
            qttest::ClearSignalLog(harness, root);
            harness.Click(caption);
            EXPECT_EQ(Log(), "clicked");
            if (!enabled && scheme == ColorSchemeHint::Light)
                lightDisabled = SettingColourOf(caption);
            else if (!enabled)
            {
                // Compares the disabled colours of the two schemes, with the Light one stored in
                // the earlier pass, so a caption that ignored the scheme would fail here.
                EXPECT_NE(SettingColourOf(caption), lightDisabled);
            }
        }
    }
}
} // namespace settingfieldstest
