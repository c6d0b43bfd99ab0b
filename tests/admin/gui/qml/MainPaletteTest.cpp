// The program's main view takes the style's palette: shown, it paints the
// window colour of the current scheme, and a scheme switch repaints it with
// no reload.

#include "support/QmlViewHarness.h"
#include "StyleTables.h"

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "GuiController.h"

namespace
{
using OrvanelCommon::Ui::ColorSchemeHint;

TEST(MainPaletteTest, TheMainWindowPaintsTheWindowColourOfTheScheme)
{
    guitest::QmlViewHarness harness;
    styletest::HintReset reset;
    QQmlComponent component(&harness.Engine(), QUrl(QString::fromLatin1(OrvAdmin::GuiController::kMainQmlUrl)));
    const std::unique_ptr<QObject> main(component.create());
    ASSERT_NE(main, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(main.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    struct Step
    {
        const char* name;
        int hint;
        const char* statement;  // run in the main view, or null
        const char* window;
    };
    for (const Step& s : {Step{"no hint", ColorSchemeHint::Unknown, nullptr, "#EEEEEE"},
                          Step{"dark hint", ColorSchemeHint::Dark, nullptr, "#3C3C3C"},
                          Step{"light hint", ColorSchemeHint::Light, nullptr, "#EEEEEE"},
                          Step{"no hint, dark written", ColorSchemeHint::Unknown, "Style.colorScheme = 2", "#3C3C3C"}})
    {
        SCOPED_TRACE(s.name);
        ColorSchemeHint::Application()->setColorScheme(s.hint);
        if (s.statement)
            harness.Eval(window, QString::fromLatin1(s.statement));
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        // The middle and a corner of the empty window.
        for (const QPoint point : {image.rect().center(), QPoint(2, 2)})
            EXPECT_EQ(styletest::ColourName(image.pixelColor(point)), styletest::ColourName(s.window));
    }
}
} // namespace
