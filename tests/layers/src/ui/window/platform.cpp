#include "ui/widgets/myMenu.h"
#include "platform/x11/myX11DesktopWindow.h"
