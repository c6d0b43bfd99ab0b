// The custom attribute filters over the real device tree proxy of a
// generated configuration with its attribute definitions, driven through
// their popups: one box per filterable attribute showing its title, the
// values with "<blank>" for rows without one and none checked while the
// attribute is unfiltered, the chosen values written to the proxy (or the
// filter removed for all or none), the box's text and colour, a value that
// turns up or vanishes after the filter was set, and the owner's reset.

#include "../tree/IntercomTreeViewFixture.h"

#include "uirecords/CustomAttributeItem.h"

#include <QtGui/QColor>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubationController>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace customfiltercontroltest
{
using namespace intercomtreeviewtest;

// The filters above the tree view of the device tree proxy, and an owner's
// clear-filter button.
class CustomFilterControlTest : public IntercomTreeViewFixture
{
protected:
    CustomFilterControlTest()
    {
        manager->LoadCustomAttributes(std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(
            GeneratedRecords().customAttributes));
        InstallTreeColumns();
        LoadGenerated();
    }

    // `descriptions`: the control's description list, a QML expression.
    void LoadControl(const char* descriptions = "_icom_data_manager.devAboFilterCustomAttributesDescriptions")
    {
        ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(R"(
    property alias control: control
    function boxes(): var { return Array.from(control.children).filter(child => child instanceof FilterComboBox) }
    Rectangle {
        objectName: "clearButton"
        x: 10
        y: 450
        z: 1
        width: 60
        height: 30
        TapHandler { onTapped: control.resetFilter() }
    }
    CustomFilterControl {
        id: control
        x: 10
        y: 10
        z: 1
        width: 780
        sourceModel: _test_proxy
        filterModel: %1
    }
)")
                                         .arg(QString::fromUtf8(descriptions))));
        ASSERT_TRUE(TreeShowsTheProxysRows());
    }
    // The collapsed tree shows one row per top-level row of the proxy.
    bool TreeShowsTheProxysRows()
    {
        return RowsBecome([this](double rows) { return rows == proxy.count(); });
    }
    QVariant Run(const QString& expression) { return Eval(expression); }
    // The boxes, in the row's order.
    int BoxCount() { return Run(QStringLiteral("boxes().length")).toInt(); }
    QQuickItem* Box(int index)
    {
        QQuickItem* box = Run(QStringLiteral("boxes()[%1]").arg(index)).value<QQuickItem*>();
        EXPECT_NE(box, nullptr) << "no box " << index;
        return box;
    }
    QString BoxText(int index) { return Box(index)->property("displayText").toString(); }
    QColor BoxColour(int index) { return harness->Eval(Box(index), QStringLiteral("palette.button")).value<QColor>(); }
    // The box's popup list, opened as a user does and laid out.
    QQuickItem* OpenList(int index, bool byKey = false)
    {
        QQuickItem* box = Box(index);
        if (byKey)
        {
            box->forceActiveFocus();
            harness->Key(Qt::Key_Space);
        }
        else
            harness->Click(box);
        (void)harness->Grab();
        EXPECT_TRUE(harness->Eval(box, QStringLiteral("popup.opened")).toBool());
        return box->findChild<QQuickItem*>(QStringLiteral("itemSelectList"));
    }
    void CloseList()
    {
        harness->Key(Qt::Key_Escape);
        harness->Settle();
    }
    QQuickItem* Row(QQuickItem* list, int row)
    {
        return harness->Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QQuickItem*>();
    }
    void Toggle(QQuickItem* list, int row)
    {
        ASSERT_NE(Row(list, row), nullptr);
        harness->Click(Row(list, row));
        (void)harness->Grab();
    }
    // "Select All" or "Clear All" above the list's rows.
    QQuickItem* ModeRow(QQuickItem* list, const char* name)
    {
        // Scrolled back to the top, where the header lies.
        (void)harness->Eval(list, QStringLiteral("positionViewAtBeginning()"));
        (void)harness->Grab();
        return harness
            ->Eval(list, QStringLiteral("Array.from(headerItem.children).find(row => row.objectName === '%1')")
                             .arg(QString::fromUtf8(name)))
            .value<QQuickItem*>();
    }
    // The texts of the list's rows, and of its checked rows.
    std::vector<QString> RowTexts(QQuickItem* list, bool checkedOnly = false)
    {
        std::vector<QString> texts;
        for (int row = 0; row < list->property("count").toInt(); ++row)
        {
            (void)harness->Eval(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
            (void)harness->Grab();
            QQuickItem* item = Row(list, row);
            if (item != nullptr && (!checkedOnly || item->property("checked").toBool()))
                texts.push_back(item->property("text").toString());
        }
        return texts;
    }

    // The rows of the proxy at every level.
    int AllRows(const QModelIndex& parent = QModelIndex())
    {
        int rows = proxy.rowCount(parent);
        for (int row = 0, top = rows; row < top; ++row)
            rows += AllRows(proxy.index(row, 0, parent));
        return rows;
    }
    // The boxes' popup lists are made inside the row's repeater, so the
    // engine makes their rows in the background: they are done before the
    // view goes.
    void TearDown() override
    {
        QQmlIncubationController* const incubation = harness->Engine().incubationController();
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness->Settle();
                return incubation == nullptr || incubation->incubatingObjectCount() == 0;
            }));
    }
    // The proxy's own account of the attribute at filter position `index`.
    std::vector<QString> Values(int index)
    {
        std::vector<QString> values;
        for (const QVariant& item : proxy.getCustomAttributeFilterValuesByIdx(index))
            values.push_back(item.toMap().value(QStringLiteral("value")).toString());
        return values;
    }
    const CustomAttributeItem* Attribute(int index) const
    {
        return manager->GetDevAboFilterCustomAttributes().at(static_cast<std::size_t>(index));
    }
    // The values the proxy lets pass for that attribute; none when it is
    // not filtered.
    std::optional<QSet<QString>> Filter(int index) const
    {
        const auto& filters = proxy.customAttributeFilters();
        const auto found = filters.find(Attribute(index));
        return found == filters.end() ? std::nullopt : std::optional<QSet<QString>>(found->second);
    }
    QString Title(int index) const
    {
        return manager->devAboFilterCustomAttributesDescriptions()
            .at(index)
            .toMap()
            .value(QStringLiteral("title"))
            .toString();
    }
    // The first filterable attribute with a blank and at least `named`
    // other values.
    int AttributeWithBlankAnd(std::size_t named)
    {
        for (int index = 0; index < static_cast<int>(manager->GetDevAboFilterCustomAttributes().size()); ++index)
            if (const std::vector<QString> values = Values(index); !values.empty() && values.front().isEmpty() &&
                                                                   values.size() >= named + 1)
                return index;
        return -1;
    }
    // Every device and abonent whose value of the attribute is `from` gets
    // `to` instead, as the server's notifications bring it.
    void RenameValue(int index, const QString& from, const QString& to)
    {
        const std::wstring id = Attribute(index)->id.toStdWString();
        const auto rename = [&](std::map<std::wstring, std::wstring>& values) {
            const auto found = values.find(id);
            if (found == values.end() || QString::fromStdWString(found->second) != from)
                return false;
            found->second = to.toStdWString();
            return true;
        };
        for (const RestApi::Device* known : KnownGeneratedDevices())
        {
            RestApi::Device device = *known;
            if (rename(device.customAttributeValues))
                manager->OnDeviceChanged(device);
            for (RestApi::Abonent& abonent : device.abonents)
                if (rename(abonent.customAttributeValues))
                    manager->OnAbonentChanged(abonent);
        }
        harness->Settle();
    }

};

