// The Automation tab's GPIO page in the real main window over the real data
// manager, holding generated devices given inputs and outputs of the
// counts a case needs, with the requests it sends recorded and the
// server's GPIO notifications given as the dispatch gives them: row heights
// by the longer list, four GPIOs a line, numbered lamps (a VX-607's list
// starting at GPIO 4), a pick sent as one input or output change while lamp
// and selector wait for the server, every pick sent (the same value again,
// a GPIO changed by another user), a pick after the columns were moved
// still going to its own list, the GPI and GPO headers neither resizing nor
// sorting, and the column order and hand-set widths kept across a new page
// and a new window.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerFixture.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "intercom/DeviceCapabilities.h"
#include "qtsupport/QtText.h"
#include "rest_api/GpioData.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gpioareatest
{
using datamanagertest::json;
using OrvAdmin::Ui::GpioRole;
using RestUserValue = OrvanelCommon::UserValue;

constexpr int kType = static_cast<int>(GpioRole::Type);
constexpr int kName = static_cast<int>(GpioRole::Name);
constexpr int kId = static_cast<int>(GpioRole::Id);
constexpr int kGpi = static_cast<int>(GpioRole::GPI);
constexpr int kGpo = static_cast<int>(GpioRole::GPO);

// A device of the page: its inputs and outputs, numbered from 0. The
// emptied one loses its only input by the server's notification after the
// load, so that its row holds no GPIO at all.
struct GpioDeviceCase
{
    const char* label;
    int inputs;
    int outputs;
    bool vx607;
    bool emptied;
    // Of every cell of the row.
    int rowHeight;
};

const GpioDeviceCase kDevices[] = {
    {"no GPIO", 1, 0, false, true, 30},
    {"one input, one output", 1, 1, false, false, 30},
    {"four of each", 4, 4, false, false, 30},
    {"five inputs, two outputs", 5, 2, false, false, 60},
    {"nine outputs", 0, 9, false, false, 90},
    {"six inputs", 6, 0, false, false, 60},
    // GPIOs 0 to 3 are the panel's own: two of six are shown.
    {"VX-607, six inputs", 6, 0, true, false, 30},
};

template <class Data>
Data GpioRecord(std::uint64_t index, bool on, std::optional<RestUserValue> user)
{
    Data record;
    record.index = index;
    record.name = L"gpio " + std::to_wstring(index);
    record.value = on;
    record.userValue = user;
    return record;
}

class GpioAreaTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        WorkOn(*manager);
        contextObjects.emplace_back(QStringLiteral("_gpio_model"), &manager->Gpio());
    }
    // The window goes before the manager whose objects it holds.
    ~GpioAreaTest() override
    {
        Stop();
        manager.reset();
    }

    // Generated devices of types with inputs and outputs get the lists of
    // the cases; every other device none, so it has no row.
    std::vector<RestApi::Device> Devices()
    {
        std::vector<RestApi::Device> devices;
        std::size_t next = 0;
        for (const RestApi::Device* known : datamanagertest::KnownGeneratedDevices())
        {
            RestApi::Device device = *known;
            device.gpo.clear();
            device.gpi.reset();
            const OrvanelCommon::Ui::DeviceType type = OrvAdmin::Ui::DeviceData(device).deviceType;
            const bool hasGpio = device.type && OrvanelCommon::GetDeviceGpiCount(static_cast<std::int32_t>(*device.type)) > 0 &&
                                 OrvanelCommon::GetDeviceGpoCount(static_cast<std::int32_t>(*device.type)) > 0;
            // The early boards of these panels have no GPIO.
            const bool gated = type == OrvanelCommon::Ui::DeviceType::VX608 ||
                               type == OrvanelCommon::Ui::DeviceType::VX612;
            for (std::size_t i = 0; i < std::size(kDevices); ++i)
            {
                const GpioDeviceCase& c = kDevices[i];
                if (ids.count(i) != 0 || !hasGpio || gated ||
                    c.vx607 != (type == OrvanelCommon::Ui::DeviceType::VX607))
                    continue;
                std::vector<RestApi::GPIData> inputs;
                for (int n = 0; n < c.inputs; ++n)
                    inputs.push_back(GpioRecord<RestApi::GPIData>(static_cast<std::uint64_t>(n), false, std::nullopt));
                for (int n = 0; n < c.outputs; ++n)
                    device.gpo.push_back(GpioRecord<RestApi::GPOData>(static_cast<std::uint64_t>(n), false, std::nullopt));
                device.gpi = std::move(inputs);
                ids[i] = QtCommon::ToQString(device.id);
                ++next;
                break;
            }
            devices.push_back(std::move(device));
        }
        EXPECT_EQ(next, std::size(kDevices)) << "the configuration needs more devices with GPIO (and a VX-607)";
        return devices;
    }

    void Open()
    {
        manager->LoadDevices(datamanagertest::SharedDevices(Devices()));
        ASSERT_EQ(ids.size(), std::size(kDevices));
        for (std::size_t i = 0; i < std::size(kDevices); ++i)
            if (kDevices[i].emptied)
                manager->OnGpiDeleted(ids[i], {0});
        ASSERT_NO_FATAL_FAILURE(StartWindow());
        ASSERT_NO_FATAL_FAILURE(MakePage());
    }
    // The main window, with room for the five columns side by side.
    void StartWindow()
    {
        ASSERT_NE(Start(), nullptr);
        window->resize(1300, 720);
        Settle();
        ASSERT_GE(window->width(), 1300);
    }
    // A page of its own over the window's content, as the Automation tab
    // holds it.
    void MakePage()
    {
        page = Eval(QStringLiteral("Qt.createQmlObject(`import QtQuick; import admin.gui\n"
                                   "GpioArea { anchors.fill: parent }`, app_content_item)"))
                   .value<QObject*>();
        ASSERT_NE(page, nullptr);
        Frame();
        rest->Clear();
    }
    void DropPage()
    {
        EvalIn(page, QStringLiteral("destroy()"));
        page = nullptr;
        Settle();
    }
    // Lays the window out as it paints, and lets the deferred layouts run.
    void Frame()
    {
        Settle();
        (void)window->grabWindow();
        Settle();
        (void)window->grabWindow();
    }

    QVariant InPage(const QString& expression) { return EvalIn(page, expression); }
    QObject* Table() { return page->findChild<QObject*>(QStringLiteral("gpioTable")); }
    QVariant InTable(const QString& expression) { return EvalIn(Table(), expression); }
    // The visible item of the name in the visual tree below `below`.
    QQuickItem* Named(QObject* below, const QString& name)
    {
        QQuickItem* found = nullptr;
        for (QQuickItem* item : guitest::ItemsNamed(qobject_cast<QQuickItem*>(below), name))
            if (item->isVisible())
                found = item;
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    int RowOf(const QString& id)
    {
        return InPage(QStringLiteral("(() => { const m = gpioModel; for (let r = 0; r < m.rowCount(); ++r) "
                                     "if (m.data(m.index(r, 0), %1) === '%2') return r; return -1 })()")
                          .arg(kId)
                          .arg(id))
            .toInt();
    }
    int ColumnOf(int role)
    {
        for (int column = 0; column < 5; ++column)
            if (InPage(QStringLiteral("gpioModel.getColumnRole(%1)").arg(column)).toInt() == role)
                return column;
        return -1;
    }
    QList<int> Order()
    {
        QList<int> order;
        for (const QVariant& role : InPage(QStringLiteral("Array.from(gpioModel.columnsOrder)")).toList())
            order.append(role.toInt());
        return order;
    }
    void SetOrder(const QList<int>& order)
    {
        QStringList roles;
        for (const int role : order)
            roles.append(QString::number(role));
        InPage(QStringLiteral("gpioModel.columnsOrder = [%1]").arg(roles.join(',')));
        Frame();
    }
    QQuickItem* Cell(int row, int column)
    {
        return qvariant_cast<QQuickItem*>(
            InTable(QStringLiteral("tableView.itemAtCell(Qt.point(%1, %2))").arg(column).arg(row)));
    }
    // The device's cell of the list of `role`.
    QQuickItem* ListCell(std::size_t device, int role)
    {
        QQuickItem* cell = Cell(RowOf(ids[device]), ColumnOf(role));
        EXPECT_NE(cell, nullptr) << kDevices[device].label;
        return cell;
    }
    static std::vector<QQuickItem*> Below(QQuickItem* item, const char* name)
    {
        return guitest::ItemsNamed(item, QString::fromLatin1(name));
    }
    int ColumnWidth(int column) { return InTable(QStringLiteral("tableView.columnWidth(%1)").arg(column)).toInt(); }

    // Opens the selector's list by its check box and clicks the entry.
    void Pick(QQuickItem* selector, int entry)
    {
        ASSERT_NE(selector, nullptr);
        const std::vector<QQuickItem*> boxes = Below(selector, "gpioComboCheckBox");
        ASSERT_EQ(boxes.size(), 1u);
        Click(boxes[0]);
        ASSERT_TRUE(selector->property("expanded").toBool()) << "the check box opens the list";
        (void)window->grabWindow();
        std::vector<QQuickItem*> entries;
        for (QQuickItem* item : Below(window->contentItem(), "gpioComboEntry"))
            if (item->isVisible() && item->property("index").toInt() == entry)
                entries.push_back(item);
        ASSERT_EQ(entries.size(), 1u);
        Click(entries[0]);
        Frame();
    }
    // The selectors and lamps of the cell, in order.
    std::vector<QQuickItem*> Selectors(QQuickItem* cell) { return Below(cell, "gpioSelector"); }
    std::vector<QQuickItem*> Lamps(QQuickItem* cell) { return Below(cell, "gpioLamp"); }
    QColor LampColour(QQuickItem* lamp) { return lamp->property("color").value<QColor>(); }
    QColor Green() { return InPage(QStringLiteral("Style.colorGroup.lampGreen")).value<QColor>(); }
    QColor Off() { return InPage(QStringLiteral("palette.midlight")).value<QColor>(); }

    // The server's change of one GPIO: on or off, and the user value.
    void Notify(std::size_t device, int role, std::uint64_t index, bool on, std::optional<RestUserValue> user)
    {
        if (role == kGpi)
            manager->OnGpiChanged(ids[device], {GpioRecord<RestApi::GPIData>(index, on, user)});
        else
            manager->OnGpoChanged(ids[device], {GpioRecord<RestApi::GPOData>(index, on, user)});
        Frame();
    }

    // One request of a GPIO change: the operation, the device, and the
    // one GPIO's number and user value.
    void ExpectSent(const wchar_t* operation, std::size_t device, std::uint64_t index, const char* user)
    {
        datamanagertest::ExpectQmlRequests(
            *rest, {{operation, {json(ids[device].toStdString()),
                                 json::array({{{"Index", index}, {"UserValue", user}}})}}});
        rest->Clear();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    // The device id of each case, by its index in kDevices.
    std::map<std::size_t, QString> ids;
    QObject* page = nullptr;
};

constexpr std::size_t kEmptied = 0;
constexpr std::size_t kFiveAndTwo = 3;
constexpr std::size_t kNineOutputs = 4;
constexpr std::size_t kSixInputs = 5;
constexpr std::size_t kVx607 = 6;

TEST_F(GpioAreaTest, EveryCellOfARowIsAsHighAsItsLongerListNeedsAtFourGpiosALine)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(InPage(QStringLiteral("gpioModel.count")).toInt(), static_cast<int>(std::size(kDevices)));
    for (std::size_t i = 0; i < std::size(kDevices); ++i)
    {
        SCOPED_TRACE(kDevices[i].label);
        const int row = RowOf(ids[i]);
        ASSERT_GE(row, 0);
        for (int column = 0; column < 5; ++column)
        {
            QQuickItem* cell = Cell(row, column);
            ASSERT_NE(cell, nullptr) << column;
            EXPECT_EQ(cell->height(), kDevices[i].rowHeight) << "column " << column;
        }
    }
}

