#include "ui/form1.h"

#include "disegno/scena.h"
#include "simulation/costanti.h"
#include "testo/conversione.h"
#include "ui/carattere.h"
#include "ui/colore.h"
#include "ui/colori_sistema.h"
#include "ui/controllo_progettato.h"
#include "ui/etichetta_pannello.h"
#include "ui/immagine.h"
#include "ui/misure.h"
#include "ui/progetto_form1.h"
#include "ui/scala.h"
#include "ui/scorciatoie.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// The main window is a desktop program's frame for assistive technology; a plain top-level
// widget is reported as a client area ("filler").
QAccessibleInterface *Accessibile(const QString &, QObject *oggetto)
{
    if (auto *finestra = dynamic_cast<TForm1 *>(oggetto)) {
        return new QAccessibleWidget(finestra, QAccessible::Window);
    }
    return nullptr;
}

// Gives the widget a background of its own in the given colour.
void ColoraSfondo(QWidget &widget, const QColor &colore)
{
    QPalette tavolozza = widget.palette();
    tavolozza.setColor(QPalette::Window, colore);
    widget.setPalette(tavolozza);
    widget.setAutoFillBackground(true);
}

void ColoraSfondo(QWidget &widget, TColor colore)
{
    ColoraSfondo(widget, Colore(colore));
}

// The colour a widget shows at its centre, as the style draws it: a group box's frame may tint
// its own colour (Fusion's does). Only that pixel is drawn.
QColor ColoreMostrato(QWidget &widget)
{
    const QPoint centro(widget.width() / 2, widget.height() / 2);
    const QImage immagine = widget.grab(QRect(centro, QSize(1, 1))).toImage();
    return immagine.pixelColor(0, 0);
}

} // namespace

TForm1::TForm1(TRapportoErrori::Presentatore presentatore)
    : m_rapporto(std::move(presentatore), this)
    , m_timerForm(m_rapporto, progetto::IntervalloTimerForm, "TimerForm")
{
    ImpostaFinestra();
    CreaScena();
    CreaGruppo();
    CreaControlli();
    ImpostaCaratteri();
    ImpostaOrdineTab();
    ImpostaNomiAccessibili();
    CollegaPulsanti();
    PreparaTastiera();
    MostraPannelloVisibile();
    new TSchermoFinestra(*this, [this] { AdattaAlloSchermo(); });
    ChiudiConTastiera(*this);
    // A child of the window like every designed component; it goes before the window's
    // children are deleted, being a member.
    m_timerForm.GetTimer().setParent(this);
    m_timerForm.SetGestore([this] { TimerFormTimer(); });

    // As the last step of creating the window; a fault is reported before the window opens,
    // and the window opens all the same.
    try {
        FormCreate();
    } catch (const std::exception &errore) {
        m_rapporto.Segnala(errore);
    }
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::ImpostaFinestra()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Bilurna"));
    resize(progetto::LarghezzaClient, progetto::AltezzaClient);
    ColoraSfondo(*this, clBtnFace);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, Colore(clWindowText));
    setPalette(tavolozza);
}

void TForm1::CreaScena()
{
    m_image3 = new TImmagine(progetto::Image3.width, progetto::Image3.height, this);
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image3->move(progetto::Image3.left, progetto::Image3.top);
    m_image3->setAccessibleName(QStringLiteral("Scena"));
    m_canvas.emplace(m_image3->GetBitmap());
}

void TForm1::CreaGruppo()
{
    m_datiIniziali = new QGroupBox(this);
    m_datiIniziali->setObjectName(QStringLiteral("DatiIniziali"));
    m_datiIniziali->setGeometry(progetto::DatiIniziali.left, progetto::DatiIniziali.top,
                                progetto::DatiIniziali.width, progetto::DatiIniziali.height);
    ColoraSfondo(*m_datiIniziali, clBtnFace);
}

// Labels, fields and buttons, each kept under its designer number.
void TForm1::CreaControlli()
{
    const QColor coloreGruppo = ColoreMostrato(*m_datiIniziali);
    for (const progetto::Controllo &c : progetto::Controlli) {
        QWidget *genitore = c.nelGruppo ? static_cast<QWidget *>(m_datiIniziali) : this;
        QWidget *widget = CreaControllo(c, genitore);
        switch (c.tipo) {
        case progetto::Tipo::Etichetta:
            m_label.at(c.numero) = static_cast<QLabel *>(widget);
            break;
        case progetto::Tipo::Campo:
            m_edit.at(c.numero) = static_cast<QLineEdit *>(widget);
            break;
        case progetto::Tipo::Pulsante:
            m_button.at(c.numero) = static_cast<QPushButton *>(widget);
            break;
        }
        if (c.tipo == progetto::Tipo::Etichetta) {
            // Every label paints its own background: the group box's colour as it shows inside
            // it, patches of clBtnFace on the window below the scene. A caption that ever runs
            // over another control covers it instead of mixing with it.
            if (c.nelGruppo) {
                ColoraSfondo(*widget, coloreGruppo);
            } else {
                ColoraSfondo(*widget, clBtnFace);
            }
        }
    }
}

