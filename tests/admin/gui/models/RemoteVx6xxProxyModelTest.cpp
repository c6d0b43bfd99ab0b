// The remote panels of one view over a stand-in panel list with real device
// objects: empty panels in every view, a device's panels only where it was
// taken, the first device still taken as the view's device (announced when
// it changes), the row count announced on every change, the refused list
// that is no panel list, and a seeded run of list and view changes under the
// item-model tester against rows worked out from the panels. Over the
// program's panel model the views follow its assignments and removals, and
// QML creates the proxy over it and follows its device and count.

#include "QtTestApp.h"
#include "objects/EditTestSupport.h"
#include "support/QmlViewHarness.h"

#include "entryobjects/DeviceObject.h"
#include "OperatorTreeWorld.h"

#include "models/IRemotePanelList.h"
#include "models/RemoteVx6xxModel.h"
#include "models/RemoteVx6xxProxyModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QMetaProperty>
#include <QtCore/QStringListModel>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQuick/QQuickItem>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
// A panel list: each panel has a label (its display text) and the id of the
// device it shows, empty for none. The device objects come from the test.
class RemotePanelStandInList : public QAbstractListModel, public Ui::IRemotePanelList
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IRemotePanelList)

public:
    struct Panel
    {
        QString label;
        QString deviceId;
    };
    // This is 257, one above the Qt::UserRole under which the tests over the program's panel model
    // read the device id.
    static constexpr int kDeviceIdRole = Qt::UserRole + 1;

    // Only a reference to the map is kept, so the map has to outlive the list.
    explicit RemotePanelStandInList(const std::map<QString, Ui::DeviceObject*>& devices) : m_devices(devices) {}

    const std::vector<Panel>& Panels() const { return m_panels; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_panels.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Refuses an invalid index, one of another model, one with a parent and one past the last
        // row, so the unchecked element access below stays in range.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Panel& panel = m_panels[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return panel.label;
        if (role == kDeviceIdRole)
            return panel.deviceId;
        return {};
    }
    Ui::DeviceObject* getDeviceObject(int row) const override
    {
        // The range tests come first, so the panel is read only for a row that exists.
        if (row < 0 || row >= rowCount() || m_panels[static_cast<std::size_t>(row)].deviceId.isEmpty())
            return nullptr;
        // An id without a device object makes at() throw, so a non-empty id has to be a key of the
        // map by the time its device is asked for.
        return m_devices.at(m_panels[static_cast<std::size_t>(row)].deviceId);
    }

    void Insert(int row, const std::vector<Panel>& panels)
    {
        // The last row is inclusive: two panels at row 3 are announced as 3 to 4. At least one
        // panel is needed, since none would put the last row before the first. The announcement
        // has to precede the change, because listeners still read the old rows in it.
        beginInsertRows({}, row, row + static_cast<int>(panels.size()) - 1);
        m_panels.insert(m_panels.begin() + row, panels.begin(), panels.end());
        endInsertRows();
    }
    void Remove(int row, int count)
    {
        // Needs a count of at least 1 and row + count within the list; Remove(4, 1) is announced
        // as 4 to 4.
        beginRemoveRows({}, row, row + count - 1);
        m_panels.erase(m_panels.begin() + row, m_panels.begin() + row + count);
        endRemoveRows();
    }
    void Reset(const std::vector<Panel>& panels)
    {
        beginResetModel();
        m_panels = panels;
        endResetModel();
    }
    // A panel takes another device (or none); the change names the role or
    // names none.
    void Assign(int row, const QString& deviceId, bool namesRole)
    {
        // The id changes before the signal, so a listener that filters again on dataChanged reads
        // the new device. In Qt an empty role list means that any role may have changed, so both
        // forms have to move the row in or out of a view.
        m_panels[static_cast<std::size_t>(row)].deviceId = deviceId;
        const QModelIndex cell = index(row, 0);
        Q_EMIT dataChanged(cell, cell, namesRole ? QList<int>{kDeviceIdRole} : QList<int>{});
    }
    // The panels in reverse order, as a layout change.
    void Reverse()
    {
        // This signal comes before the persistent indexes are read, because a proxy may create its
        // own persistent indexes while handling it. Read earlier, the list would lack them and
        // they would point at the wrong panels after the change.
        Q_EMIT layoutAboutToBeChanged();
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        // Row r moves to n - 1 - r: with five panels, row 1 becomes row 3. The new indexes are
        // made in the same order as the old ones, since changePersistentIndexList pairs them by
        // position.
        for (const QModelIndex& index : before)
            after.append(this->index(rowCount() - 1 - index.row(), 0));
        std::reverse(m_panels.begin(), m_panels.end());
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged();
    }

