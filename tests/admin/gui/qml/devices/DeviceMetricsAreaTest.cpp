// The Devices tab's Metrics page. Over a recording stand-in source and the
// real data manager of the generated configuration (its device objects, their
// link states set as the server's state notifications set them): the device
// the source is told to load on each change, loading switched on only while
// the page is current and its device connected, "Device not connected"
// covering the page otherwise, the client column only while the metrics have
// a client side, the time warning only for a connected device, and no
// loading left behind by a page that goes. Over the program's own metrics
// source against the loopback test server: the requests the server takes
// for a device chosen on the page, at once and on each tick, and none once
// the page is left; and what the tables draw when another device is chosen
// (nothing of the one before until its own answer comes) and when loading
// goes off (nothing at all).

#include "../../controller/LoopbackAdminFixture.h"
#include "../../bridge/BridgeFixture.h"
#include "../../datamanager/DataManagerFixture.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"
#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/DeviceEntry.h"
#include "gen_model/MetricsAnswers.h"
#include "logs/DeviceMetricsSource.h"
#include "models/IMetricsSource.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/DeviceState.h"
#include "rest_client/PathSegment.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace devicemetricsareatest
{
using OrvAdmin::Ui::MetricsModelRole;
using OrvAdmin::Ui::MetricsSide;
using OrvAdmin::Ui::MetricsTableType;
using LinkState = RestApi::DeviceState::LinkState;

// What the page asks of the source, recorded; rows "<role>/<row>/<side>",
// a table type's own number of them (2 statistics for the period, 4 and 5
// counters) so that the tables can be told apart.
class MetricsAreaStandInSource final : public OrvAdmin::Ui::IMetricsSource
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IMetricsSource)
    Q_PROPERTY(bool onlyServerSide READ onlyServerSide NOTIFY onlyServerSideChanged)
    Q_PROPERTY(bool timeDesynchronization READ timeDesynchronization NOTIFY timeDesynchronizationChanged)

public:
    // Each id the page named, in order.
    std::vector<std::string> loadIds;
    // Each switch of loading, in order, and the last one.
    std::vector<bool> loadSwitches;
    bool loading = false;

    // The ids named while loading was on, which the real source fetches at
    // once.
    std::vector<std::string> idsWhileLoading;

    Q_INVOKABLE void setLoadDeviceId(const QString& id)
    {
        loadIds.push_back(id.toStdString());
        if (loading)
            idsWhileLoading.push_back(id.toStdString());
    }
    Q_INVOKABLE void setAutoLoadDeviceMetrics(bool load)
    {
        loadSwitches.push_back(load);
        loading = load;
    }

    bool onlyServerSide() const { return m_onlyServerSide; }
    bool timeDesynchronization() const { return m_timeDesynchronization; }
    void SetOnlyServerSide(bool only)
    {
        m_onlyServerSide = only;
        Q_EMIT onlyServerSideChanged();
    }
    void SetTimeDesynchronization(bool desynchronized)
    {
        m_timeDesynchronization = desynchronized;
        Q_EMIT timeDesynchronizationChanged();
    }
    void Announce() { Q_EMIT metricsReceived(); }

    int metricsRowCount(MetricsTableType type) const override
    {
        switch (type)
        {
        case MetricsTableType::StatisticsPeriod:
            return 2;
        case MetricsTableType::CountersPeriod:
            return 4;
        case MetricsTableType::CountersLifecycle:
            return 5;
        case MetricsTableType::StatisticsLifecycle:
            break;
        }
        return 0;
    }
    QVariant metricsData(int role, int row, MetricsTableType, MetricsSide side) const override
    {
        if (role == static_cast<int>(MetricsModelRole::ValidationField))
            return static_cast<int>(OrvAdmin::Ui::MetricsValidationType::Ok);
        return QStringLiteral("%1/%2/%3").arg(role).arg(row).arg(static_cast<int>(side));
    }

Q_SIGNALS:
    void onlyServerSideChanged();
    void timeDesynchronizationChanged();

private:
    bool m_onlyServerSide = true;
    bool m_timeDesynchronization = false;
};

