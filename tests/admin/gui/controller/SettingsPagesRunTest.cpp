// The Complex parameters and Mail servers pages of the Settings tab in the
// program's own main window, run by the GUI controller against the loopback
// test server with a generated configuration: an administrator logs in
// through the form, presses F5 and clicks the "Complex parameters" entry,
// whose controls hold the mixer and server intercom records the server
// generated, unedited and drawn in the window; he then clicks "Mail
// servers", whose list holds the generated servers by name, the default one
// marked, each row drawn.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"
#include "gen_model/Configuration.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The generated configuration holds this many mail servers, all of which
// the list shows without scrolling.
constexpr std::size_t kSettingsPagesRunMailServers = 4;

// A control of the Complex parameters page and the key of the generated
// record whose value it shows.
struct SettingsPagesRunField
{
    const char* objectName;
    const char* property; // "text", "value" or "checked"
    std::string_view record;
    const char* key;
};

const SettingsPagesRunField kSettingsPagesRunFields[] = {
    {"sine1FreqField", "text", testserver::gen::names::kMixerConfig, "Sine1Freq"},
    {"sine2FreqField", "text", testserver::gen::names::kMixerConfig, "Sine2Freq"},
    {"sine1LevelBox", "value", testserver::gen::names::kMixerConfig, "Sine1dBFS"},
    {"sine2LevelBox", "value", testserver::gen::names::kMixerConfig, "Sine2dBFS"},
    {"cycleStatisticsBox", "checked", testserver::gen::names::kMixerConfig, "ChannelsCycleStatisticsEnabled"},
    {"aliveTimeField", "text", testserver::gen::names::kIntercomConfig, "DynamicConnectionAliveTimeMin"},
    {"onAirBox", "checked", testserver::gen::names::kIntercomConfig, "ShowOnAirInVx6xxThGroup"},
    {"replicationMasterBox", "checked", testserver::gen::names::kIntercomConfig, "ShowReplicationMasterNameInGroup"},
    {"statisticsDaysField", "text", testserver::gen::names::kIntercomConfig, "StatisticsRecordsMaxDaysAlive"},
    {"auditDaysField", "text", testserver::gen::names::kIntercomConfig, "AuditRecordsMaxDaysAlive"},
    {"permissibleAlarmField", "text", testserver::gen::names::kIntercomConfig, "PermissibleMixingTimeExceededAlarm"},
    {"criticalAlarmField", "text", testserver::gen::names::kIntercomConfig, "CriticalMixingTimeExceededAlarm"},
};

class SettingsPagesRunTest : public MainWindowRunFixture
{
protected:
    // The item of that objectName on the page named `page` (other pages have
    // items of the same names).
    static QQuickItem* OnPage(QQuickWindow& window, const char* page, const char* name)
    {
        return Inside(Named(window, page), QString::fromLatin1(name));
    }
    // What a control shows of the record's value, as the value's text.
    static std::string Shown(QQuickItem* control, const char* property)
    {
        const QVariant value = control->property(property);
        if (std::string_view(property) == "checked")
            return value.toBool() ? "true" : "false";
        return value.toString().toStdString();
    }
    static std::string Expected(const json& value)
    {
        return value.is_boolean() ? (value.get<bool>() ? "true" : "false") : value.dump();
    }
    // The mail server rows' labels made now, by their text.
    static std::map<std::string, QQuickItem*> MailRows(QQuickWindow& window)
    {
        std::map<std::string, QQuickItem*> rows;
        QQuickItem* list = OnPage(window, "mailServerArea", "mailServerList");
        if (list == nullptr)
            return rows;
        for (QObject* o : MainWindowRunDescendants(list))
            if (o->objectName().startsWith(QLatin1String("mailServerRowText_")))
                rows[o->property("text").toString().toStdString()] = qobject_cast<QQuickItem*>(o);
        return rows;
    }
};