private:
    std::vector<Panel> m_panels;
    const std::map<QString, Ui::DeviceObject*>& m_devices;
};
} // namespace OrvAdmin::testdouble

namespace remotepaneltest
{
using namespace OrvAdmin::Ui;
using OrvAdmin::testdouble::RemotePanelStandInList;
using Panel = RemotePanelStandInList::Panel;
namespace UiEnums = OrvanelCommon::Ui;

const QStringList kRemotePanelDeviceIds = {"d1", "d2", "d3", "d4"};

// The device objects the panels show, over their own entries.
class RemotePanelDevices
{
public:
    // Makes one entry and one object for each id, so the map has a device for every id a panel of
    // these tests carries.
    RemotePanelDevices()
    {
        for (const QString& id : kRemotePanelDeviceIds)
        {
            // The size is read before the element is added, so the entries get 0 to 3 in the order
            // of the ids.
            auto& entry = m_entries.emplace_back(std::make_unique<DeviceEntry>(
                entrytest::MakeDevice(id, UiEnums::DeviceType::VX604), DeviceStateData{}, m_entries.size()));
            // The map holds plain pointers. They stay valid while the vector grows, because it
            // moves the owning pointers and not the objects.
            auto& object = m_objects.emplace_back(std::make_unique<DeviceObject>(m_editor, *entry));
            byId[id] = object.get();
        }
    }