TEST_F(GpioAreaTest, ACellShowsItsGpiosFourALineNumberedFromTheirGpioNumbers)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct LinesCase
    {
        std::size_t device;
        int role;
        std::vector<std::vector<int>> lines;
    };
    const LinesCase cases[] = {
        {kSixInputs, kGpi, {{1, 2, 3, 4}, {5, 6}}},
        {kNineOutputs, kGpo, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9}}},
        {kVx607, kGpi, {{5, 6}}},
        {kFiveAndTwo, kGpo, {{1, 2}}},
        {kEmptied, kGpi, {}},
    };
    for (const LinesCase& c : cases)
    {
        SCOPED_TRACE(kDevices[c.device].label);
        QQuickItem* cell = ListCell(c.device, c.role);
        ASSERT_NE(cell, nullptr);
        std::vector<std::vector<int>> shown;
        for (QQuickItem* line : Below(cell, "gpioLine"))
        {
            std::vector<int>& numbers = shown.emplace_back();
            for (QQuickItem* lamp : Lamps(line))
                numbers.push_back(lamp->property("number").toInt());
        }
        EXPECT_EQ(shown, c.lines);
        std::size_t gpios = 0;
        for (const auto& line : c.lines)
            gpios += line.size();
        EXPECT_EQ(Selectors(cell).size(), gpios) << "a selector beside each lamp";
        for (QQuickItem* lamp : Lamps(cell))
            EXPECT_EQ(LampColour(lamp), Off());
    }
}

