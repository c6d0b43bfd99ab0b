// The Compact level display over real abonent objects: the cells of its
// single-band bars by the measured level (lit from the bottom, lamp colours
// by the cell's level, nothing at -60 dB and below), their tick lines by the
// window's setting, the columns and bars by the channel layout (none
// without an abonent, all unlit for one that is gone), the status images by
// the test mode and PFL type, and the Russian headers.

#include "LevelControlFixture.h"
#include "LevelCellsPixels.h"

#include "../common/CommonItemsFixture.h"

#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace volumelevelscompacttest
{
using namespace levelcontroltest;

const QString kCompactHost = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 800
    height: 600
    VolumeLevelsControlVerticalCompact {
        id: levels
        objectName: "levels"
        width: 150
        height: 150
    }
}
)");

class VolumeLevelsCompactTest : public LevelControlFixture
{
protected:
    void SetUp() override { LoadHost(kCompactHost, false); }

    QQuickItem* BandOf(const char* bar)
    {
        QQuickItem* band = Named(bar)->findChild<QQuickItem*>(QStringLiteral("linearBand"));
        EXPECT_NE(band, nullptr) << bar;
        return band;
    }
    // The band's cells from the top as the window shows them, as runs of
    // "<colour name>:<count>" (the light scheme's lamps; "unlit" for the
    // bar's unlit colour).
    std::string CellRuns(const char* bar)
    {
        QQuickItem* cells = BandOf(bar)->findChild<QQuickItem*>(QStringLiteral("levelCells"));
        EXPECT_NE(cells, nullptr) << bar;
        if (cells == nullptr)
            return {};
        // The border would cover the cells at the band's ends.
        Named(bar)->setProperty("borderWidth", 0);
        const QString unlit = Named(bar)->property("backgroundColor").value<QColor>().name();
        const auto name = [&](const QColor& colour) -> std::string {
            const QString shown = colour.name();
            return shown == unlit                      ? "unlit"
                   : shown == QStringLiteral("#ff5d5d") ? "red"
                   : shown == QStringLiteral("#f4dc00") ? "yellow"
                   : shown == QStringLiteral("#3ab500") ? "green"
                                                        : shown.toStdString();
        };
        return levelcellspixels::CellRuns(harness->Grab(), cells, name);
    }
};

