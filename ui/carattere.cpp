/*
 * Chooses between a bitmap strike and a scalable font, then applies the choice to the application
 * or to one window. Controlli decides from pixel ratio, colour depth and availability. Loading the
 * strike and measuring the scalable size each happen once, their results kept in function statics.
 * The exclusion flag affects only the window's font, since the application's setters ask
 * CaricaBitmap directly.
 */
#include "ui/carattere.h"

#include "finestra/dimensione_carattere.h"
#include "finestra/progetto.h"
#include "finestra/testi.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace carattere {

bool CaricaBitmap()
{
    // Fontconfig does not index Wine's fonts: the strike is loaded by path.
    static const bool caricato =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))
        >= 0;
    return caricato;
}

namespace {
bool Escluso = false;
} // namespace

int PixelScalabile()
{
    // Needs a running QApplication, because a push button is built to measure with. The first
    // result stands for the rest of the run, even if the style changes later.
    static const int pixel = [] {
        QFont carattere(QString::fromLatin1(progetto::FamigliaScalabile));
        const auto larghezza = [&carattere](std::string_view testo, int px) {
            carattere.setPixelSize(px);
            return QFontMetrics(carattere).horizontalAdvance(
                QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
        };
        // A push button's frame and margins, as its size hint adds them to a long caption.
        QPushButton pulsante(QString::fromUtf8(testi::NascondiPosizioni));
        carattere.setPixelSize(progetto::DimensioneCarattere);
        pulsante.setFont(carattere);
        // A size hint of 130 with a caption advance of 110 leaves 20 for the frame. Both must be
        // taken at the same font size, before larghezza changes it.
        const int cornice = pulsante.sizeHint().width()
                            - QFontMetrics(carattere).horizontalAdvance(pulsante.text());
        return progetto::DimensioneCheEntra(larghezza, cornice);
    }();
    return pixel;
}

bool BitmapUtilizzabile()
{
    return !Escluso && CaricaBitmap();
}

void EscludiBitmap(bool escludi)
{
    Escluso = escludi;
}

bool BitmapDisegnabile(qreal densita, int profondita)
{
    // Both conditions must hold: a ratio of 1.25 fails at any depth, and a ratio of 1 fails at
    // depth 16.
    return densita == 1.0 && profondita >= 24;
}

QFont Controlli(qreal densita, bool bitmapDisponibile, int profondita)
{
    if (bitmapDisponibile && BitmapDisegnabile(densita, profondita)) {
        QFont bitmap(QStringLiteral("MS Sans Serif"));
        bitmap.setPixelSize(PixelBitmap);
        return bitmap;
    }
    // A bitmap strike at any other ratio is drawn at its one size with stretched advances.
    QFont scalabile(QString::fromLatin1(progetto::FamigliaScalabile));
    scalabile.setPixelSize(PixelScalabile());
    return scalabile;
}

} // namespace carattere

void ImpostaCarattere(qreal densita)
{
    QApplication::setFont(carattere::Controlli(densita, carattere::CaricaBitmap()));
}

void ImpostaCarattere()
{
    const QScreen *schermo = QGuiApplication::primaryScreen();
    if (schermo == nullptr) {
        ImpostaCarattere(1.0);
        return;
    }
    QApplication::setFont(carattere::Controlli(schermo->devicePixelRatio(),
                                               carattere::CaricaBitmap(), schermo->depth()));
}

void ImpostaCarattereFinestra(QWidget &finestra, qreal densita)
{
    const QScreen *schermo = finestra.screen();
    // With no screen, a depth of 24 leaves the choice to the ratio and the strike's availability.
    QFont proprio = carattere::Controlli(densita, carattere::BitmapUtilizzabile(),
                                         schermo != nullptr ? schermo->depth() : 24);
    // Without the full mask, properties left unset here, such as the weight, would be resolved
    // from an inherited font.
    proprio.setResolveMask(QFont::AllPropertiesResolved);
    finestra.setFont(proprio);
}