TEST_F(GpioAreaTest, APickSendsOneChangeAndLampAndSelectorWaitForTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct PickCase
    {
        const char* label;
        std::size_t device;
        int role;
        int position;           // of the selector in its cell
        std::uint64_t gpio;     // the GPIO it stands for
        int entry;
        const wchar_t* operation;
        const char* sentValue;
        std::optional<RestUserValue> serverValue;
    };
    const PickCase cases[] = {
        {"an input fixed on", kFiveAndTwo, kGpi, 4, 4, 2, L"ChangeGpi", "True", RestUserValue::True},
        {"an output fixed off", kFiveAndTwo, kGpo, 1, 1, 1, L"ChangeGpo", "False", RestUserValue::False},
        {"the VX-607's first shown input is GPIO 4", kVx607, kGpi, 0, 4, 2, L"ChangeGpi", "True",
         RestUserValue::True},
        {"an output of the second line", kNineOutputs, kGpo, 6, 6, 2, L"ChangeGpo", "True", RestUserValue::True},
    };
    for (const PickCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        QQuickItem* cell = ListCell(c.device, c.role);
        ASSERT_NE(cell, nullptr);
        QQuickItem* selector = Selectors(cell).at(static_cast<std::size_t>(c.position));
        QQuickItem* lamp = Lamps(cell).at(static_cast<std::size_t>(c.position));
        ASSERT_EQ(lamp->property("number").toInt(), static_cast<int>(c.gpio) + 1);
        ASSERT_EQ(selector->property("currentIndex").toInt(), 0);

        ASSERT_NO_FATAL_FAILURE(Pick(selector, c.entry));
        ExpectSent(c.operation, c.device, c.gpio, c.sentValue);
        EXPECT_EQ(selector->property("currentIndex").toInt(), 0) << "shows the model's value until the server's";
        EXPECT_EQ(LampColour(lamp), Off());

        // The server reports the fixation, and the GPIO on.
        Notify(c.device, c.role, c.gpio, true, c.serverValue);
        cell = ListCell(c.device, c.role);
        selector = Selectors(cell).at(static_cast<std::size_t>(c.position));
        lamp = Lamps(cell).at(static_cast<std::size_t>(c.position));
        EXPECT_EQ(selector->property("currentIndex").toInt(), c.entry);
        EXPECT_EQ(LampColour(lamp), Green());
        EXPECT_EQ(qobject_cast<QQuickItem*>(lamp->childItems().at(0))->property("color").value<QColor>(),
                  InPage(QStringLiteral("palette.brightText")).value<QColor>());
        // And off again.
        Notify(c.device, c.role, c.gpio, false, c.serverValue);
        EXPECT_EQ(LampColour(Lamps(ListCell(c.device, c.role)).at(static_cast<std::size_t>(c.position))), Off());
        EXPECT_TRUE(datamanagertest::QmlRequests(*rest).empty()) << "the notifications send nothing";
    }
}