TEST_F(CustomFilterControlTest, OneBoxPerFilterableAttributeInOrderShowingItsTitle)
{
    const auto& descriptions = manager->devAboFilterCustomAttributesDescriptions();
    // The generated configuration marks some of its attributes for filtering.
    ASSERT_GE(descriptions.size(), 2);
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    ASSERT_EQ(BoxCount(), descriptions.size());
    for (int index = 0; index < descriptions.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(BoxText(index), Title(index));
        EXPECT_GE(Box(index)->width(), 50);
        EXPECT_LE(Box(index)->width(), 150);
        EXPECT_FALSE(Filter(index).has_value());
        if (index > 0)
        {
            EXPECT_GT(Box(index)->x(), Box(index - 1)->x());
        }
    }
}

TEST_F(CustomFilterControlTest, AnEmptyDescriptionListShowsNoBox)
{
    ASSERT_NO_FATAL_FAILURE(LoadControl("[]"));
    EXPECT_EQ(BoxCount(), 0);
}

TEST_F(CustomFilterControlTest, AnUnfilteredAttributeOpensWithItsValuesAndBlankAndNothingChecked)
{
    const int index = AttributeWithBlankAnd(1);
    ASSERT_GE(index, 0) << "the generated configuration leaves some rows without a value";
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    for (const bool byKey : {false, true})
    {
        SCOPED_TRACE(byKey ? "opened by key" : "opened by click");
        QQuickItem* list = OpenList(index, byKey);
        ASSERT_NE(list, nullptr);
        std::vector<QString> expected = Values(index);
        expected.front() = QStringLiteral("<blank>");
        EXPECT_EQ(RowTexts(list), expected);
        EXPECT_TRUE(RowTexts(list, true).empty());
        EXPECT_FALSE(Filter(index).has_value());
        EXPECT_LE(harness->Eval(Box(index), QStringLiteral("popup.width")).toReal(), 350 + 2);
        CloseList();
        EXPECT_EQ(BoxText(index), Title(index));
    }
}

