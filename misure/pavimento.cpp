// The floor for the whole-program figures: the least a Qt Widgets program doing Bilurna's job
// must do. One 730 x 500 window with the same controls and captions, a 500 x 500 scene image
// refilled and repainted alone every 30 ms, and two more 30 ms timers standing for the bodies'
// clocks, doing nothing.
#include "finestra/colori_sistema.h"
#include "finestra/progetto.h"
#include "simulation/costanti.h"
#include "ui/carattere.h"
#include "ui/controllo_progettato.h"
#include "ui/immagine.h"
#include "ui/misure.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>

namespace {

void Controlli(QWidget &finestra)
{
    auto *gruppo = new QGroupBox(&finestra);
    gruppo->setGeometry(progetto::DatiIniziali.left, progetto::DatiIniziali.top,
                        progetto::DatiIniziali.width, progetto::DatiIniziali.height);
    for (const progetto::Controllo &c : progetto::Controlli) {
        CreaControllo(c, c.nelGruppo ? static_cast<QWidget *>(gruppo) : &finestra);
    }
}

// A precise 30 ms timer that records its ticks and runs the action.
template<typename Azione>
void Orologio(QWidget &finestra, const char *nome, Azione azione)
{
    auto *timer = new QTimer(&finestra);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [nome, azione] {
        misure::Tick(nome);
        azione();
    });
    timer->start(periodi::Tick);
}

} // namespace

int main(int argc, char *argv[])
{
    int argcQt = argc > 0 ? 1 : 0;
    misure::Fase("main");
    QApplication applicazione(argcQt, argv);
    misure::Fase("application");
    ImpostaCarattere();
    misure::Fase("font");

    QWidget finestra;
    finestra.setWindowTitle(QString::fromUtf8(progetto::NomeProgramma));
    finestra.resize(progetto::LarghezzaClient, progetto::AltezzaClient);
    auto *scena = new TImmagine(progetto::Image3.width, progetto::Image3.height, &finestra);
    Controlli(finestra);

    // The bitmap is the canvas's memory, read-only from the image's side: it is filled there.
    scena->SetPennello(clInactiveBorder);
    Orologio(finestra, "TimerForm", [scena] {
        scena->GetCanvas().FillRect(0, 0, progetto::Image3.width, progetto::Image3.height);
        scena->repaint();
        misure::Fotogramma();
    });
    Orologio(finestra, "Palla", [] {});
    Orologio(finestra, "Muro", [] {});

    finestra.move(progetto::PosizioneX, progetto::PosizioneY);
    misure::OsservaMappatura(finestra);
    finestra.show();
    misure::Fase("show");
    const int esito = QApplication::exec();
    misure::Riepilogo();
    return esito;
}
