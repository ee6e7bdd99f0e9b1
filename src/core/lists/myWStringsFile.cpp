// TMyWStrings and text files.

#include "core/lists/myWStrings.h"
#include "core/system/myTextFile.h"
#include "core/text/myEncoding.h"

namespace skivra {

// Reads with automatic detection into a local code, so the detected code is thrown away and the
// list's own FcdCharCode stays as it was; the text is appended rather than replacing the list.
void TMyWStrings::AddFile(std::u16string_view sFile) {
    TMyCharCode cdCode = cdAuto;
    AddText(ReadTextFile(sFile, cdCode, std::nullopt, Progress));
}

// Each name in AList is loaded and appended in turn, so the texts follow the order of the names.
void TMyWStrings::AddFile(const TMyWStrings& AList) {
    for (int32_t i = 0; i < AList.Count(); ++i) {
        // A copy: the list may be this one, which grows meanwhile.
        const std::u16string sFile = AList.Get(i);
        AddFile(sFile);
    }
}

void TMyWStrings::LoadFromFile(std::u16string_view sFile) {
    // FcdCharCode goes in by reference, so whatever code the read leaves in it becomes the list's
    // code for later saves.
    LoadFromFile(sFile, FcdCharCode);
}

void TMyWStrings::LoadFromFile(std::u16string_view sFile, TMyCharCode& cdCode) {
    SetText(ReadTextFile(sFile, cdCode, std::nullopt, Progress));
}

void TMyWStrings::LoadFromFile(std::u16string_view sFile, TMyCharCode& cdCode, int64_t iByte) {
    // iByte is passed on to ReadTextFile where the other loads pass std::nullopt.
    SetText(ReadTextFile(sFile, cdCode, iByte, Progress));
}

bool TMyWStrings::SaveToFile(std::u16string_view sFile, TMyCharCode cdCode, TMyNewLine nlNewLine) {
    // The newline choice is kept on the list, so later saves without one use it as well.
    FnlNewLine = nlNewLine;
    return SaveToFile(sFile, cdCode);
}

bool TMyWStrings::SaveToFile(std::u16string_view sFile, TMyCharCode cdCode) {
    // Any std::exception thrown while writing is reported as false, never passed on.
    try {
        return WriteTextFile(sFile, GetText(), cdCode);
    } catch (const std::exception&) {
        return false;
    }
}

bool TMyWStrings::SaveToFile(std::u16string_view sFile) {
    return SaveToFile(sFile, FcdCharCode);
}

const std::vector<std::string>& TMyWStrings::Utf7Strings() {
    // FOutList is shared by both converters, so a call to either one replaces the contents the
    // other returned earlier.
    FOutList.clear();
    for (int32_t i = 0; i < Count(); ++i) {
        FOutList.push_back(UnicodeToUtf7(Get(i)));
    }
    return FOutList;
}

const std::vector<std::string>& TMyWStrings::Utf8Strings() {
    FOutList.clear();
    for (int32_t i = 0; i < Count(); ++i) {
        FOutList.push_back(UnicodeToUtf8(Get(i)));
    }
    return FOutList;
}

} // namespace skivra
