// The Sinus detector page of the program's own main window, run by the GUI
// controller against the loopback test server in the devices diagnostic
// mode. A detector chosen in the table and then deleted by the server (as
// another session deletes it) leaves nothing current: Delete is disabled
// and a click on it sends nothing, rather than deleting the detector that
// took the row; the next detector chosen is the only one it asks for.
// Abonents whose ids make the same text in a file name keep
// their run logs in files of their own.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"
#include "core/Environment.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The start of the served detector runs: 2023-11-14 22:13:20.123.
constexpr long long kSdpRunStart = 1700000000123;

// Every string of `value` that is `from` becomes `to`.
void SdpRenameEverywhere(json& value, const std::string& from, const std::string& to)
{
    if (value.is_string())
    {
        if (value.get<std::string>() == from)
            value = to;
        return;
    }
    if (value.is_array() || value.is_object())
        for (json& element : value)
            SdpRenameEverywhere(element, from, to);
}

class SinusDetectorPageRunTest : public MainWindowRunFixture
{
protected:
    // Logs in to a server in the devices diagnostic mode whose detectors
    // all run from the same start, `edit` changing the configuration
    // further, and runs `scenario` once the session has loaded.
    void RunInDiagnosticMode(const std::function<void(QQuickWindow&)>& scenario,
                             const std::function<void(testserver::gen::Configuration&)>& edit)
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.devices = 12;
        options.abonents = 48;
        options.slotCount = 60;
        ASSERT_TRUE(StartAs(
            Chief(), kChiefPassword,
            [&](testserver::gen::Configuration& config) {
                // The login types once the server's password policy is
                // known, so the policy applies whatever the configuration
                // drew.
                if (testserver::gen::Collection* shared = config.Find(testserver::gen::names::kSharedConfig))
                    for (const char* key : {"UsePasswordPolicy", "HideLiterals", "ShowLastLiteral"})
                        shared->records["PasswordPolicy"][key] = true;
                for (const std::string_view name :
                     {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
                    if (testserver::gen::Collection* server = config.Find(name))
                        server->records["DevicesDiagnosticMode"] = true;
                if (testserver::gen::Collection* states = config.Find(testserver::gen::names::kSinusStates))
                    for (json& state : states->records)
                    {
                        state["State"]["State"] = "Dirty";
                        state["State"]["StartTimeTotalMs"] = kSdpRunStart;
                    }
                edit(config);
            },
            false, options));
        const int result = RunScenario([&](QQuickWindow& window) {
            ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
            scenario(window);
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
    }

    // The ids of the served detectors, in the served order.
    static std::vector<std::string> DetectorIds(const testserver::gen::Configuration& config)
    {
        std::vector<std::string> ids;
        if (const testserver::gen::Collection* states = config.Find(testserver::gen::names::kSinusStates))
            for (const json& state : states->records)
                ids.push_back(state.value("AbonentId", ""));
        return ids;
    }

    // The server announces `notification` as another session's change did.
    void ServerAnnounces(const json& notification, const std::function<bool()>& arrived)
    {
        m_server.Control({{"cmd", "queue_notifications"}, {"notifications", json::array({notification})}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return arrived();
        })) << "the notification never arrived: " << notification.dump();
    }
};

TEST_F(SinusDetectorPageRunTest, ADetectorTheServerDeletesLeavesNothingForDeleteToTake)
{
    std::vector<std::string> detectors;
    RunInDiagnosticMode(
        [&](QQuickWindow& window) {
            ASSERT_GE(detectors.size(), 3u) << "the configuration serves too few detectors";
            window.resize(2000, 1000);
            QTest::keyClick(&window, Qt::Key_F2);
            QQuickItem* sinusTab = WaitForShown(window, "devicesSinusDetectorTab");
            ASSERT_NE(sinusTab, nullptr) << "the diagnostic mode offers no Sinus detector tab";
            Click(window, sinusTab);
            QQuickItem* tableView = nullptr;
            QQuickItem* table = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                tableView = Named(window, "sinusDetectorTableView");
                table = Named(window, "sinusDetectorTable");
                return table && table->isVisible() &&
                       table->property("rows").toInt() == static_cast<int>(detectors.size());
            })) << "the page does not list the " << detectors.size() << " served detectors";
            QQuickItem* deleteButton = Named(window, "sinusDetectorDeleteButton");
            ASSERT_NE(deleteButton, nullptr);
            // The abonent of a row, and of the current row, as the page reads
            // them from the table's proxy.
            const auto abonentAt = [&](int row) {
                return Qml(window, tableView,
                           QStringLiteral("String(model.data(model.index(%1, 0), "
                                          "DiagnosticEnums.SinusDetectorModelRole.AbonentId))")
                               .arg(row))
                    .toString()
                    .toStdString();
            };
            const auto currentAbonent = [&] {
                return Qml(window, tableView,
                           QStringLiteral("currentSinusDetectorIndex === null ? '' : String(model.data("
                                          "currentSinusDetectorIndex, DiagnosticEnums.SinusDetectorModelRole.AbonentId))"))
                    .toString()
                    .toStdString();
            };

            // The user chooses the middle row's detector.
            const int chosenRow = 1;
            const std::string chosen = abonentAt(chosenRow);
            const std::string below = abonentAt(chosenRow + 1);
            ASSERT_FALSE(chosen.empty());
            QQuickItem* cell = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                cell = qobject_cast<QQuickItem*>(
                    Qml(window, table, QStringLiteral("itemAtCell(Qt.point(3, %1))").arg(chosenRow)).value<QObject*>());
                return cell != nullptr && cell->isVisible();
            })) << "the chosen row shows no cell";
            Click(window, cell);
            ASSERT_TRUE(PumpUntil([&] { return deleteButton->isEnabled(); })) << "choosing a row enables Delete";
            ASSERT_TRUE(PumpUntil([&] { return currentAbonent() == chosen; })) << currentAbonent();

            // The server deletes it.
            (void)m_server.Control({{"cmd", "log"}, {"clear", true}});
            ASSERT_NO_FATAL_FAILURE(ServerAnnounces(
                {{"Type", "SinusDetectorAbonentStateDeletedNotify"}, {"AbonentId", chosen}},
                [&] { return table->property("rows").toInt() == static_cast<int>(detectors.size()) - 1; }));
            ASSERT_EQ(abonentAt(chosenRow), below) << "the row below took its place";

            // Nothing is current, so Delete takes nothing.
            EXPECT_TRUE(PumpUntil([&] { return !deleteButton->isEnabled(); }))
                << "Delete still offers " << currentAbonent();
            EXPECT_EQ(table->property("currentRow").toInt(), -1);
            EXPECT_TRUE(Qml(window, tableView, QStringLiteral("currentSinusDetectorIndex === null")).toBool());
            Click(window, deleteButton);

            // A detector chosen afterwards is the only one Delete asks for:
            // the changes of abonents go out one after another, so once its
            // request has reached the server, one the click above sent
            // would have reached it first.
            const std::string next = abonentAt(0);
            QQuickItem* nextCell = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                nextCell = qobject_cast<QQuickItem*>(
                    Qml(window, table, QStringLiteral("itemAtCell(Qt.point(3, 0))")).value<QObject*>());
                return nextCell != nullptr && nextCell->isVisible();
            }));
            Click(window, nextCell);
            ASSERT_TRUE(PumpUntil([&] { return deleteButton->isEnabled(); }));
            Click(window, deleteButton);
            std::vector<json> sent;
            ASSERT_TRUE(PumpUntil([&] {
                sent = RestWrites({"PUT", "POST"}, "/api/abonent");
                return std::any_of(sent.begin(), sent.end(),
                                   [&](const json& body) { return body.value("Id", "") == next; });
            })) << "Delete never asked for the detector chosen afterwards";
            std::vector<std::string> asked;
            for (const json& body : sent)
                asked.push_back(body.value("Id", "") + " " + body.value("SinDetectorConfig", json()).dump());
            EXPECT_EQ(asked, std::vector<std::string>{next + " " + json({{"DeleteDetector", true}}).dump()});
        },
        [&](testserver::gen::Configuration& config) { detectors = DetectorIds(config); });
}

