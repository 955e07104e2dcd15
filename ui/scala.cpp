#include "ui/scala.h"

#include "ui/posizione.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

TSchermoFinestra::TSchermoFinestra(QWidget &finestra, std::function<void(qreal densita)> adatta)
    : QObject(&finestra)
    , m_finestra(finestra)
    , m_adatta(std::move(adatta))
    , m_densita(TSchermoFinestra::Densita())
    , m_dimensione(finestra.size())
    , m_densitaCaratteri(m_densita)
{
    finestra.installEventFilter(this);
    SeguiFinestra();
}

bool TSchermoFinestra::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == &m_finestra) {
        switch (evento->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            SeguiFinestra();
            Programma();
            break;
        case QEvent::ScreenChangeInternal:
            Programma();
            break;
        case QEvent::Resize:
            Registra(static_cast<const QResizeEvent *>(evento)->size());
            Programma();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(oggetto, evento);
}

// The native window exists only once shown; it tells when the window changes screen.
void TSchermoFinestra::SeguiFinestra()
{
    QWindow *nativa = m_finestra.windowHandle();
    if (nativa == nullptr) {
        return;
    }
    disconnect(m_finestraCollegata);
    m_finestraCollegata = connect(nativa, &QWindow::screenChanged, this, [this](QScreen *schermo) {
        SeguiSchermo(schermo);
        Programma();
    });
    SeguiSchermo(nativa->screen());
}

void TSchermoFinestra::SeguiSchermo(QScreen *schermo)
{
    if (m_schermo == schermo) {
        return;
    }
    if (m_schermo != nullptr) {
        disconnect(m_schermo, nullptr, this, nullptr);
    }
    m_schermo = schermo;
    if (schermo == nullptr) {
        return;
    }
    connect(schermo, &QScreen::geometryChanged, this, &TSchermoFinestra::Programma);
    connect(schermo, &QScreen::availableGeometryChanged, this, &TSchermoFinestra::Programma);
    connect(schermo, &QScreen::logicalDotsPerInchChanged, this, &TSchermoFinestra::Programma);
    connect(schermo, &QScreen::physicalDotsPerInchChanged, this, &TSchermoFinestra::Programma);
}

void TSchermoFinestra::Programma()
{
    if (m_programmato) {
        return;
    }
    m_programmato = true;
    QTimer::singleShot(0, this, [this] {
        m_programmato = false;
        Verifica();
    });
}

// A size the window reaches at a steady ratio is its own. A change of ratio alone keeps the
// device pixels and changes the logical size: that one is undone, not recorded.
void TSchermoFinestra::Registra(QSize dimensione)
{
    if (m_tentativi > 0) {
        return;
    }
    if (Densita() == m_densita) {
        m_dimensione = dimensione;
    }
}

qreal TSchermoFinestra::Densita() const
{
    return m_finestra.devicePixelRatioF();
}

QSize TSchermoFinestra::Dimensione() const
{
    // The widget learns its new logical size only some time after the window's ratio changed.
    const QWindow *nativa = m_finestra.windowHandle();
    return nativa != nullptr ? nativa->size() : m_finestra.size();
}

void TSchermoFinestra::Verifica()
{
    const qreal densita = Densita();
    if (densita != m_densita) {
        m_densita = densita;
        m_tentativi = TentativiMassimi;
    }
    if (m_tentativi > 0) {
        if (Dimensione() == m_dimensione && m_finestra.size() == m_dimensione) {
            m_tentativi = 0;
            m_finestra.update();
        } else {
            --m_tentativi;
            // A widget that still believes it has the size would take a resize to it for no
            // change. Qt tells it the logical size the new ratio gave its window, with the
            // repaint that goes with it; where Qt does not within a few checks, it is told here.
            if (m_finestra.size() != m_dimensione) {
                m_finestra.resize(m_dimensione);
            } else if (m_tentativi < TentativiMassimi - AttesaDiQt) {
                m_finestra.resize(Dimensione());
            }
            // The window system may answer without an event that reaches the widget.
            QTimer::singleShot(Attesa, this, &TSchermoFinestra::Programma);
        }
    }
    if (densita != m_densitaCaratteri) {
        m_densitaCaratteri = densita;
        if (m_adatta) {
            m_adatta(densita);
        }
        // Captions drawn at the old ratio would stay until something repaints them.
        m_finestra.update();
    }
    if (m_finestra.isVisible()) {
        MostraIntera(m_finestra);
    }
}
