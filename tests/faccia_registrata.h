#pragma once

#include "finestra/faccia.h"
#include "finestra/progetto.h"
#include "prove_comuni/canvas_muto.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A clock that fires when its holder says so and tells its face when its period changes.
class TOrologioRegistrato final : public TOrologioManuale {
public:
    TOrologioRegistrato(int millisecondi, std::string nome, std::vector<std::string> &detto,
                        std::map<std::string, TOrologioRegistrato *> &orologi)
        : TOrologioManuale(millisecondi)
        , m_nome(std::move(nome))
        , m_detto(detto)
        , m_orologi(orologi)
    {
        m_orologi[m_nome] = this;
    }
    ~TOrologioRegistrato() override
    {
        if (m_orologi[m_nome] == this) {
            m_orologi.erase(m_nome);
        }
    }

    void SetIntervallo(int millisecondi) override
    {
        if (millisecondi != GetIntervallo()) {
            m_detto.push_back(m_nome + " = " + std::to_string(millisecondi) + " ms");
        }
        TOrologioManuale::SetIntervallo(millisecondi);
    }

private:
    std::string m_nome;
    std::vector<std::string> &m_detto;
    std::map<std::string, TOrologioRegistrato *> &m_orologi;
};

// A face that shows nothing and records what it is told, in order, as lines of text ("Button1 =
// Avvia il sistema", "TimerForm = 500 ms", "client 540 x 730", "rapporto: …"). Its fields hold the
// designed texts until its user types others; its clocks fire only when its user ticks them; its
// time moves only when its user moves it; calls posted after the current event wait in `dopo`.
// For tests of the behaviour, and as the reference a new face's own tests can compare with.
class TFacciaRegistrata : public TFaccia {
public:
    std::vector<std::string> detto;
    std::map<std::string, std::string> campi;
    std::map<std::string, std::string> didascalie;
    // The whole figure of each panel label shown cut, as its tooltip.
    std::map<std::string, std::string> intere;
    // What a screen reader is told: each control's accessible name, and the scene's words, in
    // the order they were told.
    std::map<std::string, std::string> nomiAccessibili;
    std::vector<std::string> descrizioni;
    // The events a screen reader is told, in order, each as the panel shows it when told.
    struct Annuncio {
        std::string testo;
        std::map<std::string, std::string> didascalie;
    };
    std::vector<Annuncio> annunci;
    // Each character's width in a panel label, in the design's pixels: 0, every figure fits.
    double larghezzaCarattere = 0;
    std::map<std::string, TOrologioRegistrato *> orologi;
    std::deque<std::function<void()>> dopo;
    std::vector<std::string> rapporti;
    // What the event loop does while a report is open (ticks, clicks); runs as given.
    std::function<void()> mentreAperto;
    int aperti = 0;
    int massimoAperti = 0;
    int altezza = progetto::AltezzaClient;
    int larghezza = progetto::LarghezzaClient;
    std::string separatore; // the full stop
    std::chrono::milliseconds adesso{0};
    TCanvasMuto canvas;
    // Reports that do not block, as a browser shows them: each stays open until its user
    // dismisses it.
    bool asincrono = false;

    TFacciaRegistrata()
    {
        for (const progetto::Controllo &c : progetto::Controlli) {
            (c.tipo == progetto::Tipo::Campo ? campi : didascalie)[c.nome] = c.testo;
        }
    }

    std::string GetTestoCampo(std::string_view campo) const override
    {
        return campi.at(std::string(campo));
    }
    void SetDidascalia(std::string_view controllo, const std::string &testo) override
    {
        didascalie[std::string(controllo)] = testo;
        detto.push_back(std::string(controllo) + " = " + testo);
    }
    double LarghezzaFigura(std::string_view, std::string_view testo) const override
    {
        const auto caratteri = std::count_if(testo.begin(), testo.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        return larghezzaCarattere * static_cast<double>(caratteri);
    }
    void SetFigura(std::string_view etichetta, const std::string &mostrato,
                   const std::string &intera, bool tagliato) override
    {
        SetDidascalia(etichetta, mostrato);
        if (tagliato) {
            intere[std::string(etichetta)] = intera;
        } else {
            intere.erase(std::string(etichetta));
        }
    }
    void SetNomeAccessibile(std::string_view controllo, const std::string &nome) override
    {
        nomiAccessibili[std::string(controllo)] = nome;
    }
    void SetDescrizioneScena(const std::string &descrizione) override
    {
        descrizioni.push_back(descrizione);
    }
    void Annuncia(const std::string &testo) override { annunci.push_back({testo, didascalie}); }
    int GetAltezzaClient() const override { return altezza; }
    void SetClient(int l, int a) override
    {
        larghezza = l;
        altezza = a;
        detto.push_back("client " + std::to_string(a) + " x " + std::to_string(l));
    }
    void SetColoreSfondo(TColor colore) override
    {
        char esadecimale[16];
        std::snprintf(esadecimale, sizeof esadecimale, "%06X", static_cast<unsigned>(colore));
        detto.push_back(std::string("sfondo ") + esadecimale);
    }
    std::string GetSeparatoreDecimale() const override { return separatore; }
    std::unique_ptr<TOrologio> CreaOrologio(int millisecondi, const char *nome) override
    {
        return std::make_unique<TOrologioRegistrato>(millisecondi, nome, detto, orologi);
    }
    void MostraRapporto(const std::string &testo) override
    {
        rapporti.push_back(testo);
        detto.push_back("rapporto: " + testo);
        massimoAperti = std::max(massimoAperti, ++aperti);
        if (asincrono) {
            return; // open until its user dismisses it
        }
        if (mentreAperto) {
            const auto azione = mentreAperto;
            azione();
        }
        --aperti;
    }
    bool GetRapportoAsincrono() const override { return asincrono; }
    void Dopo(std::function<void()> chiamata) override { dopo.push_back(std::move(chiamata)); }
    std::chrono::milliseconds Adesso() const override { return adesso; }
    TCanvas &IniziaScena() override { return canvas; }
    void MostraScena(bool completa) override
    {
        detto.push_back(completa ? "scena" : "scena interrotta");
    }

    // The calls posted so far, and those they post, as the event loop delivers them.
    void EseguiDopo()
    {
        while (!dopo.empty()) {
            const auto chiamata = std::move(dopo.front());
            dopo.pop_front();
            chiamata();
        }
    }
    // One period of the named clock: time moves on, the clock fires, the posted calls run.
    void Tick(const std::string &orologio)
    {
        TOrologioRegistrato &o = *orologi.at(orologio);
        adesso += std::chrono::milliseconds(o.GetIntervallo());
        o.Scatta();
        EseguiDopo();
    }
    // What the face has been told since the last call.
    std::vector<std::string> Detto() { return std::exchange(detto, {}); }
};
