#include "ui/identita.h"

#include <QApplication>
#include <QIcon>

void ImpostaIdentita()
{
    const QString id = QStringLiteral(BILURNA_ID);
    QGuiApplication::setDesktopFileName(id);

    QIcon incorporata;
    for (const int lato : {16, 22, 24, 32, 48, 64, 128}) {
        incorporata.addFile(QStringLiteral(":/icone/%1x%1/%2.png").arg(lato).arg(id));
    }
    QApplication::setWindowIcon(QIcon::fromTheme(id, incorporata));
}