// The page as the Devices tab holds it, made while `made`: its device
// (`shown`, chosen by id) and whether it is current (`current`).
constexpr char kMetricsAreaHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1400
    height: 900
    property var shown: null
    property bool current: true
    property bool made: true
    readonly property Item page: loader.item

    function showDevice(id: string) {
        host.shown = id === "" ? null
                               : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: host.made
        sourceComponent: DeviceMetricsArea {
            objectName: "page"
            device: host.shown
            isCurrent: host.current
        }
    }
}
)";

// An item below `in` by its objectName; null when there is none.
QQuickItem* MetricsAreaPart(QQuickItem* in, const char* name)
{
    if (in == nullptr)
        return nullptr;
    if (in->objectName() == QLatin1String(name))
        return in;
    for (QQuickItem* child : in->childItems())
        if (QQuickItem* found = MetricsAreaPart(child, name))
            return found;
    return nullptr;
}

// The harness and the host over `manager` and `source`, with what the tests
// read of the page.
class MetricsAreaView
{
public:
    // `bridge`: what the tables' selection objects read of the session.
    MetricsAreaView(QObject* manager, QObject* source, QObject* bridge)
    {
        harness.View().resize(1400, 900);
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge);
        harness.SetContextProperty(QStringLiteral("_icom_data_manager"), manager);
        harness.SetContextProperty(QStringLiteral("_device_metrics_source"), source);
        host = harness.Load(QString::fromUtf8(kMetricsAreaHost));
        harness.Settle();
    }

    QQuickItem* Page() const { return host ? qvariant_cast<QQuickItem*>(host->property("page")) : nullptr; }
    QQuickItem* Part(const char* name) const { return MetricsAreaPart(Page(), name); }
    QQuickItem* Part(const char* side, const char* name) const { return MetricsAreaPart(Part(side), name); }
    bool Shown(const char* name) const
    {
        QQuickItem* item = Part(name);
        EXPECT_NE(item, nullptr) << name;
        return item != nullptr && item->isVisible();
    }
    void Show(const std::wstring& id)
    {
        // The id as a script string, whatever its characters.
        const std::string literal = nlohmann::json(WideToUtf8(id)).dump();
        harness.Eval(host, QStringLiteral("showDevice(%1)").arg(QString::fromStdString(literal)));
        harness.Settle();
    }
    void Set(const char* property, bool value)
    {
        host->setProperty(property, value);
        harness.Settle();
    }
    // The rows of a side's table through the model it shows.
    int Rows(const char* side, const char* table) const
    {
        QQuickItem* item = Part(side, table);
        auto* model = item ? qvariant_cast<QAbstractItemModel*>(item->property("model")) : nullptr;
        return model ? model->rowCount() : -1;
    }

    guitest::QmlViewHarness harness;
    QQuickItem* host = nullptr;
};

class DeviceMetricsAreaTest : public datamanagertest::DataManagerFixture
{
protected:
    void SetUp() override
    {
        LoadGenerated();
        for (const RestApi::Device* record : datamanagertest::KnownGeneratedDevices())
            if (ids.size() < 2)
                ids.push_back(record->id);
        ASSERT_EQ(ids.size(), 2u) << "the generated configuration has too few devices";
        SetLink(ids[0], LinkState::Connected);
        SetLink(ids[1], LinkState::Connected);
    }
    ~DeviceMetricsAreaTest() override { view.reset(); }

    void Load()
    {
        view = std::make_unique<MetricsAreaView>(manager.get(), &source, &bridge);
        ASSERT_NE(view->Page(), nullptr);
    }
    void SetLink(const std::wstring& id, LinkState link)
    {
        RestApi::DeviceState state;
        state.state = link;
        manager->OnDeviceState(id, state);
        if (view)
            view->harness.Settle();
    }
    bool Connected() const { return view->Page()->property("deviceConnected").toBool(); }

    MetricsAreaStandInSource source;
    std::vector<std::wstring> ids;
    std::unique_ptr<MetricsAreaView> view;
};

