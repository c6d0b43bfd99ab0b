// The interchannel echo canceller table over a recording REST client: the
// rows an edit leaves and the whole configuration it sends, the rebuild
// from the server's configuration and the row it selects, the values in
// text and in value form, and the rows a refused or unsent configuration
// leaves (the server's last). Under QAbstractItemModelTester throughout.

#include "DevAboTreeSource.h"
#include "SettingsRequestTexts.h"

#include "models/InterchannelEchoCancellerConfigModel.h"
#include "rest_api/EchoCancellerItem.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace echocancellertest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;
using EchoItem = RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem;

// The order of the items is the row order the tests rely on when they address a pair by index.
std::shared_ptr<const RestApi::InterchannelEchoCancellerConfig> EchoConfig(const std::vector<EchoItem>& items)
{
    auto config = std::make_shared<RestApi::InterchannelEchoCancellerConfig>();
    config->echoCancellerItems = items;
    return config;
}

// Fields run abonent, its In flag, reference abonent, its In flag, delay in ms, enabled. The first
// two pairs mirror each other, and "gone" is an id the fixture never adds, which covers a pair
// whose abonent cannot be found. Only the middle pair is disabled.
const std::vector<EchoItem> kEchoThreePairs = {
    {L"a1", true, L"a2", false, 10, true},
    {L"a2", false, L"a1", true, 20, false},
    {L"gone", true, L"a1", false, 30, true},
};

// Member order matters: the model holds on to the client and the device tree, and the tester
// watches the model, so each is built after what it uses and destroyed before it.
class EchoCancellerConfigModelTest : public ::testing::Test
{
protected:
    EchoCancellerConfigModelTest()
    {
        // Runs after the members are built, so the abonents join a tree the model already knows.
        // Only a1 gets a title that differs from its id, which lets the tests tell a title from an
        // id.
        DeviceEntry& device = devices.AppendDevice(entrytest::MakeDevice("dev", UiEnums::DeviceType::VX604));
        entrytest::AddAbonent(device, "a1").data.title = "Studio";
        entrytest::AddAbonent(device, "a2");
    }

    // Empties the recorder as it reads, so each call returns just the requests made since the
    // previous one. Tests also call it and drop the result to discard what setup sent.
    std::vector<std::wstring> Sent() { return settingsmodeltest::TakeRequests(client); }

    devabotest::DevAboTreeSource devices;
    RestApi::testdouble::RecordingRequestClient client;
    InterchannelEchoCancellerConfigModel model{client, devices};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// The request text of a configuration with these items.
std::wstring EchoRequest(const std::wstring& items)
{
    // Both sides must be in canonical form, since key order varies: the literal below puts
    // RefAbonentId before EchoDelayMs, while nlohmann::json dumps its keys sorted. Empty `items`
    // gives an empty array.
    return settingsmodeltest::CanonicalRequest(L"SetInterchannelEchoCancellerConfig {\"EchoCancellerItems\":[" + items +
                                               L"]}");
}

const wchar_t kEchoAppended[] =
    LR"({"AbonentId":"a1","AbonentIn":false,"RefAbonentId":"a2","RefAbonentIn":true,"EchoDelayMs":5,"Enabled":true})";

TEST_F(EchoCancellerConfigModelTest, AnAppendedPairIsSentAndTheRebuildSelectsIt)
{
    // Watching starts before the edit, so the single signal counted at the end also shows that
    // `set` does not emit it; the selection waits for the server's configuration.
    QSignalSpy selected(&model, &InterchannelEchoCancellerConfigModel::selectChangedRow);
    // Row -1 means append. On the empty table the new pair lands in row 0, which becomes the
    // changed row.
    model.set(-1, "a1", false, "a2", true, 5, true);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.getChangedRow(), 0);
    EXPECT_EQ(Sent(), std::vector<std::wstring>{EchoRequest(kEchoAppended)});
    model.LoadConfig(EchoConfig({{L"a1", false, L"a2", true, 5, true}}));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.front().front().toInt(), 0);
    // Loading a configuration must not send it back, or each answer from the server would cause
    // another request.
    EXPECT_TRUE(Sent().empty());
}

// Each edit on the three pairs: the rows afterwards, the changed row and
// whether the whole configuration went out.
struct EchoEditCase
{
    // Each case starts from three rows, and a `changedRow` of -1 means that no row is marked.
    const char* name;
    std::function<void(InterchannelEchoCancellerConfigModel&)> edit;
    int rows;
    int changedRow;
    bool sent;
};

