#include "ui/accessibile.h"

#include "finestra/progetto.h"
#include "ui/dati_collisioni.h"
#include "ui/form1.h"
#include "ui/gruppo.h"
#include "ui/immagine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QLabel>

#include <functional>

namespace {

// A widget whose accessible children are the widgets it shows, in the order given: a hidden
// child is out of the tree, not merely marked invisible, so that nothing is read or announced
// from it.
class TAccessibileMostrati : public QAccessibleWidget {
public:
    using Figli = std::function<QWidgetList()>;

    TAccessibileMostrati(QWidget *widget, QAccessible::Role ruolo, Figli figli)
        : QAccessibleWidget(widget, ruolo)
        , m_figli(std::move(figli))
    {
    }

    int childCount() const override { return static_cast<int>(m_figli().size()); }
    QAccessibleInterface *child(int indice) const override
    {
        const QWidgetList figli = m_figli();
        return indice >= 0 && indice < figli.size()
                   ? QAccessible::queryAccessibleInterface(figli[indice])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *figlio) const override
    {
        if (figlio == nullptr) {
            return -1;
        }
        return static_cast<int>(m_figli().indexOf(qobject_cast<QWidget *>(figlio->object())));
    }

private:
    Figli m_figli;
};

// The window's own controls it shows, as Qt would list them: no windows, no focus frame.
QWidgetList Mostrati(const QWidget &finestra)
{
    QWidgetList mostrati;
    for (QObject *oggetto : finestra.children()) {
        auto *widget = qobject_cast<QWidget *>(oggetto);
        if (widget != nullptr && !widget->isWindow()
            && qobject_cast<QFocusFrame *>(widget) == nullptr && !widget->isHidden()) {
            mostrati.append(widget);
        }
    }
    return mostrati;
}

// A label of the initial values. A caption says which field it captions (so that a screen
// reader does not read it again as loose text of the group), while the field keeps its own full
// name: the field is not told it is labelled by the caption, which would be read in its name's
// place. The title is a heading. The label is known before its name is set, as it is built: the
// name is read when asked.
class TAccessibileDidascalia : public QAccessibleWidget {
public:
    explicit TAccessibileDidascalia(QLabel *etichetta)
        : QAccessibleWidget(etichetta, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return widget()->objectName() == QLatin1String(progetto::Titolo) ? QAccessible::Heading
                                                                         : QAccessible::StaticText;
    }
    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(tipo);
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation tipo) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relazioni;
        const char *campo =
            progetto::CampoDellEtichetta(widget()->objectName().toLatin1().toStdString());
        // Qt's pair reads "the field is labelled by this caption".
        if ((tipo & QAccessible::Labelled) && campo != nullptr) {
            if (auto *edit = widget()->parentWidget()->findChild<QWidget *>(QLatin1String(campo))) {
                relazioni.append(
                    {QAccessible::queryAccessibleInterface(edit), QAccessible::Labelled});
            }
        }
        return relazioni;
    }
};

QAccessibleInterface *Accessibile(const QString &, QObject *oggetto)
{
    // A plain top-level widget is reported as a client area ("filler"): the main window is a
    // desktop program's frame.
    if (auto *finestra = dynamic_cast<TForm1 *>(oggetto)) {
        return new TAccessibileMostrati(finestra, QAccessible::Window,
                                        [finestra] { return Mostrati(*finestra); });
    }
    // The scene is a picture, and its description says what it shows.
    if (auto *scena = dynamic_cast<TImmagine *>(oggetto)) {
        return new QAccessibleWidget(scena, QAccessible::Graphic);
    }
    if (auto *etichetta = qobject_cast<QLabel *>(oggetto);
        etichetta != nullptr && dynamic_cast<TGruppo *>(etichetta->parentWidget()) != nullptr) {
        return new TAccessibileDidascalia(etichetta);
    }
    if (auto *dati = dynamic_cast<TDatiCollisioni *>(oggetto)) {
        return new TAccessibileMostrati(dati, QAccessible::Grouping,
                                        [dati] { return dati->GetMostrate(); });
    }
    return nullptr;
}

} // namespace

void InstallaAccessibilita()
{
    static const bool installata = (QAccessible::installFactory(Accessibile), true);
    (void)installata;
}

void AnnunciaFuoco(QWidget &controllo)
{
    QAccessibleEvent evento(&controllo, QAccessible::Focus);
    QAccessible::updateAccessibility(&evento);
}

void AnnunciaFinestra(QWidget &finestra)
{
    QAccessible::State attiva;
    attiva.active = true;
    QAccessibleStateChangeEvent evento(&finestra, attiva);
    QAccessible::updateAccessibility(&evento);
    if (QWidget *fuoco = finestra.focusWidget()) {
        AnnunciaFuoco(*fuoco);
    }
}

TAscoltoAccessibilita::TAscoltoAccessibilita(std::function<void()> inAscolto)
    : m_inAscolto(std::move(inAscolto))
{
    QAccessible::installActivationObserver(this);
}

TAscoltoAccessibilita::~TAscoltoAccessibilita()
{
    QAccessible::removeActivationObserver(this);
}

void TAscoltoAccessibilita::accessibilityActiveChanged(bool attiva)
{
    if (attiva) {
        m_inAscolto();
    }
}