TEST_F(DeviceMetricsAreaTest, TheSourceLoadsEachChosenDeviceAndNoneWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Made without a device: none to load, and nothing fetched.
    EXPECT_EQ(source.loadIds, (std::vector<std::string>{""}));
    EXPECT_FALSE(source.loading);

    source.loadIds.clear();
    view->Show(ids[0]);
    view->Show(ids[1]);
    view->Show(ids[0]);
    view->Show(L"");
    const std::string first = WideToUtf8(ids[0]);
    const std::string second = WideToUtf8(ids[1]);
    EXPECT_EQ(source.loadIds, (std::vector<std::string>{first, second, first, ""}));

    // A page made with its device already chosen names it at once.
    view.reset();
    source.loadIds.clear();
    source.loadSwitches.clear();
    ASSERT_NO_FATAL_FAILURE(Load());
    view->Show(ids[1]);
    view->Set("made", false);
    view->Set("made", true);
    ASSERT_NE(view->Page(), nullptr);
    ASSERT_FALSE(source.loadIds.empty());
    EXPECT_EQ(source.loadIds.back(), second);
    EXPECT_TRUE(source.loading);
}

// Moving from a fetched device to one not to be fetched turns loading off
// before the new id is named (the real source would fetch it at once);
// back to a connected one, the id is named while loading is on, so that it
// is fetched without waiting for the next tick.
TEST_F(DeviceMetricsAreaTest, AnotherDeviceIsNamedWhileLoadingOnlyWhenItIsToBeFetched)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    view->Set("isCurrent", true);
    view->Show(ids[0]);
    ASSERT_TRUE(source.loading);
    SetLink(ids[1], LinkState::Disconnected);
    source.idsWhileLoading.clear();

    view->Show(ids[1]);
    EXPECT_FALSE(source.loading);
    view->Show(L"");
    EXPECT_FALSE(source.loading);
    EXPECT_TRUE(source.idsWhileLoading.empty()) << source.idsWhileLoading.front();

    // From one connected device to another: named while loading stays on.
    view->Show(ids[0]);
    EXPECT_TRUE(source.loading);
    SetLink(ids[1], LinkState::Connected);
    view->Show(ids[1]);
    EXPECT_TRUE(source.loading);
    EXPECT_EQ(source.idsWhileLoading, std::vector<std::string>{WideToUtf8(ids[1])});
}

struct LoadingCase
{
    const char* name;
    bool current;
    // No device shown when false.
    bool device;
    LinkState link;
    bool loading;
};

// Each case follows the one before on the same page, so each factor is
// switched both ways.
TEST_F(DeviceMetricsAreaTest, LoadingIsOnOnlyWhileThePageIsCurrentAndItsDeviceConnected)
{
    const LoadingCase cases[] = {
        {"current, connected", true, true, LinkState::Connected, true},
        {"left", false, true, LinkState::Connected, false},
        {"back", true, true, LinkState::Connected, true},
        {"current, disconnected", true, true, LinkState::Disconnected, false},
        {"current, connected again", true, true, LinkState::Connected, true},
        {"current, not configured", true, true, LinkState::NotConfigured, false},
        {"not current, disconnected", false, true, LinkState::Disconnected, false},
        {"not current, connected", false, true, LinkState::Connected, false},
        {"current, connected once more", true, true, LinkState::Connected, true},
        {"current, no device", true, false, LinkState::Connected, false},
        {"not current, no device", false, false, LinkState::Connected, false},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    for (const LoadingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLink(ids[0], c.link);
        view->Show(c.device ? ids[0] : L"");
        view->Set("current", c.current);
        const bool connected = c.device && c.link == LinkState::Connected;
        EXPECT_EQ(Connected(), connected);
        EXPECT_EQ(source.loading, c.loading);
        ASSERT_FALSE(source.loadSwitches.empty());
        EXPECT_EQ(source.loadSwitches.back(), c.loading);
        // The notice instead of the tables.
        EXPECT_EQ(view->Shown("metricsNotConnected"), !connected);
        EXPECT_EQ(view->Shown("metricsSplitView"), connected);
    }
}

// The server's state notification for the device on the page: its link
// lost and back, while the page is shown.
TEST_F(DeviceMetricsAreaTest, TheShownDevicesLinkSwitchesLoadingAndTheNotice)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    view->Show(ids[0]);
    ASSERT_TRUE(source.loading);
    source.loadSwitches.clear();
    const LinkState links[] = {LinkState::Disconnected, LinkState::Connected, LinkState::NotConfigured,
                               LinkState::Connected};
    for (const LinkState link : links)
        SetLink(ids[0], link);
    EXPECT_EQ(source.loadSwitches, (std::vector<bool>{false, true, false, true}));
    // The other device's link is none of the page's business.
    SetLink(ids[1], LinkState::Disconnected);
    EXPECT_EQ(source.loadSwitches.size(), 4u);
    EXPECT_TRUE(view->Shown("metricsSplitView"));
    EXPECT_FALSE(view->Shown("metricsNotConnected"));
}

