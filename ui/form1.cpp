#include "ui/form1.h"

#include "finestra/colori_sistema.h"
#include "finestra/pannello.h"
#include "finestra/progetto.h"
#include "ui/accessibile.h"
#include "ui/anello_fuoco.h"
#include "ui/carattere.h"
#include "ui/colore.h"
#include "ui/controllo_progettato.h"
#include "ui/dati_collisioni.h"
#include "ui/dialogo.h"
#include "ui/etichetta_pannello.h"
#include "ui/gruppo.h"
#include "ui/immagine.h"
#include "ui/misure.h"
#include "ui/pressione_unica.h"
#include "ui/scala.h"
#include "ui/scorciatoie.h"
#include "ui/tasto_tenuto.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <string_view>

namespace {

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

} // namespace

TForm1::TForm1(Presentatore presentatore)
    : m_presentatore(std::move(presentatore))
{
    // Before any control exists, so that each is known to assistive technology as it is made.
    InstallaAccessibilita();
    ImpostaFinestra();
    // Follows the screen from now on; it alone reads the window's ratio.
    m_schermo = new TSchermoFinestra(*this, [this](qreal densita) { AdattaAlloSchermo(densita); });
    CreaScena();
    CreaGruppo();
    CreaDatiCollisioni();
    CreaControlli();
    ImpostaCaratteri(m_schermo->GetDensita());
    ImpostaOrdineTab();
    ImpostaNomiAccessibili();
    CollegaPulsanti();
    PreparaTastiera();
    MostraPannelloVisibile();
    ChiudiConTastiera(*this);
    m_finestra.emplace(*this);
    m_finestra->Crea();
}

TForm1::~TForm1() = default;

void TForm1::ImpostaFinestra()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(progetto::NomeProgramma));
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
    m_image3->setAccessibleName(QString::fromUtf8(progetto::NomeScena));
}

void TForm1::CreaGruppo()
{
    // Every label inside paints its own background in the colour the box shows inside, known
    // before the window's first paint (below the scene, patches of clBtnFace on the window). A
    // caption that ever runs over another control covers it instead of mixing with it.
    m_datiIniziali = new TGruppo(this, [this](const QColor &colore) {
        for (const progetto::Controllo &c : progetto::Controlli) {
            if (c.tipo == progetto::Tipo::Etichetta && c.nelGruppo) {
                ColoraSfondo(*m_label.at(c.Numero()), colore);
            }
        }
    });
    m_datiIniziali->setObjectName(QStringLiteral("DatiIniziali"));
    m_datiIniziali->setGeometry(progetto::DatiIniziali.left, progetto::DatiIniziali.top,
                                progetto::DatiIniziali.width, progetto::DatiIniziali.height);
    ColoraSfondo(*m_datiIniziali, clBtnFace);
}

void TForm1::CreaDatiCollisioni()
{
    m_datiCollisioni = new TDatiCollisioni(*this);
}

// Labels, fields and buttons, each kept under its designer number.
void TForm1::CreaControlli()
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        QWidget *genitore = c.nelGruppo ? static_cast<QWidget *>(m_datiIniziali)
                                        : static_cast<QWidget *>(m_datiCollisioni);
        QWidget *widget = CreaControllo(c, genitore);
        switch (c.tipo) {
        case progetto::Tipo::Etichetta:
            m_label.at(c.Numero()) = static_cast<QLabel *>(widget);
            if (!c.nelGruppo) {
                ColoraSfondo(*widget, clBtnFace);
                // In the panel's place, the label stands where the design puts it in the window.
                widget->move(c.left, c.top - m_datiCollisioni->y());
            }
            break;
        case progetto::Tipo::Campo:
            m_edit.at(c.Numero()) = static_cast<QLineEdit *>(widget);
            break;
        case progetto::Tipo::Pulsante:
            m_button.at(c.Numero()) = static_cast<QPushButton *>(widget);
            break;
        }
    }
}

