/*
 * Registers a global environment that holds the application while the tests run, and offers
 * helpers that build QML objects in an engine and call into them. CreateSingletonCaller wraps a
 * singleton in a small QML object made by CreateFromQml, and CallSingleton then reaches its
 * methods through that object. QML errors become test failures carrying the error text.
 */
#include "QtTestApp.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// The common modules are linked in statically, as into the program: their
// plugins make "orvanel_common.gui" and "qt_common_gui" known to every engine
// of the programs that share this application.
Q_IMPORT_QML_PLUGIN(orvanel_common_guiPlugin)
Q_IMPORT_QML_PLUGIN(qt_common_guiPlugin)

namespace qttest
{
namespace
{
class QtApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Qt Quick paints in software, so a test can grab what a window shows
        // without a graphics device.
        qputenv("QT_QUICK_BACKEND", "software");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // QGuiApplication keeps references to argc and argv, so they are members that outlive m_app.
    int m_argc = 1;
    char m_name[16] = "qt_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

// The initialiser registers the environment before main runs; the test framework takes ownership
// and deletes it.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
} // namespace

std::unique_ptr<QQmlEngine> MakeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}

std::unique_ptr<QObject> CreateFromQml(QQmlEngine& engine, const QString& qml)
{
    QQmlComponent component(&engine);
    // The text has no file, so this URL is what error messages name and relative references
    // resolve against.
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/Test.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
}

std::unique_ptr<QObject> CreateSingletonCaller(QQmlEngine& engine, const QString& singleton)
{
    return CreateFromQml(engine, QStringLiteral("import QtQml\nimport orvanel_common.gui as OrvCommonUi\n"
                                                "QtObject {\n"
                                                "  function call(method, args) {\n"
                                                "    const s = OrvCommonUi.%1; return s[method].apply(s, args); }\n"
                                                "}\n")
                                     .arg(singleton));
}

QVariant CallSingleton(QObject* caller, const char* method, const QVariantList& args)
{
    QVariant result;
    // An untyped QML function takes and returns QVariant, so the arguments must be passed as that
    // type for the call to be found. The list in `args` arrives as the array that `apply` spreads.
    EXPECT_TRUE(QMetaObject::invokeMethod(caller, "call", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, QString::fromLatin1(method)), Q_ARG(QVariant, args)))
        << method;
    return result;
}

QVariant Evaluate(QQmlEngine& engine, QObject* scope, const QString& expression)
{
    // An object not created by QML has no context of its own, so the root context serves it, as it
    // does a null scope.
    QQmlContext* context = scope && qmlContext(scope) ? qmlContext(scope) : engine.rootContext();
    QQmlExpression evaluated(context, scope, expression);
    bool undefined = false;
    const QVariant result = evaluated.evaluate(&undefined);
    // An undefined result is no failure by itself; an error during evaluation is.
    EXPECT_FALSE(evaluated.hasError()) << evaluated.error().toString().toStdString() << " in " << expression.toStdString();
    return result;
}
} // namespace qttest
