/*
 * Builds the line the playlist view shows for one entry from its position and path.
 */
#include "core/player/myPlaylistEntry.h"

#include "core/lists/myWStrings.h"
#include "core/text/myPath.h"

namespace skivra {

std::u16string PlaylistEntryText(const TMyWStrings& slList, std::int32_t iIndex, bool bFolderName) {
    // Widened to 64 bits so the 1-based number cannot overflow; the ASCII digits copy into UTF-16
    // unchanged.
    const std::string sNumber = std::to_string(std::int64_t{iIndex} + 1);
    std::u16string s(sNumber.begin(), sNumber.end());
    s += u": ";
    const std::u16string& sEntry = slList.Get(iIndex);
    s += bFolderName ? sEntry : GetFileNamePart(sEntry);
    return s;
}

} // namespace skivra
