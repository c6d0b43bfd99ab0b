// The client's styled text field: a framed background whose border tells
// focus and input errors apart, and a check that undoes every change of the
// text that holds a character the byte limit refuses (an emoji, say). A
// field that sets `inputRule` says in its tool tip what it accepts: when
// the pointer rests on it, and while it has the focus and shows an
// input error, so that a refusal never goes without a word.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

TextField {
    id: field

    // The last text that passed the byte-limit check.
    property string oldText: ""
    property var characterByteLimitValidator: byteLimit
    // Set by the field's users to show an input error.
    property bool errorState: false
    property color bgColor: palette.base
    // What the field accepts, in the user's words; empty for no tool tip.
    property string inputRule: ""
    // The frame or the background shows an input error (whoever set it).
    readonly property bool showsInputError: errorState || Qt.colorEqual(bgColor, Style.errorTextBkgColor)

    // The part of `value` that passes the byte-limit check: the characters
    // it refuses (and unpaired surrogates) are left out.
    function acceptedText(value: string): string {
        if (characterByteLimitValidator.userValidate(value))
            return value
        let accepted = ""
        for (let i = 0; i < value.length;) {
            const code = value.codePointAt(i)
            const character = String.fromCodePoint(code)
            i += character.length
            if ((code < 0xD800 || code > 0xDFFF) && characterByteLimitValidator.userValidate(character))
                accepted += character
        }
        return accepted
    }

    // Shows a text that comes from elsewhere than the keyboard (an object's
    // value): what the byte limit refuses is not shown, so the check never
    // has to put the previous text back in its place.
    function showText(value: string) {
        const shown = acceptedText(value)
        if (text !== shown)
            text = shown
    }

    color: palette.text
    placeholderTextColor: palette.placeholderText

    ToolTip.text: inputRule
    ToolTip.visible: inputRule !== "" && (hovered || (activeFocus && showsInputError))
    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval

    // The states only name the moments; the frame reads its colour from
    // them (an id inside the deferred background would undo the deferral).
    background: Rectangle {
        radius: 2
        border.width: 1
        border.color: field.state === "error" ? Style.redText
                                              : field.state === "active" ? field.palette.highlight : Style.pageBorderColor
        color: field.bgColor
    }

    states: [
        State {
            name: "active"
            when: field.activeFocus && !field.errorState
        },
        State {
            name: "inactive"
            when: !field.activeFocus && !field.errorState
        },
        State {
            name: "error"
            when: field.errorState
        }
    ]

    onTextChanged: {
        if (text === oldText)
            return
        if (!characterByteLimitValidator.userValidate(text)) {
            text = oldText
            return
        }
        oldText = text
    }

    OrvCommonUi.CharacterByteLimitValidator {
        id: byteLimit
    }
}
