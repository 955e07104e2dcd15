#pragma once

#include "numerica/numerica.h"

#include <algorithm>
#include <limits>
#include <utility>

// Ellipses whose box lies within this many pixels of the origin are drawn by the midpoint rule;
// much beyond, QPainter's curves lose their shape (at a few 1e5 it fills the whole image), and
// the row-by-row ellipse takes over.
inline constexpr long long LimiteEllisse = 16384;

// How an ellipse is drawn on an image of a given logical size.
enum class TFormaEllisse {
    Nessuna, // an empty box, or one wholly outside the image
    Piena,   // one pixel wide or high: all outline, a filled box in the pen's colour
    Grande,  // a corner beyond LimiteEllisse: row by row (EllisseGrande)
    Mediana, // by the midpoint rule
};

// Puts a box (right and bottom excluded) given back to front the right way round, and says how
// its ellipse is drawn on an image of larghezza × altezza logical pixels.
inline TFormaEllisse FormaEllisse(long long &left, long long &top, long long &right,
                                  long long &bottom, long long larghezza, long long altezza)
{
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    if (right == left || bottom == top || right <= 0 || bottom <= 0 || left >= larghezza
        || top >= altezza) {
        return TFormaEllisse::Nessuna;
    }
    if (right - 1 == left || bottom - 1 == top) {
        return TFormaEllisse::Piena;
    }
    const auto vicino = [](long long c) {
        return -LimiteEllisse <= c && c <= LimiteEllisse;
    };
    if (!(vicino(left) && vicino(top) && vicino(right) && vicino(bottom))) {
        return TFormaEllisse::Grande;
    }
    return TFormaEllisse::Mediana;
}

// Runs of pixels along one row: len ≤ 0 is an empty run.
struct TTratto {
    int x;
    int len;
};

// The ellipse in the box of columns x … x + w and rows y … y + h (w, h ≥ 1), by the integer
// midpoint algorithm, as Qt's raster engine draws an aliased ellipse with a solid 1-pixel pen.
// Each row is given once, top and bottom half alike, as riga(y, sinistro, destro, interno):
// interno (the brush) is painted first and overlaps the last pixel of sinistro, which the pen,
// painted next, takes back. The decision variable is a double, as Qt's is, so that even boxes
// too large for it to be exact take the same turns.
template<typename Riga>
void EllisseMediana(int x0, int y0, int w, int h, Riga riga)
{
    const int mezzoX = x0 + (w + 1) / 2;
    const int mezzoY = y0 + (h + 1) / 2;
    // One step of the curve in the top right quarter, (x, y) from the centre, mirrored into all
    // four quarters.
    const auto punti = [&](int x, int y, int lunghezza) {
        if (lunghezza == 0) {
            return;
        }
        const int destra = x + mezzoX;
        const int alto = mezzoY - y;
        const int basso = mezzoY + (mezzoY - alto) - (h & 1);
        TTratto sinistro;
        sinistro.x = mezzoX + (mezzoX - destra) - (lunghezza - 1) - (w & 1);
        sinistro.len = std::min(lunghezza, destra - sinistro.x);
        const TTratto destro{destra, lunghezza};
        TTratto interno{0, 0};
        if (sinistro.x + sinistro.len < destro.x) {
            interno.x = sinistro.x + sinistro.len - 1;
            interno.len = std::max(0, destro.x - interno.x);
        }
        riga(alto, sinistro, destro, interno);
        if (basso > alto) {
            riga(basso, sinistro, destro, interno);
        }
    };

    const double a = w / 2.0;
    const double b = h / 2.0;
    double d = b * b - (a * a * b) + 0.25 * a * a;
    int x = 0;
    int y = (h + 1) / 2;
    int inizio = x;
    // Where the curve is flatter than 45°: a run of pixels per row.
    while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
        if (d < 0) { // east
            d += b * b * (2 * x + 3);
            ++x;
        } else { // south-east
            d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
            punti(inizio, y, x - inizio + 1);
            inizio = ++x;
            --y;
        }
    }
    punti(inizio, y, x - inizio + 1);
    // Steeper: one pixel per row.
    d = b * b * (x + 0.5) * (x + 0.5) + a * a * (static_cast<double>(y - 1) * (y - 1) - b * b);
    const int ultimaY = h & 1;
    while (y > ultimaY) {
        if (d < 0) { // south-east
            d += b * b * (2 * x + 2) + a * a * (-2 * y + 3);
            ++x;
        } else { // south
            d += a * a * (-2 * y + 3);
        }
        --y;
        punti(x, y, 1);
    }
}

