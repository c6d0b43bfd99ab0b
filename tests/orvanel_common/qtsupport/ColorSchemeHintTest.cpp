// The application's colour-scheme hint as QML sees it: one object for the
// whole process, shared by every engine and owned by none; it starts
// Unknown, stores a scheme and notifies only on a change, whether C++ or QML
// writes it; QML names the schemes through the type.

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "StyleTables.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using OrvanelCommon::Ui::ColorSchemeHint;

const QString kHintImport = QStringLiteral("import QtQml\nimport orvanel_common.gui as OrvCommonUi\n");

// A file of `engine` holding the hint it sees as `hint`.
std::unique_ptr<QObject> HintHolder(QQmlEngine& engine)
{
    return qttest::CreateFromQml(engine, kHintImport + QStringLiteral("QtObject {\n"
                                                                      "  property QtObject hint: OrvCommonUi.ColorSchemeHint\n"
                                                                      "  property int scheme: OrvCommonUi.ColorSchemeHint.colorScheme\n"
                                                                      "}\n"));
}

class ColorSchemeHintTest : public ::testing::Test
{
protected:
    // Every test leaves the hint as the process starts it.
    void SetUp() override { ASSERT_EQ(ColorSchemeHint::Application()->colorScheme(), ColorSchemeHint::Unknown); }

    qttest::QmlWarningRecorder m_warnings;
    styletest::HintReset m_reset;
};

TEST_F(ColorSchemeHintTest, EveryEngineSeesTheApplicationsOneInstanceAndNoneDeletesIt)
{
    QPointer<ColorSchemeHint> application(ColorSchemeHint::Application());
    auto first = qttest::MakeEngine();
    auto firstFile = HintHolder(*first);
    ASSERT_TRUE(firstFile);
    EXPECT_EQ(styletest::ObjectProperty(firstFile.get(), "hint"), application.data());
    {
        auto second = qttest::MakeEngine();
        auto secondFile = HintHolder(*second);
        ASSERT_TRUE(secondFile);
        EXPECT_EQ(styletest::ObjectProperty(secondFile.get(), "hint"), application.data());
        // A write seen by one engine is seen by the other.
        qttest::Evaluate(*second, secondFile.get(), QStringLiteral("OrvCommonUi.ColorSchemeHint.colorScheme = 2"));
        EXPECT_EQ(firstFile->property("scheme").toInt(), ColorSchemeHint::Dark);
    }
    EXPECT_TRUE(application);
    firstFile.reset();
    first.reset();
    EXPECT_TRUE(application);
    // A later engine gets it again.
    auto third = qttest::MakeEngine();
    auto thirdFile = HintHolder(*third);
    ASSERT_TRUE(thirdFile);
    EXPECT_EQ(styletest::ObjectProperty(thirdFile.get(), "hint"), application.data());
    EXPECT_EQ(thirdFile->property("scheme").toInt(), ColorSchemeHint::Dark);
}

TEST_F(ColorSchemeHintTest, StoresAndNotifiesOnlyOnAChange)
{
    struct Write
    {
        int scheme;
        bool notified;
    };
    const Write writes[] = {{ColorSchemeHint::Unknown, false}, {ColorSchemeHint::Dark, true},
                            {ColorSchemeHint::Dark, false},    {ColorSchemeHint::Light, true},
                            {ColorSchemeHint::Light, false},   {ColorSchemeHint::Unknown, true}};
    auto engine = qttest::MakeEngine();
    auto file = HintHolder(*engine);
    ASSERT_TRUE(file);
    for (const bool fromQml : {false, true})
    {
        for (const Write& write : writes)
        {
            SCOPED_TRACE(testing::Message() << (fromQml ? "QML" : "C++") << " writes " << write.scheme);
            QSignalSpy changes(ColorSchemeHint::Application(), &ColorSchemeHint::colorSchemeChanged);
            if (fromQml)
                qttest::Evaluate(*engine, file.get(),
                                 QStringLiteral("OrvCommonUi.ColorSchemeHint.colorScheme = %1").arg(write.scheme));
            else
                ColorSchemeHint::Application()->setColorScheme(write.scheme);
            EXPECT_EQ(changes.count(), write.notified ? 1 : 0);
            EXPECT_EQ(ColorSchemeHint::Application()->colorScheme(), write.scheme);
            // A binding in QML follows.
            EXPECT_EQ(file->property("scheme").toInt(), write.scheme);
        }
    }
}

TEST_F(ColorSchemeHintTest, QmlNamesTheSchemesThroughTheType)
{
    struct Name
    {
        const char* name;
        int value;
    };
    auto engine = qttest::MakeEngine();
    auto file = HintHolder(*engine);
    ASSERT_TRUE(file);
    for (const Name& n : {Name{"Unknown", 0}, Name{"Light", 1}, Name{"Dark", 2}})
    {
        SCOPED_TRACE(n.name);
        // Qt 6.4 has no scoped form (`ColorSchemeHint.Scheme.Dark`) for a
        // singleton's enumeration.
        const QString name = QString::fromLatin1(n.name);
        EXPECT_EQ(qttest::Evaluate(*engine, file.get(), QStringLiteral("OrvCommonUi.ColorSchemeHint.") + name).toInt(),
                  n.value);
    }
}
} // namespace
