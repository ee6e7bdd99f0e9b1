#include "core/text/deeper/myString.h"
