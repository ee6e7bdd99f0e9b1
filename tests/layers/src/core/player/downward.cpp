#include "core/player/myParam.h"
#include "core/text/myString.h"
#include "core/wallpaper/myWallpaperStore.h"

#include <unicode/unistr.h>
#include <vector>
