#include "ui/avvio.h"

#include <algorithm>

QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile)
{
    const auto asse = [](int voluto, int estensione, int inizio, int disponibili) {
        return std::max(inizio, std::min(voluto, inizio + disponibili - estensione));
    };
    return {asse(progettata.x(), esterna.width(), disponibile.left(), disponibile.width()),
            asse(progettata.y(), esterna.height(), disponibile.top(), disponibile.height())};
}
