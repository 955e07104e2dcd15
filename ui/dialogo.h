#pragma once

class QString;
class QWidget;

// A fault report: a critical message box titled "Bilurna", centred on the window's frame when
// there is one. Returns once the user has dismissed it.
void MostraDialogo(QWidget *finestra, const QString &testo);
