#include "ui/avvio.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>

QPoint PosizioneVisibile(QPoint progettata, QSize esterna, QRect disponibile)
{
    const auto asse = [](int voluto, int estensione, int inizio, int disponibili) {
        return std::max(inizio, std::min(voluto, inizio + disponibili - estensione));
    };
    return {asse(progettata.x(), esterna.width(), disponibile.left(), disponibile.width()),
            asse(progettata.y(), esterna.height(), disponibile.top(), disponibile.height())};
}

bool SchermoDisponibile()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool CaricaTraduzioni(QCoreApplication &applicazione)
{
    auto traduttore = std::make_unique<QTranslator>();
    if (!traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application owns it from here and keeps it as long as it runs.
    traduttore->setParent(&applicazione);
    return QCoreApplication::installTranslator(traduttore.release());
}
