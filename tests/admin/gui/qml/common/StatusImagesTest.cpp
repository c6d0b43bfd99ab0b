// The status icons of a row: each image over every value of its enumeration
// (walked from the enumeration itself, so a new key without a row here
// fails) and one value outside it, in white and black; the status row's ten
// slots, its width and its white switch; the work error's tooltip while the
// cell is hovered.

#include "CommonItemsFixture.h"

#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QStyleHints>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WaitFor.h"

namespace statusimagestest
{
// What an image shows for one value: the stem of its `Icons` entries (the
// white or black one by `isWhite`; a full entry name for the red image),
// empty for none.
using StatusIconTable = std::map<std::string, std::string>;

struct StatusImageCase
{
    const char* component;   // Common.<component>
    const char* input;       // its input property
    const char* enumeration; // of OrvanelCommon::Ui; null: a bool input
    bool hasWhite;           // false: the red image, one picture per value
    StatusIconTable icons;   // key (or "true" / "false") -> stem
    int outside;             // a value outside the enumeration
};

const std::vector<StatusImageCase>& StatusImageCases()
{
    static const std::vector<StatusImageCase> cases = {
        {"PflStatusImage",
         "pflType",
         "PflType",
         true,
         {{"Off", ""},
          {"Listen", "pflListening"},
          {"Dialog", "pflDialogue"},
          {"AbonentListen", ""},
          {"ServerListen", "pflListening"},
          {"ServerDialog", ""},
          {"MixDialog", ""},
          {"Speak", "pflSpeaking"},
          {"ServerSpeak", "pflSpeaking"},
          {"MixSpeak", ""}},
         10},
        {"ToneStatusImage",
         "testMode",
         "ETestMode",
         true,
         {{"Off", ""},
          {"Tone", "testModeTone"},
          {"Loop", ""},
          {"LoopAndTone", "testModeTone"},
          {"LoopBack", ""},
          {"Tone2", "testModeTone2"},
          {"LoopAndTone2", "testModeTone2"},
          {"ToneServer", ""},
          {"Tone2Server", ""},
          {"ToneAll", ""},
          {"Tone2All", ""},
          {"MuteIn", ""},
          {"PlayAudioFile", ""}},
         13},
        {"LoopStatusImage",
         "testMode",
         "ETestMode",
         true,
         {{"Off", ""},
          {"Tone", ""},
          {"Loop", "testModeLoop"},
          {"LoopAndTone", "testModeLoop"},
          {"LoopBack", "testModeLoopBack"},
          {"Tone2", ""},
          {"LoopAndTone2", "testModeLoop"},
          {"ToneServer", ""},
          {"Tone2Server", ""},
          {"ToneAll", ""},
          {"Tone2All", ""},
          {"MuteIn", ""},
          {"PlayAudioFile", ""}},
         -1},
        {"LoopAndToneRedImage",
         "testMode",
         "ETestMode",
         false,
         {{"Off", ""},
          {"Tone", "testModeToneRed"},
          {"Loop", "testModeLoopRed"},
          {"LoopAndTone", "testModeLoopAndToneRed"},
          {"LoopBack", "testModeLoopBackRed"},
          {"Tone2", "testModeTone2Red"},
          {"LoopAndTone2", "testModeLoopAndTone2Red"},
          {"ToneServer", ""},
          {"Tone2Server", ""},
          {"ToneAll", ""},
          {"Tone2All", ""},
          {"MuteIn", ""},
          {"PlayAudioFile", ""}},
         99},
        {"SpecificStatusImage",
         "specificIcon",
         "SpecificIcon",
         true,
         {{"None", ""},
          {"DectOn", "dectOnline"},
          {"DectOff", "dectRegerror"},
          {"SipDisabled", "sipDisabled"},
          {"SipRegError", "sipRegError"},
          {"SipOnline", "sipOnline"},
          {"SipConnecting", "sipConnecting"},
          {"SipConversation", "sipConversation"}},
         8},
        {"VolumeOffStateImage",
         "volumeOffState",
         "Vx6xxVolumeOffState",
         true,
         {{"None", ""}, {"Speaker", "speakerOff"}, {"Mic", "micOff"}, {"SpeakerMic", "speakerMicOff"}},
         4},
        {"ControlledStatusImage", "controlled", nullptr, true, {{"false", ""}, {"true", "control"}}, 0},
        {"RemoteControlledStatusImage",
         "remoteControlled",
         nullptr,
         true,
         {{"false", ""}, {"true", "remoteControlled"}},
         0},
        {"HeadsetStatusImage", "useHeadset", nullptr, true, {{"false", ""}, {"true", "headset"}}, 0},
        {"InAutomationStatusImage", "inAutomation", nullptr, true, {{"false", ""}, {"true", "automation"}}, 0},
    };
    return cases;
}

QMetaEnum StatusCommonEnum(const char* name)
{
    const QMetaObject& meta = OrvanelCommon::Ui::staticMetaObject;
    return meta.enumerator(meta.indexOfEnumerator(name));
}

class StatusImagesTest : public commontest::CommonItemsFixture
{
protected:
    // `items` in the common host (id `host`) that holds `hostLines` and
    // reaches the common enumerations as `OrvCommonUi`.
    void LoadItems(const QString& items, const QString& hostLines = QString())
    {
        CommonItemsFixture::LoadItems(items, hostLines, QStringLiteral("import orvanel_common.gui as OrvCommonUi"));
    }
    static QString Source(QQuickItem* image) { return image->property("source").toUrl().toString(); }
    // The `Icons` entry of that name ("" for none).
    QString Entry(const std::string& name)
    {
        if (name.empty())
            return QString();
        return harness.Eval(root, QStringLiteral("Icons.") + QString::fromStdString(name)).toString();
    }
    // Waits until the image has finished loading; whether it is ready.
    static bool Loaded(QQuickItem* image)
    {
        EXPECT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return image->property("status").toInt() != 2; // Image.Loading
        }));
        return image->property("status").toInt() == 1; // Image.Ready
    }
};

