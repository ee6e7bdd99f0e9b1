#pragma once

// The client code of the protocols beyond the core one, generated at build time.

#include "viewporter-client.h"
#include "xdg-output-unstable-v1-client.h"

// The layer shell names an argument "namespace", which C++ reserves.
#define namespace name_space
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace
