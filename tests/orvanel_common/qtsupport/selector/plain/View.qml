import QtQml
QtObject { property string from: "plain" }
