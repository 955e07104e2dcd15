/*
 * Keeps a ring around whichever control of one window has the keyboard focus. The application's
 * focus signal chooses the control; an event filter on it then keeps the ring in step as it moves,
 * resizes, shows or hides. A mask reduces the widget to the ring, so painting can simply fill the
 * whole rectangle.
 */
#include "ui/anello_fuoco.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace {

const QMargins Bordo(TAnelloFuoco::Spessore, TAnelloFuoco::Spessore, TAnelloFuoco::Spessore,
                     TAnelloFuoco::Spessore);

} // namespace

TAnelloFuoco::TAnelloFuoco(QWidget &finestra)
    : QFocusFrame(&finestra)
    , m_finestra(finestra)
{
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *adesso) { Segui(adesso); });
}

// Placed by hand rather than by QFocusFrame::setWidget, whose geometry and mask follow the
// style's margins.
void TAnelloFuoco::Segui(QWidget *fuoco)
{
    // Null at first, after focus left the window's controls, and once the followed control is
    // destroyed, as QPointer clears itself.
    if (m_controllo != nullptr) {
        m_controllo->removeEventFilter(this);
    }
    const bool mio = fuoco != nullptr && fuoco != &m_finestra && fuoco->window() == &m_finestra
                     && fuoco->focusPolicy() != Qt::NoFocus && fuoco->parentWidget() != nullptr;
    m_controllo = mio ? fuoco : nullptr;
    if (!mio) {
        hide();
        return;
    }
    fuoco->installEventFilter(this);
    // The ring has to be the control's sibling: geometry() is in the parent's coordinates and
    // stackUnder() works only between siblings. setParent() also hides the ring, so visibility is
    // set last.
    if (parentWidget() != fuoco->parentWidget()) {
        setParent(fuoco->parentWidget());
    }
    Posiziona();
    stackUnder(fuoco);
    setVisible(fuoco->isVisible());
}

bool TAnelloFuoco::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == m_controllo) {
        switch (evento->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            Posiziona();
            break;
        case QEvent::Show:
            show();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QFocusFrame::eventFilter(oggetto, evento);
}

void TAnelloFuoco::Posiziona()
{
    const QRect fuori = m_controllo->geometry().marginsAdded(Bordo);
    setGeometry(fuori);
    const QRect tutto(QPoint(0, 0), fuori.size());
    // A 100 by 20 control gives a 104 by 24 frame with a 100 by 20 hole at (2, 2).
    setMask(QRegion(tutto) - QRegion(tutto.marginsRemoved(Bordo)));
}

void TAnelloFuoco::paintEvent(QPaintEvent *)
{
    QPainter pittore(this);
    pittore.fillRect(rect(), QColor::fromRgb(Colore));
}
