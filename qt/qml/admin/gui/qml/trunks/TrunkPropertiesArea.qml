// The properties of one trunk, the right-hand panel of the Trunks tab: its
// common settings, this system's end ("Self") and the partner's end with
// their servers and link states, and the trunk's own addresses on this
// system's servers. Every edit goes into the trunk object at once; the tab
// sends or discards them. The panel tells the tab whether every address is
// well formed and, when asked, marks the first one that is not.
//
// Reads the root-context name `_icom_data_manager` (the identifier rule).
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: panel

    required property bool inTrunkCreationMode
    // The trunk shown (a TrunkStateObject), or null: the panel is hidden and
    // its parts keep the objects they had.
    property var trunkData: null
    readonly property bool validCtrl: self_side.validCtrl && partner_side.validCtrl && self_props.validCtrl
    // The identifier field shows the identifier the trunk holds, and it is
    // not empty.
    readonly property bool hasIdentifier: common_props.hasIdentifier

    // The partner's end first, then this system's, then the trunk's own
    // addresses: only the first malformed field is marked.
    function validate(): bool {
        return partner_side.validate() && self_side.validate() && self_props.validate()
    }
    // The parts take the trunk's objects once per change of the trunk.
    function handOver() {
        const trunk = panel.trunkData
        if (!trunk)
            return
        const data = trunk.dataObj
        const status = trunk.statusObj
        common_props.trunkData = data
        self_side.trunkData = data ? data.sideX : null
        self_side.trunkSideStatus = status ? status.xStatus : null
        partner_side.trunkData = data ? data.sideY : null
        partner_side.trunkSideStatus = status ? status.yStatus : null
        self_props.trunkData = data ? data.sideX : null
    }

    visible: panel.trunkData !== null && panel.trunkData !== undefined
    spacing: Style.defaultMargin

    onTrunkDataChanged: panel.handOver()
    Component.onCompleted: panel.handOver()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    TrunkCommonProperties {
        id: common_props
        objectName: "trunkCommonProperties"
        inTrunkCreationMode: panel.inTrunkCreationMode
        idPattern: ctx.dataManager.regexIdPattern()
    }
    TrunkSideDataArea {
        id: self_side
        objectName: "trunkSelfSide"
        type: TrunkSideDataArea.AreaType.Self
        displayTitle: qsTranslate("TrunksTabArea", "Self")
    }
    TrunkSideDataArea {
        id: partner_side
        objectName: "trunkPartnerSide"
        type: TrunkSideDataArea.AreaType.Partner
        displayTitle: qsTranslate("TrunksTabArea", "Partner")
    }
    TrunkSelfProperties {
        id: self_props
        objectName: "trunkSelfProperties"
    }
}