TEST_F(EchoCancellerConfigModelTest, EditsChangeTheRowsAndSendTheWholeConfiguration)
{
    using M = InterchannelEchoCancellerConfigModel;
    // Only -1 appends; other indexes outside 0 to 2 change nothing and send nothing. `set` with
    // identical values is also silent, whereas activating the already enabled row 0 still sends. A
    // removal sends but marks no row, as the row it concerned no longer exists.
    const EchoEditCase cases[] = {
        {"a row's own values", [](M& m) { m.set(2, "gone", true, "a1", false, 30, true); }, 3, -1, false},
        {"one value differs", [](M& m) { m.set(1, "a2", false, "a1", true, 21, false); }, 3, 1, true},
        {"a row past the end", [](M& m) { m.set(3, "a1", true, "a2", true, 1, true); }, 3, -1, false},
        {"a row below -1", [](M& m) { m.set(-2, "a1", true, "a2", true, 1, true); }, 3, -1, false},
        {"enabled again", [](M& m) { m.activateEchoCanceller(0, true); }, 3, 0, true},
        {"disabled", [](M& m) { m.activateEchoCanceller(0, false); }, 3, 0, true},
        {"activate outside", [](M& m) { m.activateEchoCanceller(3, true); }, 3, -1, false},
        {"removed", [](M& m) { m.remove(1); }, 2, -1, true},
        {"remove outside", [](M& m) { m.remove(-1); }, 3, -1, false},
    };
    for (const EchoEditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh table each time: the changed row outlives a rebuild.
        InterchannelEchoCancellerConfigModel model{client, devices};
        // This model hides the fixture's one of the same name but shares its client, so `Sent`
        // still sees its requests.
        QAbstractItemModelTester caseTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
        model.LoadConfig(EchoConfig(kEchoThreePairs));
        // Discards anything recorded so far, leaving only the edit's own request to be counted.
        Sent();
        c.edit(model);
        EXPECT_EQ(model.rowCount(), c.rows);
        EXPECT_EQ(model.getChangedRow(), c.changedRow);
        const std::vector<std::wstring> sent = Sent();
        // Has to stop the case on a mismatch, because `sent.front()` is read further down.
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (!c.sent)
            continue;
        // What went out is the rows as they are now.
        std::wstring items;
        // The expected text is built from the table itself, so the check is that request and rows
        // agree, in content and in order. After "removed", the old rows 0 and 2 give two objects
        // joined by one comma.
        for (const EchoCancellerItemData& item : model.Items())
        {
            const nlohmann::json json = {{"AbonentId", item.abonentId.toStdString()},
                                         {"AbonentIn", item.abonentIn},
                                         {"RefAbonentId", item.refAbonentId.toStdString()},
                                         {"RefAbonentIn", item.refAbonentIn},
                                         {"EchoDelayMs", item.echoDelayMs},
                                         {"Enabled", item.enabled}};
            items += (items.empty() ? L"" : L",") + Utf8ToWide(json.dump());
        }
        EXPECT_EQ(sent.front(), EchoRequest(items));
    }
}

TEST_F(EchoCancellerConfigModelTest, RemovingTheLastPairSendsAnEmptyListAndSelectsNothing)
{
    model.LoadConfig(EchoConfig({kEchoThreePairs.front()}));
    // Changes the delay from 10 to 11 purely to mark row 0, so that the removal has a changed row
    // to reset.
    model.set(0, "a1", true, "a2", false, 11, true);
    ASSERT_EQ(model.getChangedRow(), 0);
    Sent();
    QSignalSpy selected(&model, &InterchannelEchoCancellerConfigModel::selectChangedRow);
    model.remove(0);
    EXPECT_EQ(Sent(), std::vector<std::wstring>{EchoRequest(L"")});
    model.LoadConfig(EchoConfig({}));
    // An empty table still answers the edit: the signal comes once, carrying -1 to say that no row
    // is selected.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.front().front().toInt(), -1);
}

