// The main window's status tool bar over a real QML bridge, beside a bottom
// stack with the real error list: the state labels of the servers A and B
// follow the bridge's redundancy state (the current server's own state, the
// partner's as the current one reports it, the network, colour and the
// tooltip of an inactive server); the Errors button shows the error list's
// news until the user has seen them; the area buttons show by session and
// role and switch the bottom stack by its sizing mode; the settings button
// opens the menu of the area shown, whose entries reach the control area
// only where it offers them. The real window holds the bar in its footer.

#include "../../bridge/BridgeFixture.h"
#include "qml/MainWindowFixture.h"
#include "LoggingHost.h"
#include "rest_client/RestPollState.h"
#include "support/QmlViewHarness.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using StatusToolBarRole = OrvanelCommon::Ui::UserRole;

// The bottom stack's children.
constexpr int kStatusToolBarEmpty = 0;
constexpr int kStatusToolBarErrors = 1;
constexpr int kStatusToolBarControl = 2;
constexpr int kStatusToolBarPanels = 3;

// The window's bottom stack (the real error list, a control area that offers
// its menu's calls when `offered`, logging them) and the tool bar below it.
QString StatusToolBarHost(bool offered)
{
    const QString controlCalls = offered ? QStringLiteral(R"qml(
            function openAddCellsDialog() { host.log.push("openAddCellsDialog") }
            function clearAllAbonents() { host.log.push("clearAllAbonents") }
            function deleteAllCells() { host.log.push("deleteAllCells") }
)qml")
                                         : QString();
    return qttest::LoggingHostHead(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                                  "import QtQuick.Layouts\nimport admin.gui\n")) +
           QStringLiteral(R"qml(
    StackLayout {
        id: bottom_stack
        objectName: "bottomStack"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tool_bar.top }

        Item { id: empty_area }
        ErrorArea { id: error_area; objectName: "errorArea" }
        Item {
            id: control_area
%1
        }
        Item { id: vx6xx_area }
    }
    StatusToolBar {
        id: tool_bar
        objectName: "tool_bar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        bottomStack: bottom_stack
        errorArea: error_area
        controlArea: control_area
    }
}
)qml")
               .arg(controlCalls);
}

// The control cell model as far as the tool bar uses it, logging its calls.
constexpr char kStatusToolBarControlModel[] = R"qml(
import QtQml
QtObject {
    property list<string> calls: []
    function addCells(count) { calls.push("addCells(" + count + ")") }
}
)qml";

// Redundancy states: 0 Inactive, 1 Standby, 2 Active.
struct StatusToolBarServer
{
    int state;
    int partner; // the partner's state as this server reports it
    int net;
};

class StatusToolBarTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    // The host with the control area offering its calls or not, and the
    // control cell model published (as the log-keeping stand-in) or null.
    void Show(bool offered = false, bool withModel = false)
    {
        if (withModel)
        {
            QQmlComponent component(&harness.Engine());
            component.setData(kStatusToolBarControlModel, QUrl(QStringLiteral("qrc:/admin_gui_tests/ControlModel.qml")));
            controlModel.reset(component.create());
            ASSERT_NE(controlModel, nullptr) << component.errorString().toStdString();
        }
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness.SetContextProperty(QStringLiteral("_control_model"), controlModel.get());
        root = harness.Load(StatusToolBarHost(offered));
        ASSERT_NE(root, nullptr);
    }

    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    QVariant Run(QObject* scope, const QString& expression) { return harness.Eval(scope, expression); }
    std::string TakeLog() { return Run(QStringLiteral("host.take()")).toString().toStdString(); }
    int Shown() { return Run(QStringLiteral("bottom_stack.currentIndex")).toInt(); }
    void ShowArea(int index)
    {
        Run(QStringLiteral("bottom_stack.currentIndex = %1").arg(index));
        harness.Settle();
    }
    void Poll(bool currentB, StatusToolBarServer a, StatusToolBarServer b)
    {
        OrvanelCommon::RestPollState poll;
        poll.ServerStateA = a.state;
        poll.PartnerStateA = a.partner;
        poll.NetworkIdxA = static_cast<std::uint64_t>(a.net);
        poll.ServerStateB = b.state;
        poll.PartnerStateB = b.partner;
        poll.NetworkIdxB = static_cast<std::uint64_t>(b.net);
        EXPECT_EQ(poll.IsCurrentServerB(), currentB) << "the case's current server";
        static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).ApplyPollState(poll);
        harness.Settle();
    }
    // An entry of the error list: 1 warning, 2 error.
    void Report(const char* text, int type)
    {
        bridge->logError(QString::fromUtf8(text), type);
        harness.Settle();
    }
    void SignIn(bool loaded, StatusToolBarRole role)
    {
        bridge->setCurrentUserRole(role);
        bridge->setDataLoaded(loaded);
        harness.Settle();
        // The bar lays out the buttons shown for the next frame.
        harness.Grab();
    }
    // Colours as the screen takes them, 8 bits a channel.
    std::string Colour(QObject* scope, const QString& expression)
    {
        return Run(scope, expression).value<QColor>().name(QColor::HexArgb).toStdString();
    }
    bool Visible(const char* name) { return harness.Find(QString::fromUtf8(name))->isVisible(); }
    std::string Text(const char* name)
    {
        return harness.Find(QString::fromUtf8(name))->property("text").toString().toStdString();
    }
    // Opens the settings menu of the area shown; the menu that opened, if
    // any.
    QObject* OpenSettingsMenu()
    {
        harness.Click(harness.Find(QStringLiteral("toolBarSettingsButton")));
        harness.Grab();
        for (const char* name : {"errorAreaMenu", "controlAreaMenu"})
        {
            auto* menu = root->findChild<QObject*>(QString::fromLatin1(name));
            EXPECT_NE(menu, nullptr) << name;
            if (menu && menu->property("opened").toBool())
                return menu;
        }
        return nullptr;
    }
    void ClickEntry(QObject* menu, const char* name)
    {
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        harness.Click(entry);
        harness.Settle();
        EXPECT_FALSE(menu->property("opened").toBool()) << name;
    }

    guitest::QmlViewHarness harness;
    std::unique_ptr<QObject> controlModel;
    QQuickItem* root = nullptr;
};