TEST_F(DeviceMetricsAreaTest, TheNoticeCoversThePageInOrangeAboveEverythingElse)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    SetLink(ids[0], LinkState::Disconnected);
    view->Show(ids[0]);
    QQuickItem* page = view->Page();
    QQuickItem* notice = view->Part("metricsNotConnected");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->property("text").toString().toStdString(), "Device not connected");
    EXPECT_EQ(notice->mapToScene(QPointF(0, 0)), page->mapToScene(QPointF(0, 0)));
    EXPECT_EQ(notice->size(), page->size());
    for (QQuickItem* sibling : page->childItems())
    {
        if (sibling == notice)
            continue;
        EXPECT_LT(sibling->z(), notice->z()) << sibling->objectName().toStdString();
    }
    const QColor orange = view->harness.Eval(page, QStringLiteral("Style.colorGroup.orangeText")).value<QColor>();
    EXPECT_EQ(notice->property("color").value<QColor>(), orange);
    EXPECT_EQ(notice->property("font").value<QFont>().pixelSize(),
              view->harness.Eval(page, QStringLiteral("Style.pageTitlePixelSize")).toInt());

    // The text is drawn: some pixel of the page is the notice's orange.
    const QImage shot = view->harness.Grab();
    const auto near = [&](QColor pixel) {
        return std::abs(pixel.red() - orange.red()) + std::abs(pixel.green() - orange.green()) +
                   std::abs(pixel.blue() - orange.blue()) <
               40;
    };
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
        for (int x = 0; x < shot.width() && !drawn; ++x)
            drawn = near(shot.pixelColor(x, y));
    EXPECT_TRUE(drawn) << "no orange text on the page";
    // No tables behind it.
    EXPECT_FALSE(view->Shown("metricsSplitView"));
}

TEST_F(DeviceMetricsAreaTest, TheClientColumnIsShownOnlyWhileTheMetricsHaveAClientSide)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    view->Show(ids[0]);
    source.Announce();
    view->harness.Grab();
    view->harness.Settle();
    QQuickItem* split = view->Part("metricsSplitView");
    QQuickItem* server = view->Part("metricsServerScroll");
    QQuickItem* client = view->Part("metricsClientScroll");
    ASSERT_TRUE(split && server && client);

    EXPECT_TRUE(server->isVisible());
    EXPECT_FALSE(client->isVisible());
    EXPECT_EQ(server->width(), split->width()) << "the server side fills the page alone";

    source.SetOnlyServerSide(false);
    view->harness.Grab();
    view->harness.Settle();
    EXPECT_TRUE(client->isVisible());
    EXPECT_NEAR(server->width(), split->width() / 2, 8);
    EXPECT_GT(client->mapToScene(QPointF(0, 0)).x(), server->mapToScene(QPointF(0, 0)).x());
    EXPECT_EQ(view->Part("metricsServerSide", "metricsSideTitle")->property("text").toString().toStdString(), "Server");
    EXPECT_EQ(view->Part("metricsClientSide", "metricsSideTitle")->property("text").toString().toStdString(), "Client");
    // Each side's three tables, each as high as its rows and header.
    for (const char* side : {"metricsServerSide", "metricsClientSide"})
    {
        SCOPED_TRACE(side);
        EXPECT_EQ(view->Rows(side, "metricsStatisticsPeriodTable"), 2);
        EXPECT_EQ(view->Rows(side, "metricsCountersPeriodTable"), 4);
        EXPECT_EQ(view->Rows(side, "metricsCountersLifecycleTable"), 5);
        for (const char* name :
             {"metricsStatisticsPeriodTable", "metricsCountersPeriodTable", "metricsCountersLifecycleTable"})
        {
            QQuickItem* table = view->Part(side, name);
            ASSERT_NE(table, nullptr) << name;
            const double content =
                view->harness.Eval(table, QStringLiteral("tableView.contentHeight + tableHeader.implicitHeight + 1"))
                    .toDouble();
            EXPECT_GT(content, 1.0) << name;
            EXPECT_EQ(table->height(), content) << name;
        }
    }
    // The client side reads the client's cells, the server side the server's.
    QQuickItem* clientTable = view->Part("metricsClientSide", "metricsCountersPeriodTable");
    auto* clientModel = qvariant_cast<QAbstractItemModel*>(clientTable->property("model"));
    ASSERT_NE(clientModel, nullptr);
    EXPECT_EQ(clientModel->index(0, 0).data().toString().toStdString(),
              "259/0/" + std::to_string(static_cast<int>(MetricsSide::Client)));

    source.SetOnlyServerSide(true);
    view->harness.Settle();
    EXPECT_FALSE(client->isVisible());
}

