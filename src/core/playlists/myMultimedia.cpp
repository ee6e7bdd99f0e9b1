/*
 * Implements the media file list. Each entry's object is a media record, made from the file facts
 * of a scan or from a lookup by path, and GetTag completes it with tags and a probe on demand. A
 * completed ScanPaths hands the list to a TMyPlaylistExpansion, which calls back into
 * CreateMediaObject for every file it lists. The sorts gather one key per entry from its record,
 * or from the path or the file system when there is none, and pass it to the base list's sort
 * helpers.
 */
#include "core/playlists/myMultimedia.h"

#include "core/media/myTag.h"
#include "core/playlists/myPlaylistExpand.h"
#include "core/system/myFile.h"
#include "core/text/myPath.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace skivra {

TMyMediaStrings::TMyMediaStrings(TMyStrings* slList) : TMyFileStrings(slList) {}

void TMyMediaStrings::Clear() {
    // Only the base call runs with the flag on, so it destroys the records of the entries it
    // removes.
    SetObjectsFree(true);
    TMyFileStrings::Clear();
    SetObjectsFree(false);
}

void TMyMediaStrings::Delete(int32_t iIndex) {
    SetObjectsFree(true);
    TMyFileStrings::Delete(iIndex);
    SetObjectsFree(false);
}

TMyObject* TMyMediaStrings::CreateListObject(std::u16string_view sFileName,
                                             const TMyFindData& AFindData) {
    // A set handler makes the object in place of the default record, and nothing below runs.
    if (OnGetListObject) {
        return OnGetListObject(sFileName, AFindData);
    }
    TMyTagValue value;
    value.FileName = sFileName;
    value.FileSize = static_cast<int64_t>(AFindData.iFileSize);
    value.FileWriteTimeInt = static_cast<int64_t>(AFindData.iLastWriteTime);
    value.FileCreateTimeInt = static_cast<int64_t>(AFindData.iCreationTime);
    auto* pTag = new TMyTag(value);
    // The tag is Count() - 1, the index of the list's last entry at the time of the call.
    pTag->SetTag(Count() - 1);
    return pTag;
}

TMyObject* TMyMediaStrings::CreateMediaObject(std::u16string_view sPath) {
    TMyFindData data;
    // When the path is not found, data is reset to its default value before the record is made
    // from it.
    if (!FindFirstFile(sPath, data)) {
        data = TMyFindData();
    }
    return CreateListObject(sPath, data);
}

bool TMyMediaStrings::ScanPaths() {
    // Playlists are expanded only after a scan that returned true, and FbNeedExists decides
    // whether the listed files must exist.
    const bool bResult = TMyFileStrings::ScanPaths();
    if (bResult) {
        ExpandPlaylist(FbNeedExists);
    }
    return bResult;
}

bool TMyMediaStrings::GetList(const TMyWStrings& APath) {
    SetPathList(APath);
    return ScanPathsCancelable();
}

bool TMyMediaStrings::GetList(std::u16string_view sPath) {
    TMyWStrings slPath;
    slPath.Add(sPath);
    return GetList(slPath);
}

int32_t TMyMediaStrings::ExpandPlaylist() {
    return ExpandPlaylist(true);
}

int32_t TMyMediaStrings::ExpandPlaylist(bool bNeedExist) {
    // Each listed file gets its record through CreateMediaObject, which looks its facts up by
    // path.
    TMyPlaylistExpansion expansion(
        *this, [this](const std::u16string& sPath) { return CreateMediaObject(sPath); });
    return expansion.ExpandAll(bNeedExist);
}

TMyCustomTag* TMyMediaStrings::TagOf(int32_t iIndex) const {
    // nullptr for an entry with no object, or with an object of another type.
    return dynamic_cast<TMyCustomTag*>(GetObject(iIndex));
}

