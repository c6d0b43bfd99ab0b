// The log is a header class; this unit gives it its meta-object code.
#include "StoreWriteLog.h"
