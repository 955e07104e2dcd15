#pragma once

#include <array>

// The captions the buttons change to, each written once: the design starts from some of them,
// the handlers switch between them, every face shows them as given (UTF-8).
namespace testi {

// Button1 names what its next click does.
inline constexpr const char *FermaIlSistema = "Ferma il sistema";
inline constexpr const char *AvviaIlSistema = "Avvia il sistema";

// Button2. The designed caption lacks the "dei" that the caption after a hide has.
inline constexpr const char *VisualizzaPosizioniProgettato = "Visualizza linee vettori posizione";
inline constexpr const char *VisualizzaPosizioni = "Visualizza linee dei vettori posizione";
inline constexpr const char *NascondiPosizioni = "Non visualizzare linee dei vettori posizione";

// Button3.
inline constexpr const char *VisualizzaCM = "Visualizza linee vettori sistema (c.m.)";
inline constexpr const char *NascondiCM = "Non visualizzare linee vettori sistema (c.m.)";

// Button4.
inline constexpr const char *VediDati = "Vedi dati collisioni";
inline constexpr const char *ChiudiDati = "Chiudi dati collisioni";

// What a screen reader is told as the window changes (TFaccia::Annuncia).
inline constexpr const char *SistemaAvviato = "Sistema avviato";
inline constexpr const char *SistemaFermato = "Sistema fermato";
inline constexpr const char *DatiMostrati = "Dati delle collisioni mostrati";
inline constexpr const char *DatiNascosti = "Dati delle collisioni nascosti";

// Every caption a button ever shows, for the rule that makes them all fit.
inline constexpr std::array Pulsanti{
    FermaIlSistema,      AvviaIlSistema,    VisualizzaPosizioniProgettato,
    VisualizzaPosizioni, NascondiPosizioni, VisualizzaCM,
    NascondiCM,          VediDati,          ChiudiDati};

} // namespace testi
