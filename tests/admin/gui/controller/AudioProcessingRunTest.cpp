// The program's own main window on its Audio processing tab, run by the GUI
// controller against the loopback test server with a generated
// configuration: an administrator selects an enabled echo canceller item
// and deactivates it; the whole list goes to the server with that item off,
// and once the server's notification has come back the row reads false and
// the button offers to activate it again.

#include "MainWindowRunFixture.h"

#include "models/InterchannelEchoCancellerConfigModel.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <chrono>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class AudioProcessingRunTest : public MainWindowRunFixture
{
protected:
    static QQuickItem* MainTab(QQuickWindow& window, const QString& text)
    {
        QQuickItem* bar = Named(window, "mainTabBar");
        return bar ? qobject_cast<QQuickItem*>(MainWindowRunFind(bar, [&](QObject* o) {
            return MainWindowRunIsOfType(o, "CommonLazyTabButton") && o->property("text").toString() == text;
        }))
                   : nullptr;
    }
    // The cell of `row` and `column` of the echo canceller table, brought
    // into view and laid out.
    static QQuickItem* Cell(QQuickWindow& window, QQuickItem* table, int row, int column)
    {
        (void)Qml(window, table,
                  QStringLiteral("positionViewAtCell(Qt.point(%1, %2), TableView.Contain)").arg(column).arg(row));
        (void)window.grabWindow();
        return qobject_cast<QQuickItem*>(
            Qml(window, table, QStringLiteral("itemAtCell(Qt.point(%1, %2))").arg(column).arg(row)).value<QObject*>());
    }
    static std::string CellText(QQuickWindow& window, QQuickItem* table, int row, int column)
    {
        QQuickItem* cell = Cell(window, table, row, column);
        return cell ? cell->property("display").toString().toStdString() : std::string("(no cell)");
    }
};

TEST_F(AudioProcessingRunTest, DeactivateSendsTheListWithTheItemOffAndTheServersNotificationShowsItOff)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        Ui::InterchannelEchoCancellerConfigModel* echo = controller->EchoCanceller();
        ASSERT_NE(echo, nullptr);
        int row = -1;
        for (int candidate = 0; candidate < echo->rowCount() && row < 0; ++candidate)
            if (echo->get(candidate).value("enabled").toBool())
                row = candidate;
        ASSERT_GE(row, 0) << "the generated configuration has an enabled echo canceller item";

        QQuickItem* tab = MainTab(window, QStringLiteral("Audio processing"));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return tab->isVisible() && tab->width() > 0; })) << "the tab is not offered";
        Click(window, tab);
        QQuickItem* table = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            table = Named(window, "echoCancellerTable");
            return table != nullptr && table->isVisible() && table->property("rows").toInt() == echo->rowCount();
        })) << "the tab's table never showed the items";
        QQuickItem* cell = Cell(window, table, row, 1);
        ASSERT_NE(cell, nullptr);
        Click(window, cell);
        QQuickItem* button = Named(window, "activateButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return button->property("text").toString() == QStringLiteral("Deactivate"); }))
            << button->property("text").toString().toStdString();

        // The whole list, with the item off, as the server took it.
        json expected = json::array();
        for (int at = 0; at < echo->rowCount(); ++at)
        {
            const QVariantMap item = echo->get(at);
            expected.push_back({{"Enabled", at == row ? false : item.value("enabled").toBool()},
                                {"AbonentId", item.value("abonentId").toString().toStdString()},
                                {"AbonentIn", item.value("abonentIn").toBool()},
                                {"RefAbonentId", item.value("refAbonentId").toString().toStdString()},
                                {"RefAbonentIn", item.value("refAbonentIn").toBool()},
                                {"EchoDelayMs", item.value("echoDelayMs").toInt()}});
        }
        (void)m_server.Control({{"cmd", "log"}, {"clear", true}});
        Click(window, button);
        std::vector<json> sent;
        ASSERT_TRUE(PumpUntil([&] {
            sent = RestWrites({"PUT"}, "/api/echo_canceller_config");
            return !sent.empty();
        })) << "nothing was sent";
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().dump(), json({{"EchoCancellerItems", expected}}).dump());

        // The server's notification, announced each second until it has
        // come (an announcement the program takes while busy is dropped).
        auto next = std::chrono::steady_clock::now();
        EXPECT_TRUE(PumpUntil([&] {
            if (std::chrono::steady_clock::now() >= next)
            {
                AnnounceToTheProgram();
                next += std::chrono::seconds(1);
            }
            return CellText(window, table, row, 7) == "false" &&
                   button->property("text").toString() == QStringLiteral("Activate");
        })) << CellText(window, table, row, 7) << " | " << button->property("text").toString().toStdString();
        EXPECT_EQ(Named(window, "echoCancellerTableView")->property("currentTableRow").toInt(), row)
            << "the row stays selected";
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
