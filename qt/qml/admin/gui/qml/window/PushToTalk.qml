// Push-to-talk: while the controller panel is shown and push-to-talk is
// allowed, the bridge takes Space from every control and a press holds the
// client's microphone on until the release. A release that comes before the
// server reports the microphone on switches it off once it does.
import QtQuick

Item {
    id: talk

    // A release came before the microphone was reported on.
    property bool releasePending: false

    function possible(): bool {
        return appWindow.pushToTalkAllowed && appWindow.dataLoaded && appWindow.controllerMode
            && appWindow.canToggleMic
    }
    function begin() {
        if (!possible())
            return
        if (appWindow.pushToTalkInProgress) {
            // Held again before the microphone came on: the release is void.
            releasePending = false
            return
        }
        if (appWindow.micEnabled)
            return
        appWindow.toggleMic()
        appWindow.pushToTalkInProgress = true
    }
    function end() {
        if (!possible() || !appWindow.pushToTalkInProgress)
            return
        if (!appWindow.micEnabled) {
            releasePending = true
            return
        }
        appWindow.toggleMic()
        appWindow.pushToTalkInProgress = false
    }

    Binding {
        target: priv.bridge
        property: "interceptSpace"
        value: appWindow.controllerMode && appWindow.pushToTalkAllowed
    }
    Connections {
        target: priv.bridge
        function onSpacePressed() { appWindow.pushToTalkBegin() }
        function onSpaceReleased() { appWindow.pushToTalkEnd() }
        // A press a session ends with is over: the next session starts
        // without one.
        function onDataLoadedChanged() {
            talk.releasePending = false
            appWindow.pushToTalkInProgress = false
        }
    }
    Connections {
        target: appWindow
        function onMicEnabledChanged() {
            if (appWindow.micEnabled && talk.releasePending) {
                talk.releasePending = false
                talk.end()
            }
        }
    }
}
