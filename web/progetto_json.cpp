/*
 * Builds the JSON text of the designed window in one pass: ProgettoJson walks the shared design
 * tables and feeds their values to a TJson writer, which appends everything to a single string.
 * The writer's calls chain and depend on their order, because one flag carries from call to call
 * whether a comma is due. It keeps no record of nesting, so the caller must pair the brackets and
 * give a key before each value inside an object.
 */
#include "web/progetto_json.h"

#include "finestra/colori_sistema.h"
#include "finestra/pannello.h"
#include "finestra/progetto.h"

#include <cstdio>
#include <string_view>

// The mask keeps the low 24 bits, so there are exactly six digits: 0xF4F7FC gives "#f4f7fc", seven
// characters that fill the buffer together with the terminating NUL.
std::string ColoreCss(TColor colore)
{
    char testo[8];
    std::snprintf(testo, sizeof testo, "#%06x", static_cast<unsigned>(colore & 0xFFFFFF));
    return testo;
}

namespace {

class TJson {
public:
    TJson &Apri(char parentesi)
    {
        Separa();
        m_testo += parentesi;
        m_primo = true;
        return *this;
    }
    TJson &Chiudi(char parentesi)
    {
        m_testo += parentesi;
        // The closed container is itself an element of its parent, so whatever follows it needs a
        // comma. This also clears the flag that Apri set when the container was empty.
        m_primo = false;
        return *this;
    }
    TJson &Chiave(std::string_view chiave)
    {
        Separa();
        Stringa(chiave);
        m_testo += ':';
        m_primo = true; // the value follows without a comma
        return *this;
    }
    TJson &Valore(std::string_view testo)
    {
        Separa();
        Stringa(testo);
        return *this;
    }
    // Without this overload a const char * would become a bool, since that standard conversion is
    // preferred to building a string_view, and texts would come out as true. The pointer must not
    // be null.
    TJson &Valore(const char *testo) { return Valore(std::string_view(testo)); }
    TJson &Valore(int numero)
    {
        Separa();
        m_testo += std::to_string(numero);
        return *this;
    }
    TJson &Valore(bool vero)
    {
        Separa();
        m_testo += vero ? "true" : "false";
        return *this;
    }
    template<typename T>
    TJson &Campo(std::string_view chiave, T valore)
    {
        return Chiave(chiave).Valore(valore);
    }
    const std::string &Testo() const { return m_testo; }

private:
    // Runs before each key, value and opening bracket. Two fields, left 5 and top 7, give
    // {"left":5,"top":7}: Apri and Chiave suppress the next comma, while the value 5 leaves one
    // due before "top".
    void Separa()
    {
        if (!m_primo) {
            m_testo += ',';
        }
        m_primo = false;
    }
    // UTF-8 passes through; quotes, backslashes and controls are escaped.
    void Stringa(std::string_view testo)
    {
        m_testo += '"';
        for (const char c : testo) {
            if (c == '"' || c == '\\') {
                m_testo += '\\';
                m_testo += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char codice[8];
                std::snprintf(codice, sizeof codice, "\\u%04x", c);
                m_testo += codice;
            } else {
                m_testo += c;
            }
        }
        m_testo += '"';
    }

    std::string m_testo;
    bool m_primo = true;
};

void Rettangolo(TJson &json, std::string_view chiave, const progetto::Rettangolo &r)
{
    json.Chiave(chiave).Apri('{');
    json.Campo("left", r.left).Campo("top", r.top).Campo("width", r.width);
    json.Campo("height", r.height).Chiudi('}');
}

const char *Tipo(progetto::Tipo tipo)
{
    switch (tipo) {
    case progetto::Tipo::Etichetta:
        return "etichetta";
    case progetto::Tipo::Campo:
        return "campo";
    case progetto::Tipo::Pulsante:
        return "pulsante";
    }
    return "";
}

// Compares the names by content, not by pointer. Null means that no numeric field has this name,
// and ProgettoJson then leaves the key out.
const char *NomeAccessibileDi(std::string_view campo)
{
    for (const progetto::CampoNumerico &c : progetto::Campi) {
        if (campo == c.nome) {
            return c.nomeAccessibile;
        }
    }
    return nullptr;
}

} // namespace

std::string ProgettoJson()
{
    TJson json;
    json.Apri('{');
    json.Campo("nomeProgramma", progetto::NomeProgramma);
    json.Campo("famiglia", progetto::FamigliaScalabile);
    json.Campo("larghezzaClient", progetto::LarghezzaClient);
    json.Campo("altezzaClient", progetto::AltezzaClient);
    json.Campo("carattereTitolo", progetto::DimensioneCarattereTitolo);
    json.Campo("titolo", progetto::Titolo);
    json.Campo("etichettaACapo", progetto::EtichettaACapo);
    json.Campo("testoScena", progetto::NomeScena);
    json.Campo("primoCampo", progetto::PrimoCampo().nome);
    Rettangolo(json, "image3", progetto::Image3);
    Rettangolo(json, "gruppo", progetto::DatiIniziali);
    json.Chiave("colori").Apri('{');
    json.Campo("clBtnFace", ColoreCss(clBtnFace));
    json.Campo("clInactiveBorder", ColoreCss(clInactiveBorder));
    json.Campo("clWindowText", ColoreCss(clWindowText));
    json.Chiudi('}');
    // The collision panel as a screen reader reads it: a named group, its labels in order.
    json.Chiave("pannello").Apri('{');
    json.Campo("nome", progetto::NomeDatiCollisioni);
    json.Chiave("ordine").Apri('[');
    for (const TFigura figura : pannello::OrdineDiLettura) {
        json.Valore(pannello::VoceDi(figura).etichetta);
    }
    json.Chiudi(']').Chiudi('}');
    json.Chiave("controlli").Apri('[');
    for (const progetto::Controllo &c : progetto::Controlli) {
        json.Apri('{');
        json.Campo("nome", c.nome).Campo("tipo", Tipo(c.tipo)).Campo("numero", c.Numero());
        json.Campo("left", c.left).Campo("top", c.top);
        json.Campo("width", c.width).Campo("height", c.height);
        json.Campo("testo", c.testo).Campo("tabOrder", c.tabOrder);
        json.Campo("nelGruppo", c.nelGruppo);
        // Shown in the client area as the window opens.
        json.Campo("mostrato", c.nelGruppo
                                   || progetto::NelClient(c, progetto::LarghezzaClient,
                                                          progetto::AltezzaClient));
        // A panel label's room, in pixels from its left edge.
        if (const int stanza = progetto::Stanza(c); stanza > 0) {
            // Written only for a positive room, so controls without one lack the key instead of
            // carrying a zero.
            json.Campo("stanza", stanza);
        }
        // The first field a label captions: a click on the label focuses it.
        if (const char *campo = progetto::CampoDellEtichetta(c.nome)) {
            json.Campo("campo", campo);
        }
        if (const char *nome = NomeAccessibileDi(c.nome)) {
            json.Campo("nomeAccessibile", nome);
        }
        json.Chiudi('}');
    }
    json.Chiudi(']');
    json.Chiudi('}');
    return json.Testo();
}
