// The program's main view takes the style's palette: shown, it paints the
// window colour of the current scheme, and a scheme switch repaints it with
// no reload.

#include "MainWindowFixture.h"
#include "StyleTables.h"

#include <QtGui/QImage>

namespace
{
using OrvanelCommon::Ui::ColorSchemeHint;

class MainPaletteTest : public OrvAdmin::testdouble::MainWindowFixture
{
};

TEST_F(MainPaletteTest, TheMainWindowPaintsTheWindowColourOfTheScheme)
{
    styletest::HintReset reset;
    ASSERT_NE(Start(), nullptr);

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
            Eval(QString::fromLatin1(s.statement));
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        // The empty window's corners, beside the login form and above the
        // status tool bar.
        const int content = image.height() - Eval(QStringLiteral("tool_bar.height")).toInt();
        for (const QPoint point : {QPoint(2, 2), QPoint(image.width() - 3, content - 3)})
            EXPECT_EQ(styletest::ColourName(image.pixelColor(point)), styletest::ColourName(s.window));
    }
}
} // namespace
