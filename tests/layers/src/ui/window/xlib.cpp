#include <QWidget>
#include <X11/Xlib.h>