TEST_F(SinusDetectorPageRunTest, AbonentIdsThatNameTheSameFileKeepALogFileEach)
{
    // Ids that give the same text in a file name: one as it stands, two
    // whose ":" and "*" a file name cannot hold.
    const std::vector<std::string> renamed = {"sdp_1", "sdp:1", "sdp*1"};
    const std::filesystem::path folder =
        std::filesystem::path(GetEnvironment()->GetBaseFolder()) / "sinus_detector_logs";
    const std::string runPrefix = "2023-11-14_22_13_20_sdp_1";
    // What earlier runs of the process left of these abonents' logs.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(runPrefix, 0) == 0)
            std::filesystem::remove(entry.path(), ec);

    RunInDiagnosticMode(
        [&](QQuickWindow&) {
            // Each text-logged detector gets a statistics line when the
            // detector list is loaded: three files, one line each.
            std::map<std::string, std::string> files;
            const bool three = PumpUntil([&] {
                files.clear();
                std::error_code error;
                for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                {
                    const std::string name = entry.path().filename().string();
                    if (name.rfind(runPrefix, 0) != 0)
                        continue;
                    std::ifstream in(entry.path());
                    files[name].assign(std::istreambuf_iterator<char>(in), {});
                }
                return files.size() == renamed.size() &&
                       std::all_of(files.begin(), files.end(),
                                   [](const auto& file) { return file.second.find('\n') != std::string::npos; });
            });
            std::string shown;
            for (const auto& [name, text] : files)
                shown += "\n" + name + ":\n" + text;
            ASSERT_TRUE(three) << "not one log file per detector:" << shown;
            for (const auto& [name, text] : files)
            {
                SCOPED_TRACE(name);
                EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
                EXPECT_NE(text.find(" | Statistic | Dirty  | "), std::string::npos) << text;
            }
            // The id that names a file as it stands keeps the plain name.
            EXPECT_EQ(files.count(runPrefix + ".txt"), 1u) << shown;
        },
        [&](testserver::gen::Configuration& config) {
            const std::vector<std::string> detectors = DetectorIds(config);
            ASSERT_GE(detectors.size(), renamed.size()) << "the configuration serves too few detectors";
            for (std::size_t i = 0; i < renamed.size(); ++i)
                for (testserver::gen::Collection& collection : config.collections)
                    SdpRenameEverywhere(collection.records, detectors[i], renamed[i]);
            testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
            ASSERT_NE(abonents, nullptr);
            for (json& abonent : abonents->records)
            {
                const std::string id = abonent.value("Id", "");
                const bool logged = std::find(renamed.begin(), renamed.end(), id) != renamed.end();
                abonent["SinDetectorConfig"] = {{"Active", logged},
                                                {"ActiveTextLog", logged},
                                                {"GeneratorMode", "Off"},
                                                {"DeleteDetector", false}};
            }
        });
}
} // namespace
} // namespace OrvAdmin::testdouble
