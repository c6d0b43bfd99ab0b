// The object text area and the object range slider of Common, over real
// device objects (whose changes go to the recording REST client when a page
// applies them) and over aggregate stand-ins that count every write.
// The text area writes each change of the user at once whatever the
// general setting says, shows a non-empty text on the error background only
// when asked to, and writes nothing without a (valid) object. The slider
// writes each step of a drag with the general setting "Auto apply changes"
// off and only the final value on release with it on; it shows the
// object's bounds clamped to its limits without ever writing the clamped
// value back, so showing a device leaves it unmodified.

#include "EditorRig.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceVx612Object.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QPointF>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using editortest::EditorRig;
using editortest::Subject;
using OrvAdmin::Ui::DeviceData;
using OrvAdmin::Ui::DeviceEntry;
using OrvAdmin::Ui::DeviceStateData;
using OrvAdmin::Ui::Vx612Data;

const QString kTextAreaTitle = QStringLiteral("title");

// The text area over the title of `first`, with the further lines `extra`.
QString TextAreaQml(const QString& extra = {})
{
    return EditorRig::EditorQml(QStringLiteral("ObjectTextArea"), kTextAreaTitle,
                                QStringLiteral("width: 300\nheight: 80\n") + extra);
}

QQuickItem* TextAreaInput(EditorRig& rig)
{
    return rig.harness.Find(QStringLiteral("objectTextAreaInput"));
}

// Which colour the area's text lies on: "error", "light", or the colour.
std::string TextAreaBackground(EditorRig& rig, QQuickItem* input)
{
    if (rig.harness.Eval(input, QStringLiteral("Qt.colorEqual(background.color, Style.errorTextBkgColor)")).toBool())
        return "error";
    if (rig.harness.Eval(input, QStringLiteral("Qt.colorEqual(background.color, palette.light)")).toBool())
        return "light";
    return rig.Text(input, QStringLiteral("background.color"));
}

// Puts the cursor at the end of the area's text and types `text`.
void TextAreaTypeAtEnd(EditorRig& rig, QQuickItem* input, const QString& text)
{
    rig.harness.Click(input);
    rig.harness.Key(Qt::Key_End, Qt::ControlModifier);
    rig.harness.Type(text);
}

