// The stroke and fill settings every joystick segment outline shares; each
// segment type gives only its outline. A segment's key button recolours it.
import QtQuick
import QtQuick.Shapes

ShapePath {
    // The outline in SVG path notation, in the segment's own box.
    property alias svgPath: outline.path

    strokeWidth: 1
    strokeColor: "#ff8b8b8b"
    fillColor: "#ffeeeeee"
    capStyle: ShapePath.FlatCap
    joinStyle: ShapePath.MiterJoin
    miterLimit: 4
    fillRule: ShapePath.WindingFill

    PathSvg {
        id: outline
    }
}
