#include "ui/widgets/myUiLanguage.h"

#include "core/text/myUiText.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace skivra {

namespace {

// One context for every text: a text means the same wherever the program shows it.
constexpr char kContext[] = "skivra";

TMyUiLanguage& Installed() {
    static TMyUiLanguage language = TMyUiLanguage::Japanese;
    return language;
}

std::unique_ptr<QTranslator>& Translator() {
    static std::unique_ptr<QTranslator> pTranslator;
    return pTranslator;
}

QString Translate(std::u16string_view sJapanese) {
    const QByteArray sSource =
        QString::fromUtf16(sJapanese.data(), static_cast<qsizetype>(sJapanese.size())).toUtf8();
    return QCoreApplication::translate(kContext, sSource.constData());
}

// The dates and numbers of the information panel: Japanese ones in a Japanese window; an
// English window keeps the formats of an English locale (a British user's dates), and takes
// American ones for any other locale, whose formats would not go with English words.
std::string FormatLocaleFor(TMyUiLanguage language, const QLocale& locale) {
    if (language == TMyUiLanguage::Japanese) {
        return "ja_JP";
    }
    if (locale.language() == QLocale::English) {
        return locale.name().toStdString();
    }
    return "en_US";
}

} // namespace

TMyUiLanguage UiLanguageFor(const QLocale& locale) {
    const QStringList languages = locale.uiLanguages();
    const QString sFirst = languages.isEmpty() ? locale.name() : languages.first();
    return sFirst == u"ja" || sFirst.startsWith(u"ja-") || sFirst.startsWith(u"ja_")
               ? TMyUiLanguage::Japanese
               : TMyUiLanguage::English;
}

bool InstallUiLanguage(const QLocale& locale) {
    if (std::unique_ptr<QTranslator>& pOld = Translator()) {
        QCoreApplication::removeTranslator(pOld.get());
        pOld.reset();
    }
    SetTextTranslator(nullptr);
    Installed() = TMyUiLanguage::Japanese;
    bool bLoaded = true;
    if (UiLanguageFor(locale) == TMyUiLanguage::English) {
        auto pTranslator = std::make_unique<QTranslator>();
        bLoaded = pTranslator->load(QStringLiteral(":/i18n/skivra_en.qm")) &&
                  QCoreApplication::installTranslator(pTranslator.get());
        if (bLoaded) {
            Translator() = std::move(pTranslator);
            Installed() = TMyUiLanguage::English;
            SetTextTranslator(
                [](std::u16string_view sSource) { return Translate(sSource).toStdU16String(); });
        }
    }
    SetFormatLocale(FormatLocaleFor(Installed(), locale));
    return bLoaded;
}

TMyUiLanguage UiLanguage() {
    return Installed();
}

QString Tr(std::u16string_view sJapanese) {
    return Translate(sJapanese);
}

QString HelpPagePath() {
    return Installed() == TMyUiLanguage::Japanese ? QStringLiteral("hlp/index.html")
                                                  : QStringLiteral("hlp/en/index.html");
}

} // namespace skivra
