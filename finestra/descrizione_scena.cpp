#include "finestra/descrizione_scena.h"

#include "finestra/lettura.h"
#include "numerica/numerica.h"
#include "simulation/scatola.h"
#include "vector/funzvett.h"

#include <array>
#include <cmath>
#include <exception>
#include <string_view>

using numerica::ADouble;
using numerica::Esteso;

namespace {

// px: a disc whose edge comes this close to a wall is said to be near it.
constexpr double VicinoAllaParete = 10;
// The box's thirds: within this distance of the centre line a disc is "al centro" on that axis.
constexpr double TerzoDellaScatola = scatola::Lato / 6.0;

constexpr double Meta = scatola::MezzoLato;

// The eight ways a velocity points on the screen, from the right clockwise (y grows downwards).
constexpr std::array<const char *, 8> Versi{
    "verso destra",   "verso destra e in basso",  "verso il basso", "verso sinistra e in basso",
    "verso sinistra", "verso sinistra e in alto", "verso l'alto",   "verso destra e in alto"};

struct Punto {
    double x, y;
};

Punto Vertice(TVettore v)
{
    const TRealPoint &punto = v.GetVertice();
    return {punto.GetX(), punto.GetY()};
}

std::string Pixel(double valore)
{
    return lettura::Numero(valore, 0);
}

const char *Verticale(double y)
{
    return y < -TerzoDellaScatola ? "in alto" : y > TerzoDellaScatola ? "in basso" : "";
}

const char *Orizzontale(double x)
{
    return x < -TerzoDellaScatola ? "a sinistra" : x > TerzoDellaScatola ? "a destra" : "";
}

// Where a point stands in the box, by thirds: "in alto a sinistra", "al centro", "a destra".
std::string Zona(Punto p)
{
    const std::string verticale = Verticale(p.y);
    const std::string orizzontale = Orizzontale(p.x);
    if (verticale.empty() || orizzontale.empty()) {
        return verticale.empty() && orizzontale.empty() ? "al centro" : verticale + orizzontale;
    }
    return verticale + " " + orizzontale;
}

// Where a disc stands, in words: near the walls its edge comes close to, else in its part of
// the box.
std::string Luogo(Punto p, double raggio)
{
    if (!(std::abs(p.x) <= Meta && std::abs(p.y) <= Meta)) {
        return "fuori dalla scatola";
    }
    const auto vicino = [raggio](double verso) {
        return Meta - verso - raggio <= VicinoAllaParete;
    };
    const bool sinistra = vicino(-p.x);
    const bool destra = vicino(p.x);
    const bool alto = vicino(-p.y);
    const bool basso = vicino(p.y);
    if ((sinistra && destra) || (alto && basso)) {
        return "vicino a più pareti";
    }
    const char *orizzontale = sinistra ? "sinistra" : destra ? "destra" : nullptr;
    const char *verticale = alto ? "in alto" : basso ? "in basso" : nullptr;
    const auto oppure = [](const char *zona) {
        return *zona != '\0' ? zona : "al centro";
    };
    if (orizzontale != nullptr && verticale != nullptr) {
        return std::string("nell'angolo ") + verticale + " a " + orizzontale;
    }
    if (orizzontale != nullptr) {
        return std::string("vicino alla parete ") + orizzontale + ", " + oppure(Verticale(p.y));
    }
    if (verticale != nullptr) {
        return std::string("vicino alla parete ") + (alto ? "superiore" : "inferiore") + ", "
               + oppure(Orizzontale(p.x));
    }
    return Zona(p);
}

std::string Posizione(Punto p)
{
    return "x " + Pixel(p.x) + ", y " + Pixel(p.y);
}

// A direction as the fields take it (degrees from the right, clockwise on the screen), in
// [0, 360), and the way it points in words.
std::string Direzione(double gradi)
{
    if (!std::isfinite(gradi)) {
        return "direzione non definita";
    }
    double angolo = std::fmod(gradi, 360.0);
    if (angolo < 0) {
        angolo += 360;
    }
    std::string letto = lettura::Numero(angolo, 1);
    if (letto == "360") {
        letto = "0";
    }
    const auto settore = static_cast<std::size_t>(std::fmod(angolo + 22.5, 360.0) / 45.0);
    return "direzione " + letto + " gradi, " + Versi.at(settore % Versi.size());
}

// How fast and which way a velocity goes. A negative magnitude points the other way.
std::string Moto(const TVettore &velocita)
{
    const double intensita = velocita.GetIntensita();
    std::string testo = "velocità " + lettura::Numero(std::abs(intensita), 1) + " pixel al secondo";
    if (intensita != 0) {
        testo += ", " + Direzione(velocita.GetAngolo() + (intensita < 0 ? 180.0 : 0.0));
    }
    return testo;
}

std::string Disco(const char *nome, const char *colore, const TDisco &disco)
{
    const Punto centro = Vertice(disco.posizione);
    return std::string(nome) + ", " + colore + ", raggio " + Pixel(disco.raggio)
           + " pixel: " + Luogo(centro, disco.raggio) + ", " + Posizione(centro) + "; "
           + Moto(disco.velocita) + ".";
}

// Between the two centres; not a number where it overflows.
double Distanza(const TStatoScena &stato)
{
    const TFunctionVett funzVett;
    try {
        return std::abs(
            funzVett.Differenza(stato.palla.posizione, stato.muro.posizione).GetIntensita());
    } catch (const std::exception &) {
        return std::nan("");
    }
}

std::string Posizioni(const TStatoScena &stato)
{
    return " Vettori posizione dal centro della scena: Palla lungo "
           + Pixel(std::abs(stato.palla.posizione.GetIntensita())) + " pixel, Muro lungo "
           + Pixel(std::abs(stato.muro.posizione.GetIntensita()))
           + " pixel; linea gialla tra i due centri lunga " + Pixel(Distanza(stato)) + " pixel.";
}

// As the frame computes it, so that the words and the red marker agree.
std::string CentroDiMassa(const TStatoScena &stato)
{
    const TFunctionVett funzVett;
    try {
        const double m = ADouble(Esteso(stato.muro.massa) + stato.palla.massa);
        const double quotaPalla = ADouble(numerica::Quoziente(stato.palla.massa, m));
        const double quotaMuro = ADouble(numerica::Quoziente(stato.muro.massa, m));
        const TVettore vcm = funzVett.Somma(funzVett.PerScalare(stato.palla.velocita, quotaPalla),
                                            funzVett.PerScalare(stato.muro.velocita, quotaMuro));
        const TVettore pcm = funzVett.Somma(funzVett.PerScalare(stato.palla.posizione, quotaPalla),
                                            funzVett.PerScalare(stato.muro.posizione, quotaMuro));
        const Punto centro = Vertice(pcm);
        return " Centro di massa, rosso: " + Luogo(centro, 0) + ", " + Posizione(centro) + "; "
               + Moto(vcm) + ".";
    } catch (const std::exception &) {
        // The frame reports the fault; the words only say there is nothing to show.
        return " Centro di massa: non si può calcolare con queste masse.";
    }
}

} // namespace

TDisco TDisco::Di(TCorpo &corpo)
{
    return {corpo.GetPosizione(), corpo.GetVelocita(), corpo.GetRaggio(), corpo.GetMassa()};
}

std::string DescriviScena(const TStatoScena &stato)
{
    std::string testo = stato.inMoto ? "Sistema in moto. " : "Sistema fermo. ";
    testo += Disco("Palla", "verde", stato.palla) + " " + Disco("Muro", "blu", stato.muro);
    if (Distanza(stato) < stato.palla.raggio + stato.muro.raggio) {
        testo += " La Palla e il Muro si sovrappongono.";
    }
    if (stato.mostraPosizioni) {
        testo += Posizioni(stato);
    }
    if (stato.mostraCM) {
        testo += CentroDiMassa(stato);
    }
    return testo;
}
