#pragma once
// The control area in the real main window, over the real control model and
// data manager of the bottom stack's small configuration: a session whose
// stored cells a test chooses, the control page shown as the status bar's
// "Control" button shows it, and the means to use the grid as a person does
// (clicks on cells, drags between them, drops from a drag source of the
// test's own that carries `draggedObjects` as the trees' drag labels do, the
// menus' rows and the dialogs' buttons), and to read back the model's cells,
// the storage's calls and the requests sent.

#include "qml/BottomStackFixture.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtQml/QQmlIncubationController>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlareatest
{
using OrvanelCommon::Ui::UserRole;

// The window's control modes.
constexpr int kControlDefault = 0;
constexpr int kControlExtended = 1;
constexpr int kControlSimplified = 2;

class ControlAreaFixture : public bottomstacktest::BottomStackFixture
{
protected:
    ~ControlAreaFixture() override { delete m_source.data(); }

    // The small configuration with its matrix group loaded again after the
    // devices, as the loading links the group's members only then.
    void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) override
    {
        bottomstacktest::LoadBottomStackConfiguration(into);
        RestApi::Group group;
        group.Id = L"mg1";
        group.Name = L"Matrix group";
        group.Color = 0x00ff00;
        into.LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(1, group));
    }

    // A session of `role` whose stored cells are `stored` (abonent ids, ""
    // an empty cell), the control page shown and laid out; the storage's
    // calls and the requests until then are forgotten.
    void Open(std::vector<std::wstring> stored, UserRole role = UserRole::Admin, bool controller = false,
              const QString& device = {})
    {
        storage.storedCells = std::move(stored);
        LogInAndRestore(role, controller, device);
        Click(ItemNamed("controlButton"));
        Layout();
        TakeStored();
        rest->Clear();
    }

    // Ends the session and loads the configuration afresh for the next
    // one (the window's logout clears the manager's data).
    void Reset()
    {
        Unload();
        LoadConfiguration(*manager);
        Settle();
        rest->Clear();
        TakeStored();
    }

    // Lets the window lay out and paint what changed, and make the cells it
    // makes in the background.
    void Layout()
    {
        EXPECT_TRUE(testsupport::WaitFor([this] {
            Settle();
            (void)window->grabWindow();
            Settle();
            return window->incubationController() == nullptr
                   || window->incubationController()->incubatingObjectCount() == 0;
        }));
    }

    QQuickItem* ItemNamed(const char* name) { return qobject_cast<QQuickItem*>(Named(name)); }
    QQuickItem* Grid() { return ItemNamed("controlGrid"); }
    QVariant Area(const QString& expression) { return Eval(QStringLiteral("control_area.") + expression); }
    QVariant GridValue(const char* property) { return Grid()->property(property); }

    // The grid's cell item of `row`, once the grid has made it.
    QQuickItem* Cell(int row)
    {
        const auto* content = Grid()->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* child : content->childItems())
            if (child->isVisible() && child->property("abonentId").isValid()
                && child->property("index").toInt() == row)
                return child;
        ADD_FAILURE() << "no cell item of row " << row;
        return nullptr;
    }
    // The item of that objectName among the visual descendants of `root`.
    static QQuickItem* Descendant(QQuickItem* root, const char* name)
    {
        if (root == nullptr)
            return nullptr;
        for (QQuickItem* child : root->childItems())
        {
            if (child->objectName() == QLatin1String(name))
                return child;
            if (QQuickItem* found = Descendant(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* InCell(int row, const char* name) { return Descendant(Cell(row), name); }
    // The middle of the cell's frame, in the window.
    QPoint CellPoint(int row)
    {
        QQuickItem* frame = InCell(row, "cellFrame");
        return frame ? frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint() : QPoint();
    }
    void ClickCell(int row, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window, button, mods, CellPoint(row));
        Layout();
    }
    // A point of the grid past its last cell.
    QPoint FreePoint()
    {
        QQuickItem* grid = Grid();
        return grid->mapToScene(QPointF(grid->width() - 3, grid->height() - 3)).toPoint();
    }

    // A real drag with the left button from one point to another.
    void DragMouse(QPoint from, QPoint to)
    {
        StartDrag(from);
        QTest::mouseMove(window, to - QPoint(2, 0));
        Settle();
        QTest::mouseMove(window, to);
        Settle();
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        Layout();
    }

    // Presses the left button at `from` and moves a little.
    void StartDrag(QPoint from)
    {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        Settle();
        QTest::mouseMove(window, from + QPoint(3, 2));
        Settle();
        QTest::mouseMove(window, from + QPoint(6, 4));
        Layout();
    }

    // Holds the objects of `objects` (a QML list expression) at `at` on a
    // drag source of the test's own, as a tree's drag label is one.
    void HoldObjects(const QString& objects, QPoint at)
    {
        if (!m_source)
            m_source = Eval(QStringLiteral(
                                "Qt.createQmlObject('import QtQuick; Item { property var draggedObjects: []; "
                                "width: 1; height: 1; Drag.dragType: Drag.Internal }', appWindow.contentItem)"))
                           .value<QObject*>();
        auto* source = qobject_cast<QQuickItem*>(m_source.data());
        ASSERT_NE(source, nullptr);
        EvalIn(source, QStringLiteral("draggedObjects = ") + objects);
        source->setPosition(source->parentItem()->mapFromScene(QPointF(at)));
        EvalIn(source, QStringLiteral("Drag.active = true"));
        Layout();
    }
    // Drops what is held, or lets it go without a drop.
    void Release(bool drop)
    {
        ASSERT_NE(m_source, nullptr);
        if (drop)
            EvalIn(m_source, QStringLiteral("Drag.drop()"));
        EvalIn(m_source, QStringLiteral("Drag.active = false"));
        Layout();
    }
    void DropObjects(const QString& objects, QPoint at)
    {
        HoldObjects(objects, at);
        Release(true);
    }

    // The cells as the model holds them: the abonent ids, "" for an empty
    // cell.
    std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        for (const auto& cell : cells->Cells())
            ids.push_back(cell.abonentId.toStdString());
        return ids;
    }
    std::vector<int> Selected() { return RowsWhere(&OrvAdmin::Ui::ControlListModel::Cell::selected); }
    std::vector<int> Highlighted() { return RowsWhere(&OrvAdmin::Ui::ControlListModel::Cell::highlighted); }
    std::vector<int> RowsWhere(bool OrvAdmin::Ui::ControlListModel::Cell::*flag)
    {
        std::vector<int> rows;
        for (std::size_t i = 0; i < cells->Cells().size(); ++i)
            if (cells->Cells()[i].*flag)
                rows.push_back(static_cast<int>(i));
        return rows;
    }

    // The rows of an open menu: their texts, "-" for a separator.
    QStringList MenuTexts(const char* menu)
    {
        return EvalIn(Named(menu), QStringLiteral("Array.from({length: count}, (_, i) => itemAt(i))"
                                                  ".map(item => item.text === undefined ? '-' : item.text)"))
            .toStringList();
    }
    // The area makes its dialogs when they first open: one not made yet is
    // not open.
    bool Opened(const char* popup)
    {
        QObject* found = window->findChild<QObject*>(QString::fromLatin1(popup));
        return found != nullptr && found->property("opened").toBool();
    }
    // Clicks the row of the open menu with that text.
    void ChooseInMenu(const char* menu, const QString& text)
    {
        Layout();
        const QStringList texts = MenuTexts(menu);
        const auto row = texts.indexOf(text);
        ASSERT_GE(row, 0) << text.toStdString() << " in " << texts.join(QLatin1Char('|')).toStdString();
        Click(EvalIn(Named(menu), QStringLiteral("itemAt(%1)").arg(row)).value<QQuickItem*>());
        Layout();
    }
    // Clicks a button of an open dialog: one of its own by objectName, or
    // a standard one by its name ("Ok", "Yes", ...).
    void Answer(const char* dialog, const char* button)
    {
        Layout();
        QObject* box = Named(dialog);
        ASSERT_TRUE(box->property("opened").toBool()) << dialog;
        auto* own = box->findChild<QQuickItem*>(QString::fromLatin1(button));
        QQuickItem* target =
            own ? own : EvalIn(box, QStringLiteral("standardButton(Dialog.%1)").arg(QLatin1String(button))).value<QQuickItem*>();
        ASSERT_NE(target, nullptr) << button;
        Click(target);
        Layout();
    }

    // The abonent objects' test modes the server is asked for.
    std::vector<datamanagertest::QmlSentRequest> Sent() { return datamanagertest::QmlRequests(*rest); }

private:
    QPointer<QObject> m_source;
};
} // namespace controlareatest
