#include "core/text/myString.h"
#include "core/player/myParam.h"
