// The RTP stream lamps and the activity lamp: the bulb's colour per stream
// state in both schemes (grey when never set, transparent for a value of no
// state), the row's visibility by the row's kind and what the device
// reports, the server's lamp kept in its place, the states the model gives,
// the hover label naming the stream (also in Russian), and the activity
// lamp's circle and colours.

#include "CommonItemsFixture.h"
#include "../../support/QmlViewHarness.h"

#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace rtpbulbstest
{
using OrvanelCommon::Ui::ColorSchemeHint;

class RtpStateBulbsTest : public ::testing::Test
{
protected:
    // `items` in a 400 x 300 host (id `host`) at the view's origin.
    void Load(const QString& items)
    {
        root = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 400
    height: 300
    %1
    Item { objectName: "away"; x: 380; y: 280; width: 10; height: 10 }
}
)")
                                .arg(items));
        ASSERT_NE(root, nullptr);
    }
    QQuickItem* Item(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    void Run(const QString& statement)
    {
        harness.Eval(root, statement);
        harness.Settle();
    }
    QColor Colour(QQuickItem* item) { return item->property("color").value<QColor>(); }
    void MoveTo(QPoint scene)
    {
        QTest::mouseMove(&harness.View(), scene);
        harness.Settle();
    }
    QPoint Centre(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // The row's lamps: client, placeholder, server, each shown or not.
    std::string Shown(const char* row)
    {
        std::string shown;
        QQuickItem* item = Item(row);
        for (const char* part : {"clientBulb", "clientBulbPlaceholder", "serverBulb"})
        {
            auto* child = item->findChild<QQuickItem*>(QString::fromLatin1(part));
            EXPECT_NE(child, nullptr) << part;
            shown += child && child->isVisible() ? "1" : "0";
        }
        return shown;
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(RtpStateBulbsTest, TheBulbsColourIsItsStatesLampInEitherSchemeAndTransparentForAnyOtherValue)
{
    const struct
    {
        const char* state; // "" never set
        const char* light;
        const char* dark;
    } cases[] = {
        {"", "#b6b6b6", "#828282"},      {"-1", "#b6b6b6", "#828282"}, {"0", "#ff5d5d", "#d14747"},
        {"1", "#3ab500", "#60a141"},     {"2", "#f4dc00", "#c7b300"},  {"3", "transparent", "transparent"},
        {"-2", "transparent", "transparent"},
    };
    for (const bool dark : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.state) + (dark ? " dark" : " light"));
            const QString state = *c.state ? QStringLiteral("state: %1").arg(QString::fromLatin1(c.state)) : QString();
            ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("Common.RtpStateBulb { objectName: \"bulb\"; x: 20; y: 20; "
                                                        "toolText: \"Client\"; labelParent: host; %1 }")
                                             .arg(state)));
            Run(QStringLiteral("Style.colorScheme = %1").arg(dark ? ColorSchemeHint::Dark : ColorSchemeHint::Light));
            QQuickItem* bulb = Item("bulb");
            EXPECT_EQ(bulb->width(), 16);
            EXPECT_EQ(bulb->height(), 16);
            EXPECT_EQ(bulb->property("radius").toDouble(), 8);
            EXPECT_EQ(harness.Eval(bulb, QStringLiteral("border.width")).toInt(), 1);
            const QColor colour = Colour(bulb);
            if (std::string(c.light) == "transparent")
            {
                EXPECT_EQ(colour.alpha(), 0);
            }
            else
            {
                EXPECT_EQ(colour.name().toStdString(), dark ? c.dark : c.light);
            }
            // Painted where it stands: the centre pixel is the lamp's (or
            // the background's, through a transparent one).
            const QImage image = harness.Grab();
            const QColor centre = image.pixelColor((QPointF(Centre(bulb)) * image.devicePixelRatio()).toPoint());
            if (colour.alpha() == 255)
            {
                EXPECT_EQ(centre.name(), colour.name());
            }
        }
}