void TMyMediaStrings::GetTag(int32_t iIndex) {
    if (iIndex < 0 || iIndex >= Count()) {
        return;
    }
    TMyCustomTag* pTag = TagOf(iIndex);
    if (pTag == nullptr) {
        PutObject(iIndex, new TMyTag2(Get(iIndex), MediaProber));
        return;
    }
    // A record whose write time is older than the file's is refilled in place from a fresh
    // TMyTag2. One that is as new or newer is kept, so repeated calls on an unchanged file build
    // no new record.
    if (pTag->FileWriteTimeInt() < static_cast<int64_t>(GetFileWriteTime64(Get(iIndex)))) {
        const TMyTag2 fresh(Get(iIndex), MediaProber);
        pTag->Assign(fresh);
    }
}

// --- sorts

void TMyMediaStrings::SortByTagText(bool bAscending, int32_t iStart, int32_t iEnd,
                                    TMyTextOfTag fnText) {
    // An entry without a record sorts as empty text.
    SortByText(bAscending, iStart, iEnd, [fnText](TMyWStrings& slList, int32_t i) {
        const auto* pTag = dynamic_cast<const TMyCustomTag*>(slList.GetObject(i));
        return pTag != nullptr ? fnText(*pTag) : std::u16string();
    });
}

void TMyMediaStrings::SortByDouble(bool bAscending, int32_t iStart, int32_t iEnd,
                                   double (*fnKey)(const TMyCustomTag& ATag)) {
    iEnd = LastIndex(iEnd);
    // Keys are read once per entry into aKeys, indexed from iFirst: with iFirst 2, entry 4's key
    // is aKeys[2].
    std::vector<double> aKeys;
    const int32_t iFirst = std::max(iStart, 0);
    for (int32_t i = iFirst; i <= iEnd && i < Count(); ++i) {
        const TMyCustomTag* pTag = TagOf(i);
        // An entry without a record counts as 0.0.
        aKeys.push_back(pTag != nullptr ? fnKey(*pTag) : 0.0);
    }
    // As the player always compared them: a value that does not compare (NaN) counts as
    // smaller ascending and as larger descending.
    MergeSort(iStart, iEnd, [&](TMyWStrings&, int32_t i1, int32_t i2) {
        const double k1 = aKeys[static_cast<std::size_t>(i1 - iFirst)];
        const double k2 = aKeys[static_cast<std::size_t>(i2 - iFirst)];
        if (bAscending) {
            return k1 > k2 ? 1 : (k1 == k2 ? 0 : -1);
        }
        return k1 > k2 ? -1 : (k1 == k2 ? 0 : 1);
    });
}

void TMyMediaStrings::SortMediaName(bool bAscending, int32_t iStart, int32_t iEnd) {
    // An entry without a record falls back to the same part taken from its path, as in the two
    // sorts below.
    SortByText(bAscending, iStart, iEnd, [](TMyWStrings& slList, int32_t i) {
        const auto* pTag = dynamic_cast<const TMyCustomTag*>(slList.GetObject(i));
        return pTag != nullptr ? pTag->MediaName() : GetFileNamePart(slList.Get(i));
    });
}

void TMyMediaStrings::SortMediaPath(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByText(bAscending, iStart, iEnd, [](TMyWStrings& slList, int32_t i) {
        const auto* pTag = dynamic_cast<const TMyCustomTag*>(slList.GetObject(i));
        return pTag != nullptr ? pTag->MediaDir() : GetFolderPart(slList.Get(i));
    });
}

void TMyMediaStrings::SortMediaExt(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByText(bAscending, iStart, iEnd, [](TMyWStrings& slList, int32_t i) {
        const auto* pTag = dynamic_cast<const TMyCustomTag*>(slList.GetObject(i));
        return pTag != nullptr ? pTag->MediaExt() : GetExtPart(slList.Get(i));
    });
}

