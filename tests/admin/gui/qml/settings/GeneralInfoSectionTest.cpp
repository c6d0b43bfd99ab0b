// The General page's "Info" section over the real bridge: the build texts,
// the licences dialog (the licence line toggles the licence text, shown as
// plain text so that its "<https://...>" addresses stay readable, and the
// download link hands its target to the desktop), the logs dialog (no larger
// than the page, the live debug log inside, still running after it closes),
// the data folder link's URL, and the administrator-only links hidden for
// other roles and before the data is loaded.

#include "../../bridge/BridgeFixture.h"
#include "support/LiveLanguageSwitch.h"
#include "support/QmlViewHarness.h"

#include "EnvTestDebugLog.h"
#include "SynchronousDebugLog.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "intercom/UserRoleTexts.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiDebugLogger.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace generalinfosectiontest
{
// The section in a page of the given size.
QString InfoSectionHostQml(int width, int height)
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: %1
    height: %2
    GeneralInfoSection {
        objectName: "infoSection"
        page: host
        width: 500
    }
}
)")
        .arg(width)
        .arg(height);
}

// The desktop's URL handler for one scheme while it lives: records every URL
// handed to it instead of starting a program.
class RecordingUrlHandler : public QObject
{
    Q_OBJECT

public:
    explicit RecordingUrlHandler(const QString& scheme) : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(m_scheme, this, "record");
    }
    ~RecordingUrlHandler() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> urls;

public Q_SLOTS:
    void record(const QUrl& url) { urls.append(url); }

private:
    QString m_scheme;
};

class GeneralInfoSectionTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    GeneralInfoSectionTest()
    {
        // The bridge's debug-log view model follows the test's own log.
        bridge->debugLogger()->init(std::make_unique<QtCommon::UiDebugLogSniffer>());
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness.View().rootContext()->setContextProperty(QStringLiteral("_debug"), false);
    }
    ~GeneralInfoSectionTest() override
    {
        // The sniffer leaves the log it joined before that log is detached.
        bridge->debugLogger()->init(nullptr);
    }

    void Load(int width = 800, int height = 600)
    {
        harness.View().resize(width, height);
        host = harness.Load(InfoSectionHostQml(width, height));
        ASSERT_NE(host, nullptr);
        harness.Grab();
        harness.Settle();
    }

    void SessionOf(OrvanelCommon::UserRole role, bool loaded)
    {
        bridge->setCurrentUserRole(static_cast<int>(role));
        bridge->setDataLoaded(loaded);
        harness.Settle();
    }

    QQuickItem* Part(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    QString TextOf(const char* name) { return Part(name)->property("text").toString(); }
    QObject* Dialog(const char* name)
    {
        auto* dialog = host->findChild<QObject*>(QString::fromLatin1(name));
        EXPECT_NE(dialog, nullptr) << name;
        return dialog;
    }
    bool Opened(const char* name) { return Dialog(name)->property("visible").toBool(); }
    // A part of the licences dialog's one entry.
    QQuickItem* EntryPart(const char* name)
    {
        harness.Grab();
        auto* entry = qvariant_cast<QQuickItem*>(harness.Eval(Part("licenceList"), QStringLiteral("itemAtIndex(0)")));
        EXPECT_NE(entry, nullptr) << "no licence entry";
        QQuickItem* part = entry ? entry->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    QString EntryText(const char* name)
    {
        QQuickItem* part = EntryPart(name);
        return part ? part->property("text").toString() : QString();
    }

    // A click as the user makes it on what the window shows.
    void ClickOn(QQuickItem* item)
    {
        harness.Grab();
        harness.Click(item);
        harness.Grab();
        harness.Settle();
    }

    // A line logged while the test runs; true once the logs view lists a
    // row showing it.
    bool LogViewShows(const QString& line)
    {
        QAbstractItemModel* records = bridge->debugLogger()->debugLogFilterModel();
        const bool listed = testsupport::WaitFor(
            [&]
            {
                QCoreApplication::processEvents();
                for (int row = records->rowCount() - 1; row >= 0; --row)
                    if (records->index(row, 0).data().toString().contains(line))
                        return true;
                return false;
            });
        if (!listed)
            return false;
        harness.Grab();
        harness.Settle();
        harness.Grab();
        return harness
            .Eval(Part("recordList"), QStringLiteral("(function (line) {"
                                                     "  for (let i = 0; i < contentItem.children.length; ++i) {"
                                                     "    const item = contentItem.children[i];"
                                                     "    if (item.display !== undefined && item.visible"
                                                     "        && item.display.indexOf(line) >= 0)"
                                                     "      return true;"
                                                     "  }"
                                                     "  return false;"
                                                     "})(\"%1\")")
                                          .arg(line))
            .toBool();
    }

    testsupport::TempDir logDir;
    std::shared_ptr<CDebugLog> log = testsupport::MakeSynchronousDebugLog(logDir, L"info");
    // Attached before the bridge's sniffer is made (in the constructor's
    // body), detached after it has left.
    envtest::ScopedProcessDebugLog attached{log};
    guitest::QmlViewHarness harness;
    QQuickItem* host = nullptr;
};

TEST_F(GeneralInfoSectionTest, TheBuildTextsAreShown)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(TextOf("infoHeading"), QStringLiteral("Info"));
    EXPECT_EQ(TextOf("buildReleaseField"), QStringLiteral("v1.12.0.79"));
    EXPECT_EQ(TextOf("buildDateField"), bridge->buildDate());
    EXPECT_TRUE(TextOf("buildDateField").contains(QStringLiteral("Dec  2 2025 04:39:29")));
    EXPECT_EQ(TextOf("buildFullInfoField"), QString::fromLatin1(OrvAdmin::testdouble::kBuildText));
    for (const char* field : {"buildReleaseField", "buildDateField", "buildFullInfoField"})
        EXPECT_TRUE(Part(field)->property("readOnly").toBool()) << field;
}