TEST_F(StatusToolBarTest, TheStateLabelsShowTheCurrentServersViewWithTheNetworkAndTheOwnStatesColour)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    struct Label
    {
        const char* text;
        const char* colour; // evaluated in the label's scope
        bool underlined;
    };
    const struct
    {
        const char* name;
        bool currentB;
        StatusToolBarServer a, b;
        Label labelA, labelB;
    } cases[] = {
        {"A active on its second network, B standby",
         false, {2, 1, 1}, {1, 2, 0},
         {"Active (net 2)", "Style.colorGroup.greenText", true},
         {"Standby (net 1)", "palette.text", false}},
        {"A current: B reads as A reports it, coloured by its own state",
         false, {2, 0, 0}, {1, 2, 1},
         {"Active (net 1)", "Style.colorGroup.greenText", true},
         {"Inactive (net 2)", "palette.text", false}},
        {"B current, A unreachable: A as B reports it, red, no network",
         true, {0, 0, 0}, {2, 1, 1},
         {"Standby", "Style.colorGroup.redText", false},
         {"Active (net 2)", "Style.colorGroup.greenText", true}},
        {"both inactive: A is current",
         false, {0, 0, 1}, {0, 0, 1},
         {"Inactive", "Style.colorGroup.redText", true},
         {"Inactive", "Style.colorGroup.redText", false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poll(c.currentB, c.a, c.b);
        for (const auto& [stateName, headName, label] :
             {std::tuple{"serverAState", "serverALabel", c.labelA}, std::tuple{"serverBState", "serverBLabel", c.labelB}})
        {
            SCOPED_TRACE(stateName);
            QQuickItem* item = harness.Find(QString::fromLatin1(stateName));
            EXPECT_EQ(Text(stateName), label.text);
            EXPECT_EQ(Colour(item, QStringLiteral("color")), Colour(item, QString::fromLatin1(label.colour)));
            EXPECT_EQ(harness.Find(QString::fromLatin1(headName))->property("font").value<QFont>().underline(),
                      label.underlined);
        }
    }
}

TEST_F(StatusToolBarTest, AnInactiveServersLabelWarnsWhileTheMouseIsOverIt)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    const QString warning = QStringLiteral("The complex communication will be lost after switching servers. "
                                           "Please check your connection settings to server ");
    QQuickItem* labelA = harness.Find(QStringLiteral("serverAState"));
    QQuickItem* labelB = harness.Find(QStringLiteral("serverBState"));
    const auto hover = [&](QQuickItem* item)
    {
        QTest::mouseMove(&harness.View(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        harness.Settle();
    };
    const auto tipShown = [&](QQuickItem* item) { return Run(item, QStringLiteral("ToolTip.visible")).toBool(); };

    // B current and active, A unreachable although B reports it standby.
    Poll(true, {0, 0, 0}, {2, 1, 0});
    hover(labelA);
    EXPECT_TRUE(tipShown(labelA));
    EXPECT_EQ(Run(labelA, QStringLiteral("ToolTip.text")).toString(), warning + "A");
    hover(labelB);
    EXPECT_FALSE(tipShown(labelA)) << "only while the mouse is over it";
    EXPECT_FALSE(tipShown(labelB)) << "B is active";

    // A active and current, B inactive.
    Poll(false, {2, 0, 0}, {0, 2, 0});
    hover(labelA);
    hover(labelB);
    EXPECT_TRUE(tipShown(labelB));
    EXPECT_EQ(Run(labelB, QStringLiteral("ToolTip.text")).toString(), warning + "B");
    Poll(false, {2, 1, 0}, {1, 2, 0});
    EXPECT_FALSE(tipShown(labelB)) << "B came back";
}

TEST_F(StatusToolBarTest, TheErrorsButtonShowsTheNewsItsListHasUntilTheListIsShown)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    SignIn(true, StatusToolBarRole::Admin);
    QQuickItem* button = harness.Find(QStringLiteral("errorsButton"));
    struct Look
    {
        const char* text;
        const char* background;
        double opacity;
        const char* border;
    };
    const Look error{"Style.redText", "Style.errorButtonBkgColor", 1.0, "Style.redText"};
    const Look warning{"Style.warningButtonTxtColor", "Style.warningButtonBkgColor", 1.0, "Style.warningButtonTxtColor"};
    const Look plain{"palette.buttonText", "palette.button", 0.5, "palette.button"};
    const Look checked{"palette.buttonText", "palette.mid", 0.5, "palette.shadow"};
    const struct
    {
        const char* news; // 'w' a warning, 'e' an error, in order of arrival
        bool listShown;
        const Look& look;
    } cases[] = {
        {"", false, plain},  {"w", false, warning}, {"e", false, error}, {"we", false, error},
        {"ew", false, error}, {"", true, checked},  {"w", true, checked}, {"e", true, checked},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.news) + (c.listShown ? ", list shown" : ", control area shown"));
        Run(QStringLiteral("error_area.clear()"));
        ShowArea(c.listShown ? kStatusToolBarErrors : kStatusToolBarControl);
        for (const char* kind = c.news; *kind; ++kind)
            Report(*kind == 'e' ? "failed" : "beware", *kind == 'e' ? 2 : 1);
        EXPECT_EQ(Run(button, QStringLiteral("checked")).toBool(), c.listShown);
        EXPECT_EQ(Colour(button, QStringLiteral("contentItem.color")), Colour(button, QString::fromLatin1(c.look.text)));
        EXPECT_EQ(Colour(button, QStringLiteral("background.color")),
                  Colour(button, QString::fromLatin1(c.look.background)));
        EXPECT_DOUBLE_EQ(Run(button, QStringLiteral("background.opacity")).toDouble(), c.look.opacity);
        EXPECT_EQ(Colour(button, QStringLiteral("background.border.color")),
                  Colour(button, QString::fromLatin1(c.look.border)));
    }
}

