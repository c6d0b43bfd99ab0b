#pragma once
// The media-server service kinds live with the core connection protocol,
// whose login capabilities carry them; the client's records reach them here
// as before.

#include "json/MediaServiceType.h"
