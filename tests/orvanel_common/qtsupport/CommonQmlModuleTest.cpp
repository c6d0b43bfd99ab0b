// The static QML module "orvanel_common.gui" 1.0 as the views meet it: the
// enumeration namespace, the creatable validator and the four singletons,
// each made once per engine and shared by every file of that engine.

#include "QtTestApp.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
const QString kImport = QStringLiteral("import QtQml\nimport orvanel_common.gui 1.0 as OrvCommonUi\n");

const char* const kSingletons[] = {"EnumConvert", "EnumTranslator", "Helper", "Validator"};

// The instance a new file of `engine` sees under `name`.
QObject* SingletonSeenByANewFile(QQmlEngine& engine, const char* name, std::unique_ptr<QObject>& file)
{
    file = qttest::CreateFromQml(
        engine, kImport + QStringLiteral("QtObject { property QtObject s: OrvCommonUi.%1 }\n").arg(QLatin1String(name)));
    return file ? file->property("s").value<QObject*>() : nullptr;
}

TEST(CommonQmlModuleTest, EachSingletonIsOneInstancePerEngine)
{
    for (const char* name : kSingletons)
    {
        SCOPED_TRACE(name);
        auto engine = qttest::MakeEngine();
        std::unique_ptr<QObject> first;
        std::unique_ptr<QObject> second;
        QPointer<QObject> instance = SingletonSeenByANewFile(*engine, name, first);
        ASSERT_TRUE(instance);
        // Known once a file has imported the module.
        EXPECT_GE(qmlTypeId("orvanel_common.gui", 1, 0, name), 0);
        EXPECT_EQ(QString::fromLatin1(instance->metaObject()->className()),
                  QStringLiteral("OrvanelCommon::Ui::") + QLatin1String(name));
        EXPECT_EQ(SingletonSeenByANewFile(*engine, name, second), instance.data());

        {
            auto other = qttest::MakeEngine();
            std::unique_ptr<QObject> file;
            QObject* otherInstance = SingletonSeenByANewFile(*other, name, file);
            ASSERT_NE(otherInstance, nullptr);
            EXPECT_NE(otherInstance, instance.data());
        }
        // The other engine took only its own instance with it.
        EXPECT_TRUE(instance);
        EXPECT_EQ(SingletonSeenByANewFile(*engine, name, second), instance.data());

        // A singleton is not instantiated by a file.
        QQmlComponent component(engine.get());
        component.setData((kImport + QStringLiteral("OrvCommonUi.%1 {}\n").arg(QLatin1String(name))).toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/Singleton.qml")));
        std::unique_ptr<QObject> created(component.create());
        EXPECT_FALSE(created);

        first.reset();
        second.reset();
        engine.reset();
        // The engine owned its instance.
        EXPECT_FALSE(instance);
    }
}

TEST(CommonQmlModuleTest, CharacterByteLimitValidatorIsCreatable)
{
    auto engine = qttest::MakeEngine();
    // Declared inside another object, so that it is the plain class and not
    // the type of a document's root.
    auto scope = qttest::CreateFromQml(
        *engine, kImport + QStringLiteral("QtObject { property QtObject made: OrvCommonUi.CharacterByteLimitValidator {} }\n"));
    ASSERT_TRUE(scope);
    QObject* validator = scope->property("made").value<QObject*>();
    ASSERT_NE(validator, nullptr);
    EXPECT_STREQ(validator->metaObject()->className(), "OrvanelCommon::Ui::CharacterByteLimitValidator");
}

TEST(CommonQmlModuleTest, EnumsValuesAreReachedOnlyThroughTheirEnumeration)
{
    auto engine = qttest::MakeEngine();
    auto scope = qttest::CreateFromQml(*engine, kImport + QStringLiteral(
                                                              "QtObject {\n"
                                                              "  property var scoped: OrvCommonUi.Enums.DeviceType.VX604\n"
                                                              "  property bool unscoped: OrvCommonUi.Enums.VX604 === undefined\n"
                                                              "}\n"));
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->property("scoped").toInt(), 1);
    EXPECT_TRUE(scope->property("unscoped").toBool());
}
} // namespace