TEST_F(CustomFilterControlTest, CheckedValuesFilterTheTableUntilAllOrNoneAreChecked)
{
    const int index = AttributeWithBlankAnd(2);
    ASSERT_GE(index, 0);
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    const std::vector<QString> values = Values(index);
    const QColor ordinary = BoxColour(index);
    const int allRows = AllRows();

    // Two values, the second one first: shown in the order checked.
    QQuickItem* list = OpenList(index);
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 2));
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 1));
    EXPECT_EQ(Filter(index), (QSet<QString>{values[1], values[2]}));
    EXPECT_EQ(BoxText(index), values[2] + QStringLiteral("; ") + values[1]);
    EXPECT_GT(proxy.count(), 0);
    EXPECT_LT(AllRows(), allRows);
    EXPECT_TRUE(TreeShowsTheProxysRows());
    EXPECT_EQ(BoxColour(index), Run(QStringLiteral("Style.filterFoundColor")).value<QColor>());
    CloseList();

    // Opened again: the proxy's included values, in list order.
    list = OpenList(index);
    EXPECT_EQ(RowTexts(list, true), (std::vector<QString>{values[1], values[2]}));
    EXPECT_EQ(BoxText(index), values[1] + QStringLiteral("; ") + values[2]);
    EXPECT_EQ(Filter(index), (QSet<QString>{values[1], values[2]}));
    // No row left: the not-found colour.
    proxy.setFilterText(QStringLiteral("zqxjkv"));
    harness->Settle();
    ASSERT_EQ(proxy.count(), 0);
    EXPECT_EQ(BoxColour(index), Run(QStringLiteral("Style.filterNotFoundColor")).value<QColor>());
    proxy.setFilterText(QString());
    harness->Settle();

    // Every value checked: no filter, the title again.
    harness->Click(ModeRow(list, "selectAll"));
    (void)harness->Grab();
    EXPECT_FALSE(Filter(index).has_value());
    EXPECT_EQ(BoxText(index), Title(index));
    EXPECT_EQ(AllRows(), allRows);
    EXPECT_TRUE(TreeShowsTheProxysRows());
    EXPECT_EQ(BoxColour(index), ordinary);

    // One value checked, then unchecked again.
    harness->Click(ModeRow(list, "clearAll"));
    (void)harness->Grab();
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 1));
    EXPECT_EQ(Filter(index), (QSet<QString>{values[1]}));
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 1));
    EXPECT_FALSE(Filter(index).has_value());
    EXPECT_EQ(BoxText(index), Title(index));
    EXPECT_EQ(AllRows(), allRows);
}

