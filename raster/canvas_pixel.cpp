#include "raster/canvas_pixel.h"

#include "raster/ellisse.h"
#include "raster/linea.h"
#include "raster/ritaglio.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// A box (right and bottom excluded), cut to [0, larghezza] × [0, altezza].
struct TScatola {
    long long left;
    long long top;
    long long right;
    long long bottom;

    TScatola Dentro(long long larghezza, long long altezza) const
    {
        return {std::clamp(left, 0LL, larghezza), std::clamp(top, 0LL, altezza),
                std::clamp(right, 0LL, larghezza), std::clamp(bottom, 0LL, altezza)};
    }
    bool Vuota() const { return right <= left || bottom <= top; }
};

// n pixels of one colour from da on. The C library's fill of 32-bit wide characters beats a plain
// loop over a frame's million bytes (docs/performance.md); where wide characters are narrower
// (Windows), the loop does it.
void RiempiPixel(std::uint32_t *da, std::size_t n, std::uint32_t colore)
{
    // A stroke's few pixels cost less than the call.
    if (n <= 16) {
        std::fill_n(da, n, colore);
        return;
    }
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        std::wmemset(reinterpret_cast<wchar_t *>(da), static_cast<wchar_t>(colore), n);
    } else {
        std::fill_n(da, n, colore);
    }
}

} // namespace

int TCanvasPixel::DensitaPerSchermo(double densitaSchermo)
{
    // Compared before any conversion: a ratio that is no number, or beyond int, has no whole
    // value. A hair above a whole ratio is taken for it.
    if (!(densitaSchermo > 1.0)) {
        return 1;
    }
    if (densitaSchermo >= DensitaMassima) {
        return DensitaMassima;
    }
    return std::max(1, static_cast<int>(std::ceil(densitaSchermo - 1e-9)));
}

TCanvasPixel::TCanvasPixel(int larghezza, int altezza, int densita)
    : m_larghezza(larghezza)
    , m_altezza(altezza)
    , m_densita(densita)
    , m_penna(Opaco(0x000000))
    , m_pennello(Opaco(0xFFFFFF))
    , m_fondo(Opaco(0xFFFFFF))
    , m_disegnato(std::max(larghezza, 0), std::max(altezza, 0))
{
    if (larghezza < 0 || altezza < 0 || densita < 1 || densita > DensitaMassima) {
        throw std::invalid_argument("TCanvasPixel: dimensioni non valide");
    }
    // Logical size rounded to the nearest pixel, as Qt divides a device size by its ratio.
    m_larghezzaLogica = (2 * larghezza + densita) / (2 * densita);
    m_altezzaLogica = (2 * altezza + densita) / (2 * densita);
    m_pixel.assign(static_cast<std::size_t>(larghezza) * static_cast<std::size_t>(altezza),
                   m_fondo);
    if (densita > 1) {
        m_righe.resize(static_cast<std::size_t>(altezza));
    }
}

void TCanvasPixel::SetBrushColor(TColor colore)
{
    m_pennello = Opaco(colore);
}

void TCanvasPixel::SetPenColor(TColor colore)
{
    m_penna = Opaco(colore);
}

void TCanvasPixel::Tratto(int y, int da, int a, std::uint32_t colore)
{
    if (y < 0 || y >= m_altezza) {
        return;
    }
    da = std::max(da, 0);
    a = std::min(a, m_larghezza - 1);
    if (da > a) {
        return;
    }
    // The background's colour over pixels that have kept it changes nothing, as a disc's
    // interior on a fresh frame; elsewhere it keeps every pixel outside the marks what it was.
    const bool fondo = colore == m_fondo;
    if (fondo && m_disegnato.Intatte(y, da, a)) {
        return;
    }
    RiempiPixel(&m_pixel[Indice(da, y)], static_cast<std::size_t>(a - da + 1), colore);
    if (!fondo) {
        m_disegnato.Segna(y, da, a);
    }
}

void TCanvasPixel::Rettangolo(long long x0, long long y0, long long x1, long long y1,
                              std::uint32_t colore)
{
    const TScatola s = TScatola{x0, y0, x1, y1}.Dentro(m_larghezza, m_altezza);
    if (s.Vuota()) {
        return;
    }
    if (s.left == 0 && s.right == m_larghezza && s.top == 0 && s.bottom == m_altezza) {
        Sfondo(colore);
        return;
    }
    for (auto y = static_cast<int>(s.top); y < s.bottom; ++y) {
        Tratto(y, static_cast<int>(s.left), static_cast<int>(s.right) - 1, colore);
    }
}

// Every frame starts by filling the whole buffer with the background: where it already is the
// background, only what was drawn since needs it again.
void TCanvasPixel::Sfondo(std::uint32_t colore)
{
    if (colore == m_fondo) {
        m_disegnato.Svuota([this](int y, int da, int a) {
            RiempiPixel(&m_pixel[Indice(da, y)], static_cast<std::size_t>(a - da + 1), m_fondo);
        });
        return;
    }
    RiempiPixel(m_pixel.data(), m_pixel.size(), colore);
    m_fondo = colore;
    m_disegnato.Azzera();
}

void TCanvasPixel::FillRect(long long left, long long top, long long right, long long bottom)
{
    Riempi(left, top, right, bottom, m_pennello);
}

void TCanvasPixel::Riempi(long long left, long long top, long long right, long long bottom,
                          std::uint32_t colore)
{
    // Cut to the image first, so that the device coordinates stay small.
    const TScatola s =
        TScatola{left, top, right, bottom}.Dentro(m_larghezzaLogica, m_altezzaLogica);
    if (s.Vuota()) {
        return;
    }
    Rettangolo(s.left * m_densita, s.top * m_densita, s.right * m_densita, s.bottom * m_densita,
               colore);
}

