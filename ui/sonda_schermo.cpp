#include "ui/sonda_schermo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace sonda {

namespace {

std::string Variabile(const char *nome)
{
    const char *valore = std::getenv(nome);
    return valore != nullptr ? std::string(valore) : std::string();
}

// The platform list as Debian's Qt 6 builds it on Linux (measured): Wayland first where
// WAYLAND_DISPLAY is set (even empty) or the session is a Wayland one, then X11; the whole list
// replaced by QT_QPA_PLATFORM when that is set.
std::string ElencoPiattaforme()
{
    const std::string richiesta = Variabile("QT_QPA_PLATFORM");
    if (!richiesta.empty()) {
        return richiesta;
    }
    const bool wayland =
        std::getenv("WAYLAND_DISPLAY") != nullptr || Variabile("XDG_SESSION_TYPE") == "wayland";
    return wayland ? "wayland;xcb" : "xcb";
}

// The probe's connection, kept until Qt has its own: a server left by its last client resets,
// and refuses whoever connects meanwhile.
struct Chiusura {
    void operator()(xcb_connection_t *connessione) const { xcb_disconnect(connessione); }
};
std::unique_ptr<xcb_connection_t, Chiusura> &Tenuta()
{
    static std::unique_ptr<xcb_connection_t, Chiusura> connessione;
    return connessione;
}

} // namespace

void RilasciaSonde()
{
    Tenuta().reset();
}

std::vector<std::string> PiattaformeCandidate()
{
    std::vector<std::string> piattaforme;
    const std::string elenco = ElencoPiattaforme();
    std::size_t inizio = 0;
    while (inizio <= elenco.size()) {
        std::size_t fine = elenco.find(';', inizio);
        if (fine == std::string::npos) {
            fine = elenco.size();
        }
        std::string voce = elenco.substr(inizio, fine - inizio);
        voce = voce.substr(0, voce.find(':'));
        if (!voce.empty()) {
            piattaforme.push_back(voce);
        }
        inizio = fine + 1;
    }
    return piattaforme;
}

bool X11Raggiungibile()
{
    if (Variabile("DISPLAY").empty()) {
        return false;
    }
    // The same connection Qt's xcb plugin opens, reading the same authority file. A refusing
    // server's reason goes to standard error straight from the library: not the user's business,
    // who reads the program's one line instead.
    std::fflush(stderr);
    const int erroriSalvati = dup(STDERR_FILENO);
    const int nulla = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulla >= 0) {
        dup2(nulla, STDERR_FILENO);
        close(nulla);
    }
    xcb_connection_t *connessione = xcb_connect(nullptr, nullptr);
    const bool raggiunto = xcb_connection_has_error(connessione) == 0;
    if (raggiunto) {
        Tenuta().reset(connessione);
    } else {
        xcb_disconnect(connessione);
    }
    if (erroriSalvati >= 0) {
        dup2(erroriSalvati, STDERR_FILENO);
        close(erroriSalvati);
    }
    return raggiunto;
}

bool WaylandRaggiungibile()
{
    // A socket handed over by the compositor that started the program.
    if (!Variabile("WAYLAND_SOCKET").empty()) {
        return true;
    }
    // Unset, the library takes its default name; set but empty, it names no socket.
    const char *variabile = std::getenv("WAYLAND_DISPLAY");
    const std::string nome = variabile != nullptr ? std::string(variabile) : "wayland-0";
    if (nome.empty()) {
        return false;
    }
    std::string percorso;
    if (nome.front() == '/') {
        percorso = nome;
    } else {
        const std::string cartella = Variabile("XDG_RUNTIME_DIR");
        if (cartella.empty()) {
            return false;
        }
        percorso = cartella + "/" + nome;
    }
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    if (percorso.size() >= sizeof(indirizzo.sun_path)) {
        return false;
    }
    std::memcpy(indirizzo.sun_path, percorso.c_str(), percorso.size() + 1);
    const int presa = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (presa < 0) {
        return false;
    }
    // A socket left behind by a compositor that has gone refuses the connection.
    const bool raggiunto =
        connect(presa, reinterpret_cast<const sockaddr *>(&indirizzo), sizeof(indirizzo)) == 0;
    close(presa);
    return raggiunto;
}

bool PiattaformaUtilizzabile(const std::string &piattaforma)
{
    if (piattaforma == "xcb") {
        return X11Raggiungibile();
    }
    if (piattaforma.rfind("wayland", 0) == 0) {
        return WaylandRaggiungibile();
    }
    return true;
}

} // namespace sonda
