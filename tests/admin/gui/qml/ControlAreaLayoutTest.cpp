// The control area's grid as the window shows it: the cells' size from the
// control mode's settings, the group bars that span the following cells of
// their matrix group up to the end of the grid row (and shrink as the
// window narrows), the level control each mode puts into a cell, the cell
// titles, positioning at an abonent's cell, and the cells leaving the model
// when the loaded data goes while the stored list stays.

#include "qml/ControlAreaFixture.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace controlarealayouttest
{
using controlareatest::ControlAreaFixture;
using controlareatest::kControlDefault;
using controlareatest::kControlExtended;
using controlareatest::kControlSimplified;

class ControlAreaLayoutTest : public ControlAreaFixture
{
protected:
    // Resizes the window so that the grid holds `columns` cell pitches and
    // half of one more.
    void ShowColumns(int columns)
    {
        const int overhead = window->width() - static_cast<int>(Grid()->width());
        const int pitch = Area(QStringLiteral("cellWidth")).toInt();
        window->resize(overhead + columns * pitch + pitch / 2, window->height());
        Layout();
    }
    // Each cell's group bar span, read from its width.
    std::vector<int> Spans()
    {
        const int pitch = Area(QStringLiteral("cellWidth")).toInt();
        std::vector<int> spans;
        for (int row = 0; row < static_cast<int>(cells->Cells().size()); ++row)
        {
            EvalIn(Grid(), QStringLiteral("positionViewAtIndex(%1, GridView.Contain)").arg(row));
            Layout();
            QQuickItem* bar = InCell(row, "groupBar");
            if (!bar)
                return {};
            const int width = static_cast<int>(bar->width());
            EXPECT_EQ((width + 5) % pitch, 0) << "row " << row << " width " << width;
            // The bar ends where the row's last cell ends at the latest.
            const int columns = GridValue("columnCount").toInt();
            EXPECT_LE(Cell(row)->x() + width, columns * pitch - 5) << "row " << row;
            spans.push_back((width + 5) / pitch);
        }
        return spans;
    }
};

TEST_F(ControlAreaLayoutTest, CellsTakeTheSizeOfTheControlModesSettings)
{
    struct Case
    {
        int mode;
        const char* widthSetting;
        int width;
        const char* heightSetting;
        int height;
    };
    const Case cases[] = {
        {kControlDefault, "controlDefaultModeCellWidth", 150, "controlDefaultModeCellHeight", 300},
        {kControlExtended, "controlExtendedModeCellWidth", 170, "controlExtendedModeCellHeight", 280},
        {kControlSimplified, "controlSimplifiedModeCellWidth", 120, "controlSimplifiedModeCellHeight", 90},
    };
    Open({L"a1", L""});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.widthSetting);
        Eval(QStringLiteral("appWindow.generalSettings.%1 = %2").arg(QLatin1String(c.widthSetting)).arg(c.width));
        Eval(QStringLiteral("appWindow.generalSettings.%1 = %2").arg(QLatin1String(c.heightSetting)).arg(c.height));
        Eval(QStringLiteral("appWindow.controlMode = %1").arg(c.mode));
        Layout();
        EXPECT_EQ(Area(QStringLiteral("cellWidth")).toInt(), c.width + 5);
        EXPECT_EQ(Area(QStringLiteral("cellHeight")).toInt(), c.height + 27);
        EXPECT_EQ(GridValue("cellWidth").toInt(), c.width + 5);
        EXPECT_EQ(GridValue("cellHeight").toInt(), c.height + 27);
        QQuickItem* cell = Cell(1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->width(), c.width);
        EXPECT_EQ(cell->height(), c.height + 22);
        QQuickItem* frame = InCell(1, "cellFrame");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->y(), 22);
        EXPECT_EQ(frame->height(), c.height);
        EXPECT_EQ(InCell(1, "groupBar")->height(), 20);
        EXPECT_EQ(Cell(1)->x(), c.width + 5) << "cells follow each other by their pitch";
    }
}

TEST_F(ControlAreaLayoutTest, GroupBarsSpanTheirGroupsFollowingCellsUpToTheEndOfTheRow)
{
    // a1 and a2 are of one matrix group, a3 of none: the first four cells
    // are one run of that group.
    struct Case
    {
        int columns;
        std::vector<int> spans;
    };
    // Narrower one after the other: the spans shrink with the rows.
    const Case cases[] = {
        {5, {4, 3, 2, 1, 1}},
        {3, {3, 2, 1, 1, 1}},
        {2, {2, 1, 2, 1, 1}},
        {1, {1, 1, 1, 1, 1}},
    };
    Open({L"a1", L"a2", L"a1", L"a2", L"a3"});
    Eval(QStringLiteral("appWindow.controlMode = %1").arg(kControlSimplified));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.columns);
        ShowColumns(c.columns);
        ASSERT_EQ(GridValue("columnCount").toInt(), c.columns);
        EXPECT_EQ(Spans(), c.spans);
    }
    // The bar shows the group's title in the group's colour.
    EvalIn(Grid(), QStringLiteral("positionViewAtIndex(0, GridView.Beginning)"));
    Layout();
    QQuickItem* bar = InCell(0, "groupBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->property("color").value<QColor>(), QColor(0x00, 0xff, 0x00));
    const auto* title = Descendant(bar, "groupTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Matrix group"));
}