TEST_F(GpioAreaTest, EveryPickIsSentTheSameValueAgainAndAfterAnotherUsersChange)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto selector = [&] { return Selectors(ListCell(kSixInputs, kGpi)).at(2); };
    ASSERT_NO_FATAL_FAILURE(Pick(selector(), 2));
    ExpectSent(L"ChangeGpi", kSixInputs, 2, "True");
    Notify(kSixInputs, kGpi, 2, false, RestUserValue::True);
    ASSERT_EQ(selector()->property("currentIndex").toInt(), 2);

    // Another user takes the fixation off; fixing it on again is sent.
    Notify(kSixInputs, kGpi, 2, false, std::nullopt);
    ASSERT_EQ(selector()->property("currentIndex").toInt(), 0);
    ASSERT_NO_FATAL_FAILURE(Pick(selector(), 2));
    ExpectSent(L"ChangeGpi", kSixInputs, 2, "True");
    // The same pick once more, before any answer, is sent once more: the
    // state of a selector whose cell the table reuses for another row, too.
    ASSERT_NO_FATAL_FAILURE(Pick(selector(), 2));
    ExpectSent(L"ChangeGpi", kSixInputs, 2, "True");
}

TEST_F(GpioAreaTest, AfterTheColumnsMovedAPickStillGoesToItsOwnList)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    SetOrder({kGpo, kGpi, kType, kName, kId});
    ASSERT_EQ(ColumnOf(kGpo), 0);
    ASSERT_EQ(ColumnOf(kGpi), 1);
    struct MovedCase
    {
        int role;
        const wchar_t* operation;
    };
    for (const MovedCase& c : {MovedCase{kGpi, L"ChangeGpi"}, MovedCase{kGpo, L"ChangeGpo"}})
    {
        SCOPED_TRACE(c.role);
        ASSERT_NO_FATAL_FAILURE(Pick(Selectors(ListCell(kFiveAndTwo, c.role)).at(1), 2));
        ExpectSent(c.operation, kFiveAndTwo, 1, "True");
    }
}