struct WarningCase
{
    const char* name;
    bool desynchronized;
    LinkState link;
    bool shown;
};

TEST_F(DeviceMetricsAreaTest, TheTimeWarningIsShownOnlyForAConnectedDevice)
{
    const WarningCase cases[] = {
        {"in time, connected", false, LinkState::Connected, false},
        {"desynchronized, connected", true, LinkState::Connected, true},
        {"desynchronized, disconnected", true, LinkState::Disconnected, false},
        {"desynchronized, not configured", true, LinkState::NotConfigured, false},
        {"desynchronized, connected again", true, LinkState::Connected, true},
        {"in time again, connected", false, LinkState::Connected, false},
        {"in time, disconnected", false, LinkState::Disconnected, false},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    view->Show(ids[0]);
    for (const WarningCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLink(ids[0], c.link);
        source.SetTimeDesynchronization(c.desynchronized);
        view->harness.Settle();
        EXPECT_EQ(view->Shown("metricsTimeWarning"), c.shown);
    }
    // Without a device, whatever the source says.
    SetLink(ids[0], LinkState::Connected);
    source.SetTimeDesynchronization(true);
    view->Show(L"");
    EXPECT_FALSE(view->Shown("metricsTimeWarning"));
    view->Show(ids[0]);
    ASSERT_TRUE(view->Shown("metricsTimeWarning"));
    EXPECT_EQ(view->Part("metricsTimeWarning")->property("text").toString().toStdString(),
              "Warning: time desynchronization");
}

TEST_F(DeviceMetricsAreaTest, APageThatGoesLeavesNoLoadingBehind)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    view->Show(ids[0]);
    ASSERT_TRUE(source.loading);
    view->Set("made", false);
    EXPECT_FALSE(source.loading);
}
} // namespace devicemetricsareatest

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The page over the GUI controller's device metrics source and data
// manager, logged in to the loopback test server.
class DeviceMetricsAreaServerTest : public LoopbackAdminFixture
{
protected:
    DeviceMetricsAreaServerTest() : LoopbackAdminFixture("metrics-admin", "metrics-pw") {}

    void SetUp() override
    {
        // The controller makes the data manager and the metrics source and
        // hands them what the server answers.
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        recording.receivers.deviceMetrics = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-metrics"));
        manager = controller->DataManager();
        source = controller->DeviceMetrics();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(source, nullptr);
        bridge = std::make_unique<Ui::QmlBridge>(*brain, kBuildText);
        // A connected device to show, and another one for the test's own
        // requests.
        for (const Ui::DeviceEntry* device : manager->GetDevices())
        {
            const std::wstring id = device->data.deviceId.toStdWString();
            if (shown.empty() &&
                device->networkState.connectionState == OrvanelCommon::Ui::DeviceConnectionState::Connected)
                shown = id;
            else if (other.empty())
                other = id;
        }
        ASSERT_FALSE(shown.empty()) << "the configuration has no connected device";
        ASSERT_FALSE(other.empty()) << "the configuration has no second device";
    }
    void TearDown() override
    {
        view.reset();
        bridge.reset();
        EndBrain();
    }

