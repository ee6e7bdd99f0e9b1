#include "core/media/myTag.h"
#include "session/myMessagePanel.h"