TEST_F(GeneralInfoSectionTest, TheLicenceLineTogglesThePlainLicenceText)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ClickOn(Part("licensesLink"));
    ASSERT_TRUE(Opened("licensesDialog"));
    EXPECT_EQ(Dialog("licensesDialog")->property("width").toReal(), 400);
    EXPECT_EQ(Dialog("licensesDialog")->property("height").toReal(), 500);
    EXPECT_EQ(EntryText("licenceTitle"), QStringLiteral("Qt (") + bridge->qtVersionDetails() + QStringLiteral(")"));

    QQuickItem* licence = EntryPart("licenceText");
    ASSERT_NE(licence, nullptr);
    const QString notice = bridge->thirdPartyLicenseLgplV3();
    ASSERT_TRUE(notice.contains(QStringLiteral("<https://fsf.org/>"))) << "the notice the program carries";
    const struct
    {
        const char* line;
        bool textShown;
    } steps[] = {
        {"License: LGPLv3 <show>", false},
        {"License: LGPLv3 <hide>", true},
        {"License: LGPLv3 <show>", false},
        {"License: LGPLv3 <hide>", true},
    };
    bool first = true;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.line);
        if (!std::exchange(first, false))
            ClickOn(EntryPart("licenceToggle"));
        EXPECT_EQ(EntryText("licenceToggle"), QString::fromLatin1(step.line));
        EXPECT_EQ(licence->isVisible(), step.textShown);
        if (step.textShown)
        {
            // As the user reads it: the addresses in angle brackets stay.
            const QString shown =
                harness.Eval(licence, QStringLiteral("getText(0, length)")).toString();
            EXPECT_TRUE(shown.contains(QStringLiteral("Free Software Foundation, Inc. <https://fsf.org/>")));
            EXPECT_EQ(licence->property("text").toString(), notice);
            EXPECT_GT(licence->height(), 0);
        }
    }

    // The text stays open while the page lives, over a closed dialog.
    harness.Key(Qt::Key_Escape);
    harness.Settle();
    ASSERT_FALSE(Opened("licensesDialog"));
    ClickOn(Part("licensesLink"));
    ASSERT_TRUE(Opened("licensesDialog"));
    EXPECT_EQ(EntryText("licenceToggle"), QStringLiteral("License: LGPLv3 <hide>"));
}

TEST_F(GeneralInfoSectionTest, TheDownloadLinkHandsItsTargetToTheDesktop)
{
    RecordingUrlHandler web(QStringLiteral("https"));
    ASSERT_NO_FATAL_FAILURE(Load());
    ClickOn(Part("licensesLink"));
    ASSERT_TRUE(Opened("licensesDialog"));
    QQuickItem* link = EntryPart("licenceSourceLink");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(harness.Eval(link, QStringLiteral("linkAt(4, height / 2)")).toString(),
              QStringLiteral("https://www.qt.io/download-open-source"));
    harness.Grab();
    harness.ClickAt(link, QPointF(4, link->height() / 2));
    harness.Settle();
    ASSERT_EQ(web.urls.size(), 1);
    EXPECT_EQ(web.urls.front(), QUrl(QStringLiteral("https://www.qt.io/download-open-source")));
    EXPECT_TRUE(Opened("licensesDialog"));
}

