// The program's main view is a file of the module "admin.gui": the test
// program, which brings a main view of its own under another name, reaches
// the program's at the URL the GUI controller loads and as the module's type
// `Main`, and it loads without a warning.

#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>

#include <gtest/gtest.h>

#include <memory>

#include "GuiController.h"

namespace
{
TEST(MainViewTest, TheProgramsMainViewIsTheModulesTypeMainAtTheControllersUrl)
{
    struct Case
    {
        const char* name;
        const char* url;  // the main view loaded from its URL, or
        const char* qml;  // a file that makes it as the module's type
    };
    for (const Case& c : {Case{"url", OrvAdmin::GuiController::kMainQmlUrl, nullptr},
                          Case{"type", nullptr, "import admin.gui\nMain {}\n"}})
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
        QStringList warnings;
        QObject::connect(engine.get(), &QQmlEngine::warnings, [&](const QList<QQmlError>& list) {
            for (const QQmlError& warning : list)
                warnings << warning.toString();
        });
        QQmlComponent component(engine.get());
        if (c.url)
            component.loadUrl(QUrl(QString::fromLatin1(c.url)));
        else
            component.setData(c.qml, QUrl(QStringLiteral("qrc:/admin_gui_tests/MainViewUser.qml")));
        const std::unique_ptr<QObject> view(component.create());
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        auto* window = qobject_cast<QWindow*>(view.get());
        ASSERT_NE(window, nullptr) << "the main view is a window";
        EXPECT_EQ(window->title(), QCoreApplication::applicationName());
        EXPECT_EQ(window->width(), 1024);
        EXPECT_EQ(window->height(), 700);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}
} // namespace
