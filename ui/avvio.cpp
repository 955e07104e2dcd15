#include "ui/avvio.h"

#include "ui/progetto_form1.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>

QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile)
{
    const auto asse = [](int voluto, int estensione, int inizio, int disponibili) {
        return std::max(inizio, std::min(voluto, inizio + disponibili - estensione));
    };
    return {asse(progettata.x(), esterna.width(), disponibile.left(), disponibile.width()),
            asse(progettata.y(), esterna.height(), disponibile.top(), disponibile.height())};
}

void ImpostaCarattere()
{
    // Wine's "MS Sans Serif" holds one bitmap strike, 13 px from line to line, whose metrics
    // are those the window was designed with. Fontconfig does not index it, so it is loaded
    // by path. Without it, Liberation Sans has nearly the same widths.
    const bool bitmap =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))
        >= 0;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPixelSize(bitmap ? 13 : progetto::DimensioneCarattere);
    QApplication::setFont(carattere);
}
