// The Connections tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration: an administrator drags a free channel slot from the left
// abonents tree with the mouse onto an abonent of the right tree. The server
// takes the connection change; once its notification has come back, both
// trees show the slot as a member of the new connection, and the grabbed
// window shows that row's connection cells, the device rows' stream bulbs
// and their status cells painted.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"
#include "brain/ControllerId.h"

#include "qtsupport/UiEnums.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <set>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using OrvAdmin::Ui::Role;

class ConnectionsTabRunTest : public MainWindowRunFixture
{
protected:
    // `body` run with `view` the abonents tree of `side` and `objAt(r)` the
    // object of its view row r.
    static QVariant InTree(QQuickWindow& window, QObject* tab, const char* side, const QString& body)
    {
        return Qml(window, tab,
                   QStringLiteral("(function() { const view = %1.abonentsView; const tree = view.treeView;"
                                  " const objAt = r => _icom_data_manager.getObject(view.model.data(tree.modelIndex(0, r), Enums.Role.EntryPtr));"
                                  " %2 })()")
                       .arg(QLatin1String(side), body));
    }
    // The view row of the tree of `side` whose object `test` (a function of
    // the object) picks, every row expanded; -1 when none does.
    static int FindRow(QQuickWindow& window, QObject* tab, const char* side, const QString& test)
    {
        return InTree(window, tab, side,
                      QStringLiteral("view.expandAll(); tree.forceLayout(); const test = %1;"
                                     " for (let r = 0; r < tree.rows; ++r) { const o = objAt(r); if (o && test(o)) return r }"
                                     " return -1")
                          .arg(test))
            .toInt();
    }
    // The scene rectangle of the cell of `role` in view row `row` of the tree
    // of `side`, scrolled into view first; empty while the cell is not made.
    static QRectF CellRect(QQuickWindow& window, QObject* tab, const char* side, Role role, int row)
    {
        const QVariant cell = InTree(window, tab, side,
                                     QStringLiteral("for (let c = 0; c < tree.columns; ++c) if (view.model.getColumnRole(c) === %1) {"
                                                    " tree.positionViewAtCell(Qt.point(c, %2), TableView.Contain); tree.forceLayout();"
                                                    " return tree.itemAtCell(c, %2) }"
                                                    " return null")
                                         .arg(static_cast<int>(role))
                                         .arg(row));
        auto* item = qvariant_cast<QQuickItem*>(cell);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
};

TEST_F(ConnectionsTabRunTest, ASlotDraggedOntoAnAbonentOfTheOtherSideBecomesAMemberOnBothSides)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        // The Connections tab is the first one, and current at a first start.
        QObject* tab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            tab = ConnectionsTab(window);
            return tab && Qml(window, tab, QStringLiteral("!!left_area.abonentsView && !!right_area.abonentsView"
                                                          " && left_area.abonentsView.treeView.rows > 0"
                                                          " && right_area.abonentsView.treeView.rows > 0"))
                              .toBool();
        })) << "the two abonents trees never showed rows";
        // The stream bulbs' column beside the default ones.
        for (const char* side : {"left_area", "right_area"})
            InTree(window, tab, side,
                   QStringLiteral("view.model.columnsFilter = view.model.columnsFilter.concat([%1])")
                       .arg(static_cast<int>(Role::RtpState)));

        // A free slot of an abonent on the left, and on the right an abonent
        // of another device that takes it.
        int slotRow = -1;
        ASSERT_TRUE(PumpUntil([&] {
            slotRow = FindRow(window, tab, "left_area",
                              QStringLiteral("o => o.type === Enums.EntryType.Slot && !o.occupied"
                                             " && !o.isServiceConnection && !o.getSelfIcomAbonentObject()"));
            return slotRow >= 0;
        })) << "no free slot on the left";
        const QString slot = QStringLiteral("left_area.abonentsView.model.data(left_area.abonentsView.treeView.modelIndex(0, %1),"
                                            " Enums.Role.EntryPtr)")
                                 .arg(slotRow);
        const int abonentRow = FindRow(
            window, tab, "right_area",
            QStringLiteral("o => o.type === Enums.EntryType.Abonent"
                           " && o.parentDeviceEntryPtr !== _icom_data_manager.getObject(%1).parentDeviceEntryPtr"
                           " && _icom_data_manager.canConnectOrRearrange([%1], o.entryPtr)")
                .arg(slot));
        ASSERT_GE(abonentRow, 0) << "no abonent on the right takes the slot";
        // The slot's entry, the same in both trees.
        const QString slotEntry = Qml(window, tab, QStringLiteral("String(%1)").arg(slot)).toString();

        // Pressed on the slot's title, moved until the drag starts, then over
        // the abonent's title on the other side and released there.
        QRectF from;
        QRectF to;
        // The row shown whole, as a person would scroll it before dropping
        // on it (a row cut at the tree's bottom takes no drop below the
        // tree's edge).
        (void)Qml(window, tab, QStringLiteral("right_area.abonentsView.treeView.positionViewAtRow(%1, TableView.Contain)").arg(abonentRow));
        ASSERT_TRUE(PumpUntil([&] {
            const double treeBottom =
                Qml(window, tab, QStringLiteral("right_area.abonentsView.treeView.mapToItem(null, 0, "
                                                "right_area.abonentsView.treeView.height).y"))
                    .toDouble();
            to = CellRect(window, tab, "right_area", Role::TreeTitleOrId, abonentRow);
            return to.isValid() && to.bottom() <= treeBottom + 0.5;
        })) << "the abonent's row is not shown whole";
        ASSERT_TRUE(PumpUntil([&] {
            return (from = CellRect(window, tab, "left_area", Role::TreeTitleOrId, slotRow)).isValid();
        }));
        m_server.Control({{"cmd", "clear_log"}});
        const QPoint start = from.center().toPoint();
        const QPoint end = to.center().toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, start);
        QCoreApplication::processEvents();
        QTest::mouseMove(&window, start + QPoint(3, 2));
        QCoreApplication::processEvents();
        QTest::mouseMove(&window, start + QPoint(6, 4));
        ASSERT_TRUE(PumpUntil([&] { return Qml(window, tab, QStringLiteral("left_area.abonentsView.draggedObjects.length")).toInt() == 1; }))
            << "the drag of the slot never started";
        EXPECT_EQ(Qml(window, tab, QStringLiteral("right_area.abonentsView.globalDraggedObjects.length")).toInt(), 1)
            << "the other side does not see the dragged slot";
        QTest::mouseMove(&window, end - QPoint(2, 0));
        QCoreApplication::processEvents();
        QTest::mouseMove(&window, end);
        QCoreApplication::processEvents();
        QTest::mouseRelease(&window, Qt::LeftButton, {}, end);

        ASSERT_TRUE(PumpUntil([&] { return !RestWrites({"PUT", "POST"}, "onnection").empty(); }))
            << "the server took no connection change: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);

        // The server's notification of the change, fetched by the program,
        // makes the slot a member on both sides.
        const QString member = QStringLiteral("o => String(o.entryPtr) === \"%1\" && !!o.getSelfIcomAbonentObject()").arg(slotEntry);
        int leftRow = -1;
        int rightRow = -1;
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            leftRow = FindRow(window, tab, "left_area", member);
            rightRow = FindRow(window, tab, "right_area", member);
            return leftRow >= 0 && rightRow >= 0;
        })) << "the notification did not make the slot a member on both sides";

        // Drawn: the member's connection state cell on both sides, the device
        // rows' stream bulbs and status pictures.
        for (const char* side : {"left_area", "right_area"})
        {
            SCOPED_TRACE(side);
            const int row = side == std::string("left_area") ? leftRow : rightRow;
            EXPECT_FALSE(InTree(window, tab, side,
                                QStringLiteral("return String(view.model.data(tree.modelIndex(0, %1), Enums.Role.IcomSelfConnectState) ?? '')")
                                    .arg(row))
                             .toString()
                             .isEmpty())
                << "the member's row has no connection state";
            const int deviceRow =
                InTree(window, tab, side,
                       QStringLiteral("let r = %1; while (r > 0 && tree.depth(r) > 0) --r; return r").arg(row)).toInt();
            // The member's row, then its device's row, each scrolled into
            // view and grabbed.
            QRectF state;
            ASSERT_TRUE(PumpUntil([&] { return (state = CellRect(window, tab, side, Role::IcomSelfConnectState, row)).isValid(); }))
                << "the member's connection state cell is not shown";
            EXPECT_GT(ColoursIn(window.grabWindow(), state).size(), 2u)
                << "the member's connection state cell is blank at " << state.x() << "," << state.y() << " in a window of "
                << window.width() << "x" << window.height();
            QRectF bulbs;
            QRectF status;
            ASSERT_TRUE(PumpUntil([&] {
                bulbs = CellRect(window, tab, side, Role::RtpState, deviceRow);
                status = CellRect(window, tab, side, Role::Status, deviceRow);
                return bulbs.isValid() && status.isValid();
            })) << "the device row's cells are not shown: " << bulbs.isValid() << status.isValid() << " columns "
                << InTree(window, tab, side, QStringLiteral("return JSON.stringify(view.model.columnsFilter)")).toString().toStdString();
            const QImage shot = window.grabWindow();
            EXPECT_GT(ColoursIn(shot, bulbs).size(), 2u) << "the device row shows no stream bulbs";
            EXPECT_GT(ColoursIn(shot, status).size(), 2u) << "the device row shows no status pictures";
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