TEST_F(EchoCancellerConfigModelTest, ValuesReadAsTextInTheirColumnsAndAsValuesByRole)
{
    model.LoadConfig(EchoConfig(kEchoThreePairs));
    using R = InterchannelEchoCancellerConfigRole;
    struct Read
    {
        int row;
        int column;
        int role;
        QVariant value;
    };
    // Display and edit reads depend on the column: 0 is the title, 1 the id, 2 and 5 the
    // directions as "In" or "Out", 6 the delay, 7 the enabled flag. The model's own roles ignore
    // the column, so row 1 yields RefAbonentIn from column 0 and as a bool, not text. A missing
    // abonent has an empty title but keeps its id, and an unknown role gives an invalid value.
    const Read reads[] = {
        {0, 0, Qt::DisplayRole, QString("Studio")},
        {1, 0, Qt::DisplayRole, QString("a2")},
        {2, 0, Qt::DisplayRole, QString()},
        {2, 1, Qt::DisplayRole, QString("gone")},
        {0, 2, Qt::DisplayRole, QString("In")},
        {1, 2, Qt::EditRole, QString("Out")},
        {0, 5, Qt::DisplayRole, QString("Out")},
        {0, 6, Qt::DisplayRole, 10},
        {1, 7, Qt::DisplayRole, false},
        {0, 0, static_cast<int>(R::AbonentIn), true},
        {1, 0, static_cast<int>(R::RefAbonentIn), true},
        {2, 3, static_cast<int>(R::RefAbonentTitle), QString("Studio")},
        {0, 0, Qt::UserRole + 100, QVariant()},
    };
    for (const Read& r : reads)
    {
        SCOPED_TRACE(testing::Message() << r.row << "," << r.column << " role " << r.role);
        EXPECT_EQ(model.index(r.row, r.column).data(r.role), r.value);
    }
    EXPECT_EQ(model.columnCount(), 8);
    EXPECT_EQ(model.getColumnRole(2), static_cast<int>(R::AbonentIn));
    // With eight columns, 8 is the first index past the end; it and -1 are the two boundaries.
    EXPECT_EQ(model.getColumnRole(8), -1);
    EXPECT_EQ(model.getColumnRole(-1), -1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toMap().value("text").toString(), "Useful sig. Abonent");
    EXPECT_FALSE(model.headerData(8, Qt::Horizontal).isValid());

    // A row comes back as a map keyed by role name, holding the model's ten values but no entry
    // for Qt's display role. Rows outside the table give an empty map.
    const QVariantMap row = model.get(2);
    EXPECT_EQ(row.keys().size(), 10);
    EXPECT_EQ(row.value("abonentTitle").toString(), "");
    EXPECT_EQ(row.value("abonentId").toString(), "gone");
    EXPECT_EQ(row.value("echoDelayMs").toInt(), 30);
    EXPECT_FALSE(row.value("display").isValid());
    EXPECT_TRUE(model.get(5).isEmpty());
    EXPECT_TRUE(model.get(-1).isEmpty());
    EXPECT_EQ(model.getColumnDescriptors().size(), 8u);
    EXPECT_TRUE(model.bindableAvailableColumns().value().isEmpty()) << "no proxy reads them";
}

// A refused configuration brings back the server's last one; the failure
// of another request, or of an earlier one, leaves the rows alone.
TEST_F(EchoCancellerConfigModelTest, ARefusedOrUnsentConfigurationLeavesTheServersRows)
{
    model.LoadConfig(EchoConfig(kEchoThreePairs));
    // A copy, taken before any edit, because the model's own list changes below.
    const std::vector<EchoCancellerItemData> server = model.Items();

    model.set(-1, "a1", false, "a2", true, 5, true);
    // Reads the id through `Requests` rather than `Sent`, which would empty the recorder.
    const int first = client.Requests().back().id;
    model.activateEchoCanceller(1, true);
    const int second = client.Requests().back().id;
    // Each request carries the whole configuration, so the second one includes the appended pair
    // too. Rolling back on the first failure would drop rows that the pending request may still
    // establish.
    model.OnRequestFailed(first);
    EXPECT_EQ(model.rowCount(), 4) << "a later configuration is still on its way";
    // An id that belongs to neither configuration stands for some other request's failure.
    model.OnRequestFailed(second + 100);
    EXPECT_EQ(model.rowCount(), 4);
    // Both spies start here, so signals from the edits above are not counted.
    QSignalSpy selected(&model, &InterchannelEchoCancellerConfigModel::selectChangedRow);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.OnRequestFailed(second);
    // The rollback undoes both edits at once, the appended pair and the enabled flag of row 1, and
    // goes back to the three loaded pairs.
    EXPECT_EQ(model.Items(), server);
    EXPECT_EQ(model.getChangedRow(), -1);
    EXPECT_EQ(selected.count(), 0) << "no edit is answered: the views keep the pair they show";
    EXPECT_EQ(resets.count(), 1);
    model.OnRequestFailed(second);
    EXPECT_EQ(resets.count(), 1) << "once only";
    // Nor does the server's next list answer the refused edit.
    model.LoadConfig(EchoConfig(kEchoThreePairs));
    EXPECT_EQ(selected.count(), 0);

    // The server's word settles what was sent before it.
    model.remove(0);
    const int removal = client.Requests().back().id;
    // The loaded list deliberately has one pair, so the final row count tells the outcomes apart:
    // 3 would mean a rollback to the old list, 2 the local removal, and 1 the server's newest
    // list. The late failure must not disturb it.
    model.LoadConfig(EchoConfig({kEchoThreePairs[1]}));
    model.OnRequestFailed(removal);
    EXPECT_EQ(model.rowCount(), 1);

    // Nothing sent at all.
    client.SetRefusing(true);
    // With the client refusing, no request goes out and no failure report will follow, so the
    // model has to undo the edit within the call itself.
    model.set(-1, "a1", false, "a2", true, 5, true);
    EXPECT_EQ(model.rowCount(), 1);
    model.activateEchoCanceller(0, true);
    // The remaining pair is the disabled one, so a flag that is still false shows that the
    // activation did not stick.
    EXPECT_EQ(model.Items().front().enabled, false);
    client.SetRefusing(false);

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}
} // namespace echocancellertest
