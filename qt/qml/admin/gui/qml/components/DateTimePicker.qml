// A small calendar that edits one date: the month grid with month and year
// navigation, optionally the day names, the week numbers and a time bar. Its
// owner sets and reads `pickedDate`, or takes `pickedDateStr`, the picked day
// in the form the date filters of the logging views expect.
//
// The grid's locale (first day of the week, day names, digits) is the one the
// root-context bridge `_qml_bridge` names in its `locale`: the calendar follows
// the interface language, as every calendar of the program does.
//
// Every edit assigns a new `pickedDate`, so the text, the grid and the time bar
// follow it. A month or year step keeps the day of the month where the target
// month has it and otherwise takes that month's last day: 31 January plus one
// month is 28 (or 29) February, never a day of March.
//
// The file is not `ComponentBehavior: Bound`: the month grid of Qt 6.4 warns
// twice for every day cell of a bound delegate ("Cannot set property on
// internal context"). The cells take their roles as required properties all
// the same.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: picker

    // Shows the day-of-week row above the grid and the week numbers beside it.
    property bool showNavigation: false
    // Shows the hours, minutes and seconds under the calendar.
    property bool showSelectTimeBar: false
    property date pickedDate: new Date()
    // The picked day at midnight, whatever time `pickedDate` holds.
    readonly property string pickedDateStr: picker.pickedDate.toLocaleString(Qt.locale("en_US"),
                                                                              "yyyy-MM-dd 00:00:00")

    implicitWidth: 210
    implicitHeight: showSelectTimeBar ? 240 : 210

    // The number of days of `month` (0 for January) in `year`.
    function daysInMonth(year: int, month: int): int {
        const last = new Date(2000, 0, 1)
        last.setFullYear(year, month + 1, 0)
        return last.getDate()
    }

    // `pickedDate` moved to the year, month (0 for January; outside 0 to 11
    // the year follows) and day given, the time of day kept. A day past the
    // month's end is that month's last day.
    function withDay(year: int, month: int, day: int): date {
        const targetYear = year + Math.floor(month / 12)
        const targetMonth = ((month % 12) + 12) % 12
        const result = new Date(picker.pickedDate.getTime())
        result.setDate(1)
        result.setFullYear(targetYear, targetMonth,
                           Math.min(day, picker.daysInMonth(targetYear, targetMonth)))
        return result
    }

    // One month back (`step` -1) or forward (1).
    function stepMonth(step: int) {
        const current = picker.pickedDate
        picker.pickedDate = picker.withDay(current.getFullYear(), current.getMonth() + step, current.getDate())
    }

    // The year typed in the year field, brought into 2000 to 2200.
    function setYear(year: int) {
        const current = picker.pickedDate
        picker.pickedDate = picker.withDay(Math.min(Math.max(year, 2000), 2200), current.getMonth(),
                                           current.getDate())
    }

    function pickDay(year: int, month: int, day: int) {
        picker.pickedDate = picker.withDay(year, month, day)
    }

    // `field` is "hours", "minutes" or "seconds".
    function setTimeField(field: string, value: int) {
        const result = new Date(picker.pickedDate.getTime())
        if (field === "hours")
            result.setHours(value)
        else if (field === "minutes")
            result.setMinutes(value)
        else
            result.setSeconds(value)
        picker.pickedDate = result
    }

    Column {
        spacing: 6

        CalendarGrid {
            id: calendar
            width: 210
            height: 210
            pickedDate: picker.pickedDate
            showNavigation: picker.showNavigation
            onMonthStepped: step => picker.stepMonth(step)
            onYearEntered: year => picker.setYear(year)
            onDayPicked: (year, month, day) => picker.pickDay(year, month, day)
        }

        TimePicker {
            id: timeBar
            objectName: "timeBar"
            visible: picker.showSelectTimeBar
            width: 210
            height: picker.showSelectTimeBar ? 24 : 0
            pickedDate: picker.pickedDate
            onFieldEdited: (field, value) => picker.setTimeField(field, value)
        }
    }

    component CalendarGrid: ColumnLayout {
        id: calendarGrid

        required property date pickedDate
        required property bool showNavigation
        // The grid's locale, from the interface language.
        // qmllint disable unqualified
        readonly property var gridLocale: Qt.locale(_qml_bridge.locale)
        // qmllint enable unqualified
        readonly property list<string> monthNames: [
            qsTr("January"), qsTr("February"), qsTr("March"), qsTr("April"), qsTr("May"), qsTr("June"),
            qsTr("July"), qsTr("August"), qsTr("September"), qsTr("October"), qsTr("November"),
            qsTr("December")
        ]

        signal monthStepped(int step)
        signal yearEntered(int year)
        // `month` 0 for January.
        signal dayPicked(int year, int month, int day)

        // The day number in the grid's digits, no leading zero.
        function dayText(year: int, month: int, day: int): string {
            const dayDate = new Date(2000, 0, 1)
            dayDate.setFullYear(year, month, day)
            return dayDate.toLocaleString(calendarGrid.gridLocale, "d")
        }

        spacing: 3

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            Button {
                objectName: "previousMonth"
                text: "<"
                Layout.preferredWidth: 40
                onClicked: calendarGrid.monthStepped(-1)
            }
            Label {
                objectName: "monthName"
                text: calendarGrid.monthNames[calendarGrid.pickedDate.getMonth()]
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            TextField {
                id: yearField
                objectName: "yearField"
                text: String(calendarGrid.pickedDate.getFullYear())
                horizontalAlignment: Text.AlignHCenter
                validator: IntValidator { bottom: 0; top: 9999 }
                Layout.preferredWidth: 50
                onEditingFinished: {
                    calendarGrid.yearEntered(parseInt(yearField.text, 10))
                    // The year shown is the picked one, also when the typed
                    // year was brought into range without changing the date.
                    yearField.text = Qt.binding(() => String(calendarGrid.pickedDate.getFullYear()))
                }
            }
            Button {
                objectName: "nextMonth"
                text: ">"
                Layout.preferredWidth: 40
                onClicked: calendarGrid.monthStepped(1)
            }
        }

        GridLayout {
            columns: 2
            rowSpacing: 0
            columnSpacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                visible: calendarGrid.showNavigation
                Layout.preferredWidth: weekNumbers.implicitWidth
                Layout.preferredHeight: dayNames.implicitHeight
            }
            DayOfWeekRow {
                id: dayNames
                objectName: "dayNames"
                visible: calendarGrid.showNavigation
                // The 6.4 type files leave the calendar controls' locale untyped.
                // qmllint disable type
                locale: calendarGrid.gridLocale
                // qmllint enable type
                Layout.fillWidth: true
            }
            WeekNumberColumn {
                id: weekNumbers
                objectName: "weekNumbers"
                visible: calendarGrid.showNavigation
                month: monthGrid.month
                year: monthGrid.year
                // The 6.4 type files leave the calendar controls' locale untyped.
                // qmllint disable type
                locale: calendarGrid.gridLocale
                // qmllint enable type
                Layout.fillHeight: true
            }
            MonthGrid {
                id: monthGrid
                objectName: "monthGrid"
                month: calendarGrid.pickedDate.getMonth()
                year: calendarGrid.pickedDate.getFullYear()
                // The 6.4 type files leave the calendar controls' locale untyped.
                // qmllint disable type
                locale: calendarGrid.gridLocale
                // qmllint enable type
                spacing: 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.columnSpan: calendarGrid.showNavigation ? 1 : 2

                delegate: Item {
                    id: dayCell

                    required property int day
                    required property int month
                    required property int year
                    readonly property bool inMonth: dayCell.month === monthGrid.month
                    readonly property bool picked: dayCell.inMonth
                                                   && dayCell.day === calendarGrid.pickedDate.getDate()

                    implicitWidth: 24
                    implicitHeight: 24

                    Rectangle {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        radius: 12
                        color: dayCell.picked ? monthGrid.palette.highlight : "transparent"

                        Text {
                            anchors.centerIn: parent
                            text: calendarGrid.dayText(dayCell.year, dayCell.month, dayCell.day)
                            font: monthGrid.font
                            color: dayCell.picked ? monthGrid.palette.light
                                                  : dayCell.inMonth ? monthGrid.palette.text : monthGrid.palette.dark
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: calendarGrid.dayPicked(dayCell.year, dayCell.month, dayCell.day)
                    }
                }
            }
        }
    }

    component TimePicker: RowLayout {
        id: timePicker

        required property date pickedDate

        // `field` is "hours", "minutes" or "seconds".
        signal fieldEdited(string field, int value)

        spacing: 2

        Label {
            text: qsTr("Time")
        }
        TimePickerSpinBox {
            objectName: "hours"
            to: 23
            value: timePicker.pickedDate.getHours()
            onValueModified: timePicker.fieldEdited("hours", value)
        }
        Label {
            text: ":"
        }
        TimePickerSpinBox {
            objectName: "minutes"
            to: 59
            value: timePicker.pickedDate.getMinutes()
            onValueModified: timePicker.fieldEdited("minutes", value)
        }
        Label {
            text: ":"
        }
        TimePickerSpinBox {
            objectName: "seconds"
            to: 59
            value: timePicker.pickedDate.getSeconds()
            onValueModified: timePicker.fieldEdited("seconds", value)
        }
    }

    // Two digits, a leading zero below 10; the text is typed only where the
    // spin box is made editable.
    component TimePickerSpinBox: SpinBox {
        id: spinBox

        from: 0
        editable: false
        Layout.preferredWidth: 50
        Layout.fillHeight: true

        textFromValue: (value, locale) => (value < 10 ? Number(0).toLocaleString(locale, "f", 0) : "")
                                          + Number(value).toLocaleString(locale, "f", 0)
        valueFromText: (text, locale) => Number.fromLocaleString(locale, text)

        contentItem: TextInput {
            text: spinBox.displayText
            font: spinBox.font
            color: spinBox.palette.text
            selectionColor: spinBox.palette.highlight
            selectedTextColor: spinBox.palette.highlightedText
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            readOnly: !spinBox.editable
            validator: spinBox.validator
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
    }
}
