// The General page of the Settings tab in the program's own main window, run
// by the GUI controller against the loopback test server with a generated
// configuration: an administrator logs in through the form, presses F5 and
// finds the "General" entry's page with the build release the bridge knows
// and the two audio device boxes, all drawn in the window; the "Logs" link
// then opens the debug-log dialog, whose view lists the lines logged during
// this run, one written before the dialog opened and one while it is open.
//
// The process debug log is a real one here (the fixture's recording log
// passes nothing on to the debug-log view), and the view takes its sniffer
// as the program's entry hands it over.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"
#include "SynchronousDebugLog.h"
#include "TestTempDir.h"
#include "bridge/QmlBridge.h"
#include "core/Environment.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiDebugLogger.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
class GeneralSettingsRunTest : public MainWindowRunFixture
{
protected:
    // The General page's item of that objectName (other pages have items of
    // the same names).
    static QQuickItem* OnPage(QQuickWindow& window, const char* name)
    {
        return Inside(Named(window, "generalSettingsArea"), QString::fromLatin1(name));
    }
    // The shown row of the debug-log view below `area` whose text holds
    // `line`, null for none.
    static QQuickItem* LogRowShowing(QQuickItem* area, const QString& line)
    {
        QQuickItem* list = Inside(area, QStringLiteral("recordList"));
        if (list == nullptr)
            return nullptr;
        for (QObject* o : MainWindowRunDescendants(list))
            if (auto* row = qobject_cast<QQuickItem*>(o);
                row != nullptr && row->isVisible() && o->metaObject()->indexOfProperty("display") >= 0 &&
                o->property("display").toString().contains(line))
                return row;
        return nullptr;
    }
    // A line through the process debug log, as the program's own code
    // writes one.
    static void LogLine(const QString& line)
    {
        if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
            log->Log(std::wstring_view(line.toStdWString()), 0);
    }

    // Declared after the fixture's recording log, so it is the process log
    // while the brain starts, runs and ends (the brain goes in TearDown).
    testsupport::TempDir m_logDir;
    std::shared_ptr<CDebugLog> m_debugLog = testsupport::MakeSynchronousDebugLog(m_logDir, L"general-run");
    envtest::ScopedProcessDebugLog m_debugLogScope{m_debugLog};
};

TEST_F(GeneralSettingsRunTest, F5ShowsTheGeneralPagesBuildReleaseAndAudioBoxesAndItsLogsLinkTheRunsLog)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        Ui::QmlBridge* bridge = Bridge(window);
        ASSERT_NE(bridge, nullptr);
        // As the program's entry does: the view follows the process log.
        bridge->debugLogger()->init(std::make_unique<QtCommon::UiDebugLogSniffer>());
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        QTest::keyClick(&window, Qt::Key_F5);
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(PumpUntil(
            [&] { return (entry = SettingsEntry(window, QStringLiteral("General"))) != nullptr; }))
            << "F5 showed no Settings tab with a \"General\" entry";
        if (!entry->property("current").toBool())
            Click(window, entry);

        QQuickItem* release = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* page = Named(window, "generalSettingsArea");
            release = OnPage(window, "buildReleaseField");
            return page != nullptr && page->isVisible() && release != nullptr && release->isVisible();
        })) << "the General page with its build release never showed";
        EXPECT_TRUE(entry->property("current").toBool()) << "the General entry is not the current one";
        const QString shownRelease = release->property("text").toString();
        EXPECT_FALSE(bridge->buildRelease().isEmpty()) << "the program knows no build release";
        EXPECT_EQ(shownRelease, bridge->buildRelease());
        EXPECT_TRUE(bridge->buildFullInfo().contains(QLatin1Char(' ') + shownRelease + QLatin1Char(' ')))
            << "the release " << shownRelease.toStdString() << " is not a word of the build text "
            << bridge->buildFullInfo().toStdString();

        // Drawn: the release and the two device boxes are not bare
        // background. The page's sections stand side by side, the audio
        // one right of the window's edge at its first width: a wide
        // window shows it whole.
        QQuickItem* input = OnPage(window, "inputDeviceBox");
        QQuickItem* output = OnPage(window, "outputDeviceBox");
        ASSERT_NE(input, nullptr);
        ASSERT_NE(output, nullptr);
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        (void)window.grabWindow(); // the page's sections are laid out
        const QImage shot = window.grabWindow();
        const QRectF inside(0, 0, window.width(), window.height());
        for (QQuickItem* item : {release, input, output})
        {
            const std::string name = item->objectName().toStdString();
            EXPECT_TRUE(item->isVisible()) << name;
            EXPECT_GT(item->width(), 0) << name;
            EXPECT_TRUE(inside.contains(SceneRect(item))) << name << " lies outside the window";
            EXPECT_GT(ColoursIn(shot, SceneRect(item)).size(), 2u) << name << " is blank";
        }

        // A line of this run, written before the dialog is opened.
        const QString before = QStringLiteral("general page run: before the logs dialog");
        LogLine(before);
        QQuickItem* link = OnPage(window, "logsLink");
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return link->isVisible(); })) << "an administrator of a loaded session has no Logs link";
        Click(window, link);
        QObject* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            dialog = NamedObject(window, "logsDialog");
            return dialog != nullptr && dialog->property("opened").toBool();
        })) << "the Logs link opened no logs dialog";
        QQuickItem* area = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = qobject_cast<QQuickItem*>(MainWindowRunFind(dialog, [](QObject* o) {
                return o->objectName() == QLatin1String("logsArea");
            }));
            return area != nullptr && area->isVisible();
        })) << "the logs dialog holds no debug-log view";

        QQuickItem* row = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (row = LogRowShowing(area, before)) != nullptr; }))
            << "the debug-log view does not show the line written before it opened; it lists "
            << bridge->debugLogger()->debugLogFilterModel()->rowCount() << " records";
        // Still following the log while open.
        const QString during = QStringLiteral("general page run: while the logs dialog is open");
        LogLine(during);
        QQuickItem* later = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (later = LogRowShowing(area, during)) != nullptr; }))
            << "the debug-log view does not show the line written while it is open";
        (void)window.grabWindow();
        const QImage logs = window.grabWindow();
        for (QQuickItem* shown : {row, later})
        {
            const QRectF at = SceneRect(shown);
            EXPECT_TRUE(inside.contains(at)) << "a log row lies outside the window";
            EXPECT_GT(ColoursIn(logs, at).size(), 2u) << "the log row "
                                                      << shown->property("display").toString().toStdString()
                                                      << " is blank";
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
