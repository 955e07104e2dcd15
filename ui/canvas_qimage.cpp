#include "ui/canvas_qimage.h"

#include "numerica/interi128.h"
#include "ui/colore.h"

#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

using numerica::Intero128;
using numerica::Naturale128;

// Ellipses whose box lies within this many pixels of the origin go to QPainter, which paints
// them well; much beyond, its curves lose their shape (at a few 1e5 it fills the whole image).
constexpr long long LimiteEllisse = 16384;

// Lines are clipped to the image enlarged by this margin, so that the clipped ends, and the
// end pixels QPainter paints there, fall outside the image.
constexpr long long Margine = 4;

// One logical pixel wide. At a ratio of 1 that is Qt's 1-pixel cosmetic pen; elsewhere the pen
// scales with the image, so that a line stays one logical pixel wide, stepped at device pixels.
QPen Penna(const QColor &colore, qreal rapporto)
{
    QPen penna(colore, 1, Qt::SolidLine);
    penna.setCosmetic(rapporto == 1.0);
    return penna;
}

// A point on the segment, at the parameter num / den in [0, 1].
struct Parametro {
    Naturale128 num;
    Naturale128 den;
};

// num ≤ den < 2^64, so the cross products fit in 128 bits.
bool Minore(const Parametro &a, const Parametro &b)
{
    return a.num * b.den < b.num * a.den;
}

// c0 + t (c1 − c0), exact to the last bit of a long double: the integer part in 128 bits, the
// remainder as a fraction. Floating point alone would cancel catastrophically between two far
// ends.
long double Interpola(long long c0, long long c1, const Parametro &t)
{
    const Intero128 delta = static_cast<Intero128>(c1) - c0;
    const Naturale128 modulo = static_cast<Naturale128>(delta < 0 ? -delta : delta);
    const Naturale128 prodotto = t.num * modulo;
    const auto quoziente = static_cast<Intero128>(prodotto / t.den);
    const long double frazione =
        static_cast<long double>(prodotto % t.den) / static_cast<long double>(t.den);
    const Intero128 intero = delta < 0 ? c0 - quoziente : c0 + quoziente;
    return static_cast<long double>(intero) + (delta < 0 ? -frazione : frazione);
}

// Liang–Barsky in exact integer arithmetic: the part of the segment inside the box
// [xmin, xmax] × [ymin, ymax], or nothing.
std::optional<QLineF> Ritaglia(long long x0, long long y0, long long x1, long long y1,
                               long long xmin, long long ymin, long long xmax, long long ymax)
{
    const Intero128 dx = static_cast<Intero128>(x1) - x0;
    const Intero128 dy = static_cast<Intero128>(y1) - y0;
    // The segment satisfies p t ≤ q for each side.
    const std::pair<Intero128, Intero128> lati[] = {
        {-dx, static_cast<Intero128>(x0) - xmin},
        {dx, static_cast<Intero128>(xmax) - x0},
        {-dy, static_cast<Intero128>(y0) - ymin},
        {dy, static_cast<Intero128>(ymax) - y0},
    };
    Parametro entrata{0, 1};
    Parametro uscita{1, 1};
    for (const auto &[p, q] : lati) {
        if (p == 0) {
            if (q < 0) {
                return std::nullopt;
            }
        } else if (p < 0) { // entering: t ≥ q / p
            if (q >= 0) {
                continue;
            }
            const Parametro t{static_cast<Naturale128>(-q), static_cast<Naturale128>(-p)};
            if (t.num > t.den) {
                return std::nullopt;
            }
            if (Minore(entrata, t)) {
                entrata = t;
            }
        } else { // leaving: t ≤ q / p
            if (q < 0) {
                return std::nullopt;
            }
            const Parametro t{static_cast<Naturale128>(q), static_cast<Naturale128>(p)};
            if (t.num >= t.den) {
                continue;
            }
            if (Minore(t, uscita)) {
                uscita = t;
            }
        }
    }
    if (Minore(uscita, entrata)) {
        return std::nullopt;
    }
    return QLineF(static_cast<double>(Interpola(x0, x1, entrata)),
                  static_cast<double>(Interpola(y0, y1, entrata)),
                  static_cast<double>(Interpola(x0, x1, uscita)),
                  static_cast<double>(Interpola(y0, y1, uscita)));
}

