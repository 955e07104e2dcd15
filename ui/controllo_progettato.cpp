/*
 * Turns one entry of the design into a live widget owned by its parent. Coordinates are applied
 * unchanged, so they count from the parent's corner.
 */
#include "ui/controllo_progettato.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QWidget *CreaControllo(const progetto::Controllo &controllo, QWidget *genitore)
{
    const QString testo = QString::fromUtf8(controllo.testo);
    QWidget *widget = nullptr;
    // Each kind needs a case here, since the widget is dereferenced right after.
    switch (controllo.tipo) {
    case progetto::Tipo::Etichetta:
        widget = new QLabel(testo, genitore);
        break;
    case progetto::Tipo::Campo:
        widget = new QLineEdit(testo, genitore);
        break;
    case progetto::Tipo::Pulsante:
        widget = new QPushButton(testo, genitore);
        break;
    }
    widget->setObjectName(QString::fromLatin1(controllo.nome));
    widget->setGeometry(controllo.left, controllo.top, controllo.width, controllo.height);
    // Tab order 0 still takes the focus; -1 does not.
    widget->setFocusPolicy(controllo.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    return widget;
}
