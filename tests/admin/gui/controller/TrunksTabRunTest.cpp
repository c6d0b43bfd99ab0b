// The Trunks tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration. F3 shows the tab with the generated trunks. Add, an
// identifier typed and Create send the new trunk to the server; once its
// notification has come back its row is there, selected, and the
// properties panel shows its link lamps painted in the colours of their
// states.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class TrunksTabRunTest : public MainWindowRunFixture
{
protected:
    // An expression in the tab's scope (its ids: root, trunks_proxy, ...).
    static QVariant InTab(QQuickWindow& window, QObject* tab, const QString& expression)
    {
        return Qml(window, tab, expression);
    }
    static QStringList ShownIds(QQuickWindow& window, QObject* tab)
    {
        return InTab(window, tab,
                     QStringLiteral("(function() { const ids = []; for (let r = 0; r < trunks_proxy.rowCount(); ++r)"
                                    " ids.push(String(trunks_proxy.data(trunks_proxy.index(r, 0),"
                                    " Enums.TrunksModelRole.UniqueId))); return ids })()"))
            .toStringList();
    }
    static QString CurrentId(QQuickWindow& window, QObject* tab)
    {
        return InTab(window, tab, QStringLiteral("root.currentTrunk ? root.currentTrunk.dataObj.uniqueId : ''")).toString();
    }

    std::vector<std::string> m_generated;
};

TEST_F(TrunksTabRunTest, F3ShowsTheTrunksAndANewTrunkComesBackSelectedWithItsLampsPainted)
{
    const std::string id = "trunk-run";
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        if (const testserver::gen::Collection* list = config.Find(testserver::gen::names::kTrunks))
            for (const json& trunk : list->records)
                m_generated.push_back(trunk["Config"].value("UniqueId", ""));
    }));
    ASSERT_FALSE(m_generated.empty()) << "the generated configuration holds no trunks";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // The tab's two panels need more than the run's first 800 pixels.
        window.resize(1280, 800);
        QTest::keyClick(&window, Qt::Key_F3);
        QQuickItem* tab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            tab = Named(window, "trunksSplitView");
            return tab && tab->isVisible() && ShownIds(window, tab).size() == static_cast<int>(m_generated.size());
        })) << "F3 did not show the Trunks tab with the generated trunks";
        QStringList expected;
        for (const std::string& generated : m_generated)
            expected.append(QString::fromStdString(generated));
        QStringList shown = ShownIds(window, tab);
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);

        // Add, an identifier, Create.
        m_server.Control({{"cmd", "clear_log"}});
        QQuickItem* add = Inside(tab, QStringLiteral("addButton"));
        ASSERT_NE(add, nullptr);
        Click(window, add);
        ASSERT_TRUE(PumpUntil([&] { return InTab(window, tab, QStringLiteral("root.inTrunkCreationMode")).toBool(); }));
        QQuickItem* idField = Inside(tab, QStringLiteral("uniqueId"));
        ASSERT_NE(idField, nullptr);
        Click(window, idField);
        Type(window, QString::fromStdString(id));
        QQuickItem* create = Inside(tab, QStringLiteral("applyButton"));
        ASSERT_NE(create, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return create->isEnabled(); })) << "Create stays off with an identifier typed";
        Click(window, create);
        std::vector<json> posts;
        ASSERT_TRUE(PumpUntil([&] { return !(posts = RestWrites({"POST"}, "/api/trunk")).empty(); }))
            << "the server took no POST /api/trunk: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts.front().value("UniqueId", ""), id);
        EXPECT_FALSE(InTab(window, tab, QStringLiteral("root.inTrunkCreationMode")).toBool());

        // The server's notification brings the row, selected.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return CurrentId(window, tab) == QString::fromStdString(id);
        })) << "the notification did not select the new trunk: " << CurrentId(window, tab).toStdString();
        EXPECT_TRUE(ShownIds(window, tab).contains(QString::fromStdString(id)));

        // Its lamps, grabbed: the overall states of both ends and the lamps
        // of the server addresses, each painted in its state's colour.
        QQuickItem* panel = Inside(tab, QStringLiteral("trunkPropertiesArea"));
        ASSERT_TRUE(panel && panel->isVisible());
        ASSERT_LE(SceneRect(panel).right(), window.width()) << "the panel lies beyond the window";
        std::vector<QQuickItem*> lamps;
        for (QObject* o : MainWindowRunDescendants(panel))
            if (o->objectName() == QLatin1String("connectionLamp"))
                if (auto* lamp = qobject_cast<QQuickItem*>(o); lamp && lamp->isVisible())
                    lamps.push_back(lamp);
        EXPECT_EQ(lamps.size(), 10u) << "two overall lamps and eight address lamps";
        const QImage shot = window.grabWindow();
        for (QQuickItem* lamp : lamps)
        {
            const QRectF rect = SceneRect(lamp);
            SCOPED_TRACE(testing::Message() << "lamp at " << rect.x() << "," << rect.y());
            const QColor colour = lamp->property("color").value<QColor>();
            EXPECT_GT(PixelsOf(shot, lamp, colour), static_cast<int>(lamp->width() * lamp->height() / 4))
                << "the lamp is not painted in " << colour.name().toStdString();
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
