#include "ui/carattere.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>

namespace carattere {

bool CaricaBitmap()
{
    // Fontconfig does not index Wine's fonts: the strike is loaded by path.
    static const bool caricato =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))
        >= 0;
    return caricato;
}

QFont Controlli(qreal rapporto, bool bitmapDisponibile)
{
    if (bitmapDisponibile && rapporto == 1.0) {
        QFont bitmap(QStringLiteral("MS Sans Serif"));
        bitmap.setPixelSize(PixelBitmap);
        return bitmap;
    }
    // A bitmap strike at any other ratio is drawn at its one size with stretched advances.
    QFont scalabile(QString::fromLatin1(FamigliaScalabile));
    scalabile.setPixelSize(PixelScalabile);
    return scalabile;
}

} // namespace carattere

void ImpostaCarattere(qreal rapporto)
{
    QApplication::setFont(carattere::Controlli(rapporto, carattere::CaricaBitmap()));
}

void ImpostaCarattere()
{
    const QScreen *schermo = QGuiApplication::primaryScreen();
    ImpostaCarattere(schermo != nullptr ? schermo->devicePixelRatio() : 1.0);
}
