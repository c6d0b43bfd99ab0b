// Stand-in until the Settings tab's own label lands.
import QtQuick.Controls

Label {}