void TCanvasPixel::Ellipse(long long left, long long top, long long right, long long bottom)
{
    switch (FormaEllisse(left, top, right, bottom, m_larghezzaLogica, m_altezzaLogica)) {
    case TFormaEllisse::Nessuna:
        return;
    case TFormaEllisse::Piena:
        Riempi(left, top, right, bottom, m_penna);
        return;
    case TFormaEllisse::Grande: {
        const long long r = m_densita;
        EllisseGrande(left, top, right, bottom, m_larghezzaLogica, m_altezzaLogica,
                      [&](int y, int da, int a, bool contorno) {
                          Rettangolo(da * r, y * r, (a + 1LL) * r, (y + 1LL) * r,
                                     contorno ? m_penna : m_pennello);
                      });
        return;
    }
    case TFormaEllisse::Mediana:
        break;
    }
    const auto l = static_cast<int>(left);
    const auto t = static_cast<int>(top);
    const auto r = static_cast<int>(right);
    const auto b = static_cast<int>(bottom);
    if (m_densita == 1) {
        EllisseFine(l, t, r, b);
    } else {
        EllisseSpessa(l, t, r, b);
    }
}

// The box's columns left … right − 1 are the midpoint rule's x … x + w.
void TCanvasPixel::EllisseFine(int left, int top, int right, int bottom)
{
    EllisseMediana(left, top, right - left - 1, bottom - top - 1,
                   [this](int y, TTratto sinistro, TTratto destro, TTratto interno) {
                       Tratto(y, interno.x, interno.x + interno.len - 1, m_pennello);
                       Tratto(y, sinistro.x, sinistro.x + sinistro.len - 1, m_penna);
                       Tratto(y, destro.x, destro.x + destro.len - 1, m_penna);
                   });
}

// At a ratio above 1 the outline is as thick as a logical pixel: everything inside the outer
// curve of the device box that is not inside the curve of the box shrunk by one logical pixel
// less one device pixel on each side (that curve's own pixels are outline too).
void TCanvasPixel::EllisseSpessa(int left, int top, int right, int bottom)
{
    const int r = m_densita;
    const int x = left * r;
    const int y = top * r;
    const int w = (right - left) * r - 1;
    const int h = (bottom - top) * r - 1;
    const int primaRiga = std::max(y, 0);
    const int ultimaRiga = std::min(y + h, m_altezza - 1);
    if (primaRiga > ultimaRiga) {
        return;
    }
    // The rows are indexed by their device row, each reset before the curves fill it in.
    std::fill(m_righe.begin() + primaRiga, m_righe.begin() + ultimaRiga + 1, TRigaSpessa{});
    const auto riga = [&](int yy) -> TRigaSpessa * {
        return yy < primaRiga || yy > ultimaRiga ? nullptr : &m_righe[static_cast<std::size_t>(yy)];
    };
    EllisseMediana(x, y, w, h, [&](int yy, TTratto sinistro, TTratto destro, TTratto) {
        if (TRigaSpessa *q = riga(yy)) {
            q->da = sinistro.x;
            q->a = destro.x + destro.len - 1;
        }
    });
    const int rientro = r - 1;
    if (w - 2 * rientro >= 1 && h - 2 * rientro >= 1) {
        EllisseMediana(x + rientro, y + rientro, w - 2 * rientro, h - 2 * rientro,
                       [&](int yy, TTratto sinistro, TTratto destro, TTratto interno) {
                           TRigaSpessa *q = riga(yy);
                           if (q != nullptr && interno.len > 0) {
                               q->internoDa = sinistro.x + sinistro.len;
                               q->internoA = destro.x - 1;
                           }
                       });
    }
    for (int yy = primaRiga; yy <= ultimaRiga; ++yy) {
        const TRigaSpessa &q = m_righe[static_cast<std::size_t>(yy)];
        if (q.internoDa > q.internoA) {
            Tratto(yy, q.da, q.a, m_penna);
            continue;
        }
        Tratto(yy, q.internoDa, q.internoA, m_pennello);
        Tratto(yy, q.da, q.internoDa - 1, m_penna);
        Tratto(yy, q.internoA + 1, q.a, m_penna);
    }
}

void TCanvasPixel::MoveTo(long long x, long long y)
{
    m_x = x;
    m_y = y;
}

void TCanvasPixel::LineTo(long long x, long long y)
{
    const std::optional<TSegmento> tratto =
        RitagliaNellImmagine(m_x, m_y, x, y, m_larghezzaLogica, m_altezzaLogica);
    m_x = x;
    m_y = y;
    if (!tratto) {
        return;
    }
    const int r = m_densita;
    // One pixel beyond the image, as far as a stroke's own width reaches at this ratio.
    const TLimitiLinea limiti{-static_cast<double>(r), m_larghezza + 1.0, -static_cast<double>(r),
                              m_altezza + 1.0};
    if (r == 1) {
        const std::uint32_t penna = m_penna;
        const bool segna = penna != m_fondo;
        TracciaLinea(tratto->x0, tratto->y0, tratto->x1, tratto->y1, limiti,
                     [this, penna, segna](int px, int py) {
                         if (0 <= px && px < m_larghezza && 0 <= py && py < m_altezza) {
                             m_pixel[Indice(px, py)] = penna;
                             if (segna) {
                                 m_disegnato.Segna(py, px);
                             }
                         }
                     });
        return;
    }
    TracciaLinea(tratto->x0 * r, tratto->y0 * r, tratto->x1 * r, tratto->y1 * r, limiti,
                 [this, r](int px, int py) {
                     Rettangolo(px, py, px + static_cast<long long>(r),
                                py + static_cast<long long>(r), m_penna);
                 });
}
