// The base of the vertical level controls with its input and output rows
// over real abonent objects of a generated configuration (the data manager
// over the recording REST client): the layout flags, bars and bar width by
// the channel layout, the levels and gains read (a DECT handset's gains as
// 0; none of either without an abonent or with one that is gone), the
// window's tick-line setting, the "Applied" hint of the server's
// confirmations, and the gains the sliders send: one request for a burst of
// moves, none for an unchanged gain, to the abonent a pending send was made
// for, and nothing from a disabled row.

#include "LevelControlFixture.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace volumelevelsbasetest
{
using namespace levelcontroltest;

// The control with both rows; a host marks a DECT handset's gains as not
// editable, as the level controls' hosts do, which disables the rows.
const QString kVolumeBaseHost = QStringLiteral(R"(
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: host
    width: 800
    height: 600
    readonly property bool editable: !!levels.abonent
                                     && levels.abonent.deviceType !== OrvCommonUi.Enums.DeviceType.DECT
    OrvCommonUi.VolumeLevelsControlVerticalBase {
        id: levels
        objectName: "levels"
        width: 200
        height: 340
        Row {
            y: 30
            height: 300
            OrvCommonUi.LeftInputRow {
                id: inRow
                objectName: "inRow"
                control: levels
                enabled: host.editable
                width: 90
                height: 300
            }
            OrvCommonUi.RightOutputRow {
                objectName: "outRow"
                control: levels
                enabled: host.editable
                width: 90
                height: 300
            }
        }
        OrvCommonUi.AudioLevelText {
            objectName: "inField"
            audioSlider: inRow.sliderItem
            y: 330
            width: 40
        }
    }
}
)");

class VolumeLevelsBaseTest : public levelcontroltest::LevelControlFixture
{
protected:
    void SetUp() override { LoadHost(kVolumeBaseHost); }
};

TEST_F(VolumeLevelsBaseTest, TheChannelLayoutChoosesTheDirectionsBarsAndBarWidth)
{
    using M = OrvanelCommon::AudioIoMode;
    const struct
    {
        M mode;
        bool input;
        bool output;
        bool stereo;
        int width;
    } cases[] = {
        {M::MonoIo, true, true, false, 18},   {M::MonoIn, true, false, false, 22},
        {M::MonoOut, false, true, false, 22}, {M::StereoIo, true, true, true, 12},
        {M::StereoIn, true, false, true, 12}, {M::StereoOut, false, true, true, 12},
        {M::Default, true, true, false, 18},
    };
    AbonentEntry& abonent = Plain();
    Show(ObjectOf(abonent));
    const auto shown = [this](const char* name) { return Named(name)->isVisible(); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Notify(abonent, [&](RestApi::Abonent& r) { r.audioIoMode = c.mode; });
        EXPECT_EQ(levels->property("enableInput").toBool(), c.input);
        EXPECT_EQ(levels->property("enableOutput").toBool(), c.output);
        EXPECT_EQ(levels->property("stereo").toBool(), c.stereo);
        EXPECT_EQ(Eval(levels, QStringLiteral("calculateIndicatorWidth()")).toInt(), c.width);
        EXPECT_EQ(shown("inSlider"), c.input);
        EXPECT_EQ(shown("inBar"), c.input);
        EXPECT_EQ(shown("inBarSecond"), c.input && c.stereo);
        EXPECT_EQ(shown("outBar"), c.output);
        EXPECT_EQ(shown("outBarSecond"), c.output && c.stereo);
        EXPECT_EQ(shown("outSlider"), c.output);
        EXPECT_EQ(Named("inBar")->width(), c.width);
    }
    // A direction's slider may be hidden; its bars stay.
    levels->setProperty("enableInSlider", false);
    EXPECT_FALSE(shown("inSlider"));
    EXPECT_TRUE(shown("outBar"));
}

