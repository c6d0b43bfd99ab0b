// The login form, the main stack's first page.
import QtQuick
import QtQuick.Controls

FocusScope {
    required property StackView stackView
}
