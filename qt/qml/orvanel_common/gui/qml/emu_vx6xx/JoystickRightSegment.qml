// The right segment of the joystick: the left key mirrored left to right,
// its blunt point at the left end, facing the centre.
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.JoystickSegmentPath {
    svgPath: "M 15 0.5 L 7.1242 0.5 Q 6.1355 0.5 5.4144 1.17616 L 1.2901 5.04262 Q 0.5 5.78338 0.5 6.86646 L 0.5 7.13354 Q 0.5 8.21662 1.2901 8.95738 L 5.4144 12.8238 Q 6.1356 13.5 7.1242 13.5 L 15 13.5 Q 16.0355 13.5 16.7678 12.7678 Q 17.5 12.0355 17.5 11 L 17.5 3 Q 17.5 1.96447 16.7678 1.23223 Q 16.0355 0.5 15 0.5"
}