TEST_F(RtpStateBulbsTest, TheRowShowsTheLampsTheDeviceReportsForDevicesAndTheAbonentOfAOneAbonentDevice)
{
    // Enums.EntryType: Device 0, Abonent 1, Slot 2; Enums.RtpStreamInfo:
    // All 0, Client 1, Server 2, None 3.
    const struct
    {
        const char* name;
        const char* model;
        bool rowShown;
        const char* lamps; // client, placeholder, server
    } cases[] = {
        {"device, all", "{ type: 0, deviceAlwaysOneAbonent: false, deviceHasRtpStreamInfo: 0 }", true, "101"},
        {"device, client", "{ type: 0, deviceAlwaysOneAbonent: false, deviceHasRtpStreamInfo: 1 }", true, "100"},
        {"device, server", "{ type: 0, deviceAlwaysOneAbonent: false, deviceHasRtpStreamInfo: 2 }", true, "011"},
        {"device, none", "{ type: 0, deviceAlwaysOneAbonent: false, deviceHasRtpStreamInfo: 3 }", false, "000"},
        {"one-abonent device, all", "{ type: 0, deviceAlwaysOneAbonent: true, deviceHasRtpStreamInfo: 0 }", true,
         "101"},
        {"abonent of a one-abonent device", "{ type: 1, deviceAlwaysOneAbonent: true, deviceHasRtpStreamInfo: 0 }",
         true, "101"},
        {"abonent of a one-abonent device, server",
         "{ type: 1, deviceAlwaysOneAbonent: true, deviceHasRtpStreamInfo: 2 }", true, "011"},
        {"abonent of a one-abonent device, none",
         "{ type: 1, deviceAlwaysOneAbonent: true, deviceHasRtpStreamInfo: 3 }", false, "000"},
        {"abonent of a multi-abonent device",
         "{ type: 1, deviceAlwaysOneAbonent: false, deviceHasRtpStreamInfo: 0 }", false, "000"},
        {"slot", "{ type: 2, deviceAlwaysOneAbonent: true, deviceHasRtpStreamInfo: 0 }", false, "000"},
        {"no model", "null", false, "000"},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(
        "property var rowModel: null\n"
        "Common.RtpStateRow { objectName: \"row\"; x: 40; y: 40; labelParent: host; tv_model: host.rowModel }")));
    QQuickItem* row = Item("row");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("host.rowModel = ") + QString::fromLatin1(c.model));
        harness.Grab(); // the row lays its lamps out for the next frame
        EXPECT_EQ(row->isVisible(), c.rowShown);
        EXPECT_EQ(Shown("row"), c.lamps);
        if (std::string(c.lamps) == "011")
        {
            // The server's lamp stays second, behind the client's place.
            auto* server = row->findChild<QQuickItem*>(QStringLiteral("serverBulb"));
            EXPECT_EQ(server->x(), 19);
        }
    }
}

TEST_F(RtpStateBulbsTest, TheBulbsTakeTheStatesTheModelGivesAndNoneWhenItGivesNone)
{
    const struct
    {
        const char* name;
        const char* model;
        const char* client;
        const char* server;
    } cases[] = {
        {"both given",
         "{ type: 0, deviceHasRtpStreamInfo: 0, deviceClientRtpStreamState: 1, deviceServerRtpStreamState: 2 }",
         "#3ab500", "#f4dc00"},
        {"unknown and none",
         "{ type: 0, deviceHasRtpStreamInfo: 0, deviceClientRtpStreamState: -1, deviceServerRtpStreamState: 0 }",
         "#b6b6b6", "#ff5d5d"},
        {"none given", "{ type: 0, deviceHasRtpStreamInfo: 0 }", "#ff5d5d", "#ff5d5d"},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(
        "property var rowModel: null\n"
        "Common.RtpStateRow { objectName: \"row\"; x: 40; y: 40; labelParent: host; tv_model: host.rowModel }")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("host.rowModel = ") + QString::fromLatin1(c.model));
        EXPECT_EQ(Colour(Item("clientBulb")).name().toStdString(), c.client);
        EXPECT_EQ(Colour(Item("serverBulb")).name().toStdString(), c.server);
    }
}

