/*
 * Recognises section headers and splits key lines at the first "=", a line that fits no rule
 * yielding nothing rather than an error.
 */
#include "core/settings/myIniLine.h"

#include "core/text/myString.h"

namespace skivra {

namespace {

bool IsBlank(char16_t c) {
    // Control characters count as blank along with the space.
    return c <= 32;
}

} // namespace

std::optional<std::u16string_view> IniSectionName(std::u16string_view sLine) {
    const std::u16string_view sTrimmed = TrimText(sLine);
    if (sTrimmed.empty() || sTrimmed.front() != u'[')
        return std::nullopt;
    std::u16string_view sInner = sTrimmed.substr(1);
    while (!sInner.empty() && IsBlank(sInner.front()))
        sInner.remove_prefix(1);
    const std::size_t iClose = sInner.find(u']');
    // "]" as the first character after the blanks means empty brackets.
    if (iClose == std::u16string_view::npos || iClose == 0)
        return std::nullopt;
    // Example: "[ Main ] ;x" leaves "Main ] ;x", finds "]" at 5, and gives "Main".
    const std::u16string_view sName = TrimText(sInner.substr(0, iClose));
    if (sName.empty())
        return std::nullopt;
    return sName;
}

std::u16string_view IniKeyName(std::u16string_view sLine) {
    const std::size_t iEq = sLine.find(u'=');
    // Example: "  =x" has no name, since only blanks come before the "=".
    if (iEq == std::u16string_view::npos || iEq == 0)
        return {};
    return TrimText(sLine.substr(0, iEq));
}

std::u16string_view IniKeyValue(std::u16string_view sLine) {
    const std::size_t iEq = sLine.find(u'=');
    return iEq == std::u16string_view::npos ? std::u16string_view{} : sLine.substr(iEq + 1);
}

} // namespace skivra
