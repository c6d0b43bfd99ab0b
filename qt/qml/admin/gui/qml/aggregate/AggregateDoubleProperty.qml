// A floating-point property: values closer than 1e-7 are equal, and a
// typed text equals the number it reads as.
import QtQuick
import admin.gui

AggregateVarProperty {
    differentValue: ""
    comparisonOfEquality: function(a, b) {
        if (a === undefined || b === undefined)
            return a === b
        if (a === "" || b === "")
            return a === b
        if (a === null || b === null)
            return a === b
        const x = Number(a)
        const y = Number(b)
        if (isNaN(x) || isNaN(y))
            return String(a) === String(b)
        return Math.abs(x - y) < 0.0000001
    }
}
