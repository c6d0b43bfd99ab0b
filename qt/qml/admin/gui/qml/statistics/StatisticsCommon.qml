// The pieces the logging pages share, used by their qualified names
// (`StatisticsCommon.RequestButtons`); this item itself is never shown.
//
// Filter fields publish into a page's filter list: entries {key, value},
// at most one per key, an entry that changes removed and appended again,
// so that the list keeps the order in which its entries were last set. The
// request bar sends the entries whose keys the page accepts as request
// headers; the new-rows puller brings the system log's newer lines.
//
// The page hands each piece what it reads as typed properties (its
// `filters`, `filterNames`, `loadedCount` and the tab area's service
// chooser) and takes the changed filter list back through `newFilters`; the
// pieces read one root-context name themselves, `_qml_bridge` (where
// failures are reported). Not a bound file: other files create its inline
// components.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    // The filter list rules and the request texts every piece uses.
    component FilterRules: QtObject {
        // `filters` without the entries of `key`, followed by {key, value}
        // when there is a value (undefined or "" is none). A new list: the
        // page's own is never changed in place.
        function replaced(filters: var, key: string, value: var): var {
            const kept = Array.from(filters ?? []).filter(entry => entry.key !== key)
            if (value !== undefined && value !== null && value !== "")
                kept.push({ "key": key, "value": value })
            return kept
        }

        // A local time "yyyy-MM-dd hh:mm:ss" as the service reads it: the
        // instant in UTC with milliseconds, a blank for the "T", no "Z".
        // Undefined for any other text (a month 13, a missing second).
        function utcFilterTime(text: string): var {
            if (text === "")
                return undefined
            const date = Date.fromLocaleString(Qt.locale("en_US"), text, "yyyy-MM-dd hh:mm:ss")
            if (isNaN(date.getTime()))
                return undefined
            return date.toISOString().replace("T", " ").replace("Z", "")
        }

        // A filter value as a header value: line breaks and other control
        // characters are left out, so that a pasted text can never end the
        // header and start another one.
        function headerValue(value: var): string {
            return String(value).replace(/[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g, "")
        }

        function now(): string {
            return Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss")
        }

        // The report of a request `xhr` that got no status 200. Status 0:
        // no answer arrived whole; the program's network access says why
        // in the reason phrase (refused, timed out, certificate refused,
        // too large, redirect refused). Any other status is told with its
        // reason and only the start of the body: a failed answer may be
        // long.
        function failureText(xhr: var, url: string): string {
            const reason = shortText(xhr.statusText, 200)
            if (xhr.status === 0)
                return qsTr("Error: ") + (reason !== "" ? reason : qsTr("no answer")) + ": " + url
            const body = shortText(xhr.responseText, 160)
            return qsTr("Last operation to db server ") + url + qsTr(" failed: ") + xhr.status
                    + (reason !== "" ? " " + reason : "") + (body !== "" ? ": " + body : "")
        }

        // `text` on one line, blanks and control characters as single
        // spaces, cut after `limit` characters.
        function shortText(text: var, limit: int): string {
            const flat = String(text ?? "").replace(/[\s\u0000-\u001f\u007f-\u009f]+/g, " ").trim()
            return flat.length > limit ? flat.slice(0, limit) + "\u2026" : flat
        }

        function report(text: string) {
            // qmllint disable unqualified
            _qml_bridge.logError(text)
            // qmllint enable unqualified
        }
    }

    // A date and time ("yyyy-MM-dd hh:mm:ss", local): publishes the UTC
    // form on every change of the text, no entry for a text that does not
    // read.
    component DateTimeFilterPattern: CommonDateTimeFilterTextField {
        id: date_field

        required property string filterName
        required property var filters
        signal newFilters(var newFilters)

        // As wide as the wider of its placeholder and a whole date and time
        // (the digits of a font are as wide as one another), with 2 pixels
        // for the cursor after the last digit: neither is ever cut at its
        // natural width.
        implicitWidth: Math.ceil(Math.max(placeholder_metrics.advanceWidth, value_metrics.advanceWidth))
                       + date_field.leftPadding + date_field.rightPadding + 2
        Layout.fillWidth: true

        onTextChanged: date_field.newFilters(date_rules.replaced(date_field.filters, date_field.filterName,
                                                                 date_rules.utcFilterTime(date_field.text)))

        FilterRules { id: date_rules }
        TextMetrics {
            id: placeholder_metrics
            font: date_field.font
            text: date_field.placeholderText
        }
        TextMetrics {
            id: value_metrics
            font: date_field.font
            text: "0000-00-00 00:00:00"
        }
    }

    // Checked gives the value true (sent as "true"); unchecked none.
    // Publishes on the user's toggles only.
    component CheckFilterPattern: CommonOrvAdminCheckBox {
        id: check_field

        required property string filterName
        required property var filters
        signal newFilters(var newFilters)

        Layout.fillWidth: true

        onToggled: check_field.newFilters(check_rules.replaced(check_field.filters, check_field.filterName,
                                                               check_field.checked ? true : undefined))

        FilterRules { id: check_rules }
    }

    // A text as typed, none when empty. Publishes the page's list with it
    // on every change of the text.
    component TextFilterPattern: CommonOrvTextField {
        id: text_field

        required property string filterName
        // The page's filter list.
        required property var filters
        signal newFilters(var newFilters)

        Layout.fillWidth: true

        onTextChanged: text_field.newFilters(text_rules.replaced(text_field.filters, text_field.filterName,
                                                                  text_field.text))

        FilterRules { id: text_rules }
    }

    // A choice among entries {number, string}, entry 0 standing for all
    // values (no entry). An editable box also publishes its typed text when
    // Enter is pressed in it and when it loses the focus.
    component ComboFilterPattern: ComboBox {
        id: combo_field

        required property string filterName
        required property var sourceFilters
        signal newFilters(var newFilters)

        // The typed text, unless the box stands on the entry for all values.
        function updateFilter() {
            const typed = combo_field.currentIndex !== 0 ? combo_field.editText : ""
            combo_field.newFilters(combo_rules.replaced(combo_field.sourceFilters, combo_field.filterName, typed))
        }

        // The entry whose number is the current index.
        function chosenValue(): var {
            if (combo_field.currentIndex === 0)
                return undefined
            const entries = Array.from(combo_field.model ?? [])
            const entry = entries.find(item => item.number === combo_field.currentIndex)
            return entry ? entry.string : undefined
        }

        textRole: "string"
        valueRole: "number"
        Layout.fillWidth: true

        // An editable box leaves its entries for a text typed and accepted
        // that none of them holds: that text is the value then, whichever of
        // the two signals comes first.
        onCurrentIndexChanged: {
            if (combo_field.editable && combo_field.currentIndex === -1) {
                combo_field.updateFilter()
                return
            }
            combo_field.newFilters(combo_rules.replaced(combo_field.sourceFilters, combo_field.filterName,
                                                        combo_field.chosenValue()))
        }
        onAccepted: {
            if (combo_field.editable)
                combo_field.updateFilter()
        }
        onActiveFocusChanged: {
            if (combo_field.editable && !combo_field.activeFocus)
                combo_field.updateFilter()
        }
        Component.onCompleted: combo_field.currentIndex = 0

        FilterRules { id: combo_rules }
    }

    // Request and Export of a page. Request fetches `url` with the page's
    // accepted filters as headers while a modal busy dialog holds the window
    // (Escape aborts) and hands a body of status 200 to `model`; Export
    // writes the model's rows into an xlsx file. Request is off while the
    // chooser names no service (the page's URL would be a bare path) and
    // while a filter field holds a text it cannot take (the request would
    // go without that filter, as if the field were empty).
    component RequestButtons: RowLayout {
        id: request_bar

        required property var model
        // The page's filter list, the header names it sends and its row
        // count (Export needs rows).
        required property var filters
        required property var filterNames
        required property int loadedCount
        // The tab area's chooser of the query service.
        required property ComboBox serviceChooser
        property string url: ""
        property string resultMsg: ""
        // True only while the user's Escape aborts the request.
        property bool escaped: false
        // The request in flight, null when none runs.
        property var xhrLogs: null
        // Called before the headers are set: a page rebuilds a derived
        // filter entry there.
        property var updateFilterPatternCallback: null
        // False while one of the page's filter fields holds a text that is
        // not a filter value.
        property bool filtersValid: true
        // The objectName of the button at the bar's right end that opens
        // the page's columns menu; no button when empty.
        property string columnsMenuName: ""
        readonly property bool serviceChosen: {
            const chooser = request_bar.serviceChooser
            return !!chooser && chooser.count > 0 && chooser.currentIndex >= 0
                && !!chooser.valueAt(chooser.currentIndex)
        }

        // The columns menu button was clicked.
        signal columnsMenuRequested(Item button)

        function forceFocusOnRequestBtn() {
            request_button.forceActiveFocus()
        }

        function sendRequest() {
            if (!request_bar.serviceChosen || !request_bar.filtersValid || request_bar.xhrLogs)
                return
            request_bar.resultMsg = ""
            const url = request_bar.url
            const xhr = new XMLHttpRequest()
            request_bar.xhrLogs = xhr
            xhr.open("GET", url)
            if (request_bar.updateFilterPatternCallback)
                request_bar.updateFilterPatternCallback()
            const accepted = Array.from(request_bar.filterNames ?? [])
            const entries = Array.from(request_bar.filters ?? [])
            for (const entry of entries) {
                if (accepted.includes(entry.key))
                    xhr.setRequestHeader(entry.key, request_rules.headerValue(entry.value))
            }
            xhr.onreadystatechange = () => {
                if (xhr.readyState === XMLHttpRequest.DONE)
                    request_bar.finish(xhr, url)
            }
            xhr.send()
            loading_dialog.open()
        }

        function finish(xhr: var, url: string) {
            if (xhr !== request_bar.xhrLogs)
                return
            request_bar.xhrLogs = null
            loading_dialog.close()
            if (xhr.status === 200) {
                request_bar.model.setJsonData(xhr.responseText)
                request_bar.resultMsg = qsTr("Last loaded on ") + request_rules.now()
                return
            }
            if (xhr.status !== 0 || !request_bar.escaped)
                request_rules.report(request_rules.failureText(xhr, url))
            request_bar.resultMsg = qsTr("Last loaded failed on ") + request_rules.now()
        }

        function cancel() {
            const xhr = request_bar.xhrLogs
            if (!xhr)
                return
            request_bar.escaped = true
            xhr.abort()
            request_bar.escaped = false
        }

        Button {
            id: request_button
            objectName: "requestButton"
            text: qsTr("Request")
            enabled: request_bar.serviceChosen && request_bar.filtersValid
            onPressed: request_bar.sendRequest()
            Keys.onReturnPressed: request_bar.sendRequest()
            Keys.onEnterPressed: request_bar.sendRequest()
        }
        Button {
            objectName: "exportButton"
            text: qsTr("Export")
            enabled: request_bar.loadedCount > 0
            onClicked: xlsx_dialog.open()
        }

        CommonLoadingDialog {
            id: loading_dialog
            objectName: "requestLoadingDialog"
            onOpened: {
                if (request_bar.xhrLogs)
                    request_bar.resultMsg = qsTr("Press Escape to cancel the operation")
            }
            onEscaped: request_bar.cancel()
        }
        CommonXlsxFileDialog {
            id: xlsx_dialog
            objectName: "requestXlsxDialog"
            onAccepted: request_bar.model.writeXslxFile(String(xlsx_dialog.selectedFile))
        }

        Item {
            visible: request_bar.columnsMenuName !== ""
            Layout.fillWidth: true
        }
        CommonIconButton {
            id: columns_menu_button
            objectName: request_bar.columnsMenuName
            visible: request_bar.columnsMenuName !== ""
            icon.source: Icons.settingsButton
            ToolTip.text: qsTranslate("StatisticsArea", "Settings menu")
            onClicked: request_bar.columnsMenuRequested(columns_menu_button)
        }

        FilterRules { id: request_rules }
    }

    // Fetches the system log's lines newer than the model's last one and
    // appends them. A pull started while another runs supersedes it: the
    // older one is aborted and its outcome ignored, so every reply is
    // applied at most once and the newest request wins.
    component NewRowsPuller: Item {
        id: puller

        required property var model
        required property string url
        // The pull in flight, null when none runs.
        property var currentRequest: null
        signal requestReceived()

        function sendRequest() {
            const older = puller.currentRequest
            const url = puller.url
            const xhr = new XMLHttpRequest()
            puller.currentRequest = xhr
            if (older)
                older.abort()
            xhr.open("GET", url)
            // Sent also when empty (no rows yet): the service then starts at
            // its beginning.
            xhr.setRequestHeader("IntervalStart", puller_rules.headerValue(puller.model.getLastRefreshedTimestamp()))
            xhr.onreadystatechange = () => {
                if (xhr.readyState !== XMLHttpRequest.DONE || xhr !== puller.currentRequest)
                    return
                puller.currentRequest = null
                if (xhr.status === 200)
                    puller.model.addJsonData(xhr.responseText)
                else
                    puller_rules.report(puller_rules.failureText(xhr, url))
                puller.requestReceived()
            }
            xhr.send()
        }

        visible: false

        FilterRules { id: puller_rules }
    }

    // The slots an actions page filters on: the names of the slots last
    // applied in its popup, which a left click opens.
    component SlotFilterTextField: CommonOrvTextField {
        id: slot_field

        property var slotsPerPage: []
        // The slot entries last applied.
        property var selectedSlotsFilter: []
        signal leftMouseClicked()

        // No text, no slots, the popup's inputs and ticks reset.
        function clear() {
            slot_field.text = ""
            slot_field.selectedSlotsFilter = []
            slot_popup.clear()
        }

        readOnly: true
        placeholderText: qsTr("page:button, page:button")
        Layout.fillWidth: true

        onLeftMouseClicked: slot_popup.open()

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            onClicked: slot_field.leftMouseClicked()
        }

        SlotFilterPopup {
            id: slot_popup
            objectName: "slotFilterPopup"
            y: slot_field.height
            slotsPerPage: slot_field.slotsPerPage
            onApplied: (filter, view) => {
                slot_field.selectedSlotsFilter = filter
                slot_field.text = view
            }
        }
    }
}
