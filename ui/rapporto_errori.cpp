#include "ui/rapporto_errori.h"

#include "testo/citazione.h"
#include "testo/conversione.h"

#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The frame a window manager put around a window: title bar and borders.
QMargins Cornice(const QWidget &finestra)
{
    const QRect fuori = finestra.frameGeometry();
    const QRect dentro = finestra.geometry();
    return {dentro.left() - fuori.left(), dentro.top() - fuori.top(),
            fuori.right() - dentro.right(), fuori.bottom() - dentro.bottom()};
}

// A message box centred, frame and all, on its window's frame. Qt places a dialog before its
// layout has settled on the final size, which leaves it off centre; by the show event the size
// is final. The window manager frames the dialog only after that, so until then its frame is
// taken to be like the window's.
class TDialogo : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento);
        if (parentWidget() == nullptr) {
            return;
        }
        const QWidget &finestra = *parentWidget()->window();
        QMargins cornice = Cornice(*this);
        if (cornice.isNull()) {
            cornice = Cornice(finestra);
        }
        QRect area = geometry().marginsAdded(cornice);
        area.moveCenter(finestra.frameGeometry().center());
        setGeometry(area.marginsRemoved(cornice));
    }
};

void MostraDialogo(QWidget *finestra, const QString &testo)
{
    TDialogo dialogo(QMessageBox::Critical, QStringLiteral("Bilurna"), testo, QMessageBox::Ok,
                     finestra);
    dialogo.exec();
}

// Quoted texts longer than this, in UTF-16 units, are cut short with an ellipsis.
constexpr std::size_t CitazioneMassima = 50;

std::chrono::milliseconds TempoStabile()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

TRapportoErrori::TRapportoErrori(Presentatore presentatore, QWidget *finestra, Tempo tempo)
    : m_presentatore(presentatore ? std::move(presentatore)
                                  : Presentatore([finestra](const QString &testo) {
                                        MostraDialogo(finestra, testo);
                                    }))
    , m_tempo(tempo ? std::move(tempo) : Tempo(TempoStabile))
{
}

QString TRapportoErrori::Testo(const std::exception &errore)
{
    const auto *conversione = dynamic_cast<const EConvertError *>(&errore);
    if (conversione == nullptr) {
        return QString::fromUtf8(errore.what()) + QLatin1Char('.');
    }
    // The message quotes the text as typed, made safe (controls and direction marks shown as
    // symbols and escapes), and also short enough for the report to fit on any screen.
    QString citazione =
        QString::fromStdString(Accorciata(Citabile(conversione->GetTesto()), CitazioneMassima));
    // Right-to-left letters in the quote would set the direction of the whole message and
    // turn it around: isolated, they keep their own direction inside it.
    const QList<uint> caratteri = citazione.toUcs4();
    if (std::any_of(caratteri.begin(), caratteri.end(), [](uint c) {
            const QChar::Direction direzione = QChar::direction(c);
            return direzione == QChar::DirR || direzione == QChar::DirAL;
        })) {
        citazione = QChar(0x2068) + citazione + QChar(0x2069); // FSI … PDI
    }
    return QString::fromStdString(MessaggioNonValido(citazione.toStdString())) + QLatin1Char('.');
}

void TRapportoErrori::Segnala(const std::exception &errore)
{
    Accoda(errore, nullptr);
    Svuota();
}

void TRapportoErrori::SegnalaDopo(const std::exception &errore, const TSorgenteRicorrente *sorgente)
{
    Accoda(errore, sorgente);
    // While a report is open, the loop that shows it takes this one next.
    if (m_aperto || m_programmato) {
        return;
    }
    m_programmato = true;
    QTimer::singleShot(0, &m_contesto, [this] {
        m_programmato = false;
        Svuota();
    });
}

void TRapportoErrori::Ritira(const TSorgenteRicorrente *sorgente)
{
    for (Voce &voce : m_attesa) {
        if (voce.sorgente == sorgente) {
            voce.sorgente = nullptr;
        }
    }
}

void TRapportoErrori::Accoda(const std::exception &errore, const TSorgenteRicorrente *sorgente)
{
    const std::string messaggio = errore.what();
    const bool giaInAttesa = std::any_of(m_attesa.begin(), m_attesa.end(), [&](const Voce &v) {
        return v.sorgente == sorgente && v.messaggio == messaggio;
    });
    if (!giaInAttesa) {
        m_attesa.push_back(Voce{sorgente, messaggio, Testo(errore)});
    }
}

void TRapportoErrori::Svuota()
{
    if (m_aperto) {
        return;
    }
    while (!m_attesa.empty()) {
        const Voce voce = std::move(m_attesa.front());
        m_attesa.pop_front();
        // The flag stays up while the dialog's nested event loop runs.
        struct Chiusura {
            bool &aperto;
            ~Chiusura() { aperto = false; }
        } chiusura{m_aperto};
        m_aperto = true;
        m_presentatore(voce.testo);
    }
}

TSorgenteRicorrente::~TSorgenteRicorrente()
{
    m_rapporto.Ritira(this);
}

void TSorgenteRicorrente::Esegui(const std::function<void()> &gestore)
{
    try {
        gestore();
    } catch (const std::exception &errore) {
        const auto adesso = m_rapporto.Adesso();
        // Faults quiet for the whole interval are over: they count as new when they recur.
        std::erase_if(m_guasti, [&](const auto &voce) { return adesso - voce.second >= Quiete; });
        const auto [guasto, nuovo] = m_guasti.try_emplace(errore.what(), adesso);
        guasto->second = adesso;
        if (nuovo) {
            m_rapporto.SegnalaDopo(errore, this);
        }
    }
}
