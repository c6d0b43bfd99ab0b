// The Trunks tab's properties panel in the program's own main window, run by
// the GUI controller against the loopback test server with a generated
// configuration whose first trunk has no partner address on the second
// network, while the server reports every link of the partner's end as up.
// The panel shows the partner's first address with a green lamp and the
// empty second ones with the grey lamp of a link not configured, never the
// green of one that is up.

#include "MainWindowRunFixture.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class TrunkLampsRunTest : public MainWindowRunFixture
{
};

TEST_F(TrunkLampsRunTest, AnEmptyPartnerAddressShowsTheGreyLampThoughTheServerReportsItsLinkUp)
{
    std::string trunkId;
    std::string firstAddress;
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        testserver::gen::Collection* trunks = config.Find(testserver::gen::names::kTrunks);
        if (trunks == nullptr || trunks->records.empty())
            return;
        json& trunk = trunks->records.front();
        trunkId = trunk["Config"].value("UniqueId", "");
        json& partner = trunk["Config"]["Y"];
        firstAddress = partner.value("AServerIpAddr0", "");
        partner.erase("AServerIpAddr1");
        partner.erase("BServerIpAddr1");
        for (const char* link : {"OverallLinkState", "LinkStateA1", "LinkStateA2", "LinkStateB1", "LinkStateB2"})
            trunk["Status"]["Y"][link] = "Connected";
    }));
    ASSERT_FALSE(trunkId.empty()) << "the generated configuration holds no trunk";
    ASSERT_FALSE(firstAddress.empty()) << "the generated trunk has no partner address on the first network";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // The tab's two panels need more than the run's first 800 pixels.
        window.resize(1280, 800);
        QTest::keyClick(&window, Qt::Key_F3);
        QQuickItem* tab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            tab = Named(window, "trunksSplitView");
            return tab && tab->isVisible() &&
                   Qml(window, tab, QStringLiteral("trunks_proxy.rowCount() > 0")).toBool();
        })) << "F3 did not show the Trunks tab with the generated trunks";
        Qml(window, tab, QStringLiteral("root.navigateToIoLayout('%1.X')").arg(QString::fromStdString(trunkId)));
        QQuickItem* partner = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            partner = Inside(tab, QStringLiteral("trunkPartnerSide"));
            return partner && partner->isVisible() &&
                   Qml(window, tab, QStringLiteral("root.currentTrunk && root.currentTrunk.dataObj.uniqueId === '%1'")
                                        .arg(QString::fromStdString(trunkId)))
                       .toBool();
        })) << "the trunk's properties are not shown";

        const QColor connected = Qml(window, tab, QStringLiteral("Style.connectedColor")).value<QColor>();
        const QColor notConfigured = Qml(window, tab, QStringLiteral("Style.notConfiguredColor")).value<QColor>();
        ASSERT_NE(connected.rgb(), notConfigured.rgb());
        const struct
        {
            const char* field;
            std::string text;
            QColor lamp;
        } cases[] = {
            {"aServerIpAddr0", firstAddress, connected},
            {"aServerIpAddr1", "", notConfigured},
            {"bServerIpAddr1", "", notConfigured},
        };
        const QImage shot = window.grabWindow();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.field);
            QQuickItem* field = Inside(partner, QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->property("text").toString().toStdString(), c.text);
            QQuickItem* lamp = Inside(field, QStringLiteral("connectionLamp"));
            ASSERT_TRUE(lamp && lamp->isVisible());
            EXPECT_EQ(lamp->property("color").value<QColor>().name().toStdString(), c.lamp.name().toStdString());
            // As painted: the lamp's own colour, and no green where there is
            // no address.
            EXPECT_GT(PixelsOf(shot, lamp, c.lamp), static_cast<int>(lamp->width() * lamp->height() / 4));
            if (c.lamp != connected)
            {
                EXPECT_EQ(PixelsOf(shot, lamp, connected), 0);
            }
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
