#include "ui/tasto_tenuto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The keys that press a report's button.
bool Conferma(const QKeyEvent &tasto)
{
    return tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter
           || tasto.key() == Qt::Key_Space;
}

} // namespace

TTastoTenuto::TTastoTenuto(QWidget &finestra)
    : QObject(&finestra)
    , m_finestra(finestra)
{
    // Key events go to the focused widget first and reach its window if it ignores them: the
    // application sees them all, before the window that opens a report and the report itself.
    qApp->installEventFilter(this);
}

bool TTastoTenuto::eventFilter(QObject *oggetto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) {
        return QObject::eventFilter(oggetto, evento);
    }
    auto *widget = qobject_cast<QWidget *>(oggetto);
    const auto &tasto = *static_cast<const QKeyEvent *>(evento);
    if (widget == nullptr || !Conferma(tasto)) {
        return QObject::eventFilter(oggetto, evento);
    }
    if (tipo == QEvent::KeyRelease) {
        if (!tasto.isAutoRepeat()) {
            m_tastoRilasciato = tasto.key();
            m_ultimoRilascio = tasto.timestamp();
        }
        return QObject::eventFilter(oggetto, evento);
    }
    // Only the reports opened over the window are guarded; the window's own buttons are not.
    const QWidget *dialogo = widget->window();
    if (dialogo == &m_finestra || !dialogo->isModal()) {
        return QObject::eventFilter(oggetto, evento);
    }
    // Synthetic events carry no time (0): only a real one can match a release.
    const bool ripetizione = tasto.isAutoRepeat()
                             || (tasto.key() == m_tastoRilasciato && m_ultimoRilascio != 0
                                 && tasto.timestamp() == m_ultimoRilascio);
    return ripetizione ? true : QObject::eventFilter(oggetto, evento);
}