    // The metrics requests for `id` the server took since the log was
    // cleared.
    std::size_t Requests(const std::wstring& id)
    {
        return guitest::MetricsRequestsFor(m_server, QString::fromStdWString(id));
    }
    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }
    bool WaitForRequests(const std::wstring& id, std::size_t count)
    {
        return PumpUntil([&] { return Requests(id) >= count; }, kServerWait);
    }
    // Whatever metrics request was out has reached the server: the client
    // takes a metrics request only while none is running, so one of the
    // test's own, once taken and seen by the server, comes after all
    // earlier ones.
    void Barrier()
    {
        const std::size_t before = Requests(other);
        ASSERT_TRUE(PumpUntil([&] { return brain->GetRestClient()->GetDeviceMetrics(other) != -1; }, kServerWait))
            << "the client never took the test's own request";
        ASSERT_TRUE(WaitForRequests(other, before + 1)) << "the test's own request never reached the server";
    }
    // The source's next tick now, rather than a second later.
    void Tick()
    {
        QTimer& timer = source->LoadTimer();
        timer.start(0);
        ASSERT_TRUE(PumpUntil([&] { return !timer.isActive() || timer.remainingTime() > 0; }));
    }
    std::string CountersCell(int column)
    {
        QQuickItem* table = view->Part("metricsServerSide", "metricsCountersPeriodTable");
        auto* model = table ? qvariant_cast<QAbstractItemModel*>(table->property("model")) : nullptr;
        return model && model->rowCount() > 0 ? model->index(0, column).data().toString().toStdString() : "";
    }

    std::unique_ptr<Ui::QmlBridge> bridge;
    Ui::IntercomDataManager* manager = nullptr;
    Ui::DeviceMetricsSource* source = nullptr;
    std::wstring shown;
    std::wstring other;
    std::unique_ptr<devicemetricsareatest::MetricsAreaView> view;
};

// The texts a table of the server side draws, row by row, its cells
// separated by "|"; a cell that is no text cell (the lamp) draws "*".
std::vector<std::string> DeviceMetricsAreaDrawnRows(devicemetricsareatest::MetricsAreaView& view, const char* table)
{
    QQuickItem* item = view.Part("metricsServerSide", table);
    if (item == nullptr)
        return {"<no table>"};
    const QStringList rows = view.harness
                                 .Eval(item, QStringLiteral(R"((function() {
    const rows = []
    for (let r = 0; r < tableView.rows; ++r) {
        const cells = []
        for (let c = 0; c < tableView.columns; ++c) {
            const cell = tableView.itemAtCell(Qt.point(c, r))
            cells.push(!cell ? "<not drawn>" : cell.textItem ? cell.textItem.text : "*")
        }
        rows.push(cells.join("|"))
    }
    return rows
})())"))
                                 .toStringList();
    std::vector<std::string> texts;
    for (const QString& row : rows)
        texts.push_back(row.toStdString());
    return texts;
}

// Whether every text cell of the row texts is drawn and empty.
bool DeviceMetricsAreaAllEmpty(const std::vector<std::string>& rows)
{
    for (const std::string& row : rows)
        for (const char c : row)
            if (c != '|' && c != '*')
                return false;
    return !rows.empty();
}

