// The down segment of the joystick: the up key mirrored top to bottom, its
// blunt point at the upper end, facing the centre.
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.JoystickSegmentPath {
    svgPath: "M 0.5 15 L 0.5 7.1242 Q 0.5 6.1355 1.17616 5.4144 L 5.04262 1.2901 Q 5.78338 0.5 6.86646 0.5 L 7.13354 0.5 Q 8.21662 0.5 8.95738 1.2901 L 12.8238 5.4144 Q 13.5 6.1356 13.5 7.1242 L 13.5 15 Q 13.5 16.0355 12.7678 16.7678 Q 12.0355 17.5 11 17.5 L 3 17.5 Q 1.96447 17.5 1.23223 16.7678 Q 0.5 16.0355 0.5 15"
}