TEST_F(CustomFilterControlTest, BlankAloneKeepsTheRowsWithoutAValue)
{
    const int index = AttributeWithBlankAnd(1);
    ASSERT_GE(index, 0);
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    const int allRows = AllRows();
    QQuickItem* list = OpenList(index);
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 0));
    EXPECT_EQ(Filter(index), (QSet<QString>{QString()}));
    EXPECT_EQ(BoxText(index), QStringLiteral("<blank>"));
    EXPECT_GT(proxy.count(), 0);
    EXPECT_LT(AllRows(), allRows);
    EXPECT_TRUE(TreeShowsTheProxysRows());
}

TEST_F(CustomFilterControlTest, AValueThatTurnsUpLaterIsListedUncheckedAndTheChoiceStays)
{
    const int index = AttributeWithBlankAnd(2);
    ASSERT_GE(index, 0);
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    const std::vector<QString> values = Values(index);
    const QString chosen = values[1];
    QQuickItem* list = OpenList(index);
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 1));
    CloseList();

    // The rows of another value get a new one.
    const QString added = QStringLiteral("new value of ") + values[2];
    RenameValue(index, values[2], added);
    list = OpenList(index);
    const std::vector<QString> texts = RowTexts(list);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), added), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), values[2]), 0);
    EXPECT_EQ(RowTexts(list, true), std::vector<QString>{chosen});
    EXPECT_EQ(Filter(index), QSet<QString>{chosen});
    EXPECT_EQ(BoxText(index), chosen);
}

TEST_F(CustomFilterControlTest, AFilterWhoseValuesAllVanishedGoesWhenThePopupOpens)
{
    const int index = AttributeWithBlankAnd(2);
    ASSERT_GE(index, 0);
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    const int allRows = AllRows();
    const QString chosen = Values(index)[1];
    QQuickItem* list = OpenList(index);
    ASSERT_NO_FATAL_FAILURE(Toggle(list, 1));
    CloseList();
    ASSERT_EQ(Filter(index), QSet<QString>{chosen});

    // No row carries the chosen value any more: they have none.
    RenameValue(index, chosen, QString());
    const std::vector<QString> left = Values(index);
    ASSERT_EQ(std::count(left.begin(), left.end(), chosen), 0);
    EXPECT_EQ(BoxText(index), chosen) << "nothing changes before the popup opens";
    list = OpenList(index);
    EXPECT_FALSE(Filter(index).has_value());
    EXPECT_TRUE(RowTexts(list, true).empty());
    EXPECT_EQ(BoxText(index), Title(index));
    EXPECT_EQ(AllRows(), allRows);
}

