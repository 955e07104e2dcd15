#pragma once

#include "simulation/muro.h"
#include "ui/canvas_qimage.h"
#include "ui/orologio_qt.h"
#include "ui/rapporto_errori.h"

#include <QWidget>

#include <array>
#include <exception>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;

// The main window: the scene on the left, the initial values and the four buttons on the
// right, the collision data panel below the scene.
class TForm1 : public QWidget {
public:
    // The presenter shows fault reports; without one, a message box does.
    explicit TForm1(TRapportoErrori::Presentatore presentatore = {});
    ~TForm1() override;

    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    // Event handlers. Each lets its faults leave it; the window's event boundaries report them.
    void FormCreate();
    void FormDestroy();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void TimerFormTimer();
    void TimerEvolution();
    // Fonts and captions for the screen the window now stands on (its ratio, its depth).
    void AdattaAlloSchermo();

    TPalla &GetPalla() { return *Palla; }
    TMuro &GetMuro() { return *Muro; }
    TOrologioQt &GetTimerForm() { return m_timerForm; }
    bool GetSistemaInMoto() const { return SistemaInMoto; }
    bool GetMostraPosizioni() const { return MostraPosizioni; }
    bool GetMostraCM() const { return MostraCM; }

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
    void LeggiCampi();
    double LeggiCampo(const QLineEdit &campo) const;
    void ImpostaClient(int altezza);
    void MostraTesto(int etichetta, const std::string &testo);
    // Runs a handler the user started and reports its fault at once.
    template<typename Gestore>
    void Confine(Gestore gestore);

    TRapportoErrori m_rapporto;
    std::array<QLineEdit *, 10> m_edit{};
    std::array<QLabel *, 25> m_label{};
    std::array<QPushButton *, 5> m_button{};
    QGroupBox *m_datiIniziali = nullptr;
    TImmagine *m_image3 = nullptr;
    std::optional<TCanvasQImage> m_canvas;
    TOrologioQt m_timerForm;

    std::optional<TPalla> Palla;
    std::optional<TMuro> Muro;
    bool SistemaInMoto = false;
    bool MostraPosizioni = false;
    bool MostraCM = false;
};
