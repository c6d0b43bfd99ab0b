import QtQml
QtObject { property string from: "selected" }
