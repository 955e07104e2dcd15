/*
 * Sets the desktop file name and, later, the application's icon. ImpostaIconaDopoIlPrimoDisegno
 * hangs a one-time filter on the native window, which queues ImpostaIcona at the first exposure.
 * Without a native window there is no exposure to wait for, and the icon is set at once.
 */
#include "ui/identita.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

void ImpostaIcona()
{
    const QString id = QStringLiteral(BILURNA_ID);
    QIcon incorporata;
    for (const int lato : {16, 22, 24, 32, 48, 64, 128}) {
        incorporata.addFile(QStringLiteral(":/icone/%1x%1/%2.png").arg(lato).arg(id));
    }
    QApplication::setWindowIcon(QIcon::fromTheme(id, incorporata));
}

// Waits for the window's first exposure; the icon is set once the paint it starts is over.
class AlPrimoDisegno : public QObject {
public:
    // The window owns the filter, which therefore goes with it even if no exposure ever comes.
    explicit AlPrimoDisegno(QWindow &finestra)
        : QObject(&finestra)
    {
        finestra.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow *>(oggetto)->isExposed()) {
            oggetto->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), ImpostaIcona);
            // Deferred, because the object is still running its own handler.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void ImpostaIdentita()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(BILURNA_ID));
}

void ImpostaIconaDopoIlPrimoDisegno(QWidget &finestra)
{
    if (QWindow *nativa = finestra.windowHandle()) {
        new AlPrimoDisegno(*nativa);
    } else {
        ImpostaIcona();
    }
}
