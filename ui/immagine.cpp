#include "ui/immagine.h"

#include <QPaintEvent>
#include <QPainter>

TImmagine::TImmagine(int larghezza, int altezza, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(larghezza, altezza);
    Adatta(devicePixelRatioF());
    // The bitmap covers every pixel: nothing underneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImmagine::SetPennello(TColor colore)
{
    m_pennello = colore;
    m_canvas->SetBrushColor(colore);
}

bool TImmagine::Adatta(qreal densita)
{
    if (m_canvas && densita == m_densitaSchermo) {
        return false;
    }
    m_densitaSchermo = densita;
    const int intero = TCanvasPixel::DensitaPerSchermo(densita);
    if (m_canvas && m_canvas->Densita() == intero) {
        return true;
    }
    m_bitmap = QImage(); // it reads the old pixels until they go
    m_canvas.emplace(width() * intero, height() * intero, intero);
    m_canvas->SetBrushColor(m_pennello);
    // Read-only over the canvas's pixels (0xFFRRGGBB, RGB32's layout): anything that wrote
    // through it would detach it into a copy of its own, which the frames no longer reach.
    const std::vector<std::uint32_t> &pixel = m_canvas->Pixel();
    m_bitmap = QImage(reinterpret_cast<const uchar *>(pixel.data()), m_canvas->Larghezza(),
                      m_canvas->Altezza(),
                      static_cast<qsizetype>(m_canvas->Larghezza() * sizeof(std::uint32_t)),
                      QImage::Format_RGB32);
    m_bitmap.setDevicePixelRatio(intero);
    return true;
}

void TImmagine::paintEvent(QPaintEvent *evento)
{
    QPainter pittore(this);
    const QRect zona = evento->rect();
    const int densita = m_canvas->Densita();
    // Shrunk to a fractional ratio, the bitmap is averaged rather than sampled: no stroke
    // loses pixels unevenly.
    pittore.setRenderHint(QPainter::SmoothPixmapTransform, densita != devicePixelRatioF());
    // The source rectangle is in the bitmap's own pixels.
    pittore.drawImage(zona, m_bitmap,
                      QRectF(QPointF(zona.topLeft()) * densita, QSizeF(zona.size()) * densita));
}