void TForm1::ImpostaCaratteri(qreal densita)
{
    ImpostaCarattereFinestra(*this, densita);
    // The bitmap "MS Sans Serif" has no 24-px bold strike: the title takes the scalable
    // substitute.
    QFont carattereTitolo(QString::fromLatin1(progetto::FamigliaScalabile));
    carattereTitolo.setPixelSize(progetto::DimensioneCarattereTitolo);
    carattereTitolo.setBold(true);
    // Set anew, not merely again: after a change of device-pixel ratio the title keeps drawing
    // with the glyphs of the old ratio (blank) until its font changes.
    QLabel &titolo = *m_label.at(progetto::Di(progetto::Titolo).Numero());
    titolo.setFont(QFont());
    titolo.setFont(carattereTitolo);

    QLabel &aCapo = *m_label.at(progetto::Di(progetto::EtichettaACapo).Numero());
    aCapo.setWordWrap(true);
    aCapo.setAlignment(Qt::AlignRight | Qt::AlignTop);
    aCapo.setFixedWidth(aCapo.width());
    aCapo.setFixedHeight(aCapo.heightForWidth(aCapo.width()));
    for (QLabel *etichetta : m_label) {
        if (etichetta != nullptr && etichetta != &aCapo) {
            etichetta->adjustSize();
        }
    }
}

// The tab order of the design, which differs from the visual order.
void TForm1::ImpostaOrdineTab()
{
    std::array<QWidget *, progetto::InOrdineTab()> ordine{};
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
    // Each field by its own name, which says its section: a caption linked to it as its label
    // would be read in its place ("Angolo", twice).
    for (const progetto::CampoNumerico &campo : progetto::Campi) {
        m_edit.at(progetto::NumeroNelNome(campo.nome))
            ->setAccessibleName(QString::fromUtf8(campo.nomeAccessibile));
    }
    m_datiIniziali->setAccessibleName(m_label.at(progetto::Di(progetto::Titolo).Numero())->text());
    std::vector<QWidget *> ordine;
    for (const TFigura figura : pannello::OrdineDiLettura) {
        ordine.push_back(m_label.at(pannello::NumeroEtichetta(figura)));
    }
    m_datiCollisioni->SetOrdine(std::move(ordine));
}

void TForm1::CollegaPulsanti()
{
    for (int i = 1; i <= 4; ++i) {
        connect(m_button.at(i), &QPushButton::clicked, this, [this, i] { m_finestra->Clic(i); });
    }
}

void TForm1::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    MostraPannelloVisibile();
}

void TForm1::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_annunciaFuoco) {
        m_annunciaFuoco = false;
        AnnunciaFuocoDopo();
    }
}

void TForm1::AnnunciaFuocoDopo()
{
    // After the platform's own news of the window's activation, which a screen reader would
    // otherwise read last.
    QTimer::singleShot(0, this, [this] {
        QWidget *fuoco = QApplication::focusWidget();
        if (fuoco != nullptr && fuoco->window() == this) {
            AnnunciaFuoco(*fuoco);
        }
    });
}

void TForm1::AnnunciaFinestraDopo()
{
    // After the bridge that has just connected is ready to send.
    QTimer::singleShot(0, this, [this] {
        if (isActiveWindow()) {
            AnnunciaFinestra(*this);
        }
    });
}

// The panel labels lie below the scene, outside the client area until it grows. Hidden while
// out of it, they are out of the accessibility tree too, which would read them as shown; the
// names they are told meanwhile wait until they show.
void TForm1::MostraPannelloVisibile()
{
    // Resized before the panel exists, there is nothing to show yet.
    if (m_datiCollisioni == nullptr) {
        return;
    }
    bool qualcuna = false;
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (QLabel *etichetta = m_label.at(c.Numero()); !c.nelGruppo && etichetta != nullptr) {
            const bool mostrata = progetto::NelClient(c, width(), height());
            etichetta->setVisible(mostrata);
            qualcuna = qualcuna || mostrata;
            if (const auto nome = m_nomiNascosti.find(etichetta);
                mostrata && nome != m_nomiNascosti.end()) {
                etichetta->setAccessibleName(nome->second);
                m_nomiNascosti.erase(nome);
            }
        }
    }
    m_datiCollisioni->setVisible(qualcuna);
}

void TForm1::PreparaTastiera()
{
    // A report stays open while the key that raised it is held down.
    new TTastoTenuto(*this);
    // Return and Enter press a focused button as Space does, each press once.
    auto *pressione = new TPressioneUnica(this);
    for (QPushButton *pulsante : m_button) {
        if (pulsante != nullptr) {
            pressione->Segui(*pulsante);
        }
    }
    new TAnelloFuoco(*this);
    // The window opens with the focus in the first field, its text selected as when the user
    // tabs into it: typing replaces the value.
    QLineEdit *primo = m_edit.at(progetto::PrimoCampo().Numero());
    primo->setFocus(Qt::OtherFocusReason);
    primo->selectAll();
}

