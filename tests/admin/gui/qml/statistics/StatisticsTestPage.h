#pragma once
// A logging page as the tab area's loaders create pages, made for the
// frame's tests: `filters`, `filterNames` and `loadedCount` on its root
// (the rows of the real statistics model), handed to its pieces as the
// pages hand them, one filter field of each kind,
// the request bar fetching the chosen service's "/statistics" into
// `_statistics_model`, a new-rows puller over `_system_log_model` that
// counts its `requestReceived()`, and the slot filter over the actions
// model's pages. The tests create it in the tab area's context (there the
// page reaches `url_combobox`) and give it to the loaders.

namespace statisticstest
{
// A QtObject whose `page` is the page's component; the QML text holds no
// backquote, so that a test can pass it as a template literal.
inline constexpr const char* kStatisticsTestPage = R"qml(
import QtQuick
import QtQuick.Layouts
import admin.gui

QtObject {
    property Component page: Component {
        FocusScope {
            id: page

            property var filters: []
            // "Unlisted" is never one: entries under it are not sent.
            property var filterNames: ["IntervalStart", "IsBlocked", "ConnectionId", "CreationAuthor", "Author"]
            readonly property int loadedCount: _statistics_model.totalConnections
            property int pulls: 0
            property var published: []

            ColumnLayout {
                anchors.fill: parent

                StatisticsCommon.DateTimeFilterPattern {
                    objectName: "dateFilter"
                    filterName: "IntervalStart"
                    filters: page.filters
                    onNewFilters: newFilters => page.filters = newFilters
                }
                StatisticsCommon.CheckFilterPattern {
                    objectName: "checkFilter"
                    text: "Blocked"
                    filterName: "IsBlocked"
                    filters: page.filters
                    onNewFilters: newFilters => page.filters = newFilters
                }
                StatisticsCommon.TextFilterPattern {
                    objectName: "textFilter"
                    filterName: "ConnectionId"
                    filters: page.filters
                    onNewFilters: newFilters => {
                        page.filters = newFilters
                        page.published = newFilters
                    }
                }
                StatisticsCommon.ComboFilterPattern {
                    objectName: "comboFilter"
                    filterName: "CreationAuthor"
                    sourceFilters: page.filters
                    model: [{ "number": 0, "string": "All" }, { "number": 1, "string": "alice" },
                            { "number": 2, "string": "bob" }]
                    onNewFilters: newFilters => page.filters = newFilters
                }
                StatisticsCommon.ComboFilterPattern {
                    objectName: "editableComboFilter"
                    editable: true
                    filterName: "Author"
                    sourceFilters: page.filters
                    model: [{ "number": 0, "string": "All" }, { "number": 1, "string": "alice" }]
                    onNewFilters: newFilters => page.filters = newFilters
                }
                StatisticsCommon.SlotFilterTextField {
                    objectName: "slotFilter"
                    slotsPerPage: _logs_model.slotsPerPage
                }
                StatisticsCommon.RequestButtons {
                    objectName: "requestBar"
                    model: _statistics_model
                    filters: page.filters
                    filterNames: page.filterNames
                    loadedCount: page.loadedCount
                    serviceChooser: url_combobox
                    url: url_combobox.valueAt(url_combobox.currentIndex) + "/statistics"
                }
                StatisticsCommon.NewRowsPuller {
                    objectName: "puller"
                    model: _system_log_model
                    url: url_combobox.valueAt(url_combobox.currentIndex) + "/system_logs"
                    onRequestReceived: page.pulls += 1
                }
            }
        }
    }
}
)qml";
} // namespace statisticstest