TEST_F(StatusImagesTest, EachImageShowsItsEntryForEveryValueOfItsEnumerationAndNoneOutside)
{
    for (const StatusImageCase& c : StatusImageCases())
    {
        SCOPED_TRACE(c.component);
        const QString white = c.hasWhite ? QStringLiteral("isWhite: host.white; ") : QString();
        const QString type = c.enumeration ? QStringLiteral("int") : QStringLiteral("bool");
        ASSERT_NO_FATAL_FAILURE(LoadItems(QStringLiteral("Common.%1 { objectName: \"image\"; %2%3: host.value }")
                                              .arg(QString::fromLatin1(c.component), white,
                                                   QString::fromLatin1(c.input)),
                                          QStringLiteral("property bool white: false\nproperty %1 value\n").arg(type)));
        QQuickItem* image = Item("image");
        ASSERT_NE(image, nullptr);
        // value text (as QML writes it) -> the expected stem.
        std::vector<std::pair<QString, std::string>> values;
        if (c.enumeration)
        {
            const QMetaEnum meta = StatusCommonEnum(c.enumeration);
            ASSERT_TRUE(meta.isValid());
            EXPECT_EQ(static_cast<std::size_t>(meta.keyCount()), c.icons.size()) << "a row per key";
            for (int i = 0; i < meta.keyCount(); ++i)
            {
                const auto found = c.icons.find(meta.key(i));
                ASSERT_NE(found, c.icons.end()) << "no row for " << meta.key(i);
                values.emplace_back(QStringLiteral("OrvCommonUi.Enums.%1.%2")
                                        .arg(QString::fromLatin1(c.enumeration), QString::fromLatin1(meta.key(i))),
                                    found->second);
            }
            values.emplace_back(QString::number(c.outside), std::string());
        }
        else
        {
            for (const auto& [value, stem] : c.icons)
                values.emplace_back(QString::fromStdString(value), stem);
        }
        for (const bool isWhite : {false, true})
        {
            if (!c.hasWhite && isWhite)
                continue;
            Run(QStringLiteral("host.white = %1").arg(isWhite ? "true" : "false"));
            for (const auto& [value, stem] : values)
            {
                SCOPED_TRACE(value.toStdString() + (isWhite ? ", white" : ", black"));
                Run(QStringLiteral("host.value = (function() { return %1 })()").arg(value));
                const std::string entry = stem.empty() || !c.hasWhite ? stem : stem + (isWhite ? "White" : "Black");
                EXPECT_EQ(Source(image).toStdString(), Entry(entry).toStdString());
                if (c.hasWhite)
                {
                    EXPECT_EQ(image->width(), 20);
                    EXPECT_EQ(image->height(), 20);
                }
                else if (!entry.empty())
                {
                    // The red image takes the picture's own size.
                    EXPECT_TRUE(Loaded(image));
                    EXPECT_EQ(image->width(), 20);
                    EXPECT_EQ(image->height(), 20);
                }
            }
        }
    }
}

