// The plain button of the client.
import QtQuick.Controls

Button {}
