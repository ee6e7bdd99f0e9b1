/*
 * Holds one process-wide translator in a function-local static; UiText returns its answer or the
 * source text, and SetFormatLocale replaces ICU's default locale.
 */
#include "core/text/myUiText.h"

#include <unicode/locid.h>

#include <utility>

namespace skivra {

namespace {

TMyTextTranslator& Translator() {
    static TMyTextTranslator fnTranslate;
    return fnTranslate;
}

} // namespace

void SetTextTranslator(TMyTextTranslator fnTranslate) {
    Translator() = std::move(fnTranslate);
}

std::u16string UiText(std::u16string_view sSource) {
    // An empty std::function converts to false, so with no translator the source text comes back.
    if (const TMyTextTranslator& fnTranslate = Translator()) {
        std::u16string sText = fnTranslate(sSource);
        if (!sText.empty()) {
            return sText;
        }
    }
    return std::u16string(sSource);
}

void SetFormatLocale(const std::string& sLocale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(sLocale.c_str()), status);
}

} // namespace skivra
