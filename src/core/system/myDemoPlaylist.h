#pragma once

#include <string>
#include <string_view>

namespace skivra {

// The first start of an installed program plays the demo clip installed with it: when the
// program carries the installed marker, neither its settings nor its playlist have been
// saved yet, and the clip exists at sClip (relative to the program's folder, or absolute),
// the saved playlist is made holding that clip's full path, as the program saves a playlist
// (UTF-8 with a byte-order mark, CR LF). True when it was made. A build-tree copy, a user
// who has used the program, and a package without the clip are left alone.
bool SeedDemoPlaylist(const std::u16string& sProgram, std::u16string_view sClip);

} // namespace skivra