std::string TForm1::GetTestoCampo(std::string_view campo) const
{
    const auto *edit = findChild<QLineEdit *>(QString::fromLatin1(campo.data(), campo.size()));
    return edit->text().toStdString();
}

void TForm1::SetDidascalia(std::string_view controllo, const std::string &testo)
{
    const QString nome = QString::fromLatin1(controllo.data(), controllo.size());
    if (auto *pulsante = findChild<QPushButton *>(nome)) {
        pulsante->setText(QString::fromStdString(testo));
        return;
    }
    // A label fits its new text.
    QLabel *label = findChild<QLabel *>(nome);
    label->setText(QString::fromStdString(testo));
    label->adjustSize();
}

double TForm1::LarghezzaFigura(std::string_view etichetta, std::string_view testo) const
{
    return pannello::Larghezza(*m_label.at(progetto::Di(etichetta).Numero()), testo);
}

void TForm1::SetFigura(std::string_view etichetta, const std::string &mostrato,
                       const std::string &intera, bool tagliato)
{
    pannello::Mostra(*m_label.at(progetto::Di(etichetta).Numero()),
                     QString::fromStdString(mostrato), QString::fromStdString(intera), tagliato);
}

void TForm1::SetNomeAccessibile(std::string_view controllo, const std::string &nome)
{
    QLabel &etichetta = *m_label.at(progetto::Di(controllo).Numero());
    const QString qnome = QString::fromStdString(nome);
    // The first name is given at once, so that a label is never named by its text (which would
    // announce every new text).
    if (etichetta.isHidden() && !etichetta.accessibleName().isEmpty()) {
        m_nomiNascosti.insert_or_assign(&etichetta, qnome);
    } else {
        m_nomiNascosti.erase(&etichetta);
        etichetta.setAccessibleName(qnome);
    }
}

void TForm1::SetDescrizioneScena(const std::string &descrizione)
{
    m_image3->setAccessibleDescription(QString::fromStdString(descrizione));
}

void TForm1::SetClient(int larghezza, int altezza)
{
    resize(width(), altezza);
    resize(larghezza, altezza);
    repaint();
}

void TForm1::SetColoreSfondo(TColor colore)
{
    ColoraSfondo(*this, colore);
    m_image3->SetPennello(colore);
}

std::string TForm1::GetSeparatoreDecimale() const
{
    return QLocale::system().decimalPoint().toStdString();
}

std::unique_ptr<TOrologio> TForm1::CreaOrologio(int millisecondi, const char *nome)
{
    auto orologio = std::make_unique<TOrologioQt>(millisecondi, nome);
    // The redraw clock is a designed component, a child of the window like the others.
    if (std::string_view(nome) == progetto::TimerForm) {
        orologio->GetTimer().setParent(this);
    }
    return orologio;
}

void TForm1::MostraRapporto(const std::string &testo)
{
    const QString qtesto = QString::fromStdString(testo);
    if (m_presentatore) {
        m_presentatore(qtesto);
    } else {
        MostraDialogo(this, qtesto);
    }
    // Back in the window, a screen reader hears of the window's activation, not of the control
    // that has the focus again: it is told once the window is active.
    if (isActiveWindow()) {
        AnnunciaFuocoDopo();
    } else {
        m_annunciaFuoco = true;
    }
}

void TForm1::Dopo(std::function<void()> chiamata)
{
    QTimer::singleShot(0, this, std::move(chiamata));
}

TCanvas &TForm1::IniziaScena()
{
    // The window may have moved to a screen of another device-pixel ratio: the scene bitmap
    // follows it before the frame is drawn, so that a new one is never shown blank. The fonts
    // follow it when the change is seen, not here: a frame never lays the window out.
    m_image3->Adatta(m_schermo->GetDensita());
    return m_image3->GetCanvas();
}

void TForm1::MostraScena(bool completa)
{
    if (!completa) {
        m_image3->update();
        return;
    }
    // Only the scene changes between frames: repainting it alone keeps a frame cheap.
    m_image3->repaint();
    misure::Fotogramma();
}

void TForm1::AdattaAlloSchermo(qreal densita)
{
    ImpostaCaratteri(densita);
    if (m_finestra) {
        m_finestra->RiscriviFigure();
    }
}
