/*
 * Hands the box's inner colour to a callback exactly once, at the first exposure of the native
 * window or at the first paint, whichever comes first. showEvent puts a filter on that window, and
 * eventFilter and paintEvent both end in Colora. The callback doubles as the state: once it is
 * empty, the work is done.
 */
#include "ui/gruppo.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QWindow>

#include <utility>

TGruppo::TGruppo(QWidget *genitore, Colorato colorato)
    : QGroupBox(genitore)
    , m_colorato(std::move(colorato))
{
}

void TGruppo::showEvent(QShowEvent *evento)
{
    QGroupBox::showEvent(evento);
    // The native window exists once the window is shown.
    if (QWindow *nativa = window()->windowHandle(); nativa != nullptr && m_colorato) {
        nativa->installEventFilter(this);
    }
}

bool TGruppo::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::Expose) {
        auto *nativa = static_cast<QWindow *>(oggetto);
        if (!m_colorato) {
            // A paint has already handed out the colour, so the filter has nothing left to wait
            // for.
            nativa->removeEventFilter(this);
        } else if (nativa->isExposed()) {
            nativa->removeEventFilter(this);
            Colora();
        }
    }
    return QGroupBox::eventFilter(oggetto, evento);
}

void TGruppo::paintEvent(QPaintEvent *evento)
{
    Colora();
    QGroupBox::paintEvent(evento);
}

void TGruppo::Colora()
{
    if (m_colorato) {
        // Emptied before the call, so a paint set off by the callback cannot hand the colour out
        // again.
        std::exchange(m_colorato, nullptr)(ColoreAlCentro());
    }
}

QColor TGruppo::ColoreAlCentro()
{
    // One device pixel at the centre, drawn as QWidget::grab() draws the box alone: its
    // background, then the style's group box.
    const qreal densita = devicePixelRatioF();
    QImage punto(QSize(1, 1) * densita, QImage::Format_RGB32);
    punto.setDevicePixelRatio(densita);
    punto.fill(palette().color(backgroundRole()));
    QPainter pittore(&punto);
    // Brings the box's centre to the origin: a box 185 wide moves left by 92.
    pittore.translate(-width() / 2, -height() / 2);
    QStyleOptionGroupBox opzione;
    initStyleOption(&opzione);
    style()->drawComplexControl(QStyle::CC_GroupBox, &opzione, &pittore, this);
    pittore.end();
    return punto.pixelColor(0, 0);
}
