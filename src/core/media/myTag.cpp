/*
 * Picks a tag reader by the file's extension, falls back to a plain record for other files, and
 * copies the chosen reader's texts, padding size and title into this record; TMyTag2 runs that
 * first and then asks its prober for the video facts.
 */
#include "core/media/myTag.h"

#include "core/media/myTagID3.h"
#include "core/media/myTagWMA.h"
#include "core/text/myPath.h"
#include "core/text/myString.h"

#include <memory>

namespace skivra {

namespace {

std::unique_ptr<TMyCustomTag> MakeReader(std::u16string_view sFile) {
    // Upper-cased so that ".mp3", ".Mp3" and ".MP3" all pick the ID3 reader.
    const std::u16string sExt = UpperCaseAscii(GetExtPart(sFile));
    if (sExt == u".MP3") {
        return std::make_unique<TMyTagID3>(sFile);
    }
    if (sExt == u".WMA" || sExt == u".WMV") {
        return std::make_unique<TMyTagWMA>(sFile);
    }
    return nullptr;
}

} // namespace

void TMyTag::SetFileName(std::u16string_view sFile) {
    TMyCustomTag::SetFileName(sFile);
    std::unique_ptr<TMyCustomTag> reader = MakeReader(sFile);
    if (!reader) {
        // An unknown extension clears what the record held, and a plain record of the file stands
        // in as the reader.
        Clear();
        reader = std::make_unique<TMyCustomTag>(sFile);
    }
    CloseRead();
    // The reader's own user text and link stay with it: the record keeps what it had.
    const std::u16string sUserText = F_sUserText;
    const std::u16string sUserLink = F_sUserLink;
    F_iPaddingSize = reader->PaddingSize();
    CopyTexts(*reader);
    F_sTitle = reader->GetTitle();
    F_sUserText = sUserText;
    F_sUserLink = sUserLink;
}

void TMyTag2::SetFileName(std::u16string_view sFile) {
    TMyTag::SetFileName(sFile);
    GetVideoSize(FProber.get());
}

} // namespace skivra