    std::map<QString, DeviceObject*> byId;

private:
    // The editor outlives the entries, the entries their objects.
    edittest::TestEditor m_editor;
    std::vector<std::unique_ptr<DeviceEntry>> m_entries;
    std::vector<std::unique_ptr<DeviceObject>> m_objects;
};

// The labels of the proxy's rows, in order, read through the proxy.
QStringList RemotePanelLabels(const QAbstractItemModel& proxy)
{
    QStringList labels;
    for (int row = 0; row < proxy.rowCount(); ++row)
        labels.append(proxy.index(row, 0).data().toString());
    return labels;
}

// The labels of the panels a view with the devices `taken` shows.
QStringList ExpectedRemotePanelLabels(const std::vector<Panel>& panels, const QStringList& taken)
{
    // Works from the panels alone and never asks the proxy, so it can serve as the expected result
    // in the seeded run.
    QStringList labels;
    for (const Panel& panel : panels)
        if (panel.deviceId.isEmpty() || taken.contains(panel.deviceId))
            labels.append(panel.label);
    return labels;
}

// The member order matters: the list refers to the map in `devices`, and the proxy, declared last,
// is destroyed before the list it may still show.
class RemoteVx6xxProxyModelTest : public ::testing::Test
{
protected:
    RemotePanelDevices devices;
    RemotePanelStandInList list{devices.byId};
    RemoteVx6xxProxyModel proxy;
};

TEST_F(RemoteVx6xxProxyModelTest, ANewProxyShowsOnlyTheEmptyPanels)
{
    // The list is filled before the proxy gets it, so the rows have to come from what is already
    // there and not from a later change signal. p1 stays hidden because d1 was not taken.
    list.Reset({{"p0", ""}, {"p1", "d1"}});
    QSignalSpy sourceChanged(&proxy, &RemoteVx6xxProxyModel::sourceRemoteVx6xxModelChanged);
    proxy.setSourceRemoteVx6xxModel(&list);
    EXPECT_EQ(sourceChanged.count(), 1);
    EXPECT_EQ(proxy.sourceRemoteVx6xxModel(), &list);
    EXPECT_EQ(proxy.sourceModel(), &list);
    EXPECT_EQ(RemotePanelLabels(proxy), QStringList{"p0"});
    EXPECT_EQ(proxy.count(), 1);
    EXPECT_EQ(proxy.deviceId(), "");
}

// What a view has taken and given back, the panels it then shows and the
// device it names.
struct RemotePanelTakeCase
{
    const char* name;
    std::vector<std::pair<bool, QString>> steps; // (take, device id)
    QStringList shown;
    QString deviceId;
};

// The cases tell the order of taking from other orders. Taking d2, then d1 names d2, where sorted
// ids would give d1. Taking d3, d1, d2 and giving back d3 leaves d1, d2, so d1 names the view and
// p4 disappears. Taking d1, d2, giving back d1 and taking it again leaves d2, d1, so d2 names it.
const RemotePanelTakeCase kRemotePanelTakeCases[] = {
    {"nothing taken", {}, {"p0", "p3"}, ""},
    {"one taken", {{true, "d2"}}, {"p0", "p2", "p3"}, "d2"},
    {"taken and given back", {{true, "d1"}, {false, "d1"}}, {"p0", "p3"}, ""},
    {"the first taken names the view", {{true, "d2"}, {true, "d1"}}, {"p0", "p1", "p2", "p3"}, "d2"},
    {"the first given back, the next names it",
     {{true, "d3"}, {true, "d1"}, {true, "d2"}, {false, "d3"}},
     {"p0", "p1", "p2", "p3"},
     "d1"},
    {"taken again keeps its place", {{true, "d3"}, {true, "d1"}, {true, "d3"}}, {"p0", "p1", "p3", "p4"}, "d3"},
    {"taken again after given back goes last",
     {{true, "d1"}, {true, "d2"}, {false, "d1"}, {true, "d1"}},
     {"p0", "p1", "p2", "p3"},
     "d2"},
    {"a device not taken given back", {{true, "d1"}, {false, "d2"}}, {"p0", "p1", "p3"}, "d1"},
    {"a device on no panel", {{true, "d4"}}, {"p0", "p3"}, "d4"},
    {"a later device given back", {{true, "d2"}, {true, "d3"}, {false, "d3"}}, {"p0", "p2", "p3"}, "d2"},
};

TEST_F(RemoteVx6xxProxyModelTest, ShowsThePanelsOfTheDevicesTakenAndNamesTheFirst)
{
    for (const RemotePanelTakeCase& c : kRemotePanelTakeCases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh view, so devices taken in one case do not carry over; the list is
        // shared and filled anew.
        RemoteVx6xxProxyModel view;
        view.setSourceRemoteVx6xxModel(&list);
        // The reset comes after the source is set, so the view also has to follow a reset of its
        // source in each case.
        list.Reset({{"p0", ""}, {"p1", "d1"}, {"p2", "d2"}, {"p3", ""}, {"p4", "d3"}});
        for (const auto& [take, id] : c.steps)
            take ? view.set(id) : view.reset(id);
        EXPECT_EQ(RemotePanelLabels(view), c.shown);
        EXPECT_EQ(view.count(), c.shown.size());
        EXPECT_EQ(view.deviceId(), c.deviceId);
    }
}

TEST_F(RemoteVx6xxProxyModelTest, TheViewsDeviceFollowsTheOrderTheDevicesWereTaken)
{
    // Many ids, so that no order of a hashed set passes by chance.
    QStringList ids;
    for (int i = 0; i < 24; ++i)
        ids.append(QStringLiteral("dev%1").arg(i));
    std::vector<QString> shuffled(ids.begin(), ids.end());
    // The fixed seed repeats the same order in each run with the same standard library.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const QString& id : shuffled)
        proxy.set(id);
    // The devices are given back in the order they were taken, so after i of them the first one
    // left is shuffled[i]. No list is set in this test: the view's device depends only on what was
    // taken.
    for (std::size_t i = 0; i < shuffled.size(); ++i)
    {
        EXPECT_EQ(proxy.deviceId(), shuffled[i]) << "after " << i << " given back";
        proxy.reset(shuffled[i]);
    }
    EXPECT_EQ(proxy.deviceId(), "");
}

TEST_F(RemoteVx6xxProxyModelTest, AChangeOfTheViewsDeviceIsAnnounced)
{
    // The list holds no panels here, so the announcements follow from the taken devices alone and
    // not from changes of the rows.
    proxy.setSourceRemoteVx6xxModel(&list);
    struct Step
    {
        bool take;
        const char* id;
        const char* deviceId;
        int announced;
    };
    // The steps build on each other. After the first six, d1 and d3 are taken, in that order, with
    // one announcement in all, for the first d1. Giving back d1 moves the name to d3, giving back
    // d3 empties it, and giving back d3 once more changes nothing, so it is not announced.
    const Step steps[] = {
        {true, "d1", "d1", 1},  {true, "d2", "d1", 0},  {true, "d1", "d1", 0},
        {false, "d3", "d1", 0}, {false, "d2", "d1", 0}, {true, "d3", "d1", 0},
        {false, "d1", "d3", 1}, {false, "d3", "", 1},   {false, "d3", "", 0},
    };
    // A QML binding is evaluated again only through the property's notify signal, so a property
    // without one, or a constant one, would leave the view's device stale on screen.
    const QMetaProperty property = proxy.metaObject()->property(proxy.metaObject()->indexOfProperty("deviceId"));
    ASSERT_TRUE(property.hasNotifySignal());
    EXPECT_FALSE(property.isConstant());
    QSignalSpy announced(&proxy, &RemoteVx6xxProxyModel::deviceIdChanged);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.take ? "take " : "give back ") + step.id);
        // Cleared before each step, so the count is that of this step alone.
        announced.clear();
        step.take ? proxy.set(step.id) : proxy.reset(step.id);
        EXPECT_EQ(proxy.deviceId(), step.deviceId);
        EXPECT_EQ(announced.count(), step.announced);
    }
}

