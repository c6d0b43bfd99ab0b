// The left segment of the joystick: the up key with its axes exchanged, its
// blunt point at the right end, facing the centre.
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.JoystickSegmentPath {
    svgPath: "M 3 0.5 L 10.8758 0.5 Q 11.8645 0.5 12.5856 1.17616 L 16.7099 5.04262 Q 17.5 5.78338 17.5 6.86646 L 17.5 7.13354 Q 17.5 8.21662 16.7099 8.95738 L 12.5856 12.8238 Q 11.8644 13.5 10.8758 13.5 L 3 13.5 Q 1.96447 13.5 1.23223 12.7678 Q 0.5 12.0355 0.5 11 L 0.5 3 Q 0.5 1.96447 1.23223 1.23223 Q 1.96447 0.5 3 0.5"
}
