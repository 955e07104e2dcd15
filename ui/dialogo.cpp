#include "ui/dialogo.h"

#include "finestra/progetto.h"

#include <QMessageBox>

namespace {

// The frame a window manager put around a window: title bar and borders.
QMargins Cornice(const QWidget &finestra)
{
    const QRect fuori = finestra.frameGeometry();
    const QRect dentro = finestra.geometry();
    return {dentro.left() - fuori.left(), dentro.top() - fuori.top(),
            fuori.right() - dentro.right(), fuori.bottom() - dentro.bottom()};
}

// A message box centred, frame and all, on its window's frame. Qt places a dialog before its
// layout has settled on the final size, which leaves it off centre; by the show event the size
// is final. The window manager frames the dialog only after that, so until then its frame is
// taken to be like the window's.
class TDialogo : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento);
        if (parentWidget() == nullptr) {
            return;
        }
        const QWidget &finestra = *parentWidget()->window();
        QMargins cornice = Cornice(*this);
        if (cornice.isNull()) {
            cornice = Cornice(finestra);
        }
        QRect area = geometry().marginsAdded(cornice);
        area.moveCenter(finestra.frameGeometry().center());
        setGeometry(area.marginsRemoved(cornice));
    }
};

} // namespace

void MostraDialogo(QWidget *finestra, const QString &testo)
{
    TDialogo dialogo(QMessageBox::Critical, QString::fromUtf8(progetto::NomeProgramma), testo,
                     QMessageBox::Ok, finestra);
    dialogo.exec();
}
