#pragma once
// The device kinds live with the core connection protocol, whose login names
// its peer by them; the client's records reach them here as before.

#include "json/DeviceType.h"
