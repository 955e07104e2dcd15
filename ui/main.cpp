/*
 * Starts the program, runs the event loop and returns its exit code, or 1 when there is no
 * display. The display is checked before QApplication is built, and translations and font are set
 * before the window that uses them.
 */
#include "finestra/progetto.h"
#include "ui/avvio.h"
#include "ui/carattere.h"
#include "ui/form1.h"
#include "ui/identita.h"
#include "ui/misure.h"
#include "ui/posizione.h"
#include "ui/termine.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    if (!SchermoDisponibile()) {
        std::fprintf(stderr, "%s\n", MessaggioSenzaSchermo);
        return 1;
    }
    // The program takes no command line: Qt sees the program name only.
    int argcQt = argc > 0 ? 1 : 0;
    misure::Fase("main");
    std::optional<TGuardiaAvvio> guardia(std::in_place);
    // Qt keeps a reference to argcQt, which must outlive the application. The guard covers this
    // construction alone.
    QApplication applicazione(argcQt, argv);
    guardia.reset();
    misure::Fase("application");
    ChiudiAlTermine(applicazione);
    CaricaTraduzioni(applicazione);
    misure::Fase("translations");
    ImpostaCarattere();
    misure::Fase("font");
    ImpostaIdentita();
    misure::Fase("identity");

    TForm1 finestra;
    misure::Fase("window");
    misure::OsservaMappatura(finestra);
    ApriIntera(finestra, QPoint(progetto::PosizioneX, progetto::PosizioneY));
    // After the show, as the native window must exist for the icon to wait.
    ImpostaIconaDopoIlPrimoDisegno(finestra);
    misure::Fase("show");
    const int esito = QApplication::exec();
    misure::Riepilogo();
    return esito;
}
