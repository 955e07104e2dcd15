#include "ui/orologio_qt.h"

#include "ui/misure.h"

TOrologioQt::TOrologioQt(int millisecondi, const char *nome)
    : TOrologioPeriodico(millisecondi)
{
    m_timer.setObjectName(QString::fromLatin1(nome));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(millisecondi);
    // The timer counts only while the clock can fire: every change that stops it stops the timer.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, nome] {
        misure::Tick(nome);
        Scatta();
    });
}
