// The "Manage" page of the bottom stack: the remote panels of the devices
// the administrator operates from here, over a proxy of the panel model
// `_remote_vx6xx_model`.
import QtQuick
import admin.gui

Item {
    id: area
}
