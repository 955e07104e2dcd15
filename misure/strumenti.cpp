// The measuring build's instruments behind the hooks of ui/misure.h: the period of every clock,
// the first frame shown, the steps of start-up and the window's first exposure, printed on
// standard error at the end (misure/figures.sh, misure/avvio.sh read them).
#include "ui/misure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace misure {

namespace {

using Orologio = std::chrono::steady_clock;

struct Periodi {
    Orologio::time_point primo;
    Orologio::time_point ultimo;
    long tick = 0;
    double peggiore = 0; // ms
};

std::map<std::string, Periodi> &Tutti()
{
    static std::map<std::string, Periodi> periodi;
    return periodi;
}

long long Adesso() // ns since the epoch: the launcher stamps the launch on the same clock
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long long PrimoFotogramma = 0; // ns since the epoch, 0 until the first frame
long long Mappata = 0;         // ns since the epoch, 0 until the window is exposed
long long Disegnata = 0;       // ns since the epoch, 0 until that exposure has been drawn
std::vector<std::pair<const char *, long long>> Fasi;

// Watches the application's events for the first exposure of one widget's window.
class Osservatore : public QObject {
public:
    explicit Osservatore(QWidget &finestra)
        : QObject(QCoreApplication::instance())
        , m_finestra(finestra)
    {
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && Mappata == 0 && oggetto == m_finestra.windowHandle()
            && m_finestra.windowHandle()->isExposed()) {
            Mappata = Adesso();
            // Once the exposure has been handled, the window has been drawn. Timing start-up
            // alone, the program then ends.
            QTimer::singleShot(0, this, [] {
                Disegnata = Adesso();
                if (qEnvironmentVariableIsSet("BILURNA_MISURE_SOLO_AVVIO")) {
                    QCoreApplication::quit();
                }
            });
        }
        return false;
    }

private:
    QWidget &m_finestra;
};

} // namespace

void Tick(const char *orologio)
{
    const auto adesso = Orologio::now();
    Periodi &p = Tutti()[orologio];
    if (p.tick > 0) {
        const std::chrono::duration<double, std::milli> periodo = adesso - p.ultimo;
        p.peggiore = std::max(p.peggiore, periodo.count());
    } else {
        p.primo = adesso;
    }
    p.ultimo = adesso;
    ++p.tick;
}

void Fotogramma()
{
    if (PrimoFotogramma == 0) {
        PrimoFotogramma = Adesso();
    }
}

void Fase(const char *nome)
{
    Fasi.emplace_back(nome, Adesso());
}

void OsservaMappatura(QWidget &finestra)
{
    QCoreApplication::instance()->installEventFilter(new Osservatore(finestra));
}

void Riepilogo()
{
    std::fprintf(stderr, "first-frame-ns %lld\n", PrimoFotogramma);
    std::fprintf(stderr, "mapped-ns %lld\n", Mappata);
    std::fprintf(stderr, "drawn-ns %lld\n", Disegnata);
    for (const auto &[nome, istante] : Fasi) {
        std::fprintf(stderr, "phase %s %lld\n", nome, istante);
    }
    for (const auto &[nome, p] : Tutti()) {
        const std::chrono::duration<double, std::milli> durata = p.ultimo - p.primo;
        const double media = p.tick > 1 ? durata.count() / static_cast<double>(p.tick - 1) : 0.0;
        std::fprintf(stderr, "timer %s ticks %ld mean-ms %.3f worst-ms %.3f\n", nome.c_str(),
                     p.tick, media, p.peggiore);
    }
}

} // namespace misure
