// The test-mode submenu of one abonent in the context menu of the
// configuration objects: its entries are made for the abonent it gets, and
// made anew when it gets another; which parts are on and which may be
// switched the main window's rules tell. Its texts belong to the context
// menu.
pragma ComponentBehavior: Bound
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

DynamicMenu {
    id: testMenu

    // The abonent it acts on, and its test mode as a number.
    required property var abonent
    required property int testMode
    // The main window, whose functions tell which parts of a test mode are
    // on and which may be switched; untyped: the window holds the views
    // that hold this menu, and a file cannot name a type that holds it.
    required property var mainWindow

    // The words of the parts that are on, joined by "; "; empty when
    // none is.
    function partsText(): string {
        const window = testMenu.mainWindow
        const mode = testMenu.testMode
        const words = [window.tone1Enabled(mode) ? qsTranslate("BaseMenu", "tone#1") : "",
                       window.tone2Enabled(mode) ? qsTranslate("BaseMenu", "tone#2") : "",
                       window.loopEnabled(mode) ? qsTranslate("BaseMenu", "loop") : "",
                       window.loopBackEnabled(mode) ? qsTranslate("BaseMenu", "loop back") : ""]
        let text = ""
        for (const word of words) {
            if (word !== "")
                text = text === "" ? word : text + "; " + word
        }
        return text
    }
    function entryRecord(text: string, mode: int, on: bool, available: bool): var {
        const abonent = testMenu.abonent
        return {
            object: testMenu.objectFromComponent(testEntryComponent, {
                text: text, checked: on, enabled: available,
                behaviour: {run: () => abonent.setAndResolveTestMode(mode)}
            }),
            isMenu: false
        }
    }
    function rebuild() {
        testMenu.removeAll()
        const abonent = testMenu.abonent
        if (!abonent)
            return
        const mode = testMenu.testMode
        const window = testMenu.mainWindow
        const items = [
            testMenu.entryRecord(qsTranslate("BaseMenu", "Tone#1"), OrvCommonUi.Enums.ETestMode.Tone,
                                 window.tone1Enabled(mode), window.tone1Available(mode)),
            testMenu.entryRecord(qsTranslate("BaseMenu", "Tone#2"), OrvCommonUi.Enums.ETestMode.Tone2,
                                 window.tone2Enabled(mode), window.tone2Available(mode))
        ]
        const dectBoard = abonent.deviceType === OrvCommonUi.Enums.DeviceType.VX604
                && abonent.boardType === OrvCommonUi.Enums.Vx604BoardType.DECT
        if (!dectBoard) {
            items.push(testMenu.entryRecord(qsTranslate("BaseMenu", "Loop"), OrvCommonUi.Enums.ETestMode.Loop,
                                            window.loopEnabled(mode), window.loopAvailable(mode)))
            items.push(testMenu.entryRecord(qsTranslate("BaseMenu", "Loop back"), OrvCommonUi.Enums.ETestMode.LoopBack,
                                            window.loopBackEnabled(mode), window.loopBackAvailable(mode)))
        }
        testMenu.appendItems(items)
    }

    title: {
        const parts = testMenu.partsText()
        return qsTranslate("BaseMenu", "Test mode") + " (" + (parts !== "" ? parts : qsTranslate("BaseMenu", "off")) + ")"
    }

    onAbonentChanged: testMenu.rebuild()
    Component.onCompleted: testMenu.rebuild()

    Component {
        id: testEntryComponent

        CommonContextMenuItem {
            property var behaviour: null

            checkable: true
            onTriggered: {
                if (behaviour)
                    behaviour.run()
            }
        }
    }
}
