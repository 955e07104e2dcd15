#include "ui/canvas_qimage.h"

#include "raster/ellisse.h"
#include "raster/ritaglio.h"
#include "ui/colore.h"

#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// One logical pixel wide. At a ratio of 1 that is Qt's 1-pixel cosmetic pen; elsewhere the pen
// scales with the image, so that a line stays one logical pixel wide, stepped at device pixels.
QPen Penna(const QColor &colore, qreal rapporto)
{
    QPen penna(colore, 1, Qt::SolidLine);
    penna.setCosmetic(rapporto == 1.0);
    return penna;
}

} // namespace

TCanvasQImage::TCanvasQImage(QImage &immagine)
    : m_immagine(immagine)
    , m_penna(Qt::black)
    , m_pennello(Qt::white)
{
}

TCanvasQImage::~TCanvasQImage() = default;

QPainter &TCanvasQImage::Pittore()
{
    if (!m_pittore) {
        m_pittore.emplace(&m_immagine);
        m_pittore->setRenderHint(QPainter::Antialiasing, false);
        m_rapporto = m_immagine.devicePixelRatio();
        // A 1-pixel pen at a ratio of 1 paints the pixel right of and below its line; a wider
        // pen is centred on it. Half a logical pixel puts the wider pen's band on that pixel.
        m_mezzoPixel = m_rapporto == 1.0 ? 0.0 : 0.5;
    }
    return *m_pittore;
}

QSize TCanvasQImage::Dimensione() const
{
    return (QSizeF(m_immagine.size()) / m_immagine.devicePixelRatio()).toSize();
}

void TCanvasQImage::Termina()
{
    m_pittore.reset();
}

void TCanvasQImage::SetBrushColor(TColor colore)
{
    m_pennello = Colore(colore);
}

void TCanvasQImage::SetPenColor(TColor colore)
{
    m_penna = Colore(colore);
}

void TCanvasQImage::FillRect(long long left, long long top, long long right, long long bottom)
{
    Riempi(left, top, right, bottom, m_pennello);
}

void TCanvasQImage::Riempi(long long left, long long top, long long right, long long bottom,
                           const QColor &colore)
{
    const QSize dimensione = Dimensione();
    const long long w = dimensione.width();
    const long long h = dimensione.height();
    const long long l = std::clamp(left, 0LL, w);
    const long long t = std::clamp(top, 0LL, h);
    const long long r = std::clamp(right, 0LL, w);
    const long long b = std::clamp(bottom, 0LL, h);
    if (r <= l || b <= t) {
        return;
    }
    QPainter &pittore = Pittore();
    pittore.fillRect(QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                           static_cast<int>(b - t)),
                     colore);
}

void TCanvasQImage::Ellipse(long long left, long long top, long long right, long long bottom)
{
    const QSize dimensione = Dimensione();
    switch (FormaEllisse(left, top, right, bottom, dimensione.width(), dimensione.height())) {
    case TFormaEllisse::Nessuna:
        return;
    case TFormaEllisse::Piena: // QPainter would leave it out
        Riempi(left, top, right, bottom, m_penna);
        return;
    case TFormaEllisse::Grande:
        EllisseGrande(left, top, right, bottom);
        return;
    case TFormaEllisse::Mediana:
        break;
    }
    QPainter &pittore = Pittore();
    pittore.setPen(Penna(m_penna, m_rapporto));
    pittore.setBrush(m_pennello);
    // QPainter's box takes in its right and bottom edges; ours stops one short of them.
    const QRect scatola(static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left - 1), static_cast<int>(bottom - top - 1));
    if (m_mezzoPixel == 0.0) {
        pittore.drawEllipse(scatola);
    } else {
        pittore.drawEllipse(QRectF(scatola).translated(m_mezzoPixel, m_mezzoPixel));
    }
}

// Row by row, for a box too large for QPainter.
void TCanvasQImage::EllisseGrande(long long left, long long top, long long right, long long bottom)
{
    const QSize dimensione = Dimensione();
    QPainter &pittore = Pittore();
    ::EllisseGrande(left, top, right, bottom, dimensione.width(), dimensione.height(),
                    [&](int y, int da, int a, bool contorno) {
                        pittore.fillRect(QRect(da, y, a - da + 1, 1),
                                         contorno ? m_penna : m_pennello);
                    });
}

void TCanvasQImage::MoveTo(long long x, long long y)
{
    m_x = x;
    m_y = y;
}

void TCanvasQImage::LineTo(long long x, long long y)
{
    const QSize dimensione = Dimensione();
    const std::optional<TSegmento> tratto =
        RitagliaNellImmagine(m_x, m_y, x, y, dimensione.width(), dimensione.height());
    m_x = x;
    m_y = y;
    if (!tratto) {
        return;
    }
    QPainter &pittore = Pittore();
    pittore.setPen(Penna(m_penna, m_rapporto));
    pittore.drawLine(QLineF(tratto->x0, tratto->y0, tratto->x1, tratto->y1)
                         .translated(m_mezzoPixel, m_mezzoPixel));
}
