/*
 * Writes a one-line playlist naming a demo clip, but only when a marker file with the program's
 * name and the extension .installed exists and neither a saved playlist nor a settings file exists
 * yet. The clip path is joined to the program's folder when relative and then canonicalised with
 * realpath. A clip that cannot be resolved means nothing is written.
 */
#include "core/system/myDemoPlaylist.h"

#include "core/system/myAtomicFile.h"
#include "core/system/myProgram.h"
#include "core/text/myPath.h"
#include "core/text/myUnicode.h"

#include <cstdlib>
#include <limits.h>
#include <memory>
#include <optional>

namespace skivra {

namespace {

// The clip's real full path, or nothing when there is no such file.
std::optional<std::string> RealClipPath(const std::u16string& sProgram, std::u16string_view sClip) {
    std::u16string sPath(sClip);
    if (!sPath.starts_with(u'/')) {
        sPath = GetFolderPathPart(sProgram) + sPath;
    }
    // realpath with a null buffer allocates its result, so the unique_ptr frees it with std::free;
    // null means the path could not be resolved, for example because the file is missing.
    const std::unique_ptr<char, decltype(&std::free)> pReal(
        realpath(Utf16ToUtf8(sPath).c_str(), nullptr), &std::free);
    if (!pReal) {
        return std::nullopt;
    }
    return std::string(pReal.get());
}

} // namespace

bool SeedDemoPlaylist(const std::u16string& sProgram, std::u16string_view sClip) {
    if (!SomethingAtPath(ChangeExtPart(sProgram, u".installed"))) {
        return false;
    }
    const std::u16string sPlaylist = GetDataFileName(u".playlist", sProgram);
    // An existing playlist or settings file means the program has been used before, so nothing is
    // overwritten.
    if (SomethingAtPath(sPlaylist) || SomethingAtPath(GetDataFileName(u".ini", sProgram))) {
        return false;
    }
    const std::optional<std::string> sReal = RealClipPath(sProgram, sClip);
    if (!sReal) {
        return false;
    }
    // The three leading bytes are the UTF-8 byte-order mark; the write's result is the function's
    // result.
    return WriteFileAtomically(sPlaylist, "\xEF\xBB\xBF" + *sReal + "\r\n");
}

} // namespace skivra
