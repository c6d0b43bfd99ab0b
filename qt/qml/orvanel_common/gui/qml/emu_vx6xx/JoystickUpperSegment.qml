// The up segment of the joystick: a key of 13 x 17 with rounded corners at
// its outer end and a blunt point at its lower end, facing the centre.
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.JoystickSegmentPath {
    svgPath: "M 0.5 3 L 0.5 10.8758 Q 0.5 11.8645 1.17616 12.5856 L 5.04262 16.7099 Q 5.78338 17.5 6.86646 17.5 L 7.13354 17.5 Q 8.21662 17.5 8.95738 16.7099 L 12.8238 12.5856 Q 13.5 11.8644 13.5 10.8758 L 13.5 3 Q 13.5 1.96447 12.7678 1.23223 Q 12.0355 0.5 11 0.5 L 3 0.5 Q 1.96447 0.5 1.23223 1.23223 Q 0.5 1.96447 0.5 3"
}