TEST_F(GpioAreaTest, TheGpiAndGpoHeadersNeitherResizeNorSortTheTextColumnsDo)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct HeaderCase
    {
        int role;
        int defaultWidth;
        bool free;
    };
    const HeaderCase cases[] = {
        {kType, 100, true}, {kName, 120, true}, {kId, 120, true}, {kGpi, 320, false}, {kGpo, 320, false},
    };
    int sortRole = InPage(QStringLiteral("gpioModel.roleForSortColumn")).toInt();
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.role);
        const int column = ColumnOf(c.role);
        ASSERT_GE(column, 0);
        // The text columns start fitted to their values, the lamp columns at
        // their fixed width.
        const int before = ColumnWidth(column);
        if (c.free)
            EXPECT_GT(before, 0);
        else
            EXPECT_EQ(before, c.defaultWidth);

        QQuickItem* handle = Named(Table(), QStringLiteral("headerHandle%1").arg(column));
        ASSERT_NE(handle, nullptr);
        (void)window->grabWindow();
        const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        const QPoint to = from + QPoint(40, 0);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + (to - from) * step / 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        Frame();
        if (c.free)
        {
            EXPECT_GE(ColumnWidth(column), before + 35);
            EXPECT_LE(ColumnWidth(column), before + 45);
        }
        else
        {
            EXPECT_EQ(ColumnWidth(column), c.defaultWidth);
        }
        EXPECT_EQ(ColumnOf(c.role), column) << "the drag moved no column";

        Click(Named(Table(), QStringLiteral("headerCellMouse%1").arg(column)));
        if (c.free)
            sortRole = c.role;
        EXPECT_EQ(InPage(QStringLiteral("gpioModel.roleForSortColumn")).toInt(), sortRole);
    }
}