TEST_F(RemoteVx6xxProxyModelTest, TheCountFollowsEveryChangeOfTheRows)
{
    list.Reset({{"p0", ""}, {"p1", "d1"}, {"p2", "d2"}});
    proxy.setSourceRemoteVx6xxModel(&list);
    // Only p0 is shown at this point; the end of the test compares with these labels once d2 has
    // been taken and given back.
    const QStringList before = RemotePanelLabels(proxy);
    QSignalSpy countChanged(&proxy, &RemoteVx6xxProxyModel::countChanged);

    struct Step
    {
        const char* name;
        std::function<void()> run;
        int count;
    };
    // From one row (p0), taking d1 adds p1, then p3 and p4 come in, which makes four. Reversed,
    // the list is p3, p2, p1, p0, p4, so Remove(4, 1) takes the empty p4 and Assign(0, ...) moves
    // p3 from d1 to d2 and out of the view. Giving back d1 leaves p0. The new list shows p5 and
    // p6, as d3 was not taken.
    const Step steps[] = {
        {"take d1", [&] { proxy.set("d1"); }, 2},
        {"a panel of d1 added",
         [&] {
             list.Insert(3, {{"p3", "d1"}});
         },
         3},
        {"an empty panel added",
         [&] {
             list.Insert(0, {{"p4", ""}});
         },
         4},
        {"panels in reverse", [&] { list.Reverse(); }, 4},
        {"an empty panel removed", [&] { list.Remove(4, 1); }, 3},
        {"d2 put on a panel of d1", [&] { list.Assign(0, "d2", true); }, 2},
        {"give back d1", [&] { proxy.reset("d1"); }, 1},
        {"a new list",
         [&] {
             list.Reset({{"p5", ""}, {"p6", ""}, {"p7", "d3"}});
         },
         2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        countChanged.clear();
        step.run();
        EXPECT_EQ(proxy.count(), step.count);
        // Reads the count through the meta-object, the way QML gets at it.
        EXPECT_EQ(proxy.property("count").toInt(), step.count);
        // One step may announce the count more than once, so only a minimum is checked. Reversing
        // has to announce it too, although the count stays at 4.
        EXPECT_GE(countChanged.count(), 1);
    }

    // Taking a device and giving it back shows the rows as before.
    list.Reset({{"p0", ""}, {"p1", "d1"}, {"p2", "d2"}});
    proxy.set("d2");
    EXPECT_EQ(RemotePanelLabels(proxy), (QStringList{"p0", "p2"}));
    proxy.reset("d2");
    EXPECT_EQ(RemotePanelLabels(proxy), before);
}

TEST_F(RemoteVx6xxProxyModelTest, DataComesFromThePanelAtTheMappedRow)
{
    list.Reset({{"p0", "d1"}, {"p1", ""}, {"p2", "d2"}});
    proxy.setSourceRemoteVx6xxModel(&list);
    proxy.set("d2");
    // p0 is hidden, so proxy row 0 is list row 1 and proxy row 1 is list row 2. A proxy that
    // passed its own row number on would answer with p1 for row 1.
    ASSERT_EQ(proxy.count(), 2);
    EXPECT_EQ(proxy.index(1, 0).data(Qt::DisplayRole).toString(), "p2");
    EXPECT_EQ(proxy.index(1, 0).data(RemotePanelStandInList::kDeviceIdRole).toString(), "d2");
    EXPECT_EQ(proxy.index(0, 0).data(RemotePanelStandInList::kDeviceIdRole).toString(), "");
    EXPECT_EQ(proxy.mapToSource(proxy.index(1, 0)), list.index(2, 0));
}

TEST_F(RemoteVx6xxProxyModelTest, WithoutAPanelListThereAreNoRowsAndNoData)
{
    EXPECT_EQ(proxy.sourceRemoteVx6xxModel(), nullptr);
    EXPECT_EQ(proxy.count(), 0);
    // With no rows, index(0, 0) is itself invalid, and data has to answer it with an invalid
    // variant although there is no list to ask.
    EXPECT_FALSE(proxy.data(proxy.index(0, 0)).isValid());
    // Taking and giving back have to work before a list is set, when there is nothing to filter.
    proxy.set("d1");
    proxy.reset("d1");
    EXPECT_EQ(proxy.deviceId(), "");

    // A list taken away, and a list destroyed under the proxy.
    list.Reset({{"p0", ""}});
    proxy.setSourceRemoteVx6xxModel(&list);
    ASSERT_EQ(proxy.count(), 1);
    QSignalSpy sourceChanged(&proxy, &RemoteVx6xxProxyModel::sourceRemoteVx6xxModelChanged);
    // Unlike a model that is no panel list, null is accepted as a source and announced as a
    // change.
    proxy.setSourceRemoteVx6xxModel(nullptr);
    EXPECT_EQ(sourceChanged.count(), 1);
    EXPECT_EQ(proxy.count(), 0);
    EXPECT_FALSE(proxy.data(proxy.index(0, 0)).isValid());

    // Held by its own pointer, so the test can destroy it while the proxy still shows it.
    auto gone = std::make_unique<RemotePanelStandInList>(devices.byId);
    gone->Reset({{"p0", ""}, {"p1", "d1"}});
    proxy.setSourceRemoteVx6xxModel(gone.get());
    proxy.set("d1");
    ASSERT_EQ(proxy.count(), 2);
    gone.reset();
    EXPECT_EQ(proxy.sourceRemoteVx6xxModel(), nullptr);
    EXPECT_EQ(proxy.count(), 0);
    // Both calls change what the view has taken after the list has gone. A proxy that kept its
    // pointer to the panel list would reach into a destroyed object when it filtered again.
    proxy.reset("d1");
    proxy.set("d2");
    EXPECT_EQ(proxy.count(), 0);
}

TEST_F(RemoteVx6xxProxyModelTest, AModelThatIsNoPanelListIsRefused)
{
    // An ordinary item model with two rows that does not implement the panel list interface.
    QStringListModel plain(QStringList{"a", "b"});
    QSignalSpy sourceChanged(&proxy, &RemoteVx6xxProxyModel::sourceRemoteVx6xxModelChanged);
    proxy.setSourceRemoteVx6xxModel(&plain);
    EXPECT_EQ(proxy.sourceRemoteVx6xxModel(), nullptr);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_EQ(proxy.count(), 0);

    list.Reset({{"p0", ""}});
    proxy.setSourceRemoteVx6xxModel(&list);
    // Refused a second time, now with a list in place: the old list and its row have to stay. The
    // spy covers all three calls and counts 1, for the accepted list only.
    proxy.setSourceRemoteVx6xxModel(&plain);
    EXPECT_EQ(sourceChanged.count(), 1);
    EXPECT_EQ(proxy.sourceRemoteVx6xxModel(), &list);
    EXPECT_EQ(RemotePanelLabels(proxy), QStringList{"p0"});
}

// Seeded changes of the list (panels added, removed, given another device,
// reordered, the whole list replaced) and of the view (devices taken and
// given back); after each the rows are those worked out from the panels.
TEST_F(RemoteVx6xxProxyModelTest, FollowsTheListAndTheViewThroughSeededChanges)
{
    QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Attached before the source is set, so the change of source is checked as well.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceRemoteVx6xxModel(&list);
    std::mt19937 random(20261216);
    // Never set back, so no two panels of the run share a label and a swapped or repeated row
    // shows up in the comparison.
    int labels = 0;
    // Gives 0 to size - 1; the size must be at least 1, or the distribution's range would be
    // reversed.
    auto pick = [&random](int size) { return std::uniform_int_distribution<int>(0, size - 1)(random); };
    auto anyPanel = [&]
    {
        // One panel in three is empty.
        const int device = pick(static_cast<int>(kRemotePanelDeviceIds.size()) + 2);
        // With four ids the draw is 0 to 5: 0 to 3 choose d1 to d4, 4 and 5 give an empty id.
        return Panel{QStringLiteral("p%1").arg(labels++),
                     device < kRemotePanelDeviceIds.size() ? kRemotePanelDeviceIds[device] : QString()};
    };
    auto somePanels = [&]
    {
        // One to four panels, never none, as Insert needs.
        std::vector<Panel> panels(static_cast<std::size_t>(pick(4) + 1));
        std::generate(panels.begin(), panels.end(), anyPanel);
        return panels;
    };
    // Mirrors what the view has taken, in the same order, so its first element is the device the
    // view has to name.
    QStringList taken;
    for (int step = 0; step < 600; ++step)
    {
        const int rows = list.rowCount();
        QString what;
        // Of the eight kinds, 0 and 1 insert, 2 removes, 3 assigns, 4 reverses, 5 may reset, and 6
        // and 7 change the view. Inserts are drawn twice as often as removals, so the list tends
        // to grow between resets.
        const int kind = pick(8);
        // Removals and new devices need a panel.
        if ((kind == 2 || kind == 3) && rows == 0)
            continue;
        // An existing row, or 0 for an empty list, where an insert at 0 is still valid.
        const int at = pick(std::max(rows, 1));
        switch (kind)
        {
        case 0:
        case 1:
        {
            const std::vector<Panel> panels = somePanels();
            // Also after the last panel.
            const int row = pick(2) == 0 ? at : rows;
            what = QStringLiteral("insert %1 at %2").arg(panels.size()).arg(row);
            list.Insert(row, panels);
            break;
        }
        case 2:
        {
            // One to three panels, cut to those left from this row on: at row 4 of 5 only one can
            // go.
            const int count = std::min(pick(3) + 1, rows - at);
            what = QStringLiteral("remove %1 at %2").arg(count).arg(at);
            list.Remove(at, count);
            break;
        }
        case 3:
        {
            // Only the device of the made panel is used, and it may be empty; its label number is
            // skipped.
            const QString device = anyPanel().deviceId;
            what = QStringLiteral("assign '%1' at %2").arg(device, QString::number(at));
            list.Assign(at, device, pick(2) == 0);
            break;
        }
        case 4:
            what = QStringLiteral("reverse");
            list.Reverse();
            break;
        case 5:
            // Three draws in four do nothing and skip the checks, so the list has time to grow
            // before it is replaced.
            if (pick(4) != 0)
                continue;
            what = QStringLiteral("reset");
            list.Reset(somePanels());
            break;
        default:
        {
            const QString device = kRemotePanelDeviceIds[pick(static_cast<int>(kRemotePanelDeviceIds.size()))];
            const bool take = pick(2) == 0;
            what = (take ? QStringLiteral("take ") : QStringLiteral("give back ")) + device;
            if (take)
            {
                proxy.set(device);
                // A device taken again keeps its place, so it is not appended a second time.
                if (!taken.contains(device))
                    taken.append(device);
            }
            else
            {
                proxy.reset(device);
                // Does nothing for a device that was not taken, as is expected of the view.
                taken.removeOne(device);
            }
            break;
        }
        }
        // Names the step and the change in a failure, so it can be found again in the seeded run.
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(step).arg(what).toStdString());
        const QStringList expected = ExpectedRemotePanelLabels(list.Panels(), taken);
        // Stops at the first difference, because each later step builds on the state this one
        // left.
        ASSERT_EQ(RemotePanelLabels(proxy), expected);
        ASSERT_EQ(proxy.count(), expected.size());
        ASSERT_EQ(proxy.deviceId(), taken.isEmpty() ? QString() : taken.first());
    }
}

