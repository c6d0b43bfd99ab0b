// The interface language through the bridge: the translators it installs
// and removes (the administrator's, the common module's and the framework's
// catalogues), the missing catalogues it reports, the locale, and the texts
// and name conversions QML asks for.

#include "BridgeFixture.h"
#include "BuildPaths.h"

#include <filesystem>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtTest/QSignalSpy>

namespace OrvAdmin::testdouble
{
namespace
{
using UiLanguage = OrvanelCommon::Ui::UiLanguage;

// A working folder of its own for each test: the framework catalogue is
// looked for in its "translations" folder first.
class QmlBridgeLanguageTest : public BridgeFixture
{
protected:
    // The old working folder is read in the initialiser, before the body changes it. The base
    // class has already built the bridge by then, so only what the bridge looks up later, such as
    // a catalogue when the language is set, sees the new folder.
    QmlBridgeLanguageTest() : m_previous(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(QString::fromStdWString(m_folder.Wide())));
        // Drops what has been logged so far, so that a test's first check sees its own signals
        // only.
        TakeSignals();
    }
    ~QmlBridgeLanguageTest() override
    {
        // The translators go with the bridge, before the folder is left.
        engine.reset();
        // The base destructor resets both pointers again, which does nothing once they are empty.
        bridge.reset();
        // The process must not be left standing in m_folder, which is destroyed right after this
        // body, and the next test expects the original folder.
        QDir::setCurrent(m_previous);
    }

    // Call it before the language is set, because the catalogue is looked up at that moment. The
    // filesystem calls throw on failure, so a missing source file fails the test here and not in a
    // later comparison.
    void BringFrameworkCatalogue()
    {
        const std::filesystem::path folder = m_folder.Path() / "translations";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(testsupport::FrameworkCatalogue(), folder / "qt_ru_RU.qm");
    }

    // One text of each catalogue, as the views would see it now.
    static Texts Translations()
    {
        // With no translator that knows the text, translate returns the source text itself. The
        // English results are therefore simply the four source strings, and they prove that no
        // catalogue is installed.
        const auto text = [](const char* context, const char* source)
        { return QCoreApplication::translate(context, source).toStdString(); };
        return {text("QmlBridge", "Yes"), text("OrvanelCommon::Ui::EnumConvert", "Connected"),
                text("DebugLogArea", "Level"), text("QPlatformTheme", "&No")};
    }

private:
    testsupport::TempDir m_folder;
    // Where the destructor returns to; it must be filled before the folder is changed.
    QString m_previous;
};

// Walks one bridge through Russian, English, a number without catalogues, Russian and English.
// Each change must both install the new translators and remove the old ones, since a Russian text
// left over would show up in the following English step.
TEST_F(QmlBridgeLanguageTest, EachLanguageInstallsItsCataloguesAndEnglishNone)
{
    // The same strings that Translations passes as sources, so they stand for "nothing
    // translated".
    const Texts english{"Yes", "Connected", "Level", "&No"};
    const Texts russian{"Да", "Подключено", "Уровень", "&Нет"};
    struct Step
    {
        UiLanguage language;
        const char* locale;
        Texts translations;
        // The catalogues reported missing, in order.
        Texts missing;
    };
    // The number 5 has the texts and locale of English, but unlike English it tries to load
    // catalogues and reports three folders. The framework's catalogue is not among the reports,
    // although none is found for that language either.
    const Step steps[] = {
        {UiLanguage::ru_RU, "ru_RU", russian, {}},
        {UiLanguage::en_US, "en_DE", english, {}},
        {static_cast<UiLanguage>(5),
         "en_DE",
         english,
         {":/orvanel/admin/translations/", ":/orvanel/common/translations/", ":/qt_common_gui/translations/"}},
        {UiLanguage::ru_RU, "ru_RU", russian, {}},
        {UiLanguage::en_US, "en_DE", english, {}},
    };
    // The fixture does not log newErrorAdded, so a spy collects it. It is cleared at the start of
    // each step to keep the reports of one step out of the next.
    QSignalSpy errors(bridge.get(), &Bridge::newErrorAdded);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step.language));
        errors.clear();
        // The number is handed to QML as a context property, so the same expression serves each
        // step and the assignment goes through the property's setter as in a view.
        engine->rootContext()->setContextProperty(QStringLiteral("language"), static_cast<int>(step.language));
        Qml(QStringLiteral("_qml_bridge.uiLanguage = language"));
        EXPECT_EQ(TakeSignals(), (Texts{"uiLanguageChanged()", "localeChanged()"}));
        EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.locale")).toString().toStdString(), step.locale);
        EXPECT_EQ(Translations(), step.translations);
        Texts missing;
        for (const QList<QVariant>& error : errors)
        {
            // The second argument of the signal is the message and the third its level. Cutting
            // the fixed beginning off the message leaves the catalogue's folder, which is what the
            // table lists.
            EXPECT_EQ(error[2].toInt(), 1) << "a warning";
            missing.push_back(error[1].toString().remove(QStringLiteral("Failed to load translation: ")).toStdString());
        }
        EXPECT_EQ(missing, step.missing);

        // The setter has to compare before acting; otherwise every repeated assignment would
        // reload the catalogues and make the views translate again.
        Qml(QStringLiteral("_qml_bridge.uiLanguage = language"));
        EXPECT_TRUE(TakeSignals().empty()) << "the same language again does nothing";
    }
}

