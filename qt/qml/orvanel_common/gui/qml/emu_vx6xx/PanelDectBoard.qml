// One board slot of a panel with board slots, as the panel places it: the
// board of the panel's device whose RESET the panel's bridge hears as the
// reset of the board's DECT base: the controllers' ids cleared, the board's
// ids erased, and the base reset with the device's whole id table. A bridge
// or device without one of these members (the administrator's) is spared
// that call alone, quietly.
import QtQuick
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonBoard {
    id: board

    // The panel (a BaseArea) the board belongs to; null once it is gone.
    required property OrvCommonUi.BaseArea panel

    objectName: "board" + board.numOfBoard
    deviceObj: board.panel ? board.panel.deviceObj : null

    function resetDectBase() {
        const bridge = board.panel ? board.panel.bridgeObj : null;
        if (!bridge)
            return;
        const n = board.numOfBoard;
        board.dbgLog("reset of DECT board " + n);
        if (typeof bridge.resetDectCtrId === "function")
            bridge.resetDectCtrId();
        if (typeof bridge.eraseDectId === "function")
            bridge.eraseDectId(n);
        // Read after the ids were cleared, as the receiver then holds them.
        const ids = board.deviceObj ? board.deviceObj.dectCtrlId : undefined;
        if (typeof bridge.screenDect606MCtrlAction === "function" && ids !== undefined)
            bridge.screenDect606MCtrlAction(OrvCommonUi.Enums.DectClientStateParamId.DectBaseReset, n, 0, 0, ids);
    }

    onResetDectBoards: board.resetDectBase()
}
