#include "ui/pressione_unica.h"

#include <QKeyEvent>
#include <QPushButton>

#include <utility>

bool TPressioneUnica::eventFilter(QObject *oggetto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    auto *pulsante = qobject_cast<QPushButton *>(oggetto);
    if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) || pulsante == nullptr) {
        return QObject::eventFilter(oggetto, evento);
    }
    const auto &tasto = *static_cast<const QKeyEvent *>(evento);
    const bool invio = tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter;
    const bool spazio = tasto.key() == Qt::Key_Space;
    // Return with Ctrl, say, is no press of the button.
    const bool senzaModificatori =
        (tasto.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == 0;
    if (!(invio || spazio) || !senzaModificatori) {
        return QObject::eventFilter(oggetto, evento);
    }
    if (tasto.isAutoRepeat()) {
        return true;
    }
    if (tipo == QEvent::KeyRelease) {
        m_tasto = tasto.key();
        m_rilascio = tasto.timestamp();
        // Qt's button clicks on this release, unless the press already has.
        return std::exchange(m_cliccato, true) || invio;
    }
    // Synthetic events carry no time (0): only a real one can match a release.
    if (tasto.key() == m_tasto && m_rilascio != 0 && tasto.timestamp() == m_rilascio) {
        return true; // the key is held: a repeat
    }
    m_cliccato = false;
    if (invio) {
        m_cliccato = true;
        pulsante->click();
        return true;
    }
    return QObject::eventFilter(oggetto, evento);
}
