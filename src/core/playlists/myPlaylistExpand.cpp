/*
 * Expands the playlist entries of a file list in place. ExpandAll removes each playlist entry and
 * hands it to ExpandPlaylistFile, which recurses through Expand and HandleEntries and collects the
 * found files with their objects in FPending until Flush inserts them where the playlist stood.
 * The visited sets, the counters and the limit flag last for the whole expansion, so the bounds
 * apply across every playlist of one ExpandAll.
 */
#include "core/playlists/myPlaylistExpand.h"

#include "core/lists/myFileStrings.h"
#include "core/system/myFile.h"
#include "core/system/myFindFile.h"
#include "core/text/myPath.h"
#include "core/text/myString.h"

#include <algorithm>

namespace skivra {

TMyPlaylistExpansion::TMyPlaylistExpansion(TMyFileStrings& slList, TMyMakeObject fnMakeObject)
    : FslList(slList), FfnMakeObject(std::move(fnMakeObject)) {}

int32_t TMyPlaylistExpansion::ExpandAll(bool bNeedExist) {
    const int32_t iCountBefore = FslList.Count();
    // The walk runs from the end, so inserted entries lie behind it. With 3 entries and a 4-file
    // playlist at index 1, the result is 6 - 3 = 3.
    for (int32_t i = FslList.Count() - 1; i >= 0; --i) {
        if (!FslList.ContinueQuietly()) {
            break;
        }
        if (!IsPlaylistFile(FslList.Get(i))) {
            continue;
        }
        const std::u16string sPlaylist = FslList.Get(i);
        FslList.Delete(i);
        if (!ExpandPlaylistFile(sPlaylist, i, bNeedExist)) {
            break;
        }
    }
    return FslList.Count() - iCountBefore;
}

bool TMyPlaylistExpansion::ExpandPlaylistFile(const std::u16string& sPath, int32_t iIndex,
                                              bool bNeedExist) {
    bool bResult = false;
    try {
        bResult = Expand(sPath, bNeedExist, 0);
    } catch (...) {
        // Flushing on both paths means entries gathered before a throw still reach the list.
        Flush(iIndex);
        throw;
    }
    Flush(iIndex);
    return bResult;
}

bool TMyPlaylistExpansion::MarkVisited(const std::u16string& sPath) {
    TMyFindData data;
    // An existing file counts by device and inode, so the same file under another name is the same
    // visit; a wildcard or missing path counts by its text. True on the first visit.
    if (!HasWildcard(sPath) && FindFirstFile(sPath, data)) {
        return FVisitedFiles.emplace(data.iDevice, data.iInode).second;
    }
    return FVisitedNames.insert(sPath).second;
}

bool TMyPlaylistExpansion::Expand(const std::u16string& sPath, bool bNeedExist, int32_t iDepth) {
    // Every skip and bound returns true so the caller carries on; only a cancel returns false. The
    // path is marked before the depth check, so a too-deep playlist stays marked.
    if (FbLimitReached || !MarkVisited(sPath)) {
        return true;
    }
    if (iDepth >= kMaxDepth) {
        FbLimitReached = true;
        return true;
    }
    if (!FileExistsEx(sPath)) {
        return true;
    }
    // Bytes are counted before the read and capped at kMaxPlaylistBytes, the most any read takes,
    // so a file that would cross kMaxBytes is never read.
    FiBytes += static_cast<int64_t>(
        std::min<uint64_t>(GetFileSizeOf(sPath), static_cast<uint64_t>(kMaxPlaylistBytes)));
    if (FiBytes > kMaxBytes) {
        FbLimitReached = true;
        return true;
    }
    const TMyPlaylistFormat format = PlaylistFormatOf(sPath);
    std::vector<std::u16string> aTexts;
    if (format == TMyPlaylistFormat::Pls) {
        aTexts = ReadPlsEntryTexts(sPath, FslList.Progress);
    } else if (format == TMyPlaylistFormat::Wpl) {
        aTexts = WplEntryTexts(ReadPlaylistText(sPath, format, FslList.Progress));
    } else if (format == TMyPlaylistFormat::M3u) {
        TMyWStrings slLines;
        ReadPlaylistLines(sPath, format, slLines);
        aTexts = M3uEntryTexts(slLines);
        // Each line is taken for a file name: the list's filter decides which files get
        // through. An address has no extension to judge it by.
        std::erase_if(aTexts, [this](const std::u16string& sText) {
            return !IsUrlEntry(sText) && !FslList.IsAllowedFile(sText);
        });
    }
    // Any other format leaves aTexts empty, so nothing is inserted for it.
    return HandleEntries(aTexts, sPath, bNeedExist, iDepth);
}

bool TMyPlaylistExpansion::HandleEntries(const std::vector<std::u16string>& aTexts,
                                         const std::u16string& sPlaylist, bool bNeedExist,
                                         int32_t iDepth) {
    const std::u16string sFolder = GetFolderPathPart(sPlaylist);
    int32_t iHandled = 0;
    for (auto it = aTexts.rbegin(); it != aTexts.rend(); ++it) {
        if (!FslList.ContinueQuietly()) {
            return false;
        }
        // FiEntries counts every entry of every playlist in this expansion, including the ones
        // skipped below.
        if (++FiEntries > kMaxEntries) {
            FbLimitReached = true;
            return true;
        }
        // An address is kept as written: a stream, or a playlist on a server, is the
        // engine's to open, and it has no extension for the filter to judge.
        const bool bUrl = IsUrlEntry(*it);
        const std::u16string sPath =
            bUrl ? std::u16string(TrimText(*it)) : ResolveRelativePath(*it, sFolder);
        // Missing files are skipped without a progress step; addresses are never checked for
        // existence.
        if (!bUrl && bNeedExist && !FileExistsEx(sPath)) {
            continue;
        }
        if (!bUrl && IsPlaylistFile(sPath)) {
            if (!Expand(sPath, bNeedExist, iDepth + 1)) {
                return false;
            }
        } else {
            TMyObject* AObject = FfnMakeObject ? FfnMakeObject(sPath) : nullptr;
            if (bUrl || FslList.IsAllowedFile(sPath)) {
                FPending.emplace_back(sPath, AObject);
            } else {
                delete AObject;
            }
            if (FslList.OnDispCount) {
                // iHandled is local to this call, so a nested playlist shows its own count from 1.
                FslList.OnDispCount(++iHandled, sPath);
            }
        }
        FslList.Progress.Step();
    }
    return true;
}

void TMyPlaylistExpansion::Flush(int32_t iIndex) {
    // Handled from the last entry to the first, all at the same index: the list gets them
    // in the playlist's order.
    std::reverse(FPending.begin(), FPending.end());
    // Example: A lists x, B, y and B lists p, q. The walk pushes y, q, p, x, which are reversed to
    // x, p, q, y. FPending is emptied afterwards for the next playlist.
    FslList.InsertEntries(iIndex, FPending);
    FPending.clear();
}

} // namespace skivra
