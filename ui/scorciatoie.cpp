/*
 * Ties the quit key sequence to a window's close slot, through a shortcut the window owns.
 */
#include "ui/scorciatoie.h"

#include <QShortcut>
#include <QWidget>

QKeySequence SequenzaEsci()
{
    const QKeySequence standard(QKeySequence::Quit);
    return standard.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : standard;
}

void ChiudiConTastiera(QWidget &finestra)
{
    auto *scorciatoia = new QShortcut(SequenzaEsci(), &finestra);
    // Fires whichever child of the window has the focus.
    scorciatoia->setContext(Qt::WindowShortcut);
    QObject::connect(scorciatoia, &QShortcut::activated, &finestra, &QWidget::close);
}