// A box too large for the midpoint algorithm's 32-bit pixels, row by row over the rows
// 0 … altezza − 1: the pixels whose centres lie inside the ellipse are filled, and those at the
// left and right end of each row's run are outlined, reaching in to where the narrower of the
// neighbouring rows' runs begins and ends, so that the outline has no gaps: a row with no
// neighbour on one side (the top or bottom of the curve) is all outline.
// riga(y, da, a, contorno) receives columns da … a of row y, brought into [−1, larghezza];
// contorno tells the pen from the brush. Computed in the extended format, which every processor
// rounds alike: where a far box's edge crosses the image, its place is the difference of two
// huge values, and a different format would move it.
template<typename Riga>
void EllisseGrande(long long left, long long top, long long right, long long bottom, int larghezza,
                   int altezza, Riga riga)
{
    using numerica::Esteso;
    const Esteso uno = 1;
    const Esteso mezzoPixel = 0.5;
    const Esteso cx = (Esteso(left) + Esteso(right)) / Esteso(2);
    const Esteso cy = (Esteso(top) + Esteso(bottom)) / Esteso(2);
    const Esteso ax = (Esteso(right) - Esteso(left)) / Esteso(2);
    const Esteso ay = (Esteso(bottom) - Esteso(top)) / Esteso(2);
    const Esteso infinito = std::numeric_limits<double>::infinity();
    // Towards −∞ and +∞; exact, as every value beyond 2^63 is already whole.
    const auto giu = [&uno](Esteso valore) {
        const Esteso intero = Troncato(valore);
        return intero > valore ? intero - uno : intero;
    };
    const auto su = [&uno](Esteso valore) {
        const Esteso intero = Troncato(valore);
        return intero < valore ? intero + uno : intero;
    };

    struct Tratto {
        Esteso primo; // first column inside, +inf for an empty row
        Esteso ultimo;
    };
    const Tratto vuoto{infinito, -infinito};
    const auto tratto = [&](int y) {
        const Esteso v = (Esteso(y) + mezzoPixel - cy) / ay;
        if (!(Assoluto(v) <= uno)) {
            return vuoto;
        }
        const Esteso mezzo = ax * RadiceQuadrata(uno - v * v);
        const Tratto t{su(cx - mezzo - mezzoPixel), giu(cx + mezzo - mezzoPixel)};
        return t.primo > t.ultimo ? vuoto : t;
    };
    // A column index brought into [−1, larghezza]: enough to tell inside from outside.
    const Esteso primaColonna = -1;
    const Esteso ultimaColonna = larghezza;
    const auto stringi = [&](Esteso valore) {
        return static_cast<int>(ALongLong(std::clamp(valore, primaColonna, ultimaColonna)));
    };
    const auto dipingi = [&](int y, Esteso da, Esteso a, bool contorno) {
        const int x0 = stringi(da);
        const int x1 = stringi(a);
        if (x0 <= x1) {
            riga(y, x0, x1, contorno);
        }
    };
    for (int y = 0; y < altezza; ++y) {
        const Tratto qui = tratto(y);
        if (qui.primo > qui.ultimo) {
            continue;
        }
        const Tratto sopra = tratto(y - 1);
        const Tratto sotto = tratto(y + 1);
        const Esteso bordoSinistro =
            std::min(qui.ultimo, std::max(qui.primo, std::max(sopra.primo, sotto.primo) - uno));
        const Esteso bordoDestro =
            std::max(qui.primo, std::min(qui.ultimo, std::min(sopra.ultimo, sotto.ultimo) + uno));
        dipingi(y, bordoSinistro + uno, bordoDestro - uno, false);
        dipingi(y, qui.primo, bordoSinistro, true);
        dipingi(y, bordoDestro, qui.ultimo, true);
    }
}
