/*
 * Checks the helpers that run at program start: the choice of the settings folder, the saved
 * settings applied to the environment and the scene graph, the window icon, and the program's name
 * in the usage text. The settings tests write an ini file into the fixture's temporary folder,
 * pass that folder to ApplyStartupSettings and then look at what changed in the process. That
 * state (environment variable, Qt names, scene graph backend) is shared by the whole process, so
 * the fixture and the order of steps within a test matter.
 */
#include "StartupSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtQuick/QQuickWindow>

#include "TestTempDir.h"

namespace
{
class StartupSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Test mode moves the writable standard locations away from the user's own, so folders
        // created on demand do not land among real settings.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        // A value inherited from the shell would otherwise look like one set by the code under
        // test.
        unsetenv("QT_SCALE_FACTOR");
    }
    // The test mode and names are the process's: left on, every later QML
    // load of the program would use the test mode's cache folder, shared by
    // every build on the machine, and could take another build's compiled
    // files for its own.
    void TearDown() override
    {
        unsetenv("QT_SCALE_FACTOR");
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
    }

    QString Folder() const { return QString::fromStdString(m_dir.Utf8()); }

    // Writes the group "General_settings" as the program will find it.
    void WriteSettings(const QString& key, const QVariant& value)
    {
        // setPath affects only QSettings objects constructed after it, so it must come before the
        // next statement. The file is then <folder>/<organization>/<application>.ini.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Folder());
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
        settings.beginGroup(QStringLiteral("General_settings"));
        settings.setValue(key, value);
        settings.endGroup();
        settings.sync();
    }

    testsupport::TempDir m_dir;
    // Both names are read while the fixture is constructed, before SetUp replaces them, so
    // TearDown can put the earlier ones back.
    const QString m_organization = QCoreApplication::organizationName();
    const QString m_application = QCoreApplication::applicationName();
};

TEST_F(StartupSettingsTest, AWritableExecutableFolderIsTheSettingsFolder)
{
    // The writability check is passed in, so the test decides its answer without changing any
    // permissions.
    EXPECT_EQ(OrvAdmin::ChooseSettingsFolder(Folder(), QStringLiteral("/opt/a/orvanel-admin"),
                                             [](const QString&) { return true; }),
              Folder());
}

TEST_F(StartupSettingsTest, OtherwiseTheFolderIsNamedByTheDigestOfTheExecutablePath)
{
    // This location contains the organization and application names and follows the test mode, so
    // it holds only after SetUp.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const auto notWritable = [](const QString&) { return false; };
    const QString first = OrvAdmin::ChooseSettingsFolder(Folder(), QStringLiteral("/opt/a/orvanel-admin"), notWritable);
    const QString second = OrvAdmin::ChooseSettingsFolder(Folder(), QStringLiteral("/opt/b/orvanel-admin"), notWritable);
    EXPECT_EQ(first, base + QStringLiteral("/") +
                         QString::fromLatin1(QCryptographicHash::hash("/opt/a/orvanel-admin", QCryptographicHash::Md5)
                                                 .toHex()));
    EXPECT_NE(first, second) << "two installations keep their settings apart";
    EXPECT_NE(first, base + QStringLiteral("/d41d8cd98f00b204e9800998ecf8427e")) << "not the digest of the empty text";
    EXPECT_TRUE(QDir(first).exists()) << "created on demand";
    // These folders lie under the standard location, not in m_dir, so the test removes them
    // itself.
    EXPECT_TRUE(QDir(first).removeRecursively());
    EXPECT_TRUE(QDir(second).removeRecursively());
}

TEST_F(StartupSettingsTest, TheRealExecutablePathIsKnown)
{
    EXPECT_FALSE(OrvAdmin::ExecutablePath().isEmpty());
    // The added slash demands a whole folder name: "/opt/a" must not pass as the folder of
    // "/opt/ab/program".
    EXPECT_TRUE(OrvAdmin::ExecutablePath().startsWith(OrvAdmin::ExecutableFolder() + QStringLiteral("/")));
}

