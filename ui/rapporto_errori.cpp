#include "ui/rapporto_errori.h"

#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace {

void MostraDialogo(QWidget *finestra, const QString &testo)
{
    QMessageBox dialogo(QMessageBox::Critical, QStringLiteral("Bilurna"), testo, QMessageBox::Ok,
                        finestra);
    dialogo.exec();
}

} // namespace

TRapportoErrori::TRapportoErrori(Presentatore presentatore, QWidget *finestra)
    : m_presentatore(presentatore ? std::move(presentatore)
                                  : Presentatore([finestra](const QString &testo) {
                                        MostraDialogo(finestra, testo);
                                    }))
{
}

QString TRapportoErrori::Testo(const std::exception &errore)
{
    return QString::fromUtf8(errore.what()) + QLatin1Char('.');
}

void TRapportoErrori::Segnala(const std::exception &errore)
{
    if (m_aperto) {
        return;
    }
    m_aperto = true;
    Mostra(Testo(errore));
}

void TRapportoErrori::SegnalaDopo(const std::exception &errore)
{
    if (m_aperto) {
        return;
    }
    m_aperto = true;
    QTimer::singleShot(0, &m_contesto, [this, testo = Testo(errore)] { Mostra(testo); });
}

void TRapportoErrori::Mostra(const QString &testo)
{
    // The flag stays up while the dialog's nested event loop runs.
    struct Chiusura {
        bool &aperto;
        ~Chiusura() { aperto = false; }
    } chiusura{m_aperto};
    m_presentatore(testo);
}

void TSorgenteRicorrente::Esegui(const std::function<void()> &gestore)
{
    try {
        gestore();
        if (++m_tickPuliti >= TickPuliti) {
            m_ultimoGuasto.clear();
        }
    } catch (const std::exception &errore) {
        m_tickPuliti = 0;
        if (errore.what() == m_ultimoGuasto) {
            return;
        }
        m_ultimoGuasto = errore.what();
        m_rapporto.SegnalaDopo(errore);
    }
}
