#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// What has been drawn on a buffer since its last whole fill: each row split into at most 64
// blocks of columns, one bit each. Outside the marked blocks every pixel still has the fill's
// colour, so the next whole fill in that colour need only repaint them: a frame's strokes cover
// a small part of the scene.
class TRigheDisegnate {
public:
    TRigheDisegnate(int larghezza, int altezza)
        : m_righe(static_cast<std::size_t>(altezza))
        , m_larghezza(larghezza)
    {
        // Blocks as wide as a power of two: a column's block is a shift away.
        while ((64LL << m_passo) < larghezza) {
            ++m_passo;
        }
    }

    // Columns da … a of row y, all inside the buffer, may now differ from the fill.
    void Segna(int y, int da, int a) { m_righe[static_cast<std::size_t>(y)] |= Blocchi(da, a); }
    void Segna(int y, int x)
    {
        m_righe[static_cast<std::size_t>(y)] |= std::uint64_t{1} << (x >> m_passo);
    }

    // True if columns da … a of row y still have the fill's colour.
    bool Intatte(int y, int da, int a) const
    {
        return (m_righe[static_cast<std::size_t>(y)] & Blocchi(da, a)) == 0;
    }

    // Hands each run of marked columns to ripristina(y, da, a), top to bottom, and forgets them.
    template<typename Ripristino>
    void Svuota(Ripristino ripristina)
    {
        const auto altezza = static_cast<int>(m_righe.size());
        for (int y = 0; y < altezza; ++y) {
            std::uint64_t blocchi = m_righe[static_cast<std::size_t>(y)];
            m_righe[static_cast<std::size_t>(y)] = 0;
            while (blocchi != 0) {
                const int primo = std::countr_zero(blocchi);
                const int quanti = std::countr_one(blocchi >> primo);
                const int fine = std::min(m_larghezza, (primo + quanti) << m_passo);
                ripristina(y, primo << m_passo, fine - 1);
                blocchi =
                    quanti + primo >= 64 ? 0 : blocchi & (~std::uint64_t{0} << (primo + quanti));
            }
        }
    }

    // Forgets the marks without handing them on: the whole buffer has been filled anew.
    void Azzera() { std::fill(m_righe.begin(), m_righe.end(), std::uint64_t{0}); }

private:
    // The bits of the blocks that hold columns da … a.
    std::uint64_t Blocchi(int da, int a) const
    {
        const int primo = da >> m_passo;
        const int ultimo = a >> m_passo;
        return (~std::uint64_t{0} >> (63 - (ultimo - primo))) << primo;
    }

    std::vector<std::uint64_t> m_righe;
    int m_larghezza;
    int m_passo = 0; // log2 of a block's width
};
