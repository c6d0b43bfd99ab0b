import QtQml
QtObject { property string from: "unselected" }
