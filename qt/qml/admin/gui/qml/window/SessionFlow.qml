// The window's session flows: the login form as the main stack's first
// page, the page of the user's role once a session's data is loaded and the
// login form again when it goes, and the logout and the window's close,
// which first ask whether the abonents' test modes are reset and, if so,
// wait for the reset before they go on.
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: flow

    // The window's main stack (the login form, then the page of the role),
    // its bottom stack and its settings of the window ("Application_Window").
    required property StackView mainStack
    required property BottomStack bottomStack
    required property var windowSettings
    // The main stack's first page.
    readonly property alias loginPage: start_area_comp
    // The wait for the test modes' reset ends the program, not the session.
    property bool quitAfterTestModesReset: false

    function logOut() {
        if (priv.dataManager && priv.dataManager.enabledTestTones) {
            logout_dialog.open()
            return
        }
        flow.endSession()
    }
    // Every way out of a session closes the detached panel windows first, so
    // that each gives its panel back while the panel rows are still there
    // (a window left open would show its panel again beside the Manage
    // page's at the next login).
    function endSession() {
        appWindow.closeVx6xxWindows()
        priv.bridge.logOut()
    }

    // The window's close is held back while test modes are on, until the
    // user has answered.
    function close(event: var) {
        if (priv.dataManager && priv.dataManager.enabledTestTones && !appWindow.forceClose) {
            event.accepted = false
            closing_dialog.open()
        } else {
            appWindow.visibility = Window.Windowed
        }
        appWindow.closeVx6xxWindows()
    }

    function load() {
        const role = priv.bridge.currentUserRole
        if (priv.debug && appWindow.generalSettings.compactMode) {
            flow.mainStack.push(compact_area_comp, {}, StackView.Immediate)
        } else {
            if (role === OrvCommonUi.Enums.UserRole.Admin || role === OrvCommonUi.Enums.UserRole.Coordinator) {
                flow.mainStack.push(main_area_comp, {}, StackView.Immediate)
            } else if (role === OrvCommonUi.Enums.UserRole.Operator) {
                appWindow.visibility = Window.FullScreen
                if (priv.bridge.controllerModeEnabled) {
                    appWindow.controllerMode = true
                    appWindow.controlMode = Main.ControlMode.Extended
                    flow.mainStack.push(controller_mode_comp, {}, StackView.Immediate)
                } else {
                    appWindow.inOperatorArea = true
                    flow.mainStack.push(operator_area_comp, {}, StackView.Immediate)
                }
            }
            const stored = flow.windowSettings.bottomStackCurrentIndex
            if (appWindow.generalSettings.saveBottomStackState && flow.bottomStack.currentIndex === flow.bottomStack.emptyIndex
                    && !(stored === flow.bottomStack.vx6xxIndex && role === OrvCommonUi.Enums.UserRole.Operator))
                flow.bottomStack.currentIndex = stored
        }
        appWindow.dataLoaded = true
    }

    function unload() {
        if (appWindow.dataLoaded) {
            if (flow.mainStack.depth > 1)
                flow.mainStack.pop(StackView.Immediate)
            gc()
            if (priv.dataManager)
                priv.dataManager.clearAllData()
            gc()
        }
        if (appWindow.visibility === Window.FullScreen)
            appWindow.visibility = Window.Windowed
        appWindow.inOperatorArea = false
        appWindow.controllerMode = false
        if (appWindow.generalSettings.saveBottomStackState)
            flow.windowSettings.bottomStackCurrentIndex = flow.bottomStack.currentIndex
        if (flow.bottomStack.currentIndex !== flow.bottomStack.errorIndex)
            flow.bottomStack.currentIndex = flow.bottomStack.emptyIndex
        appWindow.dataLoaded = false
    }

    // Resets the abonents' test modes and waits until the server reports it
    // or has answered every reset request; then logs out, or ends the
    // program when the window was closing. Ending sooner would drop the
    // reset requests still on their way, or send them after the session:
    // they go one after the other, and the logout would pass them. The wait
    // starts first: a manager with nothing left to reset reports so within
    // the call.
    function resetTestModesThen(quit: bool) {
        flow.quitAfterTestModesReset = quit
        test_modes_reset_timer.start()
        priv.dataManager.resetAbonentTestModes()
    }

    function endTestModesWait() {
        test_modes_reset_timer.stop()
        if (flow.quitAfterTestModesReset)
            flow.quitWindowed()
        else
            flow.endSession()
    }

    function quitWindowed() {
        appWindow.forceClose = true
        appWindow.visibility = Window.Windowed
        // qmllint disable type
        Qt.callLater(Qt.quit)
        // qmllint enable type
    }

    Connections {
        target: priv.bridge
        function onDataLoadedChanged(data_loaded: bool) {
            if (!data_loaded)
                flow.unload()
            else if (!appWindow.dataLoaded)
                flow.load()
        }
    }
    Connections {
        target: priv.dataManager
        // Only a reset that is waited for ends the wait.
        function onTestModesReseted() {
            if (test_modes_reset_timer.running)
                flow.endTestModesWait()
        }
        // Each answer shows the server at work: the wait starts again, until
        // the last answer ends it.
        function onUnansweredTestModeResetsChanged() {
            if (!test_modes_reset_timer.running)
                return
            if (priv.dataManager.unansweredTestModeResets === 0)
                flow.endTestModesWait()
            else
                test_modes_reset_timer.restart()
        }
    }
    // How long the logout or the close waits for the server's next answer to
    // the reset, or for its report of the test modes reset.
    Timer {
        id: test_modes_reset_timer
        objectName: "testModesResetTimer"
        interval: 3000
        onTriggered: {
            // A server that stopped answering leaves resets unanswered: the
            // user learns that they may not have been done.
            if (priv.dataManager.unansweredTestModeResets > 0)
                priv.bridge.logError(qsTranslate("Main", "The server did not answer the reset of the abonents' test modes: some of them may still be on"),
                                     Enums.ErrorType.Error)
            flow.endTestModesWait()
        }
    }

    // The dialogs open only with a data manager.
    CommonResetTestModesDialog {
        id: logout_dialog
        objectName: "logoutDialog"
        onAccepted: flow.resetTestModesThen(false)
        onRejected: flow.endSession()
    }
    CommonResetTestModesDialog {
        id: closing_dialog
        objectName: "closingDialog"
        onAccepted: flow.resetTestModesThen(true)
        onRejected: flow.quitWindowed()
    }

    Component {
        id: start_area_comp
        LoginForm {
            stackView: flow.mainStack
            focus: true
        }
    }
    // The work pages of the roles.
    Component {
        id: main_area_comp
        MainArea {
            objectName: "mainAreaPage"
            isCurrent: StackView.status === StackView.Active
        }
    }
    Component {
        id: operator_area_comp
        OperatorTabArea {
            objectName: "operatorAreaPage"
            isCurrent: StackView.status === StackView.Active
            onlyOperatorMode: true
        }
    }
    Component {
        id: controller_mode_comp
        ControllerPanel { objectName: "controllerPanel" }
    }
    Component {
        id: compact_area_comp
        CompactMainArea { objectName: "compactAreaPage" }
    }
}
