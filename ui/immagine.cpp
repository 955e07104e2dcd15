#include "ui/immagine.h"

#include <QPaintEvent>
#include <QPainter>

TImmagine::TImmagine(int larghezza, int altezza, QWidget *parent)
    : QWidget(parent)
    , m_bitmap(larghezza, altezza, QImage::Format_RGB32)
{
    setFixedSize(larghezza, altezza);
    m_bitmap.fill(Qt::white);
    // The bitmap covers every pixel: nothing underneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImmagine::paintEvent(QPaintEvent *evento)
{
    QPainter pittore(this);
    pittore.drawImage(evento->rect(), m_bitmap, evento->rect());
}