// The row's slots by objectName, left to right.
const char* const kStatusRowSlots[] = {
    "workErrorStatusImage",  "pflStatusImage",          "toneStatusImage",     "loopStatusImage",
    "controlledStatusImage", "specificStatusImage",     "remoteControlledStatusImage",
    "volumeOffStateImage",   "headsetStatusImage",      "inAutomationStatusImage",
};

TEST_F(StatusImagesTest, TheRowIsTwoHundredPixelsOfTenSlotsInOrderEmptyAtItsDefaults)
{
    // The pointer away from the rows before they are made.
    ASSERT_NO_FATAL_FAILURE(LoadItems(QString()));
    QTest::mouseMove(&harness.View(), QPoint(790, 590));
    harness.Settle();
    ASSERT_NO_FATAL_FAILURE(LoadItems(QStringLiteral(
        "Common.StatusRow { objectName: \"row\"; isWhite: false; row: 0; column: 0; rowHeight: 20 }\n"
        "Common.StatusRow { objectName: \"hovered\"; y: 100; isWhite: false; row: 1; column: 0; rowHeight: 20 }\n"
        "Common.StatusRow { objectName: \"made\"; y: 200; isWhite: false; row: 2; column: 0; rowHeight: 20;"
        " controlled: true }")));
    QQuickItem* row = Item("row");
    ASSERT_NE(row, nullptr);
    // At its defaults the row is the empty strip, its slots not made yet.
    EXPECT_EQ(row->width(), 200);
    EXPECT_EQ(row->height(), 20);
    for (const char* slot : kStatusRowSlots)
        EXPECT_EQ(row->findChild<QQuickItem*>(QString::fromLatin1(slot)), nullptr) << slot;
    // The pointer on a row makes its slots, for their hover texts.
    QQuickItem* hovered = Item("hovered");
    EXPECT_EQ(hovered->findChild<QQuickItem*>(QStringLiteral("inAutomationStatusImage")), nullptr);
    QTest::mouseMove(&harness.View(), hovered->mapToScene(QPointF(190, 10)).toPoint());
    harness.Settle();
    EXPECT_NE(hovered->findChild<QQuickItem*>(QStringLiteral("inAutomationStatusImage")), nullptr);

    // A row made with a status keeps its slots when the status goes.
    QQuickItem* made = Item("made");
    made->setProperty("controlled", false);
    harness.Settle();
    EXPECT_NE(made->findChild<QQuickItem*>(QStringLiteral("controlledStatusImage")), nullptr);

    // A status makes the slots; they stay when it goes, all empty again.
    row->setProperty("controlled", true);
    harness.Settle();
    QQuickItem* controlled = row->findChild<QQuickItem*>(QStringLiteral("controlledStatusImage"));
    ASSERT_NE(controlled, nullptr);
    EXPECT_FALSE(Source(controlled).isEmpty());
    row->setProperty("controlled", false);
    harness.Settle();
    EXPECT_EQ(row->width(), 200);
    EXPECT_EQ(row->height(), 20);
    auto* slots = row->findChild<QQuickItem*>(QStringLiteral("statusSlots"));
    ASSERT_NE(slots, nullptr);
    const QList<QQuickItem*> children = slots->childItems().value(0)->childItems();
    ASSERT_EQ(children.size(), 10);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(kStatusRowSlots[i]);
        EXPECT_EQ(children[i]->objectName().toStdString(), kStatusRowSlots[i]);
        EXPECT_EQ(children[i]->mapToItem(row, QPointF(0, 0)).x(), 20 * i);
        EXPECT_EQ(children[i]->width(), 20);
        EXPECT_TRUE(Source(children[i]).isEmpty());
    }
}

