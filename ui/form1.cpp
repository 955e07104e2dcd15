#include "ui/form1.h"

#include "finestra/colori_sistema.h"
#include "finestra/progetto.h"
#include "ui/carattere.h"
#include "ui/colore.h"
#include "ui/controllo_progettato.h"
#include "ui/dialogo.h"
#include "ui/etichetta_pannello.h"
#include "ui/gruppo.h"
#include "ui/immagine.h"
#include "ui/misure.h"
#include "ui/scala.h"
#include "ui/scorciatoie.h"
#include "ui/tasto_tenuto.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <string_view>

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

} // namespace

TForm1::TForm1(Presentatore presentatore)
    : m_presentatore(std::move(presentatore))
{
    ImpostaFinestra();
    // Follows the screen from now on; it alone reads the window's ratio.
    m_schermo = new TSchermoFinestra(*this, [this](qreal densita) { AdattaAlloSchermo(densita); });
    CreaScena();
    CreaGruppo();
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

// Labels, fields and buttons, each kept under its designer number.
void TForm1::CreaControlli()
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        QWidget *genitore = c.nelGruppo ? static_cast<QWidget *>(m_datiIniziali) : this;
        QWidget *widget = CreaControllo(c, genitore);
        switch (c.tipo) {
        case progetto::Tipo::Etichetta:
            m_label.at(c.Numero()) = static_cast<QLabel *>(widget);
            if (!c.nelGruppo) {
                ColoraSfondo(*widget, clBtnFace);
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
    static const bool fabbricaInstallata = (QAccessible::installFactory(Accessibile), true);
    (void)fabbricaInstallata;
    // A label with a buddy is reported as labelling its field.
    for (const progetto::CampoNumerico &campo : progetto::Campi) {
        QLineEdit *edit = m_edit.at(progetto::NumeroNelNome(campo.nome));
        edit->setAccessibleName(QString::fromUtf8(campo.nomeAccessibile));
        for (const char *etichetta : campo.etichette) {
            if (etichetta != nullptr) {
                m_label.at(progetto::NumeroNelNome(etichetta))->setBuddy(edit);
            }
        }
    }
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

// The panel labels lie below the scene, outside the client area until it grows. Hidden while
// out of it, they are hidden from assistive technology too, which would read them as shown.
void TForm1::MostraPannelloVisibile()
{
    for (const progetto::Controllo &c : progetto::Controlli) {
        if (!c.nelGruppo) {
            // Resized before the labels exist, there is nothing to show yet.
            if (QLabel *etichetta = m_label.at(c.Numero())) {
                etichetta->setVisible(progetto::NelClient(c, width(), height()));
            }
        }
    }
}

void TForm1::PreparaTastiera()
{
    // A report stays open while the key that raised it is held down.
    new TTastoTenuto(*this);
    for (QPushButton *pulsante : m_button) {
        if (pulsante != nullptr) {
            pulsante->installEventFilter(this);
        }
    }
    // The window opens with the focus in the first field, its text selected as when the user
    // tabs into it: typing replaces the value.
    QLineEdit *primo = m_edit.at(progetto::PrimoCampo().Numero());
    primo->setFocus(Qt::OtherFocusReason);
    primo->selectAll();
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
