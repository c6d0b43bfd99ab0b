// The table models' column titles after a live change of the interface
// language: each header reads in the new language and the views are told.
#include "bridge/BridgeFixture.h"

#include "datamanager/IntercomDataManager.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "diagnostics/SinusDetectorModel.h"
#include "logs/AuditModel.h"
#include "logs/LogsModel.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"
#include "models/AutomationStateMachineModel.h"
#include "models/GPIOModel.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "models/MetricsModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QVariantMap>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using ColumnTitlesUiLanguage = OrvanelCommon::Ui::UiLanguage;

struct ColumnTitlesCase
{
    const char* name;
    QAbstractItemModel* model;
    int section;
    const char* russian;
};

class ColumnTitlesLanguageTest : public BridgeFixture
{
protected:
    ~ColumnTitlesLanguageTest() override { bridge->setUiLanguage(ColumnTitlesUiLanguage::en_US); }

    static QVariantMap Header(const QAbstractItemModel& model, int section)
    {
        return model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toMap();
    }

    std::unique_ptr<Ui::IntercomDataManager> manager = std::make_unique<Ui::IntercomDataManager>(*rest, *bridge);
    Ui::AutomationStateMachineModel stateMachines{Ui::AutomationStateMachineModel::Links{
        *rest, *bridge, *manager, *manager, manager->DevAboSlotTree(), manager->IcomConnectionsTree(),
        [](const Ui::DeviceEntry&, const QList<int>&) {}}};
    Ui::Diagnostic::DeviceDiagnosticManager diagnostics{&Brain(), *rest, *manager, *bridge};
    Ui::SinusDetectorModel sinusDetector{*rest, *manager, diagnostics};
    Ui::UsersModel users{*rest};
    Ui::TrunksModel trunks{*rest, *bridge, *manager};
    Ui::InterchannelEchoCancellerConfigModel echoCanceller{
        *rest, static_cast<const Ui::IAutomationStateMachineEditDataSource&>(*manager)};
    Ui::MetricsModel metrics;
    Ui::StatisticsModel statistics;
    Ui::LogsModel logs;
    Ui::AuditModel audit;
    Ui::SystemLogModel systemLog{bridge.get()};
};

// Made in English, switched to Russian: every model's header reads in
// Russian (its full and its compact text), each model announced a change of
// its whole horizontal header, and back in English the titles are the ones
// the model was made with.
TEST_F(ColumnTitlesLanguageTest, HeadersFollowALiveSwitchAndAreAnnounced)
{
    const std::vector<ColumnTitlesCase> cases{
        {"trunks", &trunks, 0, "Активность"},
        {"users", &users, 0, "Имя"},
        {"gpio", &manager->Gpio(), 0, "Тип"},
        {"automation", &stateMachines, 4, "Ошибка валидации"},
        {"echo canceller", &echoCanceller, 6, "Задержка, мс"},
        {"sine detector", &sinusDetector, 4, "Тип модуля"},
        {"metrics", &metrics, 2, "Средняя"},
        {"statistics", &statistics, 0, "Участники"},
        {"logs", &logs, 3, "Канал"},
        {"audit", &audit, 3, "Подробно"},
        {"system log", &systemLog, 1, "ID потока"},
    };
    std::vector<QVariantMap> english;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const ColumnTitlesCase& c : cases)
    {
        english.push_back(Header(*c.model, c.section));
        spies.push_back(std::make_unique<QSignalSpy>(c.model, &QAbstractItemModel::headerDataChanged));
    }

    bridge->setUiLanguage(ColumnTitlesUiLanguage::ru_RU);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const ColumnTitlesCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const QVariantMap header = Header(*c.model, c.section);
        EXPECT_EQ(header.value(QStringLiteral("text")).toString().toStdString(), c.russian);
        EXPECT_EQ(header.value(QStringLiteral("shortText")).toString().toStdString(), c.russian);
        EXPECT_FALSE(spies[i]->isEmpty()) << "the views are told of the new header";
        if (spies[i]->isEmpty())
            continue;
        const QList<QVariant> last = spies[i]->constLast();
        EXPECT_EQ(last.at(0).value<Qt::Orientation>(), Qt::Horizontal);
        EXPECT_EQ(last.at(1).toInt(), 0);
        EXPECT_EQ(last.at(2).toInt(), c.model->columnCount() - 1);
    }

    bridge->setUiLanguage(ColumnTitlesUiLanguage::en_US);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Header(*cases[i].model, cases[i].section), english[i]) << cases[i].name;
}
// Cells translated when asked are read again only when announced: an echo
// canceller pair's direction cells are, and then read in Russian.
TEST_F(ColumnTitlesLanguageTest, TranslatedCellsAreAnnouncedAfterALiveSwitch)
{
    echoCanceller.set(-1, "a1", false, "a2", true, 5, true);
    ASSERT_EQ(echoCanceller.rowCount(), 1);
    const QModelIndex out = echoCanceller.index(0, 2);
    const QModelIndex in = echoCanceller.index(0, 5);
    ASSERT_EQ(out.data().toString(), QStringLiteral("Out"));
    ASSERT_EQ(in.data().toString(), QStringLiteral("In"));
    QSignalSpy changed(&echoCanceller, &QAbstractItemModel::dataChanged);

    bridge->setUiLanguage(ColumnTitlesUiLanguage::ru_RU);
    ASSERT_FALSE(changed.isEmpty());
    const QModelIndex first = changed.constLast().at(0).toModelIndex();
    const QModelIndex last = changed.constLast().at(1).toModelIndex();
    for (const QModelIndex& cell : {out, in})
    {
        EXPECT_TRUE(first.row() <= cell.row() && cell.row() <= last.row()) << cell.column();
        EXPECT_TRUE(first.column() <= cell.column() && cell.column() <= last.column()) << cell.column();
    }
    EXPECT_EQ(out.data().toString().toStdString(), "Выход");
    EXPECT_EQ(in.data().toString().toStdString(), "Вход");
}
} // namespace
} // namespace OrvAdmin::testdouble
