#pragma once

#include "finestra/faccia.h"
#include "finestra/finestra.h"
#include "finestra/progetto.h"
#include "ui/accessibile.h"
#include "ui/orologio_qt.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

class TDatiCollisioni;
class TGruppo;
class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;
class TSchermoFinestra;

// The main window on Qt: the scene on the left, the initial values and the four buttons on the
// right, the collision data panel below the scene. It shows the window's behaviour (TFinestra)
// with widgets, fonts and scale, accessibility, painting, Qt's clocks and dialogs.
class TForm1 : public QWidget, public TFaccia {
public:
    // Shows a report modally and returns once the user has dismissed it.
    using Presentatore = std::function<void(const QString &testo)>;

    // The presenter shows fault reports; without one, a message box does.
    explicit TForm1(Presentatore presentatore = {});
    ~TForm1() override;

    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    // The behaviour the window shows.
    TFinestra &GetFinestra() { return *m_finestra; }

    // The face.
    std::string GetTestoCampo(std::string_view campo) const override;
    void SetDidascalia(std::string_view controllo, const std::string &testo) override;
    double LarghezzaFigura(std::string_view etichetta, std::string_view testo) const override;
    void SetFigura(std::string_view etichetta, const std::string &mostrato,
                   const std::string &intera, bool tagliato) override;
    void SetNomeAccessibile(std::string_view controllo, const std::string &nome) override;
    void SetDescrizioneScena(const std::string &descrizione) override;
    int GetAltezzaClient() const override { return height(); }
    void SetClient(int larghezza, int altezza) override;
    void SetColoreSfondo(TColor colore) override;
    std::string GetSeparatoreDecimale() const override;
    std::unique_ptr<TOrologio> CreaOrologio(int millisecondi, const char *nome) override;
    void MostraRapporto(const std::string &testo) override;
    void Dopo(std::function<void()> chiamata) override;
    TCanvas &IniziaScena() override;
    void MostraScena(bool completa) override;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    // The window as designed, built in these steps.
    void ImpostaFinestra();
    void CreaScena();
    void CreaGruppo();
    void CreaDatiCollisioni();
    void CreaControlli();
    void ImpostaCaratteri(qreal densita);
    void ImpostaOrdineTab();
    void ImpostaNomiAccessibili();
    void CollegaPulsanti();
    void PreparaTastiera();
    void MostraPannelloVisibile();
    // Tells assistive technology where the focus is, once the current event is over.
    void AnnunciaFuocoDopo();
    // Tells it that the window is active and where the focus is, once the current event is
    // over, if the window is active then.
    void AnnunciaFinestraDopo();
    // Fonts and captions for a screen of the given ratio (and the depth of the one the window
    // stands on), and the figures cut again in them.
    void AdattaAlloSchermo(qreal densita);

    Presentatore m_presentatore;
    // Each widget under its designer number.
    std::array<QLineEdit *, progetto::Posti(progetto::Tipo::Campo)> m_edit{};
    std::array<QLabel *, progetto::Posti(progetto::Tipo::Etichetta)> m_label{};
    std::array<QPushButton *, progetto::Posti(progetto::Tipo::Pulsante)> m_button{};
    TGruppo *m_datiIniziali = nullptr;
    TDatiCollisioni *m_datiCollisioni = nullptr;
    // The accessible name of each panel label told while it was hidden, given once it shows:
    // a hidden label announces nothing.
    std::map<QLabel *, QString> m_nomiNascosti;
    // A report has closed: the focus is announced again once the window is active.
    bool m_annunciaFuoco = false;
    // A screen reader that starts listening to an active window hears it activated again.
    TAscoltoAccessibilita m_ascolto{[this] {
        AnnunciaFinestraDopo();
    }};
    TImmagine *m_image3 = nullptr;
    TSchermoFinestra *m_schermo = nullptr;
    // Last, so that it goes first: its clocks and its last handler need the widgets.
    std::optional<TFinestra> m_finestra;
};
