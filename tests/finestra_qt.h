#pragma once

// The Qt window under test, shared by the suites of the Qt face.

#include "finestra/progetto.h"
#include "finestra/rapporti.h"
#include "tests/controllo_qt.h"
#include "ui/carattere.h"
#include "ui/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A window whose fault reports are recorded instead of shown.
struct Finestra {
    std::vector<std::string> rapporti;
    // What the event loop does while a report is open (ticks); runs once.
    std::function<void()> mentreAperto;
    std::unique_ptr<TForm1> form;

    Finestra()
    {
        ImpostaCarattere();
        form = std::make_unique<TForm1>([this](const QString &testo) {
            rapporti.push_back(testo.toStdString());
            if (const auto azione = std::exchange(mentreAperto, nullptr)) {
                azione();
            }
        });
    }

    template<typename T = QWidget>
    T &Controllo(const char *nome)
    {
        return ::Controllo<T>(*form, nome);
    }
    QLineEdit &Campo(const char *nome) { return Controllo<QLineEdit>(nome); }
    QString Testo(const char *nome)
    {
        if (auto *pulsante = form->findChild<QPushButton *>(QString::fromLatin1(nome))) {
            return pulsante->text();
        }
        return Controllo<QLabel>(nome).text();
    }
    // The behaviour the window shows, and its redraw clock as Qt runs it.
    TFinestra &Comportamento() { return form->GetFinestra(); }
    TOrologioQt &TimerForm()
    {
        return dynamic_cast<TOrologioQt &>(Comportamento().GetTimerForm().GetInterno());
    }
    // A body's clock as Qt runs it, under the window's guard.
    static TOrologioQt &OrologioQt(TCorpo &corpo)
    {
        auto &sorvegliato = dynamic_cast<TOrologioSorvegliato &>(corpo.GetOrologio());
        return dynamic_cast<TOrologioQt &>(sorvegliato.GetInterno());
    }
    TOrologioQt &OrologioPalla() { return OrologioQt(Comportamento().GetPalla()); }
    TOrologioQt &OrologioMuro() { return OrologioQt(Comportamento().GetMuro()); }

    // Start-up again with the fields as they are now, as the window's creation runs it.
    void RiCrea()
    {
        Comportamento().FormDestroy();
        TimerForm().SetIntervallo(progetto::IntervalloTimerForm);
        try {
            Comportamento().FormCreate();
        } catch (const std::exception &errore) {
            rapporti.push_back(TRapportoErrori::Testo(errore));
        }
    }
    // A click as the user makes it, through the button's signal.
    void Clic(const char *nome) { Controllo<QPushButton>(nome).click(); }
};

inline QString Utf8(const char *testo)
{
    return QString::fromUtf8(testo);
}
