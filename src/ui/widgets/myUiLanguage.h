#pragma once

#include <QLocale>
#include <QString>

#include <string_view>

namespace skivra {

// The language of the program's windows. Its texts are written in Japanese and shown as
// written under a Japanese locale; every other locale gets the English translation that the
// build compiles into the program (resources/translations). Until a language is installed
// (the windows' tests), the texts stay as written.
enum class TMyUiLanguage { Japanese, English };

// The language a locale asks for: Japanese when its first user-interface language is
// Japanese, English otherwise.
TMyUiLanguage UiLanguageFor(const QLocale& locale);

// Chooses the language for the locale (the user's by default) and installs it in the
// application, in the texts of the core and in the formats of its dates and numbers.
// Called once at start-up before any window or thread exists; tests call it between cases.
// False when the translation could not be loaded (the texts then stay Japanese).
bool InstallUiLanguage(const QLocale& locale = QLocale::system());

// The installed language (Japanese until one is installed).
TMyUiLanguage UiLanguage();

// One of the program's Japanese texts in the installed language.
QString Tr(std::u16string_view sJapanese);

// The help page below the program's folder that the Help command opens, in the installed
// language: "hlp/index.html" (Japanese) or "hlp/en/index.html".
QString HelpPagePath();

} // namespace skivra
