#include "ui/immagine.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

TImmagine::TImmagine(int larghezza, int altezza, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(larghezza, altezza);
    Adatta(devicePixelRatioF());
    // The bitmap covers every pixel: nothing underneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TImmagine::Adatta(qreal rapporto)
{
    if (!m_bitmap.isNull() && m_bitmap.devicePixelRatio() == rapporto) {
        return false;
    }
    m_bitmap =
        QImage(qRound(width() * rapporto), qRound(height() * rapporto), QImage::Format_RGB32);
    m_bitmap.setDevicePixelRatio(rapporto);
    m_bitmap.fill(Qt::white);
    return true;
}

void TImmagine::paintEvent(QPaintEvent *evento)
{
    QPainter pittore(this);
    const QRect zona = evento->rect();
    const qreal rapporto = m_bitmap.devicePixelRatio();
    // The source rectangle is in the bitmap's own pixels.
    pittore.drawImage(zona, m_bitmap,
                      QRectF(QPointF(zona.topLeft()) * rapporto, QSizeF(zona.size()) * rapporto));
}