TEST_F(SettingsPagesRunTest, TheComplexParametersPageShowsTheGeneratedRecordsAndTheMailServersPageTheGeneratedServers)
{
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.mailServers = kSettingsPagesRunMailServers;
    std::map<std::string_view, json> records;
    std::vector<std::string> mailNames;
    std::string defaultMailName;
    ASSERT_TRUE(StartAs(
        Chief(), kChiefPassword,
        [&](testserver::gen::Configuration& config) {
            for (const std::string_view name :
                 {testserver::gen::names::kMixerConfig, testserver::gen::names::kIntercomConfig})
                if (const testserver::gen::Collection* record = config.Find(name))
                    records[name] = record->records;
            std::string defaultId;
            if (const testserver::gen::Collection* mail = config.Find(testserver::gen::names::kMailConfig))
                defaultId = mail->records.value("DefaultSrvId", "");
            if (const testserver::gen::Collection* servers = config.Find(testserver::gen::names::kMailServers))
                for (const json& server : servers->records)
                {
                    mailNames.push_back(server.value("UserAssignedName", ""));
                    if (server.value("Id", "") == defaultId)
                        defaultMailName = mailNames.back();
                }
        },
        false, options));
    ASSERT_EQ(records.size(), 2u) << "the generated configuration lacks the mixer or the server intercom record";
    ASSERT_EQ(mailNames.size(), kSettingsPagesRunMailServers);
    ASSERT_FALSE(defaultMailName.empty()) << "the generated mail configuration names no default server";
    for (const std::string& name : mailNames)
        ASSERT_FALSE(name.empty()) << "a generated mail server has no name";

    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // A wide window shows the page's panes whole, side by side.
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";

        QTest::keyClick(&window, Qt::Key_F5);
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(PumpUntil(
            [&] { return (entry = SettingsEntry(window, QStringLiteral("Complex parameters"))) != nullptr; }))
            << "F5 showed no Settings tab with a \"Complex parameters\" entry";
        Click(window, entry);

        QQuickItem* page = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            page = Named(window, "serverConfigArea");
            QQuickItem* first = OnPage(window, "serverConfigArea", "sine1FreqField");
            return page != nullptr && page->isVisible() && first != nullptr && first->isVisible();
        })) << "the click on the entry showed no Complex parameters page";
        EXPECT_TRUE(entry->property("current").toBool()) << "the Complex parameters entry is not the current one";

        // Each control holds its record's value; the page, shown as the
        // server has it, holds no edits.
        (void)window.grabWindow(); // the panes are laid out
        const QImage shot = window.grabWindow();
        const QRectF inside(0, 0, window.width(), window.height());
        for (const SettingsPagesRunField& field : kSettingsPagesRunFields)
        {
            SCOPED_TRACE(field.objectName);
            const json& record = records[field.record];
            ASSERT_TRUE(record.contains(field.key)) << "the generated record has no " << field.key;
            QQuickItem* control = OnPage(window, "serverConfigArea", field.objectName);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(Shown(control, field.property), Expected(record[field.key]))
                << field.key << " is " << record[field.key].dump();
            EXPECT_TRUE(control->isVisible());
            EXPECT_TRUE(inside.contains(SceneRect(control))) << "the control lies outside the window";
            // A text or a number on the field's colour; an unchecked box is
            // at least its frame on the page's colour.
            const std::size_t least = std::string_view(field.property) == "checked" ? 2u : 3u;
            EXPECT_GE(ColoursIn(shot, SceneRect(control)).size(), least) << "the control is blank";
        }
        EXPECT_FALSE(page->property("modifiedByUser").toBool())
            << "the page counts the server's own values as edits";
        QQuickItem* apply = OnPage(window, "serverConfigArea", "serverConfigApplyButton");
        ASSERT_NE(apply, nullptr);
        EXPECT_FALSE(apply->isEnabled()) << "Apply is offered for an unedited page";

        // The Mail servers page lists every generated server by its name,
        // the default one marked.
        QQuickItem* mailEntry = SettingsEntry(window, QStringLiteral("Mail servers"));
        ASSERT_NE(mailEntry, nullptr) << "the Settings tab has no \"Mail servers\" entry";
        Click(window, mailEntry);
        std::map<std::string, QQuickItem*> rows;
        const auto shownName = [](std::string text) {
            while (!text.empty() && (text.back() == ' ' || text.back() == '*'))
                text.pop_back();
            return text;
        };
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* mail = Named(window, "mailServerArea");
            if (mail == nullptr || !mail->isVisible())
                return false;
            rows = MailRows(window);
            return rows.size() >= mailNames.size();
        })) << "the Mail servers page never listed " << mailNames.size() << " servers; it lists " << rows.size();
        EXPECT_TRUE(mailEntry->property("current").toBool()) << "the Mail servers entry is not the current one";
        std::set<std::string> names;
        for (const auto& [text, row] : rows)
            names.insert(shownName(text));
        EXPECT_EQ(names, std::set<std::string>(mailNames.begin(), mailNames.end()));
        EXPECT_EQ(rows.count(defaultMailName + " *"), 1u)
            << "the default server " << defaultMailName << " is not marked";

        (void)window.grabWindow();
        const QImage mailShot = window.grabWindow();
        for (const auto& [text, row] : rows)
        {
            EXPECT_TRUE(row->isVisible()) << text;
            EXPECT_TRUE(inside.contains(SceneRect(row))) << text << " lies outside the window";
            EXPECT_GT(ColoursIn(mailShot, SceneRect(row)).size(), 2u) << "the row of " << text << " is blank";
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
