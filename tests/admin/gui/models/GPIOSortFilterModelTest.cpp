// The GPIO table filtered by device: the included devices against the rows
// that show, the server's device filter taken over (an empty one meaning
// every device, those added later too), the choice sent to the server, and
// a null model refused; a seeded random run under Qt's model tester.

#include "ListModelsSource.h"

#include "models/GPIOSortFilterModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gpiofiltertest
{
using namespace listmodelstest;

// Every device gets the same single input and no outputs, so the tests can tell devices apart by
// id and title alone.
std::unique_ptr<GPIOInfoEntry> GpioDevice(const QString& id, const QString& title)
{
    return MakeGpioEntry(id, UiEnums::DeviceType::VX604, title, {{0, "in", false, UiEnums::UserValue::Undefined}}, {});
}

// Reads the id role through column 0 of each proxy row and sorts the result, so the callers
// compare which devices show and not in which order.
QStringList ShownIds(const GPIOSortFilterModel& proxy)
{
    QStringList ids;
    for (int r = 0; r < proxy.rowCount(); ++r)
        ids.append(proxy.index(r, 0).data(static_cast<int>(GpioRole::Id)).toString());
    ids.sort();
    return ids;
}

// Three devices, D1 to D3, are in the model before the proxy is attached, and the tester comes
// last, so it watches what each test does afterwards rather than the set-up itself. In fatal mode
// a broken model signal aborts the program instead of failing one test.
class GpioFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* id : {"D1", "D2", "D3"})
            AppendGpioRow(m_model, m_source.gpio, GpioDevice(QString::fromUtf8(id), QString::fromUtf8(id)));
        m_proxy.setSourceGPIOModel(&m_model);
        m_tester = std::make_unique<QAbstractItemModelTester>(&m_proxy,
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // The order of these members matters: the model is built on the source, and on destruction the
    // tester goes first, then the proxy, then the model it reads from.
    ListModelsSource m_source;
    GPIOModel m_model{m_source};
    GPIOSortFilterModel m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(GpioFilterTest, TheServersFilterChoosesTheDevices)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> received;
        QStringList included; // sorted
        QStringList shown;    // sorted
    };
    // The cases run on one model without a reset, so each filter replaces the one before it. The
    // empty filter comes after one that left only D2, which shows that it really brings the hidden
    // rows back.
    const std::vector<Case> cases{
        {"two devices", {L"D1", L"D3"}, {"D1", "D3"}, {"D1", "D3"}},
        {"an unknown device dropped", {L"D2", L"X9"}, {"D2"}, {"D2"}},
        // Every device: kept as no choice at all.
        {"all devices", {}, {}, {"D1", "D2", "D3"}},
        {"one device", {L"D3"}, {"D3"}, {"D3"}},
    };
    for (const Case& c : cases)
    {
        m_model.ApplyAutomationDevicesFilter(c.received);
        QStringList included(m_proxy.includedDeviceIds().cbegin(), m_proxy.includedDeviceIds().cend());
        included.sort();
        EXPECT_EQ(included, c.included) << c.name;
        EXPECT_EQ(ShownIds(m_proxy), c.shown) << c.name;
        // Compared with the model's own answer and not with a literal, since the proxy is to
        // report the filter as the model holds it, whatever became of an unknown id such as X9.
        EXPECT_EQ(m_proxy.selectedDeviceIds(), m_model.GetAutomationDevicesFilter()) << c.name;
    }
}

TEST_F(GpioFilterTest, DevicesAddedAfterTheAllDevicesFilterShow)
{
    // If the empty filter were turned into a list of the devices present, D1 to D3, the later D4
    // would stay hidden; the included set has to stay empty for it to show.
    m_model.ApplyAutomationDevicesFilter({});
    AppendGpioRow(m_model, m_source.gpio, GpioDevice(QStringLiteral("D4"), QStringLiteral("Later")));
    EXPECT_EQ(ShownIds(m_proxy), (QStringList{"D1", "D2", "D3", "D4"}));
    EXPECT_TRUE(m_proxy.includedDeviceIds().isEmpty());
}