// The program's panel model over a device tree of three panels.
class RemoteVx6xxProxyOverPanelsTest : public ::testing::Test, protected operatortreetest::OperatorTreeWorld
{
protected:
    RemoteVx6xxProxyOverPanelsTest()
    {
        for (const char* id : {"d1", "d2", "d3"})
            driver.AddDevice(entrytest::MakeDevice(id, UiEnums::DeviceType::VX604),
                             [id](DeviceEntry& device) { entrytest::AddAbonent(device, QString(id) + ".1"); });
    }
    void Assign(const char* id) { panels.assign(tree.getDevicePersistentModelIndex(id)); }

    // The device ids of the proxy's rows, empty for an empty panel.
    static QStringList ShownDevices(const QAbstractItemModel& view)
    {
        QStringList ids;
        for (int row = 0; row < view.rowCount(); ++row)
            ids.append(view.index(row, 0).data(Qt::UserRole).toString());
        return ids;
    }

    // The tree, editor and storage belong to the base class, so they exist before this model is
    // made and outlive it.
    RemoteVx6xxModel panels{tree, editor, storage};
};

TEST_F(RemoteVx6xxProxyOverPanelsTest, TheViewsFollowThePanelModel)
{
    // Two views with different devices over one model show that each filters for itself.
    RemoteVx6xxProxyModel area;
    RemoteVx6xxProxyModel window;
    QAbstractItemModelTester areaTester(&area, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester windowTester(&window, QAbstractItemModelTester::FailureReportingMode::Fatal);
    area.setSourceRemoteVx6xxModel(&panels);
    window.setSourceRemoteVx6xxModel(&panels);
    ASSERT_EQ(area.sourceRemoteVx6xxModel(), &panels) << "the panel model is a panel list";
    area.set("d1");
    area.set("d2");
    window.set("d3");

    struct Step
    {
        const char* name;
        std::function<void()> run;
        QStringList area;
        QStringList window;
    };
    // The comparison includes the order of the panels. In these steps the assigned devices get
    // panels of their own after the empty one: "", d1, d3, d2. Removing d1's panel leaves three.
    // Clearing the devices keeps those three panels but empties them, so both views show three
    // rows, even the window, which has given d3 back.
    const Step steps[] = {
        {"an empty panel", [&] { panels.addPanels(1); }, {""}, {""}},
        {"d1 and d3 on panels", [&] { Assign("d1"); Assign("d3"); }, {"", "d1"}, {"", "d3"}},
        {"d2 on a panel", [&] { Assign("d2"); }, {"", "d1", "d2"}, {"", "d3"}},
        {"d1's panel removed", [&] { panels.deletePanel(tree.getDevicePersistentModelIndex("d1")); },
         {"", "d2"}, {"", "d3"}},
        {"the window gives d3 back", [&] { window.reset("d3"); }, {"", "d2"}, {""}},
        {"devices cleared", [&] { panels.clearAllDevices(false); }, {"", "", ""}, {"", "", ""}},
        {"all panels deleted", [&] { panels.deleteAllPanels(false); }, {}, {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(ShownDevices(area), step.area);
        EXPECT_EQ(ShownDevices(window), step.window);
        EXPECT_EQ(area.count(), step.area.size());
    }
}

// `shownDevice` and `shownCount` are bindings, so they change only if the proxy announces its
// device and count. The alias lets the test's expressions reach the proxy from the root item.
const char* const kRemotePanelQmlHost = R"(
import QtQuick
import admin.gui

Item {
    property alias view: view
    RemoteVx6xxProxyModel {
        id: view
        sourceModel: _remote_vx6xx_model
    }
    property string shownDevice: view.deviceId
    property int shownCount: view.count
}
)";

TEST_F(RemoteVx6xxProxyOverPanelsTest, QmlCreatesTheProxyOverThePanelModelAndFollowsItsDeviceAndCount)
{
    // One empty panel, then one each for d1 and d2; with nothing taken, the view starts with a
    // single row.
    panels.addPanels(1);
    Assign("d1");
    Assign("d2");
    guitest::QmlViewHarness harness;
    // Set before loading, because the proxy's required source is bound to this name while the item
    // is created.
    harness.SetContextProperty("_remote_vx6xx_model", &panels);
    QQuickItem* root = harness.Load(kRemotePanelQmlHost);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(harness.Eval(root, "view.sourceModel === _remote_vx6xx_model").toBool(), true);
    EXPECT_EQ(root->property("shownCount").toInt(), 1);
    EXPECT_EQ(root->property("shownDevice").toString(), "");
    harness.Eval(root, "view.set('d2')");
    EXPECT_EQ(root->property("shownDevice").toString(), "d2");
    EXPECT_EQ(root->property("shownCount").toInt(), 2);
    // 256 is the value of Qt::UserRole. Row 0 is the empty panel, so row 1 is the one with d2.
    EXPECT_EQ(harness.Eval(root, "view.data(view.index(1, 0), 256)").toString(), "d2");
    // d1 is taken while d2 is still held, so giving back d2 hands the name to d1. The view again
    // has two rows, the empty panel and d1's.
    harness.Eval(root, "view.set('d1')");
    harness.Eval(root, "view.reset('d2')");
    EXPECT_EQ(root->property("shownDevice").toString(), "d1");
    EXPECT_EQ(root->property("shownCount").toInt(), 2);
    // Row 1 of the panel model is d1's panel; without it only the empty panel is left in the view.
    panels.deletePanel(1);
    EXPECT_EQ(root->property("shownCount").toInt(), 1);
}

TEST(RemoteVx6xxProxyModelQmlTest, QmlRequiresTheList)
{
    const QMetaObject& meta = RemoteVx6xxProxyModel::staticMetaObject;
    EXPECT_TRUE(meta.property(meta.indexOfProperty("sourceModel")).isRequired());
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    QQmlComponent component(engine.get());
    // The proxy is declared without its source. The text itself is valid QML, so creation is what
    // has to fail.
    component.setData("import QtQml\nimport admin.gui\nRemoteVx6xxProxyModel {}\n",
                      QUrl(QStringLiteral("qrc:/test/RemotePanels.qml")));
    // create() gives null when a required property is left unset; the reason is then found in the
    // component's errors.
    std::unique_ptr<QObject> created(component.create());
    EXPECT_EQ(created.get(), nullptr);
    QStringList errors;
    for (const QQmlError& error : component.errors())
        errors << error.description();
    // Looks for the message within all the joined errors, so others beside it do not matter, and
    // prints them if it is absent.
    EXPECT_TRUE(errors.join('\n').contains("Required property sourceModel was not initialized"))
        << errors.join('\n').toStdString();
}
} // namespace remotepaneltest

#include "RemoteVx6xxProxyModelTest.moc"