TEST_F(StatusToolBarTest, TheNewsAreTakenAsReadOnAClickAndWhenTheListIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    SignIn(true, StatusToolBarRole::Admin);
    const auto news = [&] {
        return Run(QStringLiteral("[error_area.errorOccured, error_area.warningOccured].join()")).toString().toStdString();
    };
    // An error while the control area is shown; the click shows the list.
    ShowArea(kStatusToolBarControl);
    Report("failed", 2);
    EXPECT_EQ(news(), "true,false");
    harness.Click(harness.Find(QStringLiteral("errorsButton")));
    EXPECT_EQ(Shown(), kStatusToolBarErrors);
    EXPECT_EQ(news(), "false,false");
    EXPECT_EQ(Run(QStringLiteral("error_area.count")).toInt(), 1) << "the entries stay";

    // A warning while the list is shown stays unindicated, and leaving the
    // list does not raise it afterwards.
    Report("beware", 1);
    EXPECT_EQ(news(), "false,true");
    harness.Click(harness.Find(QStringLiteral("controlButton")));
    EXPECT_EQ(Shown(), kStatusToolBarControl);
    EXPECT_EQ(news(), "false,false");
    EXPECT_FALSE(Run(harness.Find(QStringLiteral("errorsButton")), QStringLiteral("warningIndication")).toBool());

    // A click on the shown list closes it and takes what came meanwhile.
    harness.Click(harness.Find(QStringLiteral("errorsButton")));
    Report("failed again", 2);
    harness.Click(harness.Find(QStringLiteral("errorsButton")));
    EXPECT_EQ(Shown(), kStatusToolBarEmpty);
    EXPECT_EQ(news(), "false,false");
}

TEST_F(StatusToolBarTest, TheAreaButtonsShowBySessionAndRole)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    const struct
    {
        bool loaded;
        StatusToolBarRole role;
        bool control;
        bool manage;
    } cases[] = {
        {false, StatusToolBarRole::Admin, false, false},      {true, StatusToolBarRole::Admin, true, true},
        {true, StatusToolBarRole::Coordinator, true, true},   {true, StatusToolBarRole::Operator, true, false},
        {false, StatusToolBarRole::Operator, false, false},   {true, StatusToolBarRole::Abonent, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.role)) + (c.loaded ? " loaded" : " not loaded"));
        SignIn(c.loaded, c.role);
        EXPECT_TRUE(Visible("errorsButton"));
        EXPECT_EQ(Visible("controlButton"), c.control);
        EXPECT_EQ(Visible("manageButton"), c.manage);
        EXPECT_TRUE(Visible("toolBarSettingsButton"));
    }
}

TEST_F(StatusToolBarTest, AClickOnTheShownAreasButtonClosesItOnlyWhileTheStacksAreResizable)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    SignIn(true, StatusToolBarRole::Admin);
    const char* resizable = "Main.BottomStackMode.Resizable";
    const char* oneRow = "Main.BottomStackMode.FixedControlOneRow";
    const char* fillHeight = "Main.BottomStackMode.FixedControlFillHeight";
    const struct
    {
        const char* mode;
        int shown;
        const char* button;
        int then;
    } cases[] = {
        {resizable, kStatusToolBarEmpty, "errorsButton", kStatusToolBarErrors},
        {resizable, kStatusToolBarErrors, "errorsButton", kStatusToolBarEmpty},
        {resizable, kStatusToolBarErrors, "controlButton", kStatusToolBarControl},
        {resizable, kStatusToolBarControl, "controlButton", kStatusToolBarEmpty},
        {resizable, kStatusToolBarPanels, "manageButton", kStatusToolBarEmpty},
        {resizable, kStatusToolBarControl, "manageButton", kStatusToolBarPanels},
        {oneRow, kStatusToolBarControl, "controlButton", kStatusToolBarControl},
        {oneRow, kStatusToolBarControl, "errorsButton", kStatusToolBarErrors},
        {oneRow, kStatusToolBarErrors, "errorsButton", kStatusToolBarErrors},
        {fillHeight, kStatusToolBarPanels, "manageButton", kStatusToolBarPanels},
        {fillHeight, kStatusToolBarEmpty, "manageButton", kStatusToolBarPanels},
        {fillHeight, kStatusToolBarControl, "controlButton", kStatusToolBarControl},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + ", area " + std::to_string(c.shown) + ", " + c.button);
        Run(QStringLiteral("appWindow.bottomStackMode = %1").arg(QLatin1String(c.mode)));
        ShowArea(c.shown);
        harness.Click(harness.Find(QString::fromLatin1(c.button)));
        EXPECT_EQ(Shown(), c.then);
        for (const char* name : {"errorsButton", "controlButton", "manageButton"})
            EXPECT_EQ(harness.Find(QString::fromLatin1(name))->property("checked").toBool(),
                      harness.Find(QString::fromLatin1(name))->property("index").toInt() == c.then)
                << name;
    }
}