void TForm1::ImpostaCaratteri()
{
    ImpostaCarattereFinestra(*this);
    // The bitmap "MS Sans Serif" has no 24-px bold strike: the title takes the scalable
    // substitute.
    QFont titolo(QStringLiteral("Liberation Sans"));
    titolo.setPixelSize(progetto::DimensioneCarattereTitolo);
    titolo.setBold(true);
    // Set anew, not merely again: after a change of device-pixel ratio the title keeps drawing
    // with the glyphs of the old ratio (blank) until its font changes.
    m_label[22]->setFont(QFont());
    m_label[22]->setFont(titolo);

    m_label[23]->setWordWrap(true);
    m_label[23]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_label[23]->setFixedWidth(m_label[23]->width());
    m_label[23]->setFixedHeight(m_label[23]->heightForWidth(m_label[23]->width()));
    for (QLabel *etichetta : m_label) {
        if (etichetta != nullptr && etichetta != m_label[23]) {
            etichetta->adjustSize();
        }
    }
}

// The tab order of the design, which differs from the visual order.
void TForm1::ImpostaOrdineTab()
{
    std::array<QWidget *, 13> ordine{};
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (c.tabOrder >= 0) {
            ordine.at(c.tabOrder) = findChild<QWidget *>(QString::fromLatin1(c.nome));
        }
    }
    for (std::size_t i = 1; i < ordine.size(); ++i) {
        setTabOrder(ordine[i - 1], ordine[i]);
    }
}

void TForm1::ImpostaNomiAccessibili()
{
    static const bool fabbricaInstallata = (QAccessible::installFactory(Accessibile), true);
    (void)fabbricaInstallata;
    // A label with a buddy is reported as labelling its field.
    for (const progetto::EtichettaDi &e : progetto::EtichetteDeiCampi) {
        findChild<QLabel *>(QString::fromLatin1(e.etichetta))
            ->setBuddy(findChild<QLineEdit *>(QString::fromLatin1(e.campo)));
    }
    for (const progetto::NomeAccessibile &n : progetto::NomiAccessibili) {
        findChild<QLineEdit *>(QString::fromLatin1(n.campo))
            ->setAccessibleName(QString::fromUtf8(n.nome));
    }
}

void TForm1::CollegaPulsanti()
{
    constexpr std::array<void (TForm1::*)(), 4> gestori{
        &TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click};
    for (std::size_t i = 0; i < gestori.size(); ++i) {
        connect(m_button.at(i + 1), &QPushButton::clicked, this,
                [this, gestore = gestori[i]] { Confine([this, gestore] { (this->*gestore)(); }); });
    }
}

void TForm1::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    MostraPannelloVisibile();
}

// The panel labels lie below the scene, outside the client area until it grows. Hidden while
// out of it, they are hidden from assistive technology too, which would read them as shown.
void TForm1::MostraPannelloVisibile()
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (!c.nelGruppo) {
            // Resized before the labels exist, there is nothing to show yet.
            if (QLabel *etichetta = m_label.at(c.numero)) {
                etichetta->setVisible(etichetta->geometry().intersects(rect()));
            }
        }
    }
}

void TForm1::PreparaTastiera()
{
    for (QPushButton *pulsante : m_button) {
        if (pulsante != nullptr) {
            pulsante->installEventFilter(this);
        }
    }
    // The window opens with the focus in the first field, its text selected as when the user
    // tabs into it: typing replaces the value.
    m_edit[1]->setFocus(Qt::OtherFocusReason);
    m_edit[1]->selectAll();
}