// Device A's figures on the page; B chosen while the server holds back its
// answer: the tables draw nothing of A's meanwhile, then B's own once it
// comes, the receiver's running time in the unit the answer gives it in;
// loading off (the page left): the tables draw nothing.
TEST_F(DeviceMetricsAreaServerTest, TheTablesDrawOnlyTheChosenDevicesFiguresAndNothingOnceOff)
{
    std::vector<std::wstring> connected;
    for (const Ui::DeviceEntry* device : manager->GetDevices())
        if (device->networkState.connectionState == OrvanelCommon::Ui::DeviceConnectionState::Connected)
            connected.push_back(device->data.deviceId.toStdWString());
    ASSERT_GE(connected.size(), 2u) << "the configuration has too few connected devices";
    const std::wstring a = connected[0];
    const std::wstring b = connected[1];
    const nlohmann::json expectedB =
        testserver::gen::DeviceMetricsAnswer(testsupport::TestServerOptions().seed, WideToUtf8(b));
    ASSERT_NE(expectedB, testserver::gen::DeviceMetricsAnswer(testsupport::TestServerOptions().seed, WideToUtf8(a)));
    const std::string uptimeB =
        std::to_string(expectedB["ServerSideState"]["Receiver"]["TotalAudioLengthProcessedMs"].get<std::int64_t>());

    view = std::make_unique<devicemetricsareatest::MetricsAreaView>(manager, source, bridge.get());
    ASSERT_NE(view->Page(), nullptr);
    const char* const tables[] = {"metricsStatisticsPeriodTable", "metricsCountersPeriodTable",
                                  "metricsCountersLifecycleTable"};
    const auto drawn = [&](const char* table) {
        view->harness.Grab();
        view->harness.Settle();
        return DeviceMetricsAreaDrawnRows(*view, table);
    };

    view->Show(a);
    ASSERT_TRUE(PumpUntil(
        [&] {
            const std::vector<std::string> rows = drawn("metricsCountersPeriodTable");
            return !rows.empty() && rows[0].starts_with("Number of errors in RTP stream");
        },
        kServerWait))
        << "A's metrics are not drawn";

    // B's answer is held back by the server.
    const std::wstring pathB = L"/api/device/" + RestApi::EncodePathSegment(b) + L"/metrics";
    const nlohmann::json hold =
        m_server.Control({{"cmd", "set_fault"}, {"kind", "hold"}, {"path", WideToUtf8(pathB)}, {"method", "GET"}});
    ASSERT_TRUE(hold.value("ok", false)) << hold.dump();
    ClearServerLog();
    view->Show(b);
    ASSERT_TRUE(WaitForRequests(b, 1)) << "B was not asked";
    for (const char* table : tables)
    {
        SCOPED_TRACE(table);
        const std::vector<std::string> rows = drawn(table);
        EXPECT_TRUE(DeviceMetricsAreaAllEmpty(rows)) << "drawn while B's answer is out: "
                                                     << ::testing::PrintToString(rows);
    }
    EXPECT_FALSE(view->Shown("metricsClientScroll")) << "a client side while no metrics are held";

    // B's answer comes: its own figures.
    (void)m_server.Control({{"cmd", "remove_fault"}, {"id", hold.value("id", 0)}});
    (void)m_server.Control({{"cmd", "release_held"}});
    std::vector<std::string> lifecycle;
    ASSERT_TRUE(PumpUntil(
        [&] {
            lifecycle = drawn("metricsCountersLifecycleTable");
            return lifecycle.size() == 5u && lifecycle[2].starts_with("Receiver uptime");
        },
        kServerWait))
        << "B's metrics are not drawn: " << ::testing::PrintToString(lifecycle);
    EXPECT_EQ(lifecycle[2], "Receiver uptime (ms)|" + uptimeB);

    // Off: nothing drawn.
    view->Set("current", false);
    for (const char* table : tables)
    {
        SCOPED_TRACE(table);
        const std::vector<std::string> rows = drawn(table);
        EXPECT_TRUE(DeviceMetricsAreaAllEmpty(rows)) << "drawn after loading went off: "
                                                     << ::testing::PrintToString(rows);
    }
}

TEST_F(DeviceMetricsAreaServerTest, AChosenDeviceIsAskedAtOnceThenEachTickAndNoMoreOnceThePageIsLeft)
{
    view = std::make_unique<devicemetricsareatest::MetricsAreaView>(manager, source, bridge.get());
    ASSERT_NE(view->Page(), nullptr);
    ClearServerLog();

    // At once: the request is out before any tick, which is held back.
    view->Show(shown);
    ASSERT_TRUE(view->Page()->property("deviceConnected").toBool());
    source->LoadTimer().stop();
    ASSERT_TRUE(WaitForRequests(shown, 1)) << "the chosen device was not asked at once";
    // Its answer reaches the tables.
    EXPECT_TRUE(PumpUntil([&] { return !CountersCell(1).empty(); }, kServerWait)) << "no metrics shown";
    EXPECT_EQ(Requests(shown), 1u);

    // One more with the next tick (a tick that finds a request still
    // running asks on the one after), and the cycle goes on by itself.
    ASSERT_NO_FATAL_FAILURE(Tick());
    ASSERT_TRUE(WaitForRequests(shown, 2)) << "the tick asked nothing";
    EXPECT_TRUE(WaitForRequests(shown, 3)) << "the cycle stopped while the page was shown";

    // Left: no tick is pending, and one forced now asks nothing.
    view->Set("current", false);
    EXPECT_FALSE(source->LoadTimer().isActive());
    ASSERT_NO_FATAL_FAILURE(Barrier());
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(Tick());
    ASSERT_NO_FATAL_FAILURE(Barrier());
    EXPECT_EQ(Requests(shown), 0u) << "asked after the page was left";
    EXPECT_FALSE(source->LoadTimer().isActive());

    // Back on the page: asked again.
    view->Set("current", true);
    EXPECT_TRUE(WaitForRequests(shown, 1)) << "not asked on coming back";
}
} // namespace
} // namespace OrvAdmin::testdouble

#include "DeviceMetricsAreaTest.moc"
