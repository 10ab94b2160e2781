#include "base/gui/setupspezial.h"

bool SetupSpezial() { return false; }