TEST_F(VolumeLevelsCompactTest, TheCellsLightFromTheBottomUpToTheLevelInTheLampColoursOfTheirLevel)
{
    AbonentEntry& abonent = Plain();
    Show(ObjectOf(abonent));
    const struct
    {
        float level;
        const char* runs; // from +12 dB at the top down to -59 dB
    } cases[] = {
        // Rising, as the meters take a higher level at once.
        {-100.0f, "unlit:72"},
        {-60.0f, "unlit:72"},
        {-59.0f, "unlit:71 green:1"},
        {0.0f, "unlit:12 green:60"},
        {6.0f, "unlit:6 yellow:6 green:60"},
        {7.0f, "unlit:5 red:1 yellow:6 green:60"},
        {12.0f, "red:6 yellow:6 green:60"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        SendLevels(abonent, c.level, c.level);
        EXPECT_EQ(CellRuns("inBar"), c.runs);
        EXPECT_EQ(CellRuns("outBar"), c.runs);
    }
}

TEST_F(VolumeLevelsCompactTest, TickLinesCrossTheBarsEverySixDecibelsByTheWindowsSetting)
{
    Show(ObjectOf(Plain()));
    QObject* settings = harness->AppWindow()->property("generalSettings").value<QObject*>();
    ASSERT_NE(settings, nullptr);
    const auto lines = [&] { return Eval(BandOf("inBar"), QStringLiteral("tickIndexes().join(',')")).toString(); };
    EXPECT_EQ(lines(), QString());
    settings->setProperty("showAudioIndicatorTickmarks", true);
    // The top edges of the +6, 0, -6 ... -54 dB cells.
    EXPECT_EQ(lines(), QStringLiteral("6,12,18,24,30,36,42,48,54,60,66"));
    settings->setProperty("showAudioIndicatorTickmarks", false);
    EXPECT_EQ(lines(), QString());
}

TEST_F(VolumeLevelsCompactTest, TheColumnsAndBarsFollowTheChannelLayout)
{
    using M = OrvanelCommon::AudioIoMode;
    const struct
    {
        M mode;
        int columns;
        const char* bars; // in, in second, out, out second
        int width;
    } cases[] = {
        {M::MonoOut, 2, "0010", 22},
        {M::MonoIn, 2, "1000", 22},
        {M::MonoIo, 3, "1010", 18},
        {M::StereoIo, 3, "1111", 12},
    };
    AbonentEntry& abonent = Plain();
    AbonentObject* object = ObjectOf(abonent);
    Show(object);
    QQuickItem* grid = Named("compactGrid");
    const auto bars = [&] {
        std::string shown;
        for (const char* name : {"inBar", "inBarSecond", "outBar", "outBarSecond"})
            shown += Named(name)->isVisible() ? '1' : '0';
        return shown;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Notify(abonent, [&](RestApi::Abonent& r) { r.audioIoMode = c.mode; });
        EXPECT_EQ(grid->property("columns").toInt(), c.columns);
        EXPECT_EQ(bars(), c.bars);
        EXPECT_EQ(Named(c.bars[0] == '1' ? "inBar" : "outBar")->width(), c.width);
        EXPECT_TRUE(Named("statusColumn")->isVisible());
    }
    // Gone: the layout stays, every cell unlit.
    SendLevels(abonent, 3.0f, 3.0f);
    manager->OnDeviceDeleted(QtCommon::ToStdWString(abonent.device->data.deviceId));
    harness->Settle();
    ASSERT_FALSE(object->valid());
    EXPECT_EQ(bars(), "1111");
    EXPECT_EQ(CellRuns("inBar"), "unlit:72");
    // None: the status column alone, its images empty.
    Show(nullptr);
    EXPECT_EQ(grid->property("columns").toInt(), 1);
    EXPECT_EQ(bars(), "0000");
    for (const char* image : {"pflImage", "toneImage", "loopImage"})
        EXPECT_EQ(Named(image)->property("source").toString(), QString()) << image;
}

TEST_F(VolumeLevelsCompactTest, TheStatusImagesShowThePflTypeTestToneAndLoop)
{
    const struct
    {
        const char* testMode;
        const char* pflType;
        const char* pfl; // the Icons entries, "" for none
        const char* tone;
        const char* loop;
    } cases[] = {
        {"LoopAndTone", "Listen", "pflListeningBlack", "testModeToneBlack", "testModeLoopBlack"},
        {"LoopAndTone2", "ServerListen", "pflListeningBlack", "testModeTone2Black", "testModeLoopBlack"},
        {"LoopBack", "Dialog", "pflDialogueBlack", "", "testModeLoopBackBlack"},
        {"ToneServer", "ServerSpeak", "pflSpeakingBlack", "", ""},
        {"Tone2All", "AbonentListen", "", "", ""},
        {"Off", "MixSpeak", "", "", ""},
    };
    AbonentEntry& abonent = Plain();
    Show(ObjectOf(abonent));
    const auto icon = [&](const char* entry) {
        return *entry ? Eval(levels, QStringLiteral("Icons.%1").arg(QLatin1String(entry))).toString() : QString();
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.testMode) + " " + c.pflType);
        ReportTestMode(abonent, c.testMode);
        ReportPfl(abonent.data.abonentId, c.pflType);
        EXPECT_EQ(Named("pflImage")->property("source").toString(), icon(c.pfl));
        EXPECT_EQ(Named("toneImage")->property("source").toString(), icon(c.tone));
        EXPECT_EQ(Named("loopImage")->property("source").toString(), icon(c.loop));
    }
}

TEST_F(VolumeLevelsCompactTest, TheHeadersReadRussianWithTheAdministratorsCatalogue)
{
    Show(ObjectOf(Plain()));
    const auto texts = [&] {
        return Named("inHeader")->property("text").toString() + "|" + Named("outHeader")->property("text").toString();
    };
    EXPECT_EQ(texts(), QStringLiteral("In:|Out:"));
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    harness->Engine().retranslate();
    EXPECT_EQ(texts(), QStringLiteral("Вход:|Выход:"));
}
} // namespace volumelevelscompacttest
