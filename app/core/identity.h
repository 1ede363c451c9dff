// The identity texts live in base/identity.h (every layer names the
// program); this header forwards to it for the window layer.
#pragma once

#include "base/identity.h"