TEST_F(StatusToolBarTest, TheSettingsButtonOpensTheMenuOfTheAreaShownOnly)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    SignIn(true, StatusToolBarRole::Admin);
    const struct
    {
        int shown;
        const char* menu; // none: no menu opens
    } cases[] = {
        {kStatusToolBarEmpty, nullptr},
        {kStatusToolBarErrors, "errorAreaMenu"},
        {kStatusToolBarControl, "controlAreaMenu"},
        {kStatusToolBarPanels, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        ShowArea(c.shown);
        QObject* menu = OpenSettingsMenu();
        EXPECT_EQ(menu ? menu->objectName().toStdString() : std::string("none"), c.menu ? c.menu : "none");
        if (menu)
        {
            harness.Key(Qt::Key_Escape);
            EXPECT_FALSE(menu->property("opened").toBool());
        }
        EXPECT_EQ(Shown(), c.shown) << "the menu changes nothing by opening";
    }
}

TEST_F(StatusToolBarTest, ClearAllErrorsEmptiesTheListAndItsNews)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    Report("beware", 1);
    Report("failed", 2);
    ShowArea(kStatusToolBarErrors);
    ASSERT_EQ(Run(QStringLiteral("error_area.count")).toInt(), 2);
    QObject* menu = OpenSettingsMenu();
    ClickEntry(menu, "clearAllErrorsItem");
    EXPECT_EQ(Run(QStringLiteral("error_area.count")).toInt(), 0);
    EXPECT_EQ(Run(QStringLiteral("error_area.errorOccured || error_area.warningOccured")).toBool(), false);
    EXPECT_EQ(Shown(), kStatusToolBarErrors);
}

TEST_F(StatusToolBarTest, TheControlAreasEntriesCallTheAreaAndItsCellsWhereOffered)
{
    ASSERT_NO_FATAL_FAILURE(Show(true, true));
    SignIn(true, StatusToolBarRole::Admin);
    ShowArea(kStatusToolBarControl);
    const struct
    {
        const char* entry;
        const char* text;
        const char* areaCall;
        const char* modelCall;
    } cases[] = {
        {"addCellItem", "Add cell", "", "addCells(1)"},
        {"addCellsItem", "Add cells...", "openAddCellsDialog", ""},
        {"clearAllCellsItem", "Clear all cells", "clearAllAbonents", ""},
        {"deleteAllCellsItem", "Delete all cells", "deleteAllCells", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        QObject* menu = OpenSettingsMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->findChild<QObject*>(QString::fromLatin1(c.entry))->property("text").toString().toStdString(),
                  c.text);
        ClickEntry(menu, c.entry);
        EXPECT_EQ(TakeLog(), c.areaCall);
        EXPECT_EQ(controlModel->property("calls").toStringList().join(',').toStdString(), c.modelCall);
        controlModel->setProperty("calls", QStringList());
    }
}

TEST_F(StatusToolBarTest, WithoutTheControlAreasCallsTheEntriesDoNothing)
{
    // The program publishes no control cell model yet and its control area
    // offers nothing: each entry is a click that reaches nothing and warns
    // nothing (the harness fails on any warning).
    ASSERT_NO_FATAL_FAILURE(Show(false, false));
    SignIn(true, StatusToolBarRole::Admin);
    ShowArea(kStatusToolBarControl);
    for (const char* entry : {"addCellItem", "addCellsItem", "clearAllCellsItem", "deleteAllCellsItem"})
    {
        SCOPED_TRACE(entry);
        ClickEntry(OpenSettingsMenu(), entry);
        EXPECT_EQ(TakeLog(), "");
        EXPECT_EQ(Shown(), kStatusToolBarControl);
    }
}

