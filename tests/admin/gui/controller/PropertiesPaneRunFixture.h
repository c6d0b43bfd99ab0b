#pragma once
// The Properties page of the Connections tab's right side in the program's
// own main window, for the tests that edit what the left side selects: the
// left abonents tree's rows by their entries, clicks on them as a user
// makes them, the page opened, what it edits, and typing into its fields.

#include "MainWindowRunFixture.h"

#include "qtsupport/UiEnums.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace OrvAdmin::testdouble
{
class PropertiesPaneRunFixture : public MainWindowRunFixture
{
protected:
    // `body` run with `view` the left abonents tree, `tree` its table and
    // `objAt(r)` the object of its view row r.
    static QVariant InLeftTree(QQuickWindow& window, QObject* tab, const QString& body)
    {
        return Qml(window, tab,
                   QStringLiteral("(function() { const view = left_area.abonentsView; const tree = view.treeView;"
                                  " const objAt = r => _icom_data_manager.getObject(view.model.data(tree.modelIndex(0, r), Enums.Role.EntryPtr));"
                                  " %1 })()")
                       .arg(body));
    }
    // The scene rectangle of the title cell of the left tree's row whose
    // object is the entry `entry`, once the row is scrolled to the middle
    // of the view (a row along its bottom lies under the scroll bar);
    // empty until then.
    static QRectF TitleCell(QQuickWindow& window, QObject* tab, const QString& entry)
    {
        const QVariant cell =
            InLeftTree(window, tab,
                       QStringLiteral("let row = -1; for (let r = 0; r < tree.rows && row < 0; ++r) { const o = objAt(r);"
                                      " if (o && String(o.entryPtr) === '%1') row = r }"
                                      " if (row < 0) return null;"
                                      " for (let c = 0; c < tree.columns; ++c) if (view.model.getColumnRole(c) === %2) {"
                                      " tree.positionViewAtCell(Qt.point(c, row), TableView.AlignVCenter); tree.forceLayout();"
                                      " const cell = tree.itemAtCell(c, row); if (!cell) return null;"
                                      " const top = cell.mapToItem(tree, 0, 0).y;"
                                      " return top >= 0 && top + cell.height <= tree.height - 20 ? cell : null }"
                                      " return null")
                           .arg(entry)
                           .arg(static_cast<int>(Ui::Role::TreeTitleOrId)));
        auto* item = qvariant_cast<QQuickItem*>(cell);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    // A click on the entry's title in the left tree, with `modifiers`.
    static void ClickEntry(QQuickWindow& window, QObject* tab, const QString& entry, Qt::KeyboardModifiers modifiers)
    {
        // The tree may still be scrolling the row into view: the cell's
        // place once two looks agree.
        QRectF cell;
        ASSERT_TRUE(PumpUntil([&] {
            const QRectF before = cell;
            cell = TitleCell(window, tab, entry);
            return cell.isValid() && cell == before;
        })) << "the entry " << entry.toStdString() << " shows no title cell";
        QTest::mouseClick(&window, Qt::LeftButton, modifiers, cell.center().toPoint());
        QCoreApplication::processEvents();
    }
    // The entries of the left side's published selection, as text.
    static QStringList LeftSelection(QQuickWindow& window, QObject* tab)
    {
        return Qml(window, tab,
                   QStringLiteral("Array.from(left_area.objectSelection ? left_area.objectSelection.selectedObjects : [])"
                                  ".map(o => String(o.entryPtr))"))
            .toStringList();
    }
    // The right side's Properties page, once made.
    static QObject* PropertiesPage(QObject* right)
    {
        QObject* loader = MainWindowRunFind(right, [](QObject* o) { return o->objectName() == QLatin1String("propertiesLoader"); });
        return loader ? qvariant_cast<QObject*>(loader->property("item")) : nullptr;
    }
    // The entries the right side's Properties page edits, as text.
    static QStringList PaneSelection(QQuickWindow& window, QObject* right)
    {
        QObject* page = PropertiesPage(right);
        if (!page)
            return {};
        return Qml(window, page, QStringLiteral("Array.from(objectSelection.selectedObjects).map(o => String(o.entryPtr))"))
            .toStringList();
    }
    static QRectF Rect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    static QQuickItem* NamedIn(QObject* root, const char* name)
    {
        return qobject_cast<QQuickItem*>(
            MainWindowRunFind(root, [name](QObject* o) { return o->objectName() == QLatin1String(name); }));
    }
    // The shown button below `root` whose text is `text`.
    static QQuickItem* ButtonIn(QObject* root, const QString& text)
    {
        return qobject_cast<QQuickItem*>(MainWindowRunFind(root, [&](QObject* o) {
            auto* item = qobject_cast<QQuickItem*>(o);
            return item && item->isVisible() && o->inherits("QQuickAbstractButton") && o->property("text").toString() == text;
        }));
    }
    // Replaces the text of `field` as a user does: a click into it, Ctrl+A,
    // the new text typed.
    static void TypeInto(QQuickWindow& window, QQuickItem* field, const QString& text)
    {
        Click(window, field);
        ASSERT_TRUE(PumpUntil([&] { return field->hasActiveFocus(); })) << "the field took no focus";
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        Type(window, text);
    }
    // Once the session is loaded: the Connections tab (its split view) and
    // its right side showing the "Properties" page, which edits what the
    // left side selects.
    static void OpenPropertiesPage(QQuickWindow& window, QObject*& tab, QQuickItem*& right)
    {
        ASSERT_TRUE(PumpUntil([&] {
            tab = ConnectionsTab(window);
            return tab && Qml(window, tab, QStringLiteral("!!left_area.abonentsView && left_area.abonentsView.treeView.rows > 0"))
                              .toBool();
        })) << "the left abonents tree never showed rows";
        right = qvariant_cast<QQuickItem*>(Qml(window, tab, QStringLiteral("right_area")));
        ASSERT_NE(right, nullptr);

        // The right side's "Properties" tab, the last of eight, clicked where
        // a wide window shows it.
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        QQuickItem* propertiesTab = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            propertiesTab = qobject_cast<QQuickItem*>(MainWindowRunFind(right, [](QObject* o) {
                auto* item = qobject_cast<QQuickItem*>(o);
                return item && item->isVisible() && MainWindowRunIsOfType(o, "CommonLazyTabButton") &&
                       o->property("text").toString() == QStringLiteral("Properties");
            }));
            return propertiesTab &&
                   propertiesTab->mapToScene(QPointF(propertiesTab->width(), propertiesTab->height())).x() < window.width();
        })) << "the right side shows no \"Properties\" tab inside the window";
        Click(window, propertiesTab);
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, right, QStringLiteral("currentAreaType === ConnectionsSideArea.AreaType.Properties")).toBool();
        })) << "the click did not show the Properties page";
    }
};
} // namespace OrvAdmin::testdouble