TEST_F(StartupSettingsTest, AppScaleSetsTheScaleFactorOnlyWhenItIsNotOne)
{
    struct Case
    {
        QVariant value;
        const char* expected; // null: unset
    };
    // A value within rounding of 1 and a text that is no number both leave the variable unset.
    // Others are written with six decimals, whether stored as number or text: "1.25" gives
    // "1.250000".
    const Case cases[] = {
        {QVariant(1.0), nullptr},
        {QVariant(1.0000001), nullptr},
        {QVariant(QStringLiteral("wide")), nullptr},
        {QVariant(1.5), "1.500000"},
        {QVariant(QStringLiteral("1.25")), "1.250000"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that the result comes from this case's call alone.
        unsetenv("QT_SCALE_FACTOR");
        WriteSettings(QStringLiteral("appScale"), c.value);
        OrvAdmin::ApplyStartupSettings(Folder());
        const char* set = std::getenv("QT_SCALE_FACTOR");
        // EXPECT_STREQ accepts a null pointer and counts it as different from a string, so an
        // unset variable fails the case instead of crashing.
        if (c.expected == nullptr)
            EXPECT_EQ(set, nullptr) << c.value.toString().toStdString();
        else
            EXPECT_STREQ(set, c.expected);
    }
}

TEST_F(StartupSettingsTest, GraphicsApiRequestsOnlyWhatThePlatformHas)
{
    // The software renderer is requested through the scene graph's backend.
    WriteSettings(QStringLiteral("graphicsAPI"), 1);
    // This request must come first: the loop below can show that nothing new was requested only
    // because "software" is already in place.
    OrvAdmin::ApplyStartupSettings(Folder());
    EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    // Direct3D has no backend here and 0 is the default: nothing is
    // requested, the earlier request stays.
    for (int api : {3, 4, 0})
    {
        WriteSettings(QStringLiteral("graphicsAPI"), api);
        OrvAdmin::ApplyStartupSettings(Folder());
        EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software")) << api;
    }
}

TEST(ProgramEntryTexts, TheWindowIconIsTheProgramsPicture)
{
    // The SVG image plugin is there (the icon engine draws through it).
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("svg"));
    // Cleared first, so that an icon set earlier cannot satisfy the checks below.
    QGuiApplication::setWindowIcon(QIcon());
    ASSERT_TRUE(OrvAdmin::SetWindowIcon());
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // An icon can be non-null although its picture cannot be drawn, so the drawn image is checked
    // too. Its size may differ from 64 by 64, hence the middle is taken from the image itself.
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    ASSERT_FALSE(image.isNull());
    // The emblem is drawn: its middle is opaque, its rounded corner clear.
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(ProgramEntryTexts, TheUsageNamesTheProgramAsStarted)
{
    struct Case
    {
        const char* argv0;
        const char* expected;
    };
    // The name is what follows the last slash. When nothing follows it, or the argument is empty
    // or null, the fallback is used.
    const Case cases[] = {
        {"/usr/bin/orvanel-admin", "orvanel-admin"},
        {"./bin/admin-copy", "admin-copy"},
        {"orvanel-admin", "orvanel-admin"},
        {"", "built-name"},
        {nullptr, "built-name"},
        {"/opt/orvanel/", "built-name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvAdmin::ProgramName(c.argv0, "built-name"), c.expected) << (c.argv0 ? c.argv0 : "(null)");

    // The name goes into the first line only (the whole text is checked by
    // running the program).
    const std::string usage = OrvAdmin::UsageText("orvanel-admin");
    const std::string other = OrvAdmin::UsageText("x");
    // rfind with position 0 tries only the start of the text, so a result of 0 means that the
    // usage begins with this line.
    EXPECT_EQ(usage.rfind("Usage: orvanel-admin [OPTIONS]...\n", 0), 0u) << usage;
    EXPECT_EQ(other.rfind("Usage: x [OPTIONS]...\n", 0), 0u) << other;
    EXPECT_EQ(usage.substr(usage.find('\n')), other.substr(other.find('\n')));
}
} // namespace
