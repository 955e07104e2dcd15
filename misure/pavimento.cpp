// The floor for the whole-program figures: the least a Qt Widgets program doing Bilurna's job
// must do. One 730 x 500 window with the same controls and captions, a 500 x 500 scene image
// refilled and repainted alone every 30 ms, and two more 30 ms timers standing for the bodies'
// clocks, doing nothing.
#include "ui/avvio.h"
#include "ui/immagine.h"
#include "ui/misure.h"
#include "ui/progetto_form1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void Controlli(QWidget &finestra)
{
    auto *gruppo = new QGroupBox(&finestra);
    gruppo->setGeometry(progetto::DatiIniziali.left, progetto::DatiIniziali.top,
                        progetto::DatiIniziali.width, progetto::DatiIniziali.height);
    for (const progetto::Controllo &c : progetto::Controlli) {
        QWidget *genitore = c.nelGruppo ? static_cast<QWidget *>(gruppo) : &finestra;
        const QString testo = QString::fromUtf8(c.testo);
        QWidget *widget = nullptr;
        switch (c.tipo) {
        case progetto::Tipo::Etichetta:
            widget = new QLabel(testo, genitore);
            break;
        case progetto::Tipo::Campo:
            widget = new QLineEdit(testo, genitore);
            break;
        case progetto::Tipo::Pulsante:
            widget = new QPushButton(testo, genitore);
            break;
        }
        widget->setGeometry(c.left, c.top, c.width, c.height);
    }
}

// A precise timer that only records its ticks.
void OrologioVuoto(QWidget &finestra, const char *nome)
{
    auto *timer = new QTimer(&finestra);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [nome] { misure::Tick(nome); });
    timer->start(30);
}

} // namespace

int main(int argc, char *argv[])
{
    int argcQt = argc > 0 ? 1 : 0;
    QApplication applicazione(argcQt, argv);
    ImpostaCarattere();

    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Bilurna"));
    finestra.resize(progetto::LarghezzaClient, progetto::AltezzaClient);
    auto *scena = new TImmagine(progetto::Image3.width, progetto::Image3.height, &finestra);
    Controlli(finestra);

    auto *fotogrammi = new QTimer(&finestra);
    fotogrammi->setTimerType(Qt::PreciseTimer);
    QObject::connect(fotogrammi, &QTimer::timeout, fotogrammi, [scena] {
        misure::Tick("TimerForm");
        scena->GetBitmap().fill(QColor(0xF4, 0xF7, 0xFC));
        scena->repaint();
        misure::Fotogramma();
    });
    fotogrammi->start(30);
    OrologioVuoto(finestra, "Palla");
    OrologioVuoto(finestra, "Muro");

    finestra.move(progetto::PosizioneX, progetto::PosizioneY);
    finestra.show();
    const int esito = QApplication::exec();
    misure::Riepilogo();
    return esito;
}
