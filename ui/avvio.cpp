#include "ui/avvio.h"

#include "ui/sonda_schermo.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

bool SchermoDisponibile()
{
    const std::vector<std::string> piattaforme = sonda::PiattaformeCandidate();
    return std::any_of(piattaforme.begin(), piattaforme.end(), sonda::PiattaformaUtilizzabile);
}

namespace {

struct Messaggio {
    QtMsgType tipo;
    QByteArray categoria; // Qt's logging category, as its default handler prints it
    QString testo;
};

std::vector<Messaggio> &Trattenuti()
{
    static std::vector<Messaggio> messaggi;
    return messaggi;
}

void Trattieni(QtMsgType tipo, const QMessageLogContext &contesto, const QString &testo)
{
    if (tipo == QtFatalMsg) {
        // Qt would abort next; the plugin's messages held so far say nothing a user can act on.
        std::fprintf(stderr, "%s\n", MessaggioSenzaSchermo);
        std::fflush(stderr);
        std::_Exit(1);
    }
    Trattenuti().push_back({tipo, QByteArray(contesto.category), testo});
}

} // namespace

TGuardiaAvvio::TGuardiaAvvio()
    : m_precedente(qInstallMessageHandler(Trattieni))
{
}

TGuardiaAvvio::~TGuardiaAvvio()
{
    sonda::RilasciaSonde();
    qInstallMessageHandler(m_precedente);
    for (const Messaggio &m : std::exchange(Trattenuti(), {})) {
        const char *categoria = m.categoria.isEmpty() ? nullptr : m.categoria.constData();
        m_precedente(m.tipo, QMessageLogContext(nullptr, 0, nullptr, categoria), m.testo);
    }
}

bool CaricaTraduzioni(QCoreApplication &applicazione)
{
    auto traduttore = std::make_unique<QTranslator>();
    if (!traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application owns it from here and keeps it as long as it runs.
    traduttore->setParent(&applicazione);
    return QCoreApplication::installTranslator(traduttore.release());
}