TEST_F(StatusImagesTest, EverySlotShowsItsInputAndTheWhiteSwitchSwapsEveryShownIcon)
{
    // Slot -> the stem of its entry for the inputs below; "" stays empty.
    const std::pair<const char*, const char*> shown[] = {
        {"workErrorStatusImage", "warning"},   {"pflStatusImage", "pflSpeaking"},
        {"toneStatusImage", "testModeTone2"},  {"loopStatusImage", "testModeLoop"},
        {"controlledStatusImage", ""},         {"specificStatusImage", "sipOnline"},
        {"remoteControlledStatusImage", "remoteControlled"}, {"volumeOffStateImage", "speakerMicOff"},
        {"headsetStatusImage", ""},            {"inAutomationStatusImage", "automation"},
    };
    ASSERT_NO_FATAL_FAILURE(LoadItems(QStringLiteral(R"(
Common.StatusRow {
    objectName: "row"
    isWhite: host.white
    row: 0
    column: 0
    rowHeight: 20
    workError: true
    workErrorDesc: "No link"
    pflType: OrvCommonUi.Enums.PflType.ServerSpeak
    testMode: OrvCommonUi.Enums.ETestMode.LoopAndTone2
    specificIcon: OrvCommonUi.Enums.SpecificIcon.SipOnline
    remoteControlled: true
    volumeOffState: OrvCommonUi.Enums.Vx6xxVolumeOffState.SpeakerMic
    inAutomation: true
}
)"),
                                      QStringLiteral("property bool white: false")));
    for (const bool white : {false, true, false})
    {
        SCOPED_TRACE(white ? "white" : "black");
        Run(QStringLiteral("host.white = %1").arg(white ? "true" : "false"));
        for (const auto& [slot, stem] : shown)
        {
            SCOPED_TRACE(slot);
            const std::string entry = *stem ? std::string(stem) + (white ? "White" : "Black") : std::string();
            EXPECT_EQ(Source(Item(slot)).toStdString(), Entry(entry).toStdString());
        }
    }
    EXPECT_EQ(Item("row")->width(), 200);
}

// The work error's tooltip, the shared one of the controls, while the cell
// is hovered; no delay for the test.
class StatusWorkErrorTipTest : public StatusImagesTest
{
protected:
    StatusWorkErrorTipTest() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(0); }
    ~StatusWorkErrorTipTest() override { QGuiApplication::styleHints()->setMousePressAndHoldInterval(m_interval); }

    // The controls' one shared tooltip, which the attached ones show.
    bool TipShown() { return harness.Eval(root, QStringLiteral("ToolTip.toolTip.visible")).toBool(); }
    void MoveTo(QPointF scene)
    {
        QTest::mouseMove(&harness.View(), scene.toPoint());
        harness.Settle();
    }

    int m_interval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
};

TEST_F(StatusWorkErrorTipTest, TheDescriptionShowsWhileTheCellIsHoveredAndTheRowIsInAWorkError)
{
    const struct
    {
        const char* name;
        const char* workError;
        const char* desc;
        bool shown;
        const char* text;
    } cases[] = {
        {"an error with its text", "true", "\"Device lost\"", true, "Device lost"},
        {"an error without a text", "true", "undefined", true, ""},
        {"an error with a null text", "true", "null", true, ""},
        {"no error", "false", "\"Device lost\"", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadItems(QStringLiteral(R"(
Common.StatusRow {
    objectName: "row"
    x: 100
    y: 100
    isWhite: false
    row: 0
    column: 0
    rowHeight: 20
    workError: %1
    workErrorDesc: %2
}
Item { objectName: "away"; x: 600; y: 500; width: 10; height: 10 }
)")
                                              .arg(QString::fromLatin1(c.workError), QString::fromLatin1(c.desc))));
        MoveTo(QPointF(605, 505));
        EXPECT_FALSE(TipShown()) << "not hovered";
        // Over another slot of the cell: the cell is hovered (a row without
        // an error makes its slots then).
        MoveTo(QPointF(100 + 20 * 3 + 10, 110));
        QQuickItem* image = Item("workErrorStatusImage");
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return TipShown() == c.shown;
        }));
        EXPECT_TRUE(image->property("cellHovered").toBool());
        if (c.shown)
        {
            EXPECT_EQ(harness.Eval(root, QStringLiteral("ToolTip.toolTip.text")).toString().toStdString(), c.text);
        }
        MoveTo(QPointF(605, 505));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return !TipShown();
        })) << "the tooltip stays after the pointer left";
    }
}
} // namespace statusimagestest