TEST(CommonObjectTextAreaTest, ShowsANonEmptyTextOnTheErrorBackgroundOnlyWithCheckError)
{
    const struct
    {
        const char* what;
        bool checkError;
        const char* stored;
        const char* background;
        // The object's text as it changes afterwards, and the colour then.
        const char* later;
        const char* backgroundLater;
    } cases[] = {
        {"no check, empty, then a text", false, "", "light", "Failure", "light"},
        {"no check, a text, then none", false, "Failure", "light", "", "light"},
        {"check, empty, then a text", true, "", "light", "Failure", "error"},
        {"check, a text, then none", true, "Failure", "error", "", "light"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        QObject* object = rig.MakeSubject(Subject::Aggregate, 0, kTextAreaTitle, QString::fromUtf8(c.stored));
        rig.Show(TextAreaQml(c.checkError ? QStringLiteral("checkError: true") : QString()), object);
        QQuickItem* input = TextAreaInput(rig);
        ASSERT_NE(input, nullptr);
        EXPECT_FALSE(rig.harness.Eval(input, QStringLiteral("Qt.colorEqual(Style.errorTextBkgColor, palette.light)"))
                         .toBool())
            << "the two backgrounds must differ";
        EXPECT_EQ(editortest::TextOf(input), c.stored);
        EXPECT_EQ(TextAreaBackground(rig, input), c.background);

        rig.ChangeFromOutside(Subject::Aggregate, 0, kTextAreaTitle, QString::fromUtf8(c.later));
        EXPECT_EQ(editortest::TextOf(input), c.later);
        EXPECT_EQ(TextAreaBackground(rig, input), c.backgroundLater);
        EXPECT_EQ(rig.aggregates[0].Writes(kTextAreaTitle), 0);
    }
}

TEST(CommonObjectTextAreaTest, FollowsItsObjectAndWritesTheWholeTextAtEachCharacter)
{
    const struct
    {
        const char* what;
        Subject subject;
        bool autoApplySetting;
    } cases[] = {
        {"device, auto apply off", Subject::Device, false},
        {"device, auto apply on", Subject::Device, true},
        {"aggregate, auto apply off", Subject::Aggregate, false},
        {"aggregate, auto apply on", Subject::Aggregate, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        rig.SetAutoApply(c.autoApplySetting);
        QObject* first = rig.MakeSubject(c.subject, 0, kTextAreaTitle, QStringLiteral("Alpha"));
        QObject* second = rig.MakeSubject(c.subject, 1, kTextAreaTitle, QStringLiteral("Beta\nsecond line"));
        rig.Show(TextAreaQml(), first, second);
        QQuickItem* input = TextAreaInput(rig);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(editortest::TextOf(input), "Alpha");
        EXPECT_TRUE(input->isEnabled());
        EXPECT_FALSE(rig.Written(c.subject, 0, first, kTextAreaTitle));

        // A change from outside, also while the area has the focus.
        rig.Focus(input);
        rig.ChangeFromOutside(c.subject, 0, kTextAreaTitle, QStringLiteral("Outside"));
        EXPECT_EQ(editortest::TextOf(input), "Outside");
        EXPECT_FALSE(rig.Written(c.subject, 0, first, kTextAreaTitle));

        // Each character goes into the object at once, as the whole text,
        // with no editing to finish.
        TextAreaTypeAtEnd(rig, input, QStringLiteral("!"));
        EXPECT_EQ(rig.Text(first, kTextAreaTitle), "Outside!");
        EXPECT_TRUE(rig.Written(c.subject, 0, first, kTextAreaTitle));
        rig.harness.Type(QStringLiteral("?"));
        EXPECT_EQ(rig.Text(first, kTextAreaTitle), "Outside!?");
        EXPECT_EQ(rig.aggregates[0].Writes(kTextAreaTitle), c.subject == Subject::Aggregate ? 2 : 0);

        // Another object: its own text, and nothing goes into either.
        rig.harness.Eval(rig.harness.Find(QStringLiteral("editor")), QStringLiteral("object = second"));
        EXPECT_EQ(editortest::TextOf(input), "Beta\nsecond line");
        EXPECT_EQ(rig.Text(first, kTextAreaTitle), "Outside!?");
        EXPECT_FALSE(rig.Written(c.subject, 1, second, kTextAreaTitle));
        EXPECT_EQ(rig.aggregates[0].Writes(kTextAreaTitle), c.subject == Subject::Aggregate ? 2 : 0);
    }
}

TEST(CommonObjectTextAreaTest, WithoutAValidObjectItIsDisabledAndWritesNothing)
{
    const struct
    {
        const char* what;
        bool validCheck;
        // The object is not valid when the area is shown; else it turns
        // invalid while the area shows its text.
        bool invalidAtFirst;
        bool enabled;
        const char* shown;
        const char* textInObject;
        // What the area's text set to "Edited" leaves in the object.
        const char* stored;
    } cases[] = {
        {"checked, turns invalid: the object's text stays", true, false, false, "Gamma", "", "Gamma"},
        {"checked, invalid at first: the area stays empty", true, true, false, "", "", "Gamma"},
        {"unchecked, turns invalid", false, false, true, "Gamma", "Gamma", "Edited"},
        {"unchecked, invalid at first", false, true, true, "Gamma", "Gamma", "Edited"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRig rig;
        QObject* object = rig.MakeSubject(Subject::Aggregate, 0, kTextAreaTitle, QStringLiteral("Gamma"));
        if (c.invalidAtFirst)
            rig.Invalidate(Subject::Aggregate, 0);
        rig.Show(TextAreaQml(c.validCheck ? QString() : QStringLiteral("validCheck: false")), object);
        QQuickItem* editor = rig.harness.Find(QStringLiteral("editor"));
        QQuickItem* input = TextAreaInput(rig);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(input, nullptr);
        if (!c.invalidAtFirst)
            rig.Invalidate(Subject::Aggregate, 0);

        EXPECT_EQ(input->isEnabled(), c.enabled);
        EXPECT_EQ(editortest::TextOf(input), c.shown);
        EXPECT_EQ(rig.Text(editor, QStringLiteral("textInObject")), c.textInObject);
        EXPECT_EQ(rig.aggregates[0].Writes(kTextAreaTitle), 0);

        rig.harness.Eval(input, QStringLiteral("text = 'Edited'"));
        EXPECT_EQ(rig.Text(object, kTextAreaTitle), c.stored);
        EXPECT_EQ(rig.aggregates[0].Writes(kTextAreaTitle), c.validCheck ? 0 : 1);
    }
}

TEST(CommonObjectTextAreaTest, WithoutAnObjectItKeepsTheLastTextAndWritesNothing)
{
    for (const Subject subject : {Subject::Device, Subject::Aggregate})
    {
        SCOPED_TRACE(subject == Subject::Device ? "device" : "aggregate");
        EditorRig rig;
        QObject* first = rig.MakeSubject(subject, 0, kTextAreaTitle, QStringLiteral("Alpha"));
        QObject* second = rig.MakeSubject(subject, 1, kTextAreaTitle, QStringLiteral("Beta"));
        rig.Show(TextAreaQml(), first, second);
        QQuickItem* editor = rig.harness.Find(QStringLiteral("editor"));
        QQuickItem* input = TextAreaInput(rig);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(input, nullptr);

        rig.harness.Eval(editor, QStringLiteral("object = null"));
        EXPECT_FALSE(input->isEnabled());
        EXPECT_EQ(editortest::TextOf(input), "Alpha");
        EXPECT_EQ(rig.Text(editor, QStringLiteral("textInObject")), "");
        rig.harness.Eval(input, QStringLiteral("text = 'Edited'"));
        rig.harness.Eval(editor, QStringLiteral("updateText()"));
        EXPECT_EQ(editortest::TextOf(input), "Edited");

        // A new object shows its own text and takes nothing of the old one.
        rig.harness.Eval(editor, QStringLiteral("object = second"));
        EXPECT_TRUE(input->isEnabled());
        EXPECT_EQ(editortest::TextOf(input), "Beta");
        EXPECT_EQ(rig.Text(first, kTextAreaTitle), "Alpha");
        EXPECT_EQ(rig.Text(second, kTextAreaTitle), "Beta");
        EXPECT_FALSE(rig.Written(subject, 0, first, kTextAreaTitle));
        EXPECT_FALSE(rig.Written(subject, 1, second, kTextAreaTitle));
    }
}

// The range slider over the channel speaker gain range of a VX-612, whose
// bounds are whole decibels, or over the same two properties of an
// aggregate.
const QString kRangeLower = QStringLiteral("lowerBoundChannelSpeakerGainDb");
const QString kRangeUpper = QStringLiteral("upperBoundChannelSpeakerGainDb");

// Over `firstObject`: a slider's own `first` and `second` are its handles,
// which hide the rig's context names.
QString RangeSliderQml()
{
    return QStringLiteral(R"(Common.ObjectRangeSlider {
    objectName: "editor"
    object: firstObject
    firstPropertyName: "%1"
    secondPropertyName: "%2"
    from: -40
    to: 20
    width: 400
})")
        .arg(kRangeLower, kRangeUpper);
}

// Shows the page with the slider over `first`, `second` at hand.
QQuickItem* RangeSliderShow(EditorRig& rig, QObject* first, QObject* second = nullptr)
{
    rig.harness.SetContextProperty(QStringLiteral("firstObject"), first);
    rig.harness.SetContextProperty(QStringLiteral("secondObject"), second);
    rig.harness.Load(EditorRig::Page(RangeSliderQml()));
    return rig.harness.Find(QStringLiteral("editor"));
}

// A VX-612 whose channel speaker gains range from `lower` to `upper`, as
// slot `index` of the rig; its object.
QObject* RangeSliderDevice(EditorRig& rig, int index, float lower, float upper)
{
    DeviceData data = entrytest::MakeDevice(QStringLiteral("p%1").arg(index), OrvanelCommon::Ui::DeviceType::VX612);
    Vx612Data panel;
    panel.channelSpeakerGainRange.min = lower;
    panel.channelSpeakerGainRange.max = upper;
    data.specific = panel;
    rig.devices[index] = std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, index);
    DeviceEntry& entry = *rig.devices[index];
    return entry.GetObject([&rig, &entry] { return OrvAdmin::Ui::MakeDeviceObject(rig.editor, entry); });
}

QObject* RangeSliderSubject(EditorRig& rig, Subject subject, int index, int lower, int upper)
{
    if (subject == Subject::Device)
        return RangeSliderDevice(rig, index, static_cast<float>(lower), static_cast<float>(upper));
    rig.aggregates[index].Change(kRangeLower, lower);
    rig.aggregates[index].Change(kRangeUpper, upper);
    return &rig.aggregates[index];
}

// Whether anything went into the object: a modified device, or a write of
// either bound of an aggregate.
bool RangeSliderWritten(EditorRig& rig, Subject subject, int index, QObject* object)
{
    if (subject == Subject::Aggregate)
        return rig.aggregates[index].Writes(kRangeLower) + rig.aggregates[index].Writes(kRangeUpper) > 0;
    return object->property("modified").toBool();
}

// The device's changes a page's apply sends, as the channel speaker gain
// range each one holds ("min..max"), in order.
std::vector<std::string> RangeSliderApplied(EditorRig& rig, QObject* device)
{
    rig.harness.Eval(device, QStringLiteral("applyChanges(false)"));
    std::vector<std::string> ranges;
    for (const std::wstring& text : rig.editor.Sent(L"ChangeDevice"))
    {
        JSON::Value value;
        const JSON::Value* panel = nullptr;
        const JSON::Value* range = nullptr;
        if (!JSON::ParseString(text, value) || !(panel = value.FindItem(L"Vx612Specific")) ||
            !(range = panel->FindItem(L"ChannelSpeakerGainRange")) || !range->FindItem(L"Min") ||
            !range->FindItem(L"Max"))
        {
            ranges.push_back("unreadable " + QString::fromStdWString(text).toStdString());
            continue;
        }
        ranges.push_back(QStringLiteral("%1..%2")
                             .arg(range->FindItem(L"Min")->GetFloat())
                             .arg(range->FindItem(L"Max")->GetFloat())
                             .toStdString());
    }
    return ranges;
}

// A handle's value, as a whole number of decibels.
int RangeSliderValue(EditorRig& rig, QQuickItem* slider, const char* handle)
{
    return rig.harness.Eval(slider, QStringLiteral("Math.round(%1.value)").arg(QString::fromLatin1(handle))).toInt();
}

// Where in the view the centre of a handle at `value` lies.
QPoint RangeSliderPoint(EditorRig& rig, QQuickItem* slider, const char* handle, double value)
{
    auto* item = qvariant_cast<QQuickItem*>(rig.harness.Eval(slider, QStringLiteral("%1.handle").arg(handle)));
    EXPECT_NE(item, nullptr);
    if (item == nullptr)
        return {};
    const double from = slider->property("from").toDouble();
    const double to = slider->property("to").toDouble();
    const double left = slider->property("leftPadding").toDouble();
    const double travel = slider->property("availableWidth").toDouble() - item->width();
    const double x = left + item->width() / 2 + (value - from) / (to - from) * travel;
    const double y = item->y() + item->height() / 2;
    return slider->mapToScene(QPointF(x, y)).toPoint();
}

// A drag of a handle from its value through `steps`; `during` runs after
// each step, before the release.
void RangeSliderDrag(EditorRig& rig, QQuickItem* slider, const char* handle, const std::vector<double>& steps,
                     const std::function<void(double)>& during)
{
    const double start = rig.harness.Eval(slider, QStringLiteral("%1.value").arg(handle)).toDouble();
    QQuickView& view = rig.harness.View();
    QPoint at = RangeSliderPoint(rig, slider, handle, start);
    QTest::mousePress(&view, Qt::LeftButton, {}, at);
    rig.harness.Settle();
    for (const double step : steps)
    {
        at = RangeSliderPoint(rig, slider, handle, step);
        QTest::mouseMove(&view, at);
        rig.harness.Settle();
        during(step);
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    rig.harness.Settle();
}

TEST(CommonObjectRangeSliderTest, ShowsTheBoundsClampedAndNeverWritesWhatTheUserDidNotMove)
{
    const struct
    {
        const char* what;
        int lower;
        int upper;
        int shownLower;
        int shownUpper;
    } cases[] = {
        {"within the limits", -30, 10, -30, 10},
        {"lower bound above the lower handle's largest value", 5, 10, 0, 10},
        {"upper bound below the upper handle's smallest value", -30, -5, -30, 0},
        {"both beyond the slider's ends", -50, 30, -40, 20},
        {"both past the middle", 6, -6, 0, 0},
    };
    for (const auto& c : cases)
        for (const Subject subject : {Subject::Device, Subject::Aggregate})
            for (const bool autoApplySetting : {false, true})
            {
                SCOPED_TRACE(testing::Message() << c.what << (subject == Subject::Device ? ", device" : ", aggregate")
                                                << (autoApplySetting ? ", auto apply on" : ", auto apply off"));
                EditorRig rig;
                rig.SetAutoApply(autoApplySetting);
                QObject* object = RangeSliderSubject(rig, subject, 0, c.lower, c.upper);
                QQuickItem* slider = RangeSliderShow(rig, object);
                ASSERT_NE(slider, nullptr);
                EXPECT_EQ(RangeSliderValue(rig, slider, "first"), c.shownLower);
                EXPECT_EQ(RangeSliderValue(rig, slider, "second"), c.shownUpper);
                EXPECT_EQ(rig.Text(object, kRangeLower), std::to_string(c.lower));
                EXPECT_EQ(rig.Text(object, kRangeUpper), std::to_string(c.upper));
                EXPECT_FALSE(RangeSliderWritten(rig, subject, 0, object));
                if (subject == Subject::Device)
                {
                    EXPECT_TRUE(RangeSliderApplied(rig, object).empty()) << "a page's apply sends nothing";
                }
            }
}

TEST(CommonObjectRangeSliderTest, FollowsTheObjectsBoundsWithoutWritingThem)
{
    for (const Subject subject : {Subject::Device, Subject::Aggregate})
    {
        SCOPED_TRACE(subject == Subject::Device ? "device" : "aggregate");
        EditorRig rig;
        QObject* first = RangeSliderSubject(rig, subject, 0, -30, 10);
        QObject* second = RangeSliderSubject(rig, subject, 1, -12, 4);
        QQuickItem* slider = RangeSliderShow(rig, first, second);
        ASSERT_NE(slider, nullptr);

        // A notification of the server, or a new selection, moves the
        // handles; one beyond its limit shows clamped.
        if (subject == Subject::Device)
        {
            auto& panel = std::get<Vx612Data>(rig.devices[0]->data.specific);
            panel.channelSpeakerGainRange.min = 3.0f;
            panel.channelSpeakerGainRange.max = 8.0f;
            auto* device = static_cast<OrvAdmin::Ui::DeviceVx612Object*>(first);
            device->refreshLowerBoundChannelSpeakerGainDb();
            device->refreshUpperBoundChannelSpeakerGainDb();
        }
        else
        {
            rig.aggregates[0].Change(kRangeLower, 3);
            rig.aggregates[0].Change(kRangeUpper, 8);
        }
        EXPECT_EQ(RangeSliderValue(rig, slider, "first"), 0);
        EXPECT_EQ(RangeSliderValue(rig, slider, "second"), 8);
        EXPECT_EQ(rig.Text(first, kRangeLower), "3");
        EXPECT_FALSE(RangeSliderWritten(rig, subject, 0, first));

        // Another object: its own bounds, nothing into either.
        rig.harness.Eval(slider, QStringLiteral("object = secondObject"));
        EXPECT_EQ(RangeSliderValue(rig, slider, "first"), -12);
        EXPECT_EQ(RangeSliderValue(rig, slider, "second"), 4);
        EXPECT_FALSE(RangeSliderWritten(rig, subject, 0, first));
        EXPECT_FALSE(RangeSliderWritten(rig, subject, 1, second));
        EXPECT_EQ(rig.Text(first, kRangeLower), "3");
    }
}

TEST(CommonObjectRangeSliderTest, WritesEachStepOfADragOrTheFinalValueOnRelease)
{
    const struct
    {
        const char* what;
        bool autoApplySetting;
        const char* handle;
        const char* property;
        std::vector<double> steps;
        // The object's value after the release.
        int final;
    } cases[] = {
        {"auto apply off, lower handle", false, "first", "lowerBoundChannelSpeakerGainDb", {-27, -24, -20}, -20},
        {"auto apply on, lower handle", true, "first", "lowerBoundChannelSpeakerGainDb", {-27, -24, -20}, -20},
        {"auto apply off, upper handle", false, "second", "upperBoundChannelSpeakerGainDb", {13, 16}, 16},
        {"auto apply on, upper handle", true, "second", "upperBoundChannelSpeakerGainDb", {13, 16}, 16},
        {"auto apply off, lower handle past its limit", false, "first", "lowerBoundChannelSpeakerGainDb",
         {-24, 6}, 0},
        {"auto apply on, upper handle past its limit", true, "second", "upperBoundChannelSpeakerGainDb",
         {4, -6}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QString property = QString::fromLatin1(c.property);
        const QString other = property == kRangeLower ? kRangeUpper : kRangeLower;
        EditorRig rig;
        rig.SetAutoApply(c.autoApplySetting);
        QObject* object = RangeSliderSubject(rig, Subject::Aggregate, 0, -30, 10);
        QQuickItem* slider = RangeSliderShow(rig, object);
        ASSERT_NE(slider, nullptr);
        const std::string before = rig.Text(object, property);

        RangeSliderDrag(rig, slider, c.handle, c.steps, [&](double) {
            const std::string shown = std::to_string(RangeSliderValue(rig, slider, c.handle));
            if (c.autoApplySetting)
            {
                EXPECT_EQ(rig.Text(object, property), before);
                EXPECT_EQ(rig.aggregates[0].Writes(property), 0);
            }
            else
                EXPECT_EQ(rig.Text(object, property), shown) << "each step at once";
        });
        EXPECT_EQ(RangeSliderValue(rig, slider, c.handle), c.final);
        EXPECT_EQ(rig.Text(object, property), std::to_string(c.final));
        if (c.autoApplySetting)
            EXPECT_EQ(rig.aggregates[0].Writes(property), 1) << "one write, on release";
        else
            EXPECT_EQ(rig.aggregates[0].Writes(property), static_cast<int>(c.steps.size())) << "one write a step";
        EXPECT_EQ(rig.aggregates[0].Writes(other), 0) << "the other handle was not moved";
    }
}

TEST(CommonObjectRangeSliderTest, ADeviceTakesOnlyTheBoundTheUserMoved)
{
    for (const bool autoApplySetting : {false, true})
    {
        SCOPED_TRACE(autoApplySetting ? "auto apply on" : "auto apply off");
        EditorRig rig;
        rig.SetAutoApply(autoApplySetting);
        // The lower bound lies beyond the lower handle's limit: shown as 0.
        QObject* device = RangeSliderDevice(rig, 0, 5.0f, 10.0f);
        QQuickItem* slider = RangeSliderShow(rig, device);
        ASSERT_NE(slider, nullptr);
        ASSERT_EQ(RangeSliderValue(rig, slider, "first"), 0);

        // Pressed and released where it is: not moved, nothing written.
        RangeSliderDrag(rig, slider, "first", {}, [](double) {});
        EXPECT_FALSE(device->property("modified").toBool());
        EXPECT_EQ(rig.Text(device, kRangeLower), "5");

        RangeSliderDrag(rig, slider, "second", {13, 15}, [&](double) {
            EXPECT_EQ(device->property("modified").toBool(), !autoApplySetting) << "modified while dragged";
        });
        EXPECT_TRUE(device->property("modified").toBool());
        EXPECT_EQ(rig.Text(device, kRangeUpper), "15");
        EXPECT_EQ(rig.Text(device, kRangeLower), "5");
        EXPECT_EQ(RangeSliderApplied(rig, device), std::vector<std::string>{"5..15"});
    }
}

TEST(CommonObjectRangeSliderTest, WithoutAnObjectItStaysEnabledAndADragWritesNothing)
{
    EditorRig rig;
    QObject* device = RangeSliderDevice(rig, 0, -30.0f, 10.0f);
    QQuickItem* slider = RangeSliderShow(rig, nullptr, device);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->isEnabled());
    // Where the slider's own defaults put the handles.
    EXPECT_EQ(RangeSliderValue(rig, slider, "first"), 0);
    EXPECT_EQ(RangeSliderValue(rig, slider, "second"), 1);
    EXPECT_EQ(rig.Text(slider, QStringLiteral("firstValueInObject")), "NaN");
    EXPECT_EQ(rig.Text(slider, QStringLiteral("secondValueInObject")), "NaN");

    RangeSliderDrag(rig, slider, "second", {5, 9}, [](double) {});
    EXPECT_EQ(RangeSliderValue(rig, slider, "second"), 9);
    RangeSliderDrag(rig, slider, "first", {-10}, [](double) {});
    EXPECT_EQ(RangeSliderValue(rig, slider, "first"), -10);

    // An object then shows its own bounds and takes nothing of the drags.
    rig.harness.Eval(slider, QStringLiteral("object = secondObject"));
    EXPECT_EQ(RangeSliderValue(rig, slider, "first"), -30);
    EXPECT_EQ(RangeSliderValue(rig, slider, "second"), 10);
    EXPECT_FALSE(device->property("modified").toBool());
}
} // namespace