bool TForm1::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tasto = static_cast<const QKeyEvent *>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        auto *pulsante = qobject_cast<QPushButton *>(oggetto);
        if (invio && pulsante != nullptr
            && (tasto->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == 0) {
            // One press, one click: a held key does not repeat it.
            if (!tasto->isAutoRepeat()) {
                pulsante->click();
            }
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

template<typename Gestore>
void TForm1::Confine(Gestore gestore)
{
    try {
        gestore();
    } catch (const std::exception &errore) {
        m_rapporto.Segnala(errore);
    }
}

void TForm1::FormCreate()
{
    Palla.emplace(30, 30, std::make_unique<TOrologioQt>(m_rapporto, periodi::Tick, "Palla"));
    Muro.emplace(*Palla, 30, 30, std::make_unique<TOrologioQt>(m_rapporto, periodi::Tick, "Muro"));
    Muro->SetPannello(
        [this](int etichetta, const std::string &testo) { MostraTesto(etichetta, testo); });
    ColoraSfondo(*this, clInactiveBorder);
    m_canvas->SetBrushColor(clInactiveBorder);
    MostraCM = false;
    MostraPosizioni = false;
    SistemaInMoto = true;
    LeggiCampi();
    m_timerForm.SetIntervallo(periodi::Tick);
}

void TForm1::FormDestroy()
{
    Palla.reset();
    Muro.reset();
}

void TForm1::LeggiCampi()
{
    TVettore &velocitaPalla = Palla->GetVelocita();
    velocitaPalla.SetIntensita(LeggiCampo(*m_edit[1]));
    velocitaPalla.SetAngolo(LeggiCampo(*m_edit[2]));
    Palla->SetRaggio(LeggiCampo(*m_edit[5]));
    Palla->SetMassa(LeggiCampo(*m_edit[8]));
    Palla->Avvia(true);

    TVettore &velocitaMuro = Muro->GetVelocita();
    velocitaMuro.SetIntensita(LeggiCampo(*m_edit[3]));
    velocitaMuro.SetAngolo(LeggiCampo(*m_edit[4]));
    Muro->SetRaggio(LeggiCampo(*m_edit[6]));
    Muro->SetMassa(LeggiCampo(*m_edit[7]));
    Muro->SetElasticita(LeggiCampo(*m_edit[9]));
    Muro->Avvia(true);
}

double TForm1::LeggiCampo(const QLineEdit &campo) const
{
    // The user's decimal separator, whatever character it is.
    return StrToFloat(campo.text().toStdString(), QLocale::system().decimalPoint().toStdString());
}

void TForm1::Button1Click()
{
    if (SistemaInMoto) {
        SistemaInMoto = false;
        m_button[1]->setText(QStringLiteral("Avvia il sistema"));
        Palla->Avvia(false);
        Muro->Avvia(false);
        m_timerForm.SetIntervallo(periodi::Fermo);
    } else {
        SistemaInMoto = true;
        m_button[1]->setText(QStringLiteral("Ferma il sistema"));
        LeggiCampi();
        m_timerForm.SetIntervallo(periodi::Tick);
    }
}

void TForm1::Button2Click()
{
    MostraPosizioni = !MostraPosizioni;
    m_button[2]->setText(MostraPosizioni
                             ? QStringLiteral("Non visualizzare linee dei vettori posizione")
                             : QStringLiteral("Visualizza linee dei vettori posizione"));
}

void TForm1::Button3Click()
{
    MostraCM = !MostraCM;
    m_button[3]->setText(MostraCM ? QStringLiteral("Non visualizzare linee vettori sistema (c.m.)")
                                  : QStringLiteral("Visualizza linee vettori sistema (c.m.)"));
}

void TForm1::Button4Click()
{
    if (height() <= progetto::AltezzaClient) {
        ImpostaClient(progetto::AltezzaConPannello);
        m_button[4]->setText(QStringLiteral("Chiudi dati collisioni"));
    } else {
        ImpostaClient(progetto::AltezzaClient);
        m_button[4]->setText(QStringLiteral("Vedi dati collisioni"));
    }
}

void TForm1::ImpostaClient(int altezza)
{
    resize(width(), altezza);
    resize(progetto::LarghezzaClient, altezza);
    repaint();
}

void TForm1::TimerFormTimer()
{
    TimerEvolution();
}

void TForm1::TimerEvolution()
{
    // The window may have moved to a screen of another device-pixel ratio: the scene bitmap and
    // the font follow it before the frame is drawn.
    const qreal rapporto = m_image3->devicePixelRatioF();
    if (m_image3->Adatta(rapporto)) {
        AdattaAlloSchermo();
    }
    try {
        DisegnaScena(*m_canvas, *Palla, *Muro, MostraPosizioni, MostraCM);
    } catch (...) {
        // Like a bitmap an image control shows: the strokes drawn before the fault show at the
        // next paint. Only this frame's immediate repaint is skipped.
        m_canvas->Termina();
        m_image3->update();
        throw;
    }
    m_canvas->Termina();
    // Only the scene changes between frames: repainting it alone keeps a frame cheap.
    m_image3->repaint();
    misure::Fotogramma();
}

void TForm1::MostraTesto(int etichetta, const std::string &testo)
{
    pannello::Scrivi(*m_label.at(etichetta), etichetta, QString::fromStdString(testo));
}

void TForm1::AdattaAlloSchermo()
{
    ImpostaCaratteri();
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (!c.nelGruppo) {
            pannello::Riscrivi(*m_label.at(c.numero), c.numero);
        }
    }
}
