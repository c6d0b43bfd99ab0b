// The program's main view is a file of the module "admin.gui": the test
// program, which brings a main view of its own under another name, reaches
// the program's at the URL the GUI controller loads and as the module's type
// `Main`, and it loads without a warning as the product's window.

#include "qml/MainWindowFixture.h"

#include <QtGui/QScreen>

namespace
{
class MainViewTest : public OrvAdmin::testdouble::MainWindowFixture
{
};

TEST_F(MainViewTest, TheProgramsMainViewIsTheModulesTypeMainAtTheControllersUrl)
{
    struct Case
    {
        const char* name;
        QByteArray qml;  // empty: the main view loaded from its URL
    };
    const QSize available = QGuiApplication::primaryScreen()->availableVirtualGeometry().size();
    for (const Case& c : {Case{"url", {}}, Case{"type", "import admin.gui\nMain {}\n"}})
    {
        SCOPED_TRACE(c.name);
        QQuickWindow* shown = Start(kAllNames, c.qml);
        ASSERT_NE(shown, nullptr) << "the main view is a window";
        EXPECT_EQ(shown->title(), QStringLiteral("Orvanel Administrator v1.12.0.79"));
        // Its first size, within the desktop.
        EXPECT_EQ(shown->size(), QSize(1500, 720).boundedTo(available));
        Stop();
    }
}
} // namespace