// The copied catalogue translates "&No" with an addition in brackets, which tells it apart from
// the one used in the test above. The other three texts stay the same, so the working folder
// affects the framework's catalogue alone, and going back to English removes this one as well.
TEST_F(QmlBridgeLanguageTest, TheFrameworkCatalogueOfTheWorkingFolderComesFirst)
{
    BringFrameworkCatalogue();
    bridge->setUiLanguage(UiLanguage::ru_RU);
    EXPECT_EQ(Translations(), (Texts{"Да", "Подключено", "Уровень", "&Нет (из рабочей папки)"}));
    bridge->setUiLanguage(UiLanguage::en_US);
    EXPECT_EQ(Translations(), (Texts{"Yes", "Connected", "Level", "&No"}));
}

TEST_F(QmlBridgeLanguageTest, TheLicenceNoticeIsTheWholeLgplVersion3TextLineByLine)
{
    const QString notice = Qml(QStringLiteral("_qml_bridge.thirdPartyLicenseLgplV3()")).toString();
    ASSERT_FALSE(notice.isEmpty()) << "the common GUI module carries the licence text";
    // Splitting a text that ends in a line feed yields one empty piece at the end: "a\nb\n" gives
    // "a", "b" and "". The last real line is therefore the last but one piece, and the size check
    // keeps the fixed indexes valid.
    const QStringList lines = notice.split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE"));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("Version 3, 29 June 2007"));
    // Every line ends with its line feed, the last one too.
    EXPECT_TRUE(lines.back().isEmpty());
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("Library."));
    EXPECT_FALSE(notice.contains(u'\r'));
    EXPECT_TRUE(notice.contains(QStringLiteral("0. Additional Definitions.")));
}

// QT_VERSION_STR is fixed when the test is compiled, while qVersion() reports the library loaded
// at run time. The two may differ, so the expected text is put together from both and holds no
// written version.
TEST_F(QmlBridgeLanguageTest, TheVersionTextNamesTheBuildAndTheRunningFrameworkInTheCurrentLanguage)
{
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.qtVersionDetails()")).toString(),
              QStringLiteral("compiled against: %1, run-time: %2").arg(QStringLiteral(QT_VERSION_STR), qVersion()));
    bridge->setUiLanguage(UiLanguage::ru_RU);
    // The same call after the language change gives the Russian sentence, so the text is
    // translated on each call and not once at start.
    EXPECT_EQ(bridge->qtVersionDetails(),
              QStringLiteral("собрано с: %1, выполняется с: %2").arg(QStringLiteral(QT_VERSION_STR), qVersion()));
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.boolToString(false)")).toString(), QStringLiteral("Нет"));
}

// The two directions fail differently: an unknown role name gives -1 and an unknown role number an
// empty string, whereas an unknown device name gives 0 and an unknown device number "None". Names
// must match exactly: 'Trunk' is 19 but 'trunk' is 0, and 'custom' without its number is no role.
TEST_F(QmlBridgeLanguageTest, RoleAndDeviceTypeNamesConvertBothWays)
{
    struct RoleCase
    {
        const char* expression;
        // Holds a number or a text, depending on the direction of the conversion.
        QVariant result;
    };
    const RoleCase cases[] = {
        {"_qml_bridge.roleToStr(1381)", QStringLiteral("custom5")},
        {"_qml_bridge.strToRole('custom5')", 1381},
        {"_qml_bridge.strToRole('custom')", -1},
        {"_qml_bridge.roleToStr(_qml_bridge.strToRole('treeTitleOrId'))", QStringLiteral("treeTitleOrId")},
        {"_qml_bridge.roleToStr(256)", QString()},
        {"_qml_bridge.strToRole('noSuchRole')", -1},
        {"_qml_bridge.deviceTypeToStr(2)", QStringLiteral("Desktop")},
        {"_qml_bridge.deviceTypeToStr(18)", QStringLiteral("SipProxy")},
        {"_qml_bridge.deviceTypeToStr(24)", QStringLiteral("MERIVO")},
        {"_qml_bridge.deviceTypeToStr(99)", QStringLiteral("None")},
        {"_qml_bridge.strToDeviceType('Trunk')", 19},
        {"_qml_bridge.strToDeviceType('VX607')", 23},
        {"_qml_bridge.strToDeviceType('trunk')", 0},
    };
    for (const RoleCase& c : cases)
    {
        SCOPED_TRACE(c.expression);
        // Both sides are compared as text, so the number 1381 from QML matches whichever integer
        // type it arrives in.
        EXPECT_EQ(Qml(QString::fromLatin1(c.expression)).toString(), c.result.toString());
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
