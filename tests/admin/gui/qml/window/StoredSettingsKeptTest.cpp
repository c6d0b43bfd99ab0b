// What the settings file holds survives a run of the real main window: a
// file with no general settings is a first start and gets the defaults; a
// file whose general settings lack only "initialized" keeps every value,
// the interface scale the next start reads among them; a category missing
// one key (the shortcuts, a panel's open states without "allExpanded")
// keeps the keys it stores and gets the defaults of the others. Each case
// writes the file, runs the window, and reads the file back after the
// window has gone.

#include "qml/MainWindowFixture.h"

#include "StartupSettings.h"
#include "datamanager/IntercomDataManager.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;

struct StoredSettingsEntry
{
    const char* group;
    const char* key;
    QVariant value;
};

class StoredSettingsKeptTest : public MainWindowFixture
{
protected:
    // The panels read the real data manager's lists.
    void SetUp() override { WorkOn(*manager); }
    void TearDown() override { unsetenv("QT_SCALE_FACTOR"); }
    // The window goes before the manager whose objects it holds.
    ~StoredSettingsKeptTest() override
    {
        Stop();
        manager.reset();
    }

    static void WriteFile(const std::vector<StoredSettingsEntry>& entries)
    {
        QSettings settings;
        settings.clear();
        for (const StoredSettingsEntry& entry : entries)
            settings.setValue(QString::fromLatin1(entry.group) + '/' + QString::fromLatin1(entry.key), entry.value);
        settings.sync();
    }
    // The settings folder the program entry would be given: the file lies
    // in its organisation's folder below it.
    static QString SettingsFolder()
    {
        QDir folder = QFileInfo(QSettings().fileName()).absoluteDir();
        folder.cdUp();
        return folder.absolutePath();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
};

TEST_F(StoredSettingsKeptTest, TheFileKeepsWhatItHoldsAndOnlyAFileWithoutGeneralSettingsIsAFirstStart)
{
    struct Case
    {
        const char* name;
        std::vector<StoredSettingsEntry> stored;
        // What the running window shows: an expression and its value.
        std::vector<std::pair<const char*, QVariant>> shown;
        // Groups of a panel shown open.
        std::vector<const char*> openGroups;
        // The file after the window has gone.
        std::vector<StoredSettingsEntry> kept;
        // The scale the next start applies ("" for none).
        const char* nextScale;
        // The window's QML; empty for the program's own.
        QByteArray qml;
    };
    const Case cases[] = {
        {"no general settings: the first start's defaults",
         {{"Shortcuts", "openConnectionsTab", QStringLiteral("F1")}},
         {{"appWindow.generalSettings.initialized", true}, {"appWindow.generalSettings.appScale", 1.0}},
         {},
         {{"General_settings", "initialized", true},
          {"General_settings", "appScale", 1.0},
          {"General_settings", "showOperatorTab", false},
          {"General_settings", "storedControlMode", QStringLiteral("Default")}},
         "",
         {}},
        {"general settings without \"initialized\": nothing reset",
         {{"General_settings", "appScale", 2.0},
          {"General_settings", "showOperatorTab", true},
          {"General_settings", "controlSimplifiedModeCellHeight", 90},
          {"General_settings", "storedControlMode", QStringLiteral("Extended")}},
         {{"appWindow.generalSettings.appScale", 2.0},
          {"appWindow.generalSettings.showOperatorTab", true},
          {"appWindow.controlModeToStr(appWindow.controlMode)", QStringLiteral("Extended")}},
         {},
         {{"General_settings", "initialized", true},
          {"General_settings", "appScale", 2.0},
          {"General_settings", "showOperatorTab", true},
          {"General_settings", "controlSimplifiedModeCellHeight", 90},
          {"General_settings", "storedControlMode", QStringLiteral("Extended")}},
         "2.000000",
         {}},
        {"one shortcut stored: kept, the others their defaults",
         {{"General_settings", "initialized", true}, {"Shortcuts", "toggleSearchBar", QStringLiteral("Ctrl+G")}},
         {{"appWindow.shortcutsSettings.toggleSearchBar", QStringLiteral("Ctrl+G")},
          {"appWindow.shortcutsSettings.openConnectionsTab", QStringLiteral("F1")}},
         {},
         {{"Shortcuts", "toggleSearchBar", QStringLiteral("Ctrl+G")},
          {"Shortcuts", "openConnectionsTab", QStringLiteral("F1")},
          {"Shortcuts", "resetSelection", QStringLiteral("Esc")}},
         "",
         {}},
        {"a panel's open states without \"allExpanded\": kept",
         {{"General_settings", "initialized", true},
          {"MultiAbonentPropertiesArea", "abonentExpanded", true},
          {"MultiAbonentPropertiesArea", "abonentSoundProcessing", true}},
         {},
         {"abonentGroup", "soundProcessingGroup"},
         {{"MultiAbonentPropertiesArea", "abonentExpanded", true},
          {"MultiAbonentPropertiesArea", "abonentSoundProcessing", true},
          {"MultiAbonentPropertiesArea", "allExpanded", false}},
         "",
         "import admin.gui\n"
         "Main {\n"
         "    id: appWindow\n"
         "    MultiAbonentPropertiesArea { aggrObject: null }\n"
         "}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(c.stored);
        ASSERT_NE(Start(kAllNames, c.qml), nullptr);
        for (const auto& [expression, value] : c.shown)
            EXPECT_EQ(Eval(QString::fromLatin1(expression)).toString(), value.toString()) << expression;
        for (const char* group : c.openGroups)
            EXPECT_TRUE(Named(group)->property("expanded").toBool()) << group;
        Stop();
        for (const StoredSettingsEntry& entry : c.kept)
        {
            const QVariant stored = Stored(QString::fromLatin1(entry.group), QString::fromLatin1(entry.key));
            ASSERT_TRUE(stored.isValid()) << entry.group << "/" << entry.key << " is not in the file";
            // The file holds texts: compare in the expected value's type.
            QVariant read = stored;
            ASSERT_TRUE(read.convert(entry.value.metaType())) << entry.key;
            EXPECT_EQ(read, entry.value) << entry.group << "/" << entry.key << " reads "
                                         << stored.toString().toStdString() << ", not "
                                         << entry.value.toString().toStdString();
        }
        unsetenv("QT_SCALE_FACTOR");
        OrvAdmin::ApplyStartupSettings(SettingsFolder());
        const char* scale = std::getenv("QT_SCALE_FACTOR");
        EXPECT_STREQ(scale ? scale : "", c.nextScale);
    }
}
} // namespace