TEST_F(VolumeLevelsBaseTest, LevelsAndGainsComeFromAValidAbonentAndADectHandsetsGainsReadZero)
{
    AbonentEntry& plain = Plain();
    AbonentEntry& dect = Dect();
    AbonentObject* plainObject = ObjectOf(plain);
    AbonentObject* dectObject = ObjectOf(dect);
    StoreGains(plain, 5.0f, -7.0f);
    StoreGains(dect, 3.0f, 4.0f);
    ASSERT_FLOAT_EQ(dectObject->inGain(), 3.0f);
    manager->OnSignalLevelsReceived({{plain.device->data.deviceId, {{-30.0f, -40.0f, plain.data.audioIoNum}}},
                                     {dect.device->data.deviceId, {{-25.0f, -35.0f, dect.data.audioIoNum}}}});
    const auto read = [this] {
        std::string text;
        for (const char* name : {"inLevel", "outLevel", "inGain", "outGain"})
            text += (text.empty() ? "" : " ") + levels->property(name).toString().toStdString();
        for (const char* name : {"enableInput", "enableOutput"})
            text += std::string(" ") + (levels->property(name).toBool() ? "on" : "off");
        return text;
    };
    Show(plainObject);
    EXPECT_EQ(read(), "-30 -40 5 -7 on on");
    Show(dectObject);
    EXPECT_EQ(read(), "-25 -35 0 0 on on") << "the levels stay; the gains are not shown";
    Show(nullptr);
    EXPECT_EQ(read(), "-100 -100 0 0 off off");

    Show(plainObject);
    manager->OnDeviceDeleted(QtCommon::ToStdWString(plain.device->data.deviceId));
    harness->Settle();
    ASSERT_FALSE(plainObject->valid());
    EXPECT_EQ(read(), "-100 -100 0 0 on on") << "a gone abonent shows nothing but keeps its layout";
}

TEST_F(VolumeLevelsBaseTest, TheBarsDrawTheirTickLinesByTheWindowsSetting)
{
    Show(ObjectOf(Plain()));
    QObject* settings = harness->AppWindow()->property("generalSettings").value<QObject*>();
    ASSERT_NE(settings, nullptr);
    QQuickItem* band = Named("inBar")->findChild<QQuickItem*>(QStringLiteral("upperBand"));
    ASSERT_NE(band, nullptr);
    const auto lines = [&] { return Eval(band, QStringLiteral("tickIndexes().length")).toInt(); };
    EXPECT_EQ(lines(), 0) << "off by default";
    settings->setProperty("showAudioIndicatorTickmarks", true);
    EXPECT_TRUE(levels->property("showTickmarks").toBool());
    EXPECT_EQ(lines(), 10);
    settings->setProperty("showAudioIndicatorTickmarks", false);
    EXPECT_EQ(lines(), 0);
}

TEST_F(VolumeLevelsBaseTest, EachConfirmedGainShowsAppliedForItsOwnTimeFromThatConfirmation)
{
    AbonentEntry& abonent = Plain();
    Show(ObjectOf(abonent));
    QQuickItem* hint = Named("appliedHint");
    QObject* timer = TimerOf(levels, "appliedHintTimer");
    ASSERT_TRUE(hint && timer);
    EXPECT_FALSE(hint->isVisible());

    StoreGains(abonent, 4.0f, -4.0f);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->height(), 22);
    EXPECT_EQ(hint->width(), levels->width());
    // A later confirmation starts the hint's time anew.
    QSignalSpy restarts(timer, SIGNAL(runningChanged()));
    Notify(abonent, [](RestApi::Abonent& r) { r.inGain = 2.0f; });
    EXPECT_EQ(restarts.count(), 2) << "stopped and started again";
    EXPECT_TRUE(timer->property("running").toBool());
    ASSERT_TRUE(FireIfRunning(levels, "appliedHintTimer"));
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(VolumeLevelsBaseTest, ABurstOfMovesSendsTheLastGainOnceAndAnUnchangedGainNothing)
{
    AbonentEntry& abonent = Plain();
    StoreGains(abonent, 0.0f, 0.0f);
    Show(ObjectOf(abonent));
    FireSends();
    client.Clear();

    for (const char* gain : {"1", "2", "3.5"})
        Eval(inSlider, QStringLiteral("updateGain(%1)").arg(QLatin1String(gain)));
    Eval(outSlider, QStringLiteral("updateGain(-6)"));
    EXPECT_TRUE(GainSends().empty()) << "nothing before the slider has rested";
    FireSends();
    EXPECT_EQ(GainSends(), (std::vector<std::string>{Id(abonent) + " InGain=3.5", Id(abonent) + " OutGain=-6"}));

    client.Clear();
    Eval(inSlider, QStringLiteral("updateGain(-10); updateGain(0)"));
    FireSends();
    EXPECT_TRUE(GainSends().empty()) << "the stored gain again";
}

