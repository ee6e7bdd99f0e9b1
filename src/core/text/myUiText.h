#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace skivra {

// The user's language for the program's own texts and for the dates and numbers it formats.
// The texts are written in Japanese where they are used, and that is what the program shows
// until a user interface installs a translator: a Japanese user sees them as written, any
// other user the translator's answer. The language is chosen once at start-up, before any
// thread reads a text or formats a date; tests switch it between cases.

// Maps a Japanese text to the user's language; an empty answer keeps the text as written.
using TMyTextTranslator = std::function<std::u16string(std::u16string_view sSource)>;

// Installs the translator (nothing: the texts as written).
void SetTextTranslator(TMyTextTranslator fnTranslate);

// The text in the user's language.
std::u16string UiText(std::u16string_view sSource);

// The locale that dates and numbers are formatted in ("ja_JP", "en_GB"); ICU's default,
// which follows the environment until this is called.
void SetFormatLocale(const std::string& sLocale);

} // namespace skivra
