// The column titles of the roles, in English and through the Russian
// catalogue (the data manager's context).

#include "entries/RoleTitles.h"

#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace OrvAdmin::Ui;

// One role with the four texts expected for it. Roles without a compact title repeat the full one,
// and roles without a title have empty strings throughout.
struct RoleTitleCase
{
    Role role;
    const char* title;
    const char* shortTitle;
    const char* russianTitle;
    const char* russianShortTitle;
};

const RoleTitleCase kRoleTitleCases[] = {
    {Role::TreeId, "Identifier", "ID", "Идентификатор", "ID"},
    {Role::DeviceAbonentsCount, "Abonents count", "Abonents", "Количество абонентов", "Абоненты"},
    {Role::DeviceFPVersion, "Front panel ver.", "FP ver.", "Версия передней панели", "Версия ПП"},
    // No compact title of its own.
    {Role::DeviceType, "Device type", "Device type", "Тип устройства", "Тип устройства"},
    {Role::IcomSelfOutGain, "Out gain", "Out gain", "Усиление выхода", "Усиление выхода"},
    // The same in every language.
    {Role::IcomSelfVoxMode, "VOX", "VOX", "VOX", "VOX"},
    // Columns of the connections tree only.
    {Role::IcomConnectionBlocked, "Blocked", "Blocked", "Заблокировано", "Заблокировано"},
    {Role::AbonentInLevel, "Input level", "Input level", "Входной уровень", "Входной уровень"},
    {Role::NoiseGate, "Noise Gate", "Noise Gate", "Шумоподавитель", "Шумоподавитель"},
    // No title: markers, roles no column shows, custom attributes.
    {Role::First, "", "", "", ""},
    {Role::EntryPtr, "", "", "", ""},
    {Role::FirstCustom, "", "", "", ""},
};

// Gives UTF-8, the form in which the Cyrillic literals of the table are compared.
std::string RoleTitleText(const QString& text)
{
    return text.toStdString();
}

TEST(RoleTitlesTest, TitlesAndCompactTitlesInEnglishAndRussian)
{
    // This pass needs the English source texts, so it has to come before the translator is
    // installed.
    for (const RoleTitleCase& c : kRoleTitleCases)
    {
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_EQ(RoleTitleText(RoleTitle(static_cast<int>(c.role))), c.title);
        EXPECT_EQ(RoleTitleText(RoleShortTitle(static_cast<int>(c.role))), c.shortTitle);
    }
    QTranslator translator;
    // Without the catalogue the Russian checks would only compare English texts, so the test ends
    // here before anything is installed.
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    // The same calls must now give other texts, so titles have to be looked up on each call; one
    // cached in the first pass would fail.
    for (const RoleTitleCase& c : kRoleTitleCases)
    {
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_EQ(RoleTitleText(RoleTitle(static_cast<int>(c.role))), c.russianTitle);
        EXPECT_EQ(RoleTitleText(RoleShortTitle(static_cast<int>(c.role))), c.russianShortTitle);
    }
    // The translator applies to the whole application, so it is taken out again to let later tests
    // see English.
    QCoreApplication::removeTranslator(&translator);
}
} // namespace