// The group's title reads on its bar whatever colour the group is given:
// its contrast with the bar is at least 4.5 to 1, the ratio asked of small
// text, on dark colours as on light ones.
TEST_F(ControlAreaLayoutTest, TheGroupTitleReadsOnItsBarInEveryGroupColour)
{
    // The relative luminance of a colour and the contrast of two.
    const auto luminance = [](const QColor& c)
    {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b)
    {
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    Open({L"a1", L"a2", L"a3"});
    Eval(QStringLiteral("appWindow.controlMode = %1").arg(kControlSimplified));
    for (const unsigned colour : {0x000080u, 0x1f3a93u, 0x00008bu, 0x8b0000u, 0x000000u, 0x808080u, 0x00ff00u,
                                  0xffff00u, 0xffffffu})
    {
        SCOPED_TRACE(QColor(QRgb(colour)).name().toStdString());
        RestApi::Group group;
        group.Id = L"mg1";
        group.Name = L"Matrix group";
        group.Color = colour;
        manager->LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(1, group));
        Layout();
        QQuickItem* bar = InCell(0, "groupBar");
        ASSERT_NE(bar, nullptr);
        const auto bareColour = bar->property("color").value<QColor>();
        ASSERT_EQ(bareColour, QColor(QRgb(colour)));
        const auto* title = Descendant(bar, "groupTitle");
        ASSERT_NE(title, nullptr);
        const auto text = title->property("color").value<QColor>();
        EXPECT_GE(contrast(text, bareColour), 4.5) << text.name().toStdString();
    }
}

TEST_F(ControlAreaLayoutTest, AGridOfNoWidthKeepsOneColumn)
{
    Open({L"a1", L"a2"});
    window->resize(1, window->height());
    Layout();
    ASSERT_LE(Grid()->width(), 0);
    EXPECT_EQ(GridValue("columnCount").toInt(), 1);
}

TEST_F(ControlAreaLayoutTest, EachControlModeShowsItsLevelControlOfTheCellsAbonent)
{
    struct Case
    {
        int mode;
        const char* control;
    };
    const Case cases[] = {
        {kControlDefault, "VolumeLevelsControlVerticalDefault"},
        {kControlExtended, "VolumeLevelsControlVerticalExtended"},
        {kControlSimplified, "VolumeLevelsControlVerticalCompact"},
    };
    Open({L"a1", L""});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        Eval(QStringLiteral("appWindow.controlMode = %1").arg(c.mode));
        Layout();
        for (int row : {0, 1})
        {
            QQuickItem* levels = InCell(row, "cellLevels");
            ASSERT_NE(levels, nullptr);
            EXPECT_TRUE(QString::fromLatin1(levels->metaObject()->className()).startsWith(QLatin1String(c.control)))
                << levels->metaObject()->className();
        }
        EXPECT_TRUE(EvalIn(InCell(0, "cellLevels"), QStringLiteral("abonent === %1").arg(Object("ab:a1"))).toBool());
        EXPECT_TRUE(EvalIn(InCell(1, "cellLevels"), QStringLiteral("abonent === null")).toBool());
    }
}

TEST_F(ControlAreaLayoutTest, ADectHandsetInTheDefaultCellHasItsGainControlsOffAndShownAtZero)
{
    Open({L"a1", L"h1"});
    rest->Clear();
    const auto enabled = [this](int row) { return InCell(row, "cellLevels")->property("enableLevelControl").toBool(); };
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    // The handset comes into the first cell too.
    cells->assign(manager->DevAboSlotTree().getPersistentModelIndex(Address("ab:h1")), 0);
    Layout();
    EXPECT_FALSE(enabled(0));
    for (const char* slider : {"inSlider", "outSlider"})
    {
        auto* item = InCell(0, slider);
        ASSERT_NE(item, nullptr) << slider;
        EXPECT_FALSE(item->isEnabled()) << slider;
        EXPECT_DOUBLE_EQ(item->property("gain").toDouble(), 0.0) << slider;
    }
    EXPECT_TRUE(Sent().empty()) << "the handset's gains are not the administrator's to send";
    // In the other modes the control is not limited.
    Eval(QStringLiteral("appWindow.controlMode = %1").arg(kControlExtended));
    Layout();
    EXPECT_FALSE(InCell(0, "cellLevels")->property("enableLevelControl").isValid());
}

