#include "ui/termine.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a descriptor: the event loop reads the other end.
int Coppia[2] = {-1, -1};

extern "C" void AlTermine(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t scritti = write(Coppia[0], &byte, 1);
}

} // namespace

void ChiudiAlTermine(QCoreApplication &applicazione)
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, Coppia) != 0) {
        return; // SIGTERM then ends the program at once, as by default
    }
    auto *notifica = new QSocketNotifier(Coppia[1], QSocketNotifier::Read, &applicazione);
    QObject::connect(notifica, &QSocketNotifier::activated, &applicazione, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t letti = read(Coppia[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction azione = {};
    azione.sa_handler = AlTermine;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &azione, nullptr);
}
