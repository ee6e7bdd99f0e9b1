/*
 * Finds the Japanese UI family once and builds fonts of it, by pixel height or by point size.
 */
#include "ui/widgets/myUiFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace skivra {

QString JapaneseUiFontFamily() {
    // Computed on the first call only: the first of three named families that is installed, else
    // the first Japanese family listed, else an empty name.
    static const QString sFamily = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& sWanted :
             {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
              QStringLiteral("IPAPGothic")}) {
            if (families.contains(sWanted)) {
                return sWanted;
            }
        }
        return families.isEmpty() ? QString() : families.first();
    }();
    return sFamily;
}

QFont JapaneseUiFontPixels(int iPixelHeight) {
    QFont font(JapaneseUiFontFamily());
    font.setPixelSize(iPixelHeight);
    return font;
}

QFont JapaneseUiFontPoints(int iPointSize) {
    QFont font(JapaneseUiFontFamily());
    font.setPointSize(iPointSize);
    return font;
}

} // namespace skivra
