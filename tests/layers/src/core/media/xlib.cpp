#include <vector>
#  include <X11/Xlib.h>
