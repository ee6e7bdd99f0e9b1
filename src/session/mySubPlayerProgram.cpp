/*
 * Finds each program by joining the folder part of the other's path with its fixed file name. The
 * player's program is the fallback when the sub-player's own program cannot be executed.
 */
#include "session/mySubPlayerProgram.h"

#include <unistd.h>

#include "core/text/myPath.h"
#include "core/text/myUnicode.h"

namespace skivra {

namespace {

std::u16string Beside(const std::u16string& sProgram, std::u16string_view sName) {
    return GetFolderPathPart(sProgram) + std::u16string(sName);
}

} // namespace

std::u16string SubPlayerProgramFile(const std::u16string& sPlayerProgram) {
    const std::u16string sOwn = Beside(sPlayerProgram, kSubPlayerProgramName);
    // access with X_OK tests whether this process may execute the file; a missing or
    // non-executable file makes the player's program run as the sub-player.
    return access(Utf16ToUtf8(sOwn).c_str(), X_OK) == 0 ? sOwn : sPlayerProgram;
}

std::u16string PlayerProgramFile(const std::u16string& sSubPlayerProgram) {
    return Beside(sSubPlayerProgram, kPlayerProgramName);
}

} // namespace skivra