TEST_F(CustomFilterControlTest, TheOwnersClearButtonRemovesEveryAttributeFilter)
{
    ASSERT_GE(manager->GetDevAboFilterCustomAttributes().size(), 2U);
    ASSERT_NO_FATAL_FAILURE(LoadControl());
    const int allRows = AllRows();
    for (const int index : {0, 1})
    {
        QQuickItem* list = OpenList(index);
        ASSERT_NO_FATAL_FAILURE(Toggle(list, 0));
        CloseList();
        ASSERT_TRUE(Filter(index).has_value());
    }
    harness->Click(harness->Find(QStringLiteral("clearButton")));
    harness->Settle();
    for (const int index : {0, 1})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(Filter(index).has_value());
        EXPECT_EQ(BoxText(index), Title(index));
        EXPECT_EQ(harness->Eval(Box(index), QStringLiteral("selectedValues.length")).toInt(), 0);
    }
    EXPECT_EQ(AllRows(), allRows);
    EXPECT_TRUE(TreeShowsTheProxysRows());
}
// A device filter row with four attributes, as wide as the Devices table's
// pane in a 1366 px window and in a 960 px one (a 1920 x 1200 laptop at
// scale 2): no box cuts its own title, the row keeps to one line of the
// page's height (the table below needs it for its rows), and every control
// is reached within the row, the line scrolled sideways where the row does
// not hold it.
TEST_F(CustomFilterControlTest, TheFilterRowCutsNoBoxsTitleAndScrollsSidewaysWhatItsLineDoesNotHold)
{
    ASSERT_FALSE(manager->devAboFilterCustomAttributesDescriptions().isEmpty());
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral(R"(
    property real barWidth: 525
    DeviceFilterBar {
        id: bar
        objectName: "filterBar"
        x: 10
        y: 10
        z: 1
        width: host.barWidth
        model: _test_proxy
        bridge: _qml_bridge
        typeItems: []
        stateItems: []
        namePrefix: "devices"
        customAttributes: {
            const known = _icom_data_manager.devAboFilterCustomAttributesDescriptions
            return Array.from({ length: 4 }, (_, i) => ({ role: known[i % known.length].role,
                                                          title: "Attribute " + (i + 1) }))
        }
    }
)")));
    QQuickItem* bar = harness->Find(QStringLiteral("filterBar"));
    ASSERT_NE(bar, nullptr);
    for (const int width : {525, 445})
    {
        SCOPED_TRACE(width);
        Eval(QStringLiteral("host.barWidth = %1").arg(width));
        Settle();
        std::vector<QQuickItem*> boxes = {harness->Find(QStringLiteral("devicesTypeFilter")),
                                          harness->Find(QStringLiteral("devicesStateFilter"))};
        const QVariantList custom =
            harness->Eval(harness->Find(QStringLiteral("devicesCustomFilter")),
                          QStringLiteral("Array.from(children).filter(child => child instanceof FilterComboBox)"))
                .toList();
        ASSERT_EQ(custom.size(), 4);
        for (const QVariant& box : custom)
            boxes.push_back(box.value<QQuickItem*>());
        std::vector<QQuickItem*> reached = boxes;
        for (const char* name : {"devicesFilterField", "devicesClearFilterButton", "devicesSettingsButton"})
            reached.push_back(harness->Find(QString::fromLatin1(name)));
        for (QQuickItem* box : boxes)
        {
            ASSERT_NE(box, nullptr);
            const QString title = box->property("displayText").toString();
            SCOPED_TRACE(title.toStdString());
            QQuickItem* field = box->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(field, nullptr);
            const double room =
                field->width() - field->property("leftPadding").toDouble() - field->property("rightPadding").toDouble();
            EXPECT_LE(field->property("contentWidth").toDouble(), room + 0.5) << "the title is cut";
        }
        QQuickItem* line = harness->Find(QStringLiteral("devicesFilterControls"));
        ASSERT_NE(line, nullptr);
        line->setProperty("contentX", 0);
        Settle();
        QQuickItem* filterField = harness->Find(QStringLiteral("devicesFilterField"));
        ASSERT_NE(filterField, nullptr);
        EXPECT_LT(bar->height(), filterField->height() * 2) << "the row took more than one line";
        if (width == 445)
        {
            EXPECT_TRUE(line->property("scrolls").toBool()) << "the narrow row scrolls sideways";
        }
        for (QQuickItem* item : reached)
        {
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->objectName().toStdString());
            EXPECT_TRUE(item->isVisible());
            // Scrolled as a person would, until the control shows.
            if (line->isAncestorOf(item))
            {
                const double contentWidth = line->property("contentWidth").toDouble();
                const QRectF inLine = item->mapRectToItem(line->property("contentItem").value<QQuickItem*>(),
                                                          QRectF(0, 0, item->width(), item->height()));
                line->setProperty("contentX",
                                  std::max(0.0, std::min(inLine.left(), contentWidth - line->width())));
                Settle();
            }
            const QRectF box = item->mapRectToItem(bar, QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(box.left(), -0.5);
            EXPECT_LE(box.right(), bar->width() + 0.5) << "past the row's end";
            EXPECT_LE(box.bottom(), bar->height() + 0.5) << "below the row";
        }
    }
}
} // namespace customfiltercontroltest
