#pragma once

#include "finestra/faccia.h"
#include "finestra/finestra.h"
#include "finestra/progetto.h"
#include "ui/orologio_qt.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;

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

    // The behaviour's event handlers, as the events deliver them.
    void FormCreate() { m_finestra->FormCreate(); }
    void FormDestroy() { m_finestra->FormDestroy(); }
    void Button1Click() { m_finestra->Button1Click(); }
    void Button2Click() { m_finestra->Button2Click(); }
    void Button3Click() { m_finestra->Button3Click(); }
    void Button4Click() { m_finestra->Button4Click(); }
    void TimerFormTimer() { m_finestra->TimerFormTimer(); }
    void TimerEvolution() { m_finestra->TimerEvolution(); }
    // Fonts and captions for the screen the window now stands on (its ratio, its depth).
    void AdattaAlloSchermo();

    TFinestra &GetFinestra() { return *m_finestra; }
    TPalla &GetPalla() { return m_finestra->GetPalla(); }
    TMuro &GetMuro() { return m_finestra->GetMuro(); }
    TOrologioQt &GetTimerForm();
    bool GetSistemaInMoto() const { return m_finestra->GetSistemaInMoto(); }
    bool GetMostraPosizioni() const { return m_finestra->GetMostraPosizioni(); }
    bool GetMostraCM() const { return m_finestra->GetMostraCM(); }

    // The face.
    std::string GetTestoCampo(std::string_view campo) const override;
    void SetDidascalia(std::string_view controllo, const std::string &testo) override;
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
    // Return and Enter on a focused button press it, as Space does.
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    // The window as designed, built in these steps.
    void ImpostaFinestra();
    void CreaScena();
    void CreaGruppo();
    void CreaControlli();
    void ImpostaCaratteri();
    void ImpostaOrdineTab();
    void ImpostaNomiAccessibili();
    void CollegaPulsanti();
    void PreparaTastiera();
    void MostraPannelloVisibile();

    Presentatore m_presentatore;
    // Each widget under its designer number.
    std::array<QLineEdit *, progetto::Posti(progetto::Tipo::Campo)> m_edit{};
    std::array<QLabel *, progetto::Posti(progetto::Tipo::Etichetta)> m_label{};
    std::array<QPushButton *, progetto::Posti(progetto::Tipo::Pulsante)> m_button{};
    QGroupBox *m_datiIniziali = nullptr;
    TImmagine *m_image3 = nullptr;
    // Last, so that it goes first: its clocks and its last handler need the widgets.
    std::optional<TFinestra> m_finestra;
};
