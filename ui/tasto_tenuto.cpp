#include "ui/tasto_tenuto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool Invio(const QKeyEvent &tasto)
{
    return tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter;
}

} // namespace

TTastoTenuto::TTastoTenuto(QWidget &dialogo)
    : QObject(&dialogo)
    , m_dialogo(dialogo)
{
    // Key events go to the focused button first and reach the dialog if it ignores them: the
    // application sees them all.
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
    if (widget == nullptr || widget->window() != &m_dialogo || !Invio(tasto)) {
        return QObject::eventFilter(oggetto, evento);
    }
    if (tipo == QEvent::KeyRelease) {
        if (!tasto.isAutoRepeat()) {
            m_rilasciato = true;
            m_ultimoRilascio = tasto.timestamp();
        }
        return QObject::eventFilter(oggetto, evento);
    }
    // Synthetic events carry no time (0): only a real one can match a release.
    const bool ripetizione =
        tasto.isAutoRepeat()
        || (m_rilasciato && m_ultimoRilascio != 0 && tasto.timestamp() == m_ultimoRilascio);
    return ripetizione ? true : QObject::eventFilter(oggetto, evento);
}
