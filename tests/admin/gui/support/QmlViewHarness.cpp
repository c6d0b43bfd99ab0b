#include "QmlViewHarness.h"

#include "GuiController.h"

#include <QtCore/QUrl>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

namespace guitest
{
namespace
{
const char kHarnessStandInUrl[] = "qrc:/admin_gui_tests/support/AppWindowStandIn.qml";
} // namespace

QmlViewHarness::QmlViewHarness() : qttest::QuickViewHarness(OrvAdmin::GuiController::kQuickControlsStyle)
{
    // The stand-in is the view's source: loaded items go beside its items.
    View().setSource(QUrl(QString::fromLatin1(kHarnessStandInUrl)));
    EXPECT_EQ(View().status(), QQuickView::Ready) << "the main window's stand-in does not load";
    if (QObject* standIn = View().rootObject())
        View().rootContext()->setContextProperty(QStringLiteral("appWindow"), standIn);
}

QObject* QmlViewHarness::AppWindow()
{
    return View().rootObject();
}

QStringList QmlViewHarness::AppWindowCalls()
{
    QObject* standIn = View().rootObject();
    return standIn ? standIn->property("calls").toStringList() : QStringList();
}
} // namespace guitest