TEST_F(GpioAreaTest, TheOrderAndTheHandSetWidthsComeBackOnANewPage)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const QList<int> moved{kId, kGpo, kType, kName, kGpi};
    SetOrder(moved);
    InTable(QStringLiteral("tableHeader.manualColumnWidths = ({ %1: 175 })").arg(kName));
    Frame();
    ASSERT_EQ(ColumnWidth(ColumnOf(kName)), 175);

    DropPage();
    // Stored by the names the common role table gives these roles.
    EXPECT_EQ(Stored(QStringLiteral("Gpio"), QStringLiteral("storedColumnsOrder")).toStringList(),
              (QStringList{"id", "channelOutGain", "entryPtr", "abonentEntryPtr", "channelInGain"}));
    EXPECT_EQ(Stored(QStringLiteral("Gpio"), QStringLiteral("manualColumnWidths")).toMap().value(QString::number(kName)).toInt(),
              175);

    ASSERT_NO_FATAL_FAILURE(MakePage());
    EXPECT_EQ(Order(), moved);
    EXPECT_EQ(ColumnWidth(ColumnOf(kName)), 175);
    EXPECT_FALSE(Stored(QStringLiteral("Gpio"), QStringLiteral("manualColumnWidths")).toMap().contains(QString::number(kId)))
        << "a column not set by hand stores no width";

    // The window closed with the page in it, as the program ends, and a
    // new one.
    const QList<int> again{kGpi, kGpo, kId, kName, kType};
    SetOrder(again);
    page = nullptr;
    Stop();
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(MakePage());
    EXPECT_EQ(Order(), again);
    EXPECT_EQ(ColumnWidth(ColumnOf(kName)), 175);
}

TEST_F(GpioAreaTest, AStoredOrderNamingSomeColumnsPutsTheOthersAfterThemInTheirOrder)
{
    struct OrderCase
    {
        const char* label;
        QStringList stored;
        QList<int> order;
    };
    const OrderCase cases[] = {
        {"nothing stored", {}, {kType, kName, kId, kGpi, kGpo}},
        {"one name", {"channelInGain"}, {kGpi, kType, kName, kId, kGpo}},
        {"two of five", {"channelOutGain", "id"}, {kGpo, kId, kType, kName, kGpi}},
        {"an unknown name dropped", {"noSuchRole", "channelInGain"}, {kGpi, kType, kName, kId, kGpo}},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    DropPage();
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Store(QStringLiteral("Gpio"), QStringLiteral("storedColumnsOrder"), c.stored);
        ASSERT_NO_FATAL_FAILURE(MakePage());
        EXPECT_EQ(Order(), c.order);
        // The cells follow the order: the GPI list where its column went.
        QQuickItem* cell = ListCell(kFiveAndTwo, kGpi);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Lamps(cell).size(), 5u);
        DropPage();
    }
}
} // namespace gpioareatest
