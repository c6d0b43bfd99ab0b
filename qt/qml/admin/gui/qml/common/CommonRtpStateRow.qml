// The RTP stream lamps of a device row (or of the abonent of a device that
// always has one): the client's, then the server's, each only when the
// device reports it; a placeholder keeps the server's lamp in its place
// when the client's is not shown. Other rows, a device that reports no
// stream and a row without a model show nothing.
import QtQuick
import admin.gui

Row {
    id: root

    required property var labelParent
    // The table row's model: type, deviceAlwaysOneAbonent,
    // deviceHasRtpStreamInfo, deviceClientRtpStreamState,
    // deviceServerRtpStreamState.
    required property var tv_model

    readonly property var streamInfo: root.tv_model ? root.tv_model.deviceHasRtpStreamInfo : Enums.RtpStreamInfo.None
    readonly property bool clientShown: root.streamInfo === Enums.RtpStreamInfo.All
                                        || root.streamInfo === Enums.RtpStreamInfo.Client
    readonly property bool serverShown: root.streamInfo === Enums.RtpStreamInfo.All
                                        || root.streamInfo === Enums.RtpStreamInfo.Server

    function stateOf(value: var): int {
        return value === undefined || value === null ? 0 : value
    }

    spacing: 3
    visible: {
        if (!root.tv_model)
            return false
        const type = root.tv_model.type
        if (type === Enums.EntryType.Device
                || (type === Enums.EntryType.Abonent && root.tv_model.deviceAlwaysOneAbonent))
            return root.streamInfo !== Enums.RtpStreamInfo.None
        return false
    }

    CommonRtpStateBulb {
        id: clientBulb
        objectName: "clientBulb"
        visible: root.clientShown
        state: root.tv_model ? root.stateOf(root.tv_model.deviceClientRtpStreamState) : 0
        toolText: qsTranslate("Common", "Client")
        labelParent: root.labelParent
    }
    Item {
        objectName: "clientBulbPlaceholder"
        width: clientBulb.width
        height: clientBulb.height
        visible: !root.clientShown
    }
    CommonRtpStateBulb {
        objectName: "serverBulb"
        visible: root.serverShown
        state: root.tv_model ? root.stateOf(root.tv_model.deviceServerRtpStreamState) : 0
        toolText: qsTranslate("Common", "Server")
        labelParent: root.labelParent
    }
}
