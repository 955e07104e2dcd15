#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A fingerprint of bytes (FNV-1a, 64 bits): pinned in the tests, the same on every processor
// and in the browser, so words are folded in lowest byte first whatever the processor's order.
class TImpronta {
public:
    void Byte(unsigned char b) { m_h = (m_h ^ b) * 1099511628211ULL; }

    template<std::unsigned_integral T>
    void Aggiungi(T parola)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            Byte(static_cast<unsigned char>(parola >> (8 * i)));
        }
    }

    // Every word of a range: a canvas's pixels, say.
    template<typename Parole>
    requires std::unsigned_integral<typename Parole::value_type>
    void AggiungiTutte(const Parole &parole)
    {
        for (const auto parola : parole) {
            Aggiungi(parola);
        }
    }

    // A text and its end, so that "ab" + "c" differs from "a" + "bc".
    void Aggiungi(std::string_view testo)
    {
        for (const char c : testo) {
            Byte(static_cast<unsigned char>(c));
        }
        Byte(0);
    }

    std::uint64_t Valore() const { return m_h; }

private:
    std::uint64_t m_h = 14695981039346656037ULL;
};
