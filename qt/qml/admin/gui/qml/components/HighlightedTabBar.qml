// The tab bar of a tabbed area: its buttons (`HighlightedTabButton`) show
// the checked tab in the highlight colour while `highlighted` is true, which
// the area binds to its focus. Built on the Basic style's tab bar whatever
// style the application uses.
//
// Tabs wider together than the bar scroll: an arrow at each end steps
// towards that end while there is more there, the mouse wheel scrolls, and
// the checked tab is brought into view whenever it or the bar's width
// changes. Buttons of no explicit width share the bar's width, so only a
// bar whose buttons keep their own widths can overflow.
import QtQuick
import QtQuick.Controls.Basic

TabBar {
    id: control

    property bool highlighted: true
    // Whether the tabs are wider together than the bar (set by the delayed
    // binding below).
    property bool overflows: false
    readonly property bool canScrollBack: control.overflows && tab_view.contentX > tab_view.originX + 0.5
    readonly property bool canScrollForward: control.overflows
                                             && tab_view.contentX + tab_view.width
                                                < tab_view.originX + tab_view.contentWidth - 0.5
    readonly property int arrowWidth: Math.round(control.font.pixelSize * 1.4)

    // Moves the tabs by `delta` pixels (forward for a positive one), within
    // their ends.
    function scrollBy(delta: real) {
        const last = tab_view.originX + Math.max(0, tab_view.contentWidth - tab_view.width)
        tab_view.contentX = Math.max(tab_view.originX, Math.min(last, tab_view.contentX + delta))
    }
    // Brings the checked tab whole into view.
    function showCurrentTab() {
        if (control.currentIndex >= 0 && control.overflows)
            tab_view.positionViewAtIndex(control.currentIndex, ListView.Contain)
        else if (!control.overflows)
            tab_view.contentX = tab_view.originX
    }

    font.pixelSize: 14
    leftPadding: control.overflows ? control.arrowWidth : 0
    rightPadding: control.overflows ? control.arrowWidth : 0

    // At the end of the turn: the tabs are laid out in the new width by then.
    function showCurrentTabLater() {
        // qmllint disable type
        Qt.callLater(control.showCurrentTab)
        // qmllint enable type
    }

    onCurrentIndexChanged: control.showCurrentTabLater()
    onWidthChanged: control.showCurrentTabLater()
    onOverflowsChanged: control.showCurrentTabLater()

    // Delayed: the arrows' room narrows the tabs that share the bar's width,
    // which this measures. Against the whole bar, so that such tabs, which
    // never need more than the bar, never make it scroll.
    Binding {
        target: control
        property: "overflows"
        delayed: true
        value: tab_view.contentWidth > control.width + 0.5
    }

    // The bar reads its tabs' view by id.
    // qmllint disable deferred-property-id
    contentItem: ListView {
        id: tab_view

        objectName: "tabBarView"
        model: control.contentModel
        currentIndex: control.currentIndex
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        highlightMoveDuration: 0
        clip: control.overflows
    }

    // qmllint enable deferred-property-id

    // The arrows and the wheel live in the background, which spans the whole
    // bar beneath the tabs: they are no tabs of the bar.
    // qmllint disable deferred-property-id
    background: Rectangle {
        color: control.palette.window

        // The wheel over the tabs scrolls them by a third of the bar per
        // notch, either wheel direction.
        WheelHandler {
            objectName: "tabBarWheel"
            target: null
            enabled: control.overflows
            onWheel: event => {
                const delta = event.angleDelta.y !== 0 ? -event.angleDelta.y : event.angleDelta.x
                control.scrollBy(delta / 120 * Math.max(40, tab_view.width / 3))
            }
        }

        Repeater {
            model: [false, true]

            delegate: Rectangle {
                id: arrow

                required property bool modelData
                readonly property bool forward: arrow.modelData
                readonly property bool active: arrow.forward ? control.canScrollForward : control.canScrollBack

                objectName: arrow.forward ? "tabBarForwardArrow" : "tabBarBackArrow"
                visible: control.overflows
                x: arrow.forward ? parent.width - arrow.width : 0
                width: control.arrowWidth
                height: parent.height
                color: arrow_tap.pressed ? control.palette.midlight : control.palette.button

                Text {
                    anchors.centerIn: parent
                    text: arrow.forward ? "\u25B6" : "\u25C0"
                    font.pixelSize: Math.round(control.font.pixelSize * 0.7)
                    color: arrow.active ? control.palette.buttonText : control.palette.mid
                }
                TapHandler {
                    id: arrow_tap
                    enabled: arrow.active
                    onTapped: control.scrollBy((arrow.forward ? 1 : -1) * Math.max(40, tab_view.width / 2))
                }
            }
        }
    }
    // qmllint enable deferred-property-id
}
