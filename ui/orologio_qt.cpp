#include "ui/orologio_qt.h"

#include "ui/misure.h"

#include <utility>

TOrologioQt::TOrologioQt(int millisecondi, const char *nome)
    : m_nome(nome)
{
    m_timer.setObjectName(QString::fromLatin1(nome));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(millisecondi);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Scatta(); });
}

void TOrologioQt::SetIntervallo(int millisecondi)
{
    if (millisecondi == m_timer.interval()) {
        return;
    }
    m_timer.setInterval(millisecondi);
    Riavvia();
}

void TOrologioQt::SetAbilitato(bool abilitato)
{
    if (abilitato == m_abilitato) {
        return;
    }
    m_abilitato = abilitato;
    Riavvia();
}

void TOrologioQt::SetGestore(Gestore gestore)
{
    m_gestore = std::move(gestore);
    Riavvia();
}

bool TOrologioQt::PuoScattare() const
{
    return m_abilitato && m_gestore && m_timer.interval() > 0;
}

void TOrologioQt::Riavvia()
{
    if (PuoScattare()) {
        m_timer.start();
        ++m_riavvii;
    } else {
        m_timer.stop();
    }
}

void TOrologioQt::Scatta()
{
    if (!PuoScattare()) {
        return;
    }
    misure::Tick(m_nome);
    // A copy, so that a handler that replaces itself finishes running.
    const Gestore gestore = m_gestore;
    gestore();
}
