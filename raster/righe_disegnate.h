#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

// What has been drawn on a buffer since its last whole fill, as one span of columns per row.
// Outside the spans every pixel still has the fill's colour, so the next whole fill in that
// colour need only repaint the spans: a frame's strokes cover a small part of the scene.
class TRigheDisegnate {
public:
    explicit TRigheDisegnate(int righe)
        : m_righe(static_cast<std::size_t>(righe))
    {
    }

    // Columns da … a of row y, all inside the buffer, now differ from the fill.
    void Segna(int y, int da, int a)
    {
        TRiga &riga = m_righe[static_cast<std::size_t>(y)];
        riga.da = std::min(riga.da, da);
        riga.a = std::max(riga.a, a);
    }

    // Hands each drawn span to ripristina(y, da, a), top to bottom, and forgets them all.
    template<typename Ripristino>
    void Svuota(Ripristino ripristina)
    {
        // Every row is looked at: cheaper than keeping the first and last on every stroke.
        const auto righe = static_cast<int>(m_righe.size());
        for (int y = 0; y < righe; ++y) {
            TRiga &riga = m_righe[static_cast<std::size_t>(y)];
            if (riga.da <= riga.a) {
                ripristina(y, riga.da, riga.a);
                riga = TRiga{};
            }
        }
    }

    // Forgets the spans without handing them on: the whole buffer has been filled anew.
    void Azzera() { std::fill(m_righe.begin(), m_righe.end(), TRiga{}); }

private:
    struct TRiga {
        int da = std::numeric_limits<int>::max(); // empty while da > a
        int a = -1;
    };

    std::vector<TRiga> m_righe;
};