TEST_F(StatusToolBarTest, TheHelpTextIsTheWindowsAndWraps)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(Text("toolBarHelpText"), "");
    harness.AppWindow()->setProperty("toolBarHelpTextOperator", QStringLiteral("Speaks to the studio"));
    harness.Settle();
    EXPECT_EQ(Text("toolBarHelpText"), "Speaks to the studio");
}

TEST_F(StatusToolBarTest, TheTextsReadRussianInTheRussianInterface)
{
    ASSERT_NO_FATAL_FAILURE(Show(true, true));
    SignIn(true, StatusToolBarRole::Admin);
    Poll(false, {2, 1, 0}, {0, 2, 0});
    const char* const names[] = {"errorsButton", "controlButton", "manageButton", "serverAState"};
    const struct
    {
        OrvanelCommon::Ui::UiLanguage language;
        std::vector<std::string> texts; // in the order of `names`
        const char* clearErrors;
        const char* addCells;
        const char* tip;
    } cases[] = {
        {OrvanelCommon::Ui::UiLanguage::ru_RU,
         {"Ошибки", "Контроль", "Управление", "Активен (сеть 1)"},
         "Очистить все ошибки",
         "Добавить ячейки...",
         "Связь с комплексом будет потеряна после переключения серверов. Проверьте настройки подключения к серверу B"},
        {OrvanelCommon::Ui::UiLanguage::en_US,
         {"Errors", "Control", "Manage", "Active (net 1)"},
         "Clear all errors",
         "Add cells...",
         "The complex communication will be lost after switching servers. Please check your connection settings to "
         "server B"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        bridge->setUiLanguage(c.language);
        harness.Engine().retranslate();
        harness.Settle();
        std::vector<std::string> texts;
        for (const char* name : names)
            texts.push_back(Text(name));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(root->findChild<QObject*>(QStringLiteral("clearAllErrorsItem"))->property("text").toString().toStdString(),
                  c.clearErrors);
        EXPECT_EQ(root->findChild<QObject*>(QStringLiteral("addCellsItem"))->property("text").toString().toStdString(),
                  c.addCells);
        EXPECT_EQ(Run(harness.Find(QStringLiteral("serverBState")), QStringLiteral("ToolTip.text")).toString().toStdString(),
                  c.tip);
    }
}

// The real window: the bar is its footer, over its own bottom stack.
class StatusToolBarWindowTest : public OrvAdmin::testdouble::MainWindowFixture
{
};

TEST_F(StatusToolBarWindowTest, TheWindowsFooterIsTheBarOverItsBottomStack)
{
    ASSERT_NE(Start(), nullptr);
    auto* bar = qobject_cast<QQuickItem*>(Named("tool_bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Eval(QStringLiteral("appWindow.footer")).value<QObject*>(), bar);
    EXPECT_TRUE(bar->isVisible());
    const auto shown = [&](const char* name) { return qobject_cast<QQuickItem*>(Named(name))->isVisible(); };
    EXPECT_TRUE(shown("errorsButton"));
    EXPECT_FALSE(shown("controlButton")) << "before login only Errors";
    EXPECT_FALSE(shown("manageButton"));

    // The window's own predicate decides about the network.
    OrvanelCommon::RestPollState poll;
    poll.ServerStateA = 1;
    poll.NetworkIdxA = 1;
    poll.ServerStateB = 2;
    poll.PartnerStateB = 1;
    static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(*bridge).ApplyPollState(poll);
    Settle();
    EXPECT_EQ(Named("serverAState")->property("text").toString(), QStringLiteral("Standby (net 2)"));
    EXPECT_EQ(Named("serverBState")->property("text").toString(), QStringLiteral("Active (net 1)"));

    bridge->logError(QStringLiteral("failed"), 2);
    Settle();
    Click(qobject_cast<QQuickItem*>(Named("errorsButton")));
    EXPECT_EQ(Eval(QStringLiteral("bottom_stack.currentIndex")).toInt(), kStatusToolBarErrors);
    EXPECT_FALSE(Eval(QStringLiteral("error_area.errorOccured")).toBool());
    LogIn(StatusToolBarRole::Coordinator);
    EXPECT_TRUE(shown("controlButton"));
    EXPECT_TRUE(shown("manageButton"));
}
} // namespace