TEST_F(RtpStateBulbsTest, TheHoverLabelNamesTheStreamTwentyPixelsAboveThePointerAndHidesOnLeave)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(
        "Common.RtpStateRow { objectName: \"row\"; x: 40; y: 60; labelParent: host;\n"
        "    tv_model: ({ type: 0, deviceHasRtpStreamInfo: 0, deviceClientRtpStreamState: 1 }) }")));
    const struct
    {
        const char* bulb;
        const char* text;
    } bulbs[] = {{"clientBulb", "Client"}, {"serverBulb", "Server"}};
    for (const auto& b : bulbs)
    {
        SCOPED_TRACE(b.bulb);
        QQuickItem* bulb = Item(b.bulb);
        const auto label = [bulb] { return bulb->findChild<QQuickItem*>(QStringLiteral("bulbLabel")); };
        EXPECT_EQ(label(), nullptr) << "no label before the pointer comes";
        const QPoint at = bulb->mapToScene(QPointF(5, 9)).toPoint();
        MoveTo(at);
        ASSERT_NE(label(), nullptr);
        EXPECT_EQ(label()->parentItem(), root) << "the label stands in the label parent";
        EXPECT_TRUE(label()->isVisible());
        EXPECT_EQ(label()->property("text").toString().toStdString(), b.text);
        EXPECT_EQ(label()->x(), at.x());
        EXPECT_EQ(label()->y(), at.y() - 20);
        MoveTo(at + QPoint(3, 2));
        EXPECT_EQ(label()->x(), at.x() + 3) << "the label follows the pointer";
        EXPECT_EQ(label()->y(), at.y() + 2 - 20);
        MoveTo(Centre(Item("away")));
        QTRY_COMPARE(label(), nullptr);
    }
}

TEST_F(RtpStateBulbsTest, TheStreamsAreNamedInRussian)
{
    const commontest::InstalledCatalogue russian(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(russian.installed);
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(
        "Common.RtpStateRow { objectName: \"row\"; labelParent: host; tv_model: ({ type: 0, "
        "deviceHasRtpStreamInfo: 0 }) }")));
    EXPECT_EQ(Item("clientBulb")->property("toolText").toString(), QStringLiteral("Клиент"));
    EXPECT_EQ(Item("serverBulb")->property("toolText").toString(), QStringLiteral("Сервер"));
}

TEST_F(RtpStateBulbsTest, TheActivityLampIsACircleOfItsSizeGreenWhenActiveRedOtherwise)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(
        "property bool on: true\n"
        "Common.ActivityIndicator { objectName: \"lamp\"; x: 50; y: 50; size: 30; active: host.on }\n"
        "Common.ActivityIndicator { objectName: \"plain\"; x: 100; y: 50; active: false }")));
    QQuickItem* lamp = Item("lamp");
    EXPECT_EQ(lamp->width(), 30);
    EXPECT_EQ(lamp->height(), 30);
    EXPECT_EQ(Item("plain")->width(), 16) << "the lamp width of the style by default";
    for (const bool on : {true, false})
    {
        SCOPED_TRACE(on ? "active" : "inactive");
        Run(QStringLiteral("host.on = %1").arg(on ? "true" : "false"));
        const char* expected = on ? "#3ab500" : "#ff5d5d";
        EXPECT_EQ(Colour(lamp).name().toStdString(), expected);
        const QImage image = harness.Grab();
        const qreal ratio = image.devicePixelRatio();
        const auto pixel = [&](int x, int y) { return image.pixelColor((QPointF(x, y) * ratio).toPoint()); };
        // A circle: the centre and the middle of each side are the lamp's,
        // the corners of its square the background's.
        for (const QPoint at : {QPoint(65, 65), QPoint(52, 65), QPoint(77, 65), QPoint(65, 52), QPoint(65, 77)})
        {
            EXPECT_EQ(pixel(at.x(), at.y()).name().toStdString(), expected) << at.x() << "," << at.y();
        }
        for (const QPoint at : {QPoint(51, 51), QPoint(78, 51), QPoint(51, 78), QPoint(78, 78)})
        {
            EXPECT_NE(pixel(at.x(), at.y()).name().toStdString(), expected) << at.x() << "," << at.y();
        }
    }
}
} // namespace rtpbulbstest
