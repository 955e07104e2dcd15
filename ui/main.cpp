#include "finestra/progetto.h"
#include "ui/avvio.h"
#include "ui/carattere.h"
#include "ui/form1.h"
#include "ui/identita.h"
#include "ui/misure.h"
#include "ui/termine.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void PortaInVista(TForm1 &finestra)
{
    // A Wayland client cannot place its window: the compositor does.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    const QPoint progettata(progetto::PosizioneX, progetto::PosizioneY);
    const QScreen *schermo = QGuiApplication::screenAt(progettata);
    if (schermo == nullptr) {
        schermo = QGuiApplication::primaryScreen();
    }
    if (schermo == nullptr) {
        return;
    }
    finestra.move(PosizioneVisibile(progettata, finestra.frameGeometry().size(),
                                    schermo->availableGeometry()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (!SchermoDisponibile()) {
        std::fprintf(stderr, "%s\n", MessaggioSenzaSchermo);
        return 1;
    }
    // The program takes no command line: Qt sees the program name only.
    int argcQt = argc > 0 ? 1 : 0;
    QApplication applicazione(argcQt, argv);
    ChiudiAlTermine(applicazione);
    CaricaTraduzioni(applicazione);
    ImpostaCarattere();
    ImpostaIdentita();

    TForm1 finestra;
    PortaInVista(finestra);
    finestra.show();
    // Once shown, the frame's real size is known.
    QTimer::singleShot(0, &finestra, [&finestra] { PortaInVista(finestra); });
    const int esito = QApplication::exec();
    misure::Riepilogo();
    return esito;
}
