#include "platform/x11/myX11WindowSystem.h"
#include "ui/window/main.h"

#include <QApplication>