void TMyMediaStrings::SortFileSize(bool bAscending, int32_t iStart, int32_t iEnd) {
    // Without a record, the size is read from the file system by the entry's path; the two time
    // sorts below do the same.
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) {
        const TMyCustomTag* pTag = TagOf(i);
        return pTag != nullptr ? pTag->FileSize() : static_cast<int64_t>(GetFileSizeOf(Get(i)));
    });
}

void TMyMediaStrings::SortFileWriteTime(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) {
        const TMyCustomTag* pTag = TagOf(i);
        return pTag != nullptr ? pTag->FileWriteTimeInt()
                               : static_cast<int64_t>(GetFileWriteTime64(Get(i)));
    });
}

void TMyMediaStrings::SortFileCreateTime(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) {
        const TMyCustomTag* pTag = TagOf(i);
        return pTag != nullptr ? pTag->FileCreateTimeInt()
                               : static_cast<int64_t>(GetFileCreateTime64(Get(i)));
    });
}

void TMyMediaStrings::SortMediaDuration(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByDouble(bAscending, iStart, iEnd, [](const TMyCustomTag& t) { return t.MediaDuration(); });
}

void TMyMediaStrings::SortVideoFrameRate(bool bAscending, int32_t iStart, int32_t iEnd) {
    SortByDouble(bAscending, iStart, iEnd,
                 [](const TMyCustomTag& t) { return t.VideoFrameRate(); });
}

void TMyMediaStrings::SortMediaLength(bool bAscending, int32_t iStart, int32_t iEnd) {
    // An entry without a record has length 0.
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) -> int64_t {
        const TMyCustomTag* pTag = TagOf(i);
        return pTag != nullptr ? pTag->MediaLength() : 0;
    });
}

void TMyMediaStrings::SortVideoSize(bool bAscending, int32_t iStart, int32_t iEnd) {
    // Width first, then height: one key whose upper half is the width and whose lower half
    // is the height moved into the unsigned range, so both keep their signed order.
    SortByKey(bAscending, iStart, iEnd, [this](int32_t i) -> int64_t {
        const TMyCustomTag* pTag = TagOf(i);
        const int64_t iWidth = pTag != nullptr ? pTag->VideoWidth() : 0;
        const int64_t iHeight = pTag != nullptr ? pTag->VideoHeight() : 0;
        // For 1920 by 1080 the key is 1920 * 2^32 + 1080 + 2^31. The height term runs from 0 to
        // 2^32 - 1 for any int32 height, so it never reaches the width's part, and 1920 by 0 still
        // sorts after 1280 by any height.
        return iWidth * (int64_t{1} << 32) + (iHeight - INT32_MIN);
    });
}

// Defines one text sort per tag field. The lambda captures nothing, so it converts to the plain
// function pointer SortByTagText takes, and the wrap turns the getter's result into the
// std::u16string that pointer type returns.
#define SKIVRA_TAG_TEXT_SORT(NAME, FIELD)                                                          \
    void TMyMediaStrings::NAME(bool bAscending, int32_t iStart, int32_t iEnd) {                    \
        SortByTagText(bAscending, iStart, iEnd,                                                    \
                      [](const TMyCustomTag& t) { return std::u16string(t.FIELD()); });            \
    }

SKIVRA_TAG_TEXT_SORT(SortAlbum, Album)
SKIVRA_TAG_TEXT_SORT(SortAlbumArtist, AlbumArtist)
SKIVRA_TAG_TEXT_SORT(SortArtist, Artist)
SKIVRA_TAG_TEXT_SORT(SortComposer, Composer)
SKIVRA_TAG_TEXT_SORT(SortConductor, Conductor)
SKIVRA_TAG_TEXT_SORT(SortGenre, Genre)
SKIVRA_TAG_TEXT_SORT(SortTitle, GetTitle)
SKIVRA_TAG_TEXT_SORT(SortTrack, Track)
SKIVRA_TAG_TEXT_SORT(SortWriter, Writer)

#undef SKIVRA_TAG_TEXT_SORT

} // namespace skivra