// The dialog may stay open while the language is switched on this very
// page: its link follows, and still leads to the same place.
TEST_F(GeneralInfoSectionTest, TheDownloadLinkFollowsALiveLanguageSwitch)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ClickOn(Part("licensesLink"));
    ASSERT_TRUE(Opened("licensesDialog"));
    QQuickItem* link = EntryPart("licenceSourceLink");
    ASSERT_NE(link, nullptr);
    const auto shown = [&] { return harness.Eval(link, QStringLiteral("text.replace(/<[^>]*>/g, '')")).toString(); };
    EXPECT_EQ(shown(), QStringLiteral("Download source"));
    guitest::LiveLanguageSwitch language(*bridge, harness.Engine());
    language.To(OrvanelCommon::Ui::UiLanguage::ru_RU);
    harness.Settle();
    EXPECT_EQ(shown(), QString::fromUtf8("Загрузить исходный код"));
    EXPECT_EQ(harness.Eval(link, QStringLiteral("linkAt(4, height / 2)")).toString(),
              QStringLiteral("https://www.qt.io/download-open-source"));
}

TEST_F(GeneralInfoSectionTest, TheLogsDialogFitsThePageAndShowsTheLiveLog)
{
    const struct
    {
        int pageWidth;
        int pageHeight;
        qreal width;
        qreal height;
    } cases[] = {{1200, 900, 800, 600}, {640, 480, 640, 480}};
    int lineNumber = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pageWidth);
        ASSERT_NO_FATAL_FAILURE(Load(c.pageWidth, c.pageHeight));
        SessionOf(OrvanelCommon::UserRole::Admin, true);
        ClickOn(Part("logsLink"));
        ASSERT_TRUE(Opened("logsDialog"));
        EXPECT_EQ(Dialog("logsDialog")->property("width").toReal(), c.width);
        EXPECT_EQ(Dialog("logsDialog")->property("height").toReal(), c.height);
        EXPECT_FALSE(Part("closeButton")->isVisible()) << "the dialog's own Close closes it";

        const QString line = QStringLiteral("info section line %1").arg(++lineNumber);
        log->Log(std::wstring_view(line.toStdWString()), 0);
        EXPECT_TRUE(LogViewShows(line));

        harness.Key(Qt::Key_Escape);
        harness.Settle();
        EXPECT_FALSE(Opened("logsDialog"));
        // Closed, the view still follows the log.
        const QString later = QStringLiteral("info section line %1").arg(++lineNumber);
        log->Log(std::wstring_view(later.toStdWString()), 0);
        ClickOn(Part("logsLink"));
        ASSERT_TRUE(Opened("logsDialog"));
        EXPECT_TRUE(LogViewShows(later));
    }
}

TEST_F(GeneralInfoSectionTest, TheDataFolderLinkHandsTheFolderToTheDesktop)
{
    RecordingUrlHandler files(QStringLiteral("file"));
    ASSERT_NO_FATAL_FAILURE(Load());
    SessionOf(OrvanelCommon::UserRole::Admin, true);
    ClickOn(Part("dataFolderLink"));
    ASSERT_EQ(files.urls.size(), 1);
    EXPECT_EQ(files.urls.front(), bridge->getApplicationWorkingPath());
    EXPECT_TRUE(files.urls.front().isLocalFile());
}

TEST_F(GeneralInfoSectionTest, OnlyAnAdministratorOfALoadedSessionSeesTheLogsAndTheDataFolder)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const struct
    {
        OrvanelCommon::UserRole role;
        bool loaded;
        bool shown;
    } cases[] = {
        {OrvanelCommon::UserRole::Admin, false, false},      {OrvanelCommon::UserRole::Admin, true, true},
        {OrvanelCommon::UserRole::Coordinator, true, false}, {OrvanelCommon::UserRole::Operator, true, false},
        {OrvanelCommon::UserRole::Admin, true, true},        {OrvanelCommon::UserRole::Coordinator, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.role) * 10 + c.loaded);
        SessionOf(c.role, c.loaded);
        harness.Grab();
        EXPECT_TRUE(Part("licensesLink")->isVisible());
        EXPECT_EQ(Part("logsLink")->isVisible(), c.shown);
        EXPECT_EQ(Part("dataFolderLink")->isVisible(), c.shown);
        if (c.shown)
        {
            // Licences and logs share a row; the data folder sits below.
            EXPECT_EQ(Part("logsLink")->y(), Part("licensesLink")->y());
            EXPECT_GT(Part("logsLink")->x(), Part("licensesLink")->x());
            EXPECT_GT(Part("dataFolderLink")->y(), Part("licensesLink")->y());
        }
    }
}

TEST_F(GeneralInfoSectionTest, APageMadeBeforeLoginShowsNeitherAdministratorLink)
{
    // The role left over from an earlier session of the run.
    SessionOf(OrvanelCommon::UserRole::Admin, false);
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_TRUE(Part("licensesLink")->isVisible());
    EXPECT_FALSE(Part("logsLink")->isVisible());
    EXPECT_FALSE(Part("dataFolderLink")->isVisible());
    SessionOf(OrvanelCommon::UserRole::Admin, true);
    EXPECT_TRUE(Part("logsLink")->isVisible()) << "shown once the data is loaded";
}
} // namespace generalinfosectiontest

#include "GeneralInfoSectionTest.moc"