TEST_F(ControlAreaLayoutTest, TheCellTitleNamesTheAbonentAndItsDeviceOrItsId)
{
    struct Case
    {
        const wchar_t* stored;
        const char* title;
    };
    const Case cases[] = {
        {L"a1", "Alpha (Device p1)"},
        {L"vb", "vb"},
        {L"", ""},
    };
    std::vector<std::wstring> stored;
    for (const Case& c : cases)
        stored.emplace_back(c.stored);
    Open(stored);
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
    {
        const auto* title = InCell(row, "cellTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString().toStdString(), cases[row].title) << "row " << row;
    }
}

TEST_F(ControlAreaLayoutTest, TheCellFrameShowsTheCellsState)
{
    struct Case
    {
        const char* name;
        int row;
        bool selected;
        bool highlighted;
        // The palette colours of the fill and the border, the border width.
        const char* fill;
        const char* border;
        int width;
    };
    const Case cases[] = {
        {"empty", 1, false, false, "mid", "dark", 1},
        {"occupied", 0, false, false, "base", "dark", 1},
        {"marked as holding the abonent", 0, false, true, "base", "midlight", 2},
        {"selected", 0, true, false, "base", "highlight", 2},
        {"selected before marked", 0, true, true, "base", "highlight", 2},
    };
    Open({L"a1", L""});
    const auto frameIs = [this](int row, const QString& expression) {
        return EvalIn(InCell(row, "cellFrame"), expression).toBool();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cells->clearSelection();
        cells->resetHighlight();
        cells->selectCell(c.row, c.selected);
        if (c.highlighted)
            (void)cells->checkAlreadyAssigned(manager->DevAboSlotTree().getPersistentModelIndex(Address("ab:a1")), true);
        Layout();
        EXPECT_TRUE(frameIs(c.row, QStringLiteral("Qt.colorEqual(color, parent.palette.%1)").arg(QLatin1String(c.fill))));
        EXPECT_TRUE(frameIs(c.row, QStringLiteral("Qt.colorEqual(border.color, parent.palette.%1)").arg(QLatin1String(c.border))));
        EXPECT_EQ(InCell(c.row, "cellFrame")->property("border").value<QObject*>()->property("width").toInt(), c.width);
    }
    // A drop the cell takes shows while it hovers; one it refuses does not.
    cells->clearSelection();
    cells->resetHighlight();
    HoldObjects(QStringLiteral("[%1]").arg(Object("ab:a3")), CellPoint(1));
    EXPECT_TRUE(frameIs(1, QStringLiteral("Qt.colorEqual(border.color, parent.palette.shadow) && border.width === 2")));
    Release(false);
    EXPECT_TRUE(frameIs(1, QStringLiteral("Qt.colorEqual(border.color, parent.palette.dark)")));
    HoldObjects(QStringLiteral("[%1]").arg(Object("ab:a1")), CellPoint(0));
    EXPECT_TRUE(frameIs(0, QStringLiteral("Qt.colorEqual(border.color, parent.palette.dark)")));
    Release(false);
}

TEST_F(ControlAreaLayoutTest, PositioningAtAnAbonentSelectsAndShowsItsFirstCell)
{
    std::vector<std::wstring> stored(30, L"");
    stored[4] = L"a3";
    stored[27] = L"a2";
    stored[29] = L"a2";
    // Low cells, so that a whole one fits into the page.
    Eval(QStringLiteral("appWindow.generalSettings.controlDefaultModeCellHeight = 100"));
    Open(stored);
    cells->selectCell(4, true);
    Layout();

    Area(QStringLiteral("positionAtAbonentId('a1')"));
    Layout();
    EXPECT_EQ(Selected(), std::vector<int>{4}) << "an abonent in no cell changes nothing";
    EXPECT_EQ(GridValue("currentIndex").toInt(), -1);

    Area(QStringLiteral("positionAtAbonentId('a2')"));
    Layout();
    EXPECT_EQ(Selected(), std::vector<int>{27});
    EXPECT_EQ(GridValue("lastSelectedRow").toInt(), 27);
    EXPECT_EQ(GridValue("currentIndex").toInt(), 27);
    QQuickItem* cell = Cell(27);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->hasActiveFocus());
    // The whole cell is in view.
    QQuickItem* grid = Grid();
    const QRectF shown = cell->mapRectToItem(grid, QRectF(0, 0, cell->width(), cell->height()));
    EXPECT_GE(shown.top(), -0.5);
    EXPECT_LE(shown.bottom(), grid->height());
}

TEST_F(ControlAreaLayoutTest, WhenTheLoadedDataGoesTheCellsLeaveTheModelButStayStored)
{
    Open({L"a1", L"", L"a2"});
    ASSERT_EQ(Ids().size(), 3u);
    Unload();
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(TakeStored().empty()) << "the stored list is kept";
    EXPECT_TRUE(Sent().empty()) << "the test mode of a2 stays";
}
} // namespace controlarealayouttest