TEST_F(VolumeLevelsBaseTest, APendingSendGoesToTheAbonentItWasMadeForOrNowhere)
{
    AbonentEntry& first = Plain();
    AbonentEntry& second = Plain(&first);
    AbonentObject* firstObject = ObjectOf(first);
    AbonentObject* secondObject = ObjectOf(second);
    // Equal stored gains: showing the other abonent does not move the slider.
    StoreGains(first, 2.0f, 2.0f);
    StoreGains(second, 2.0f, 2.0f);

    Show(firstObject);
    FireSends();
    client.Clear();
    Eval(inSlider, QStringLiteral("updateGain(4)"));
    Show(secondObject);
    FireSends();
    EXPECT_EQ(GainSends(), std::vector<std::string>{Id(first) + " InGain=4"})
        << "the gain set for the first abonent, not written to the second";

    // Text typed for the second abonent and not yet taken is not the third's.
    AbonentEntry& third = Plain(&second);
    StoreGains(third, 2.0f, 2.0f);
    Show(secondObject);
    FireSends();
    client.Clear();
    QQuickItem* field = Named("inField");
    Eval(field, QStringLiteral("forceActiveFocus(); selectAll()"));
    harness->Type(QStringLiteral("7"));
    Show(ObjectOf(third));
    (void)FireIfRunning(field, "applyTextTimer");
    FireSends();
    EXPECT_TRUE(GainSends().empty());
    EXPECT_EQ(field->property("text").toString().toStdString(), "2.0") << "the field shows the shown abonent's gain";
    Show(secondObject);

    // Made for an abonent that is gone before the send: dropped.
    client.Clear();
    Eval(inSlider, QStringLiteral("updateGain(-3)"));
    manager->OnDeviceDeleted(QtCommon::ToStdWString(second.device->data.deviceId));
    harness->Settle();
    ASSERT_FALSE(secondObject->valid());
    FireSends();
    EXPECT_TRUE(GainSends().empty());
}

TEST_F(VolumeLevelsBaseTest, ADisabledRowSendsNothingWhenItsSliderFollowsTheShownGain)
{
    AbonentEntry& plain = Plain();
    AbonentEntry& dect = Dect();
    StoreGains(plain, 5.0f, -6.0f);
    StoreGains(dect, 3.0f, 3.0f);
    Show(ObjectOf(plain));
    FireSends();
    client.Clear();

    // The DECT handset's gains read 0, its rows are disabled, and the
    // sliders move to 0 to show it.
    Show(ObjectOf(dect));
    ASSERT_FALSE(Named("inRow")->isEnabled());
    EXPECT_DOUBLE_EQ(inSlider->property("gain").toDouble(), 0.0);
    FireSends();
    EXPECT_TRUE(GainSends().empty()) << "the handset's stored gains stay";
}
// Stored gains beyond the sliders' range: the sliders show them clamped
// and send nothing, so showing an abonent never changes its gains; a move
// of the user still goes out.
TEST_F(VolumeLevelsBaseTest, AStoredGainBeyondTheSlidersRangeIsShownClampedAndNotWrittenBack)
{
    AbonentEntry& plain = Plain();
    AbonentEntry& beyond = Plain(&plain);
    StoreGains(plain, 0.0f, 0.0f);
    StoreGains(beyond, -95.0f, 14.5f);
    Show(ObjectOf(plain));
    FireSends();
    client.Clear();

    Show(ObjectOf(beyond));
    EXPECT_DOUBLE_EQ(inSlider->property("gain").toDouble(), -80.0);
    EXPECT_DOUBLE_EQ(outSlider->property("gain").toDouble(), 12.0);
    FireSends();
    EXPECT_TRUE(GainSends().empty()) << "the stored gains stay as they are";

    Eval(outSlider, QStringLiteral("updateGain(3)"));
    FireSends();
    EXPECT_EQ(GainSends(), std::vector<std::string>{Id(beyond) + " OutGain=3"});
}
} // namespace volumelevelsbasetest