TEST_F(GpioFilterTest, TheSameFilterTwiceSignalsOnce)
{
    // Both spies are in place before the first filter, so a count of one means that the first call
    // signalled and the repeated one did not.
    QSignalSpy included(&m_proxy, &GPIOSortFilterModel::includedDeviceIdsChanged);
    QSignalSpy selected(&m_proxy, &GPIOSortFilterModel::selectedDeviceIdsChanged);
    m_model.ApplyAutomationDevicesFilter({L"D2"});
    m_model.ApplyAutomationDevicesFilter({L"D2"});
    EXPECT_EQ(included.count(), 1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(ShownIds(m_proxy), QStringList{"D2"});
}

// Each filter sent comes back as the server's answer, as in the program.
TEST_F(GpioFilterTest, AChoiceHereGoesToTheServer)
{
    struct Case
    {
        QSet<QString> chosen;
        std::string call; // "" for none
        std::vector<std::wstring> answer;
    };
    // The order of the cases counts, as each starts from the filter the last answer left. Choosing
    // all three devices sends an empty list; once that is answered, choosing all three again, or
    // none, asks for what is already held and sends nothing.
    const std::vector<Case> cases{
        {{"D1", "D2"}, "ChangeUserFilters(D1,D2)", {L"D1", L"D2"}},
        {{"D1", "D2", "D3"}, "ChangeUserFilters()", {}},
        {{"D3"}, "ChangeUserFilters(D3)", {L"D3"}},
        {{}, "ChangeUserFilters()", {}},
        // What the server holds already shows every device.
        {{"D1", "D2", "D3"}, "", {}},
        {{}, "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call + " " + std::to_string(c.chosen.size()));
        m_source.calls.clear();
        m_proxy.setIncludedDeviceIds(c.chosen);
        // Checked before any answer is applied: the choice holds in the proxy at once, and all
        // three ids stay listed even where the call carries an empty list.
        EXPECT_EQ(m_proxy.includedDeviceIds(), c.chosen);
        EXPECT_EQ(m_source.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        // No choice means every device, so an empty set shows all three rows and not zero.
        if (c.chosen.isEmpty())
        {
            EXPECT_EQ(m_proxy.rowCount(), 3);
        }
        else
        {
            EXPECT_EQ(m_proxy.rowCount(), c.chosen.size());
        }
        // Without a call there is no answer to apply, so the fifth case leaves its three chosen
        // ids in the proxy and the sixth clears them locally.
        if (!c.call.empty())
            m_model.ApplyAutomationDevicesFilter(c.answer);
    }
}

TEST_F(GpioFilterTest, ANullModelIsRefused)
{
    // A filter is set first so that a proxy which dropped its model or its choice would show
    // something other than D1 alone.
    m_model.ApplyAutomationDevicesFilter({L"D1"});
    QSignalSpy changed(&m_proxy, &GPIOSortFilterModel::sourceGPIOModelChanged);
    m_proxy.setSourceGPIOModel(nullptr);
    EXPECT_EQ(m_proxy.sourceGPIOModel(), &m_model);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(ShownIds(m_proxy), QStringList{"D1"});
    // A proxy that was never given a model has to answer too, with an empty selection.
    EXPECT_TRUE(GPIOSortFilterModel().selectedDeviceIds().isEmpty());
}

// Rows appended, removed and reset, the server's filter changing, the
// choice, the column order, the column filter and the sort changing in
// between; after every step the rows are the included devices' (all
// without a choice) in the sort's order.
TEST(GpioFilterRandomTest, RowsFollowTheDevicesAndTheFilter)
{
    FatalStepNote note;
    for (const unsigned seed : {3u, 11u, 29u})
    {
        // Each seed builds its own source, model and proxy, so a failing run does not depend on
        // the seeds before it.
        SeededPick pick(seed);
        ListModelsSource source;
        GPIOModel model(source);
        GPIOSortFilterModel proxy;
        proxy.setSourceGPIOModel(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The counter only grows, so an id is never used twice within a seed, even after removals
        // and resets. Titles come from a small range and may repeat, which gives the name sort
        // equal keys.
        int made = 0;
        const auto device = [&] {
            const QString id = QStringLiteral("D%1").arg(made++);
            return GpioDevice(id, QStringLiteral("T%1").arg(pick(50)));
        };
        const int roles[] = {static_cast<int>(GpioRole::Type), static_cast<int>(GpioRole::Name),
                             static_cast<int>(GpioRole::Id), static_cast<int>(GpioRole::GPI),
                             static_cast<int>(GpioRole::GPO)};
        for (int step = 0; step < 200; ++step)
        {
            std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            auto& rows = source.gpio.rows;
            const std::size_t kind = pick(9);
            what += " change " + std::to_string(kind);
            // Noted before the change runs, because the fatal tester can abort in the middle of
            // it, before any assertion below is reached.
            note.Step(what);
            switch (kind)
            {
            case 0:
            case 1:
                AppendGpioRow(model, source.gpio, device());
                break;
            case 2:
                if (!rows.empty())
                    RemoveGpioRow(model, source.gpio, pick(rows.size()));
                break;
            case 3:
            {
                std::vector<std::unique_ptr<GPIOInfoEntry>> entries;
                for (std::size_t i = pick(6); i > 0; --i)
                    entries.push_back(device());
                ResetGpioRows(model, source.gpio, std::move(entries));
                break;
            }
            case 4:
            {
                // When no row is picked, or there are none, the list stays empty and the filter
                // means every device.
                std::vector<std::wstring> ids;
                for (const GPIOInfoEntry* entry : rows)
                    if (pick(3) == 0)
                        ids.push_back(entry->data.deviceId.toStdWString());
                model.ApplyAutomationDevicesFilter(ids);
                break;
            }
            case 5:
            {
                // An empty pick clears the choice. No answer is applied afterwards, so the proxy's
                // choice may differ from the model's filter until a later step changes either.
                QSet<QString> chosen;
                for (const GPIOInfoEntry* entry : rows)
                    if (pick(2) == 0)
                        chosen.insert(entry->data.deviceId);
                proxy.setIncludedDeviceIds(chosen);
                break;
            }
            case 6:
            {
                // The id stays first: the table's input and output cells
                // answer the display role with their lists, which the model
                // tester refuses in column 0.
                QList<int> order(std::begin(roles), std::end(roles));
                // Swaps the type or name with one of the last two roles; the id at index 2 is not
                // touched and is then moved to the front. With picks 1 and 0 the order becomes Id,
                // Type, GPI, Name, GPO. Each step starts from the fixed list, so swaps do not add
                // up.
                std::swap(order[static_cast<qsizetype>(pick(2))], order[static_cast<qsizetype>(3 + pick(2))]);
                order.removeOne(static_cast<int>(GpioRole::Id));
                order.prepend(static_cast<int>(GpioRole::Id));
                proxy.setColumnsOrder(order);
                break;
            }
            case 7:
            {
                // The id is always in the filter, so column 0 exists for the checks below and
                // remains the id column, which the tester accepts.
                QSet<int> shown{static_cast<int>(GpioRole::Id)};
                for (const int role : roles)
                    if (pick(2) == 0)
                        shown.insert(role);
                proxy.setColumnsFilter(shown);
                break;
            }
            default:
                proxy.setSortParams(pick(2) ? static_cast<int>(GpioRole::Name) : static_cast<int>(GpioRole::Id),
                                    pick(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
                break;
            }
            note.Step(what);
            // The reference: the included devices' rows, all without a
            // choice, by the sort role's text when it shows.
            const QSet<QString>& included = proxy.includedDeviceIds();
            // The included set is read from the proxy itself, so this checks that the rows agree
            // with the set the proxy reports, not how that set came about.
            std::vector<const GPIOInfoEntry*> expected;
            for (const GPIOInfoEntry* entry : rows)
                if (included.isEmpty() || included.contains(entry->data.deviceId))
                    expected.push_back(entry);
            // Has to hold before the loops below, which use one index for both the proxy's rows
            // and the expected ones.
            ASSERT_EQ(proxy.rowCount(), static_cast<int>(expected.size())) << what;
            if (proxy.sortColumn() >= 0)
            {
                // The sort stays on its column while the role asked for
                // later is hidden: the rows go by the column's role.
                const int role = proxy.getColumnRole(proxy.sortColumn());
                // Only the name and id roles are ever asked for as the sort, so whatever is not
                // the name is compared by id.
                const auto key = [role](const GPIOInfoEntry* entry) {
                    return role == static_cast<int>(GpioRole::Name) ? entry->data.deviceTitle
                                                                     : entry->data.deviceId;
                };
                // The comparison is by plain text, so ascending ids put D10 before D2. Equal keys
                // answer false in both directions, as a strict ordering requires.
                std::stable_sort(expected.begin(), expected.end(), [&](const GPIOInfoEntry* a, const GPIOInfoEntry* b) {
                    const int order = QString::compare(key(a), key(b));
                    if (order != 0)
                        return proxy.sortOrder() == Qt::AscendingOrder ? order < 0 : order > 0;
                    return false;
                });
                // Only the sort texts are compared, so two devices with the same title may stand
                // in either order.
                for (std::size_t r = 0; r < expected.size(); ++r)
                    ASSERT_EQ(proxy.index(static_cast<int>(r), 0).data(role).toString(), key(expected[r]))
                        << what << " row " << r;
            }
            else
            {
                // Without a sort column the rows must keep the model's order, and as ids are
                // unique this pins down each row exactly.
                for (std::size_t r = 0; r < expected.size(); ++r)
                    ASSERT_EQ(proxy.index(static_cast<int>(r), 0).data(static_cast<int>(GpioRole::Id)).toString(),
                              expected[r]->data.deviceId)
                        << what << " row " << r;
            }
        }
    }
}
} // namespace gpiofiltertest
