#pragma once
// The Properties page of the Connections tab's right side in the program's
// own main window, for the tests that edit what the left side selects: the
// page opened, what the two sides select, and typing into the page's fields.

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
        ASSERT_NO_FATAL_FAILURE(OpenRightProperties(window, tab, right));
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, right, QStringLiteral("currentAreaType === ConnectionsSideArea.AreaType.Properties")).toBool();
        })) << "the click did not show the Properties page";
    }
};
} // namespace OrvAdmin::testdouble