// A column or row index brought into [−1, limite]: enough to tell inside from outside.
int Stringi(long double valore, int limite)
{
    return static_cast<int>(std::clamp(valore, -1.0L, static_cast<long double>(limite)));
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
    // A box given back to front is the same box.
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    const QSize dimensione = Dimensione();
    if (right == left || bottom == top || right <= 0 || bottom <= 0 || left >= dimensione.width()
        || top >= dimensione.height()) {
        return;
    }
    // One pixel wide or high, the ellipse is all outline; QPainter would leave it out.
    if (right - 1 == left || bottom - 1 == top) {
        Riempi(left, top, right, bottom, m_penna);
        return;
    }
    const auto vicino = [](long long c) {
        return -LimiteEllisse <= c && c <= LimiteEllisse;
    };
    if (!(vicino(left) && vicino(top) && vicino(right) && vicino(bottom))) {
        EllisseGrande(static_cast<long double>(left), static_cast<long double>(top),
                      static_cast<long double>(right), static_cast<long double>(bottom));
        return;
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

// Row by row, for a box too large for QPainter: the pixels whose centres lie inside the ellipse
// are filled, and those at the left and right end of each row's run are outlined, reaching
// over to where the neighbouring rows' runs end so that the outline has no gaps.
void TCanvasQImage::EllisseGrande(long double left, long double top, long double right,
                                  long double bottom)
{
    const long double cx = (left + right) / 2.0L;
    const long double cy = (top + bottom) / 2.0L;
    const long double ax = (right - left) / 2.0L;
    const long double ay = (bottom - top) / 2.0L;
    constexpr long double Infinito = std::numeric_limits<long double>::infinity();

    struct Tratto {
        long double primo = Infinito; // first column inside, +inf for an empty row
        long double ultimo = -Infinito;
    };
    const auto riga = [&](int y) {
        const long double v = (y + 0.5L - cy) / ay;
        Tratto tratto;
        if (std::fabs(v) <= 1.0L) {
            const long double mezzo = ax * std::sqrt(1.0L - v * v);
            tratto.primo = std::ceil(cx - mezzo - 0.5L);
            tratto.ultimo = std::floor(cx + mezzo - 0.5L);
            if (tratto.primo > tratto.ultimo) {
                tratto = Tratto{};
            }
        }
        return tratto;
    };

    const QSize dimensione = Dimensione();
    const int larghezza = dimensione.width();
    QPainter &pittore = Pittore();
    const auto dipingi = [&](int y, long double da, long double a, const QColor &colore) {
        const int x0 = Stringi(da, larghezza);
        const int x1 = Stringi(a, larghezza);
        if (x0 <= x1) {
            pittore.fillRect(QRect(x0, y, x1 - x0 + 1, 1), colore);
        }
    };
    for (int y = 0; y < dimensione.height(); ++y) {
        const Tratto qui = riga(y);
        if (qui.primo > qui.ultimo) {
            continue;
        }
        const Tratto sopra = riga(y - 1);
        const Tratto sotto = riga(y + 1);
        const long double bordoSinistro =
            std::min(qui.ultimo, std::max(qui.primo, std::min(sopra.primo, sotto.primo) - 1.0L));
        const long double bordoDestro =
            std::max(qui.primo, std::min(qui.ultimo, std::max(sopra.ultimo, sotto.ultimo) + 1.0L));
        dipingi(y, bordoSinistro + 1.0L, bordoDestro - 1.0L, m_pennello);
        dipingi(y, qui.primo, bordoSinistro, m_penna);
        dipingi(y, bordoDestro, qui.ultimo, m_penna);
    }
}

void TCanvasQImage::MoveTo(long long x, long long y)
{
    m_x = x;
    m_y = y;
}

void TCanvasQImage::LineTo(long long x, long long y)
{
    const QSize dimensione = Dimensione();
    const std::optional<QLineF> tratto =
        Ritaglia(m_x, m_y, x, y, -Margine, -Margine, dimensione.width() - 1 + Margine,
                 dimensione.height() - 1 + Margine);
    m_x = x;
    m_y = y;
    if (!tratto) {
        return;
    }
    QPainter &pittore = Pittore();
    pittore.setPen(Penna(m_penna, m_rapporto));
    pittore.drawLine(tratto->translated(m_mezzoPixel, m_mezzoPixel));
}
