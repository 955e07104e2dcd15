#pragma once

#include <QWidget>

#include <vector>

// The collision data panel's place below the scene, holding its eleven labels: a group for
// assistive technology, named, that lists the labels the window shows, in the order they are
// read (each speed with its direction), and none while they lie outside the client area. It
// draws nothing of its own: the labels paint their patches on the window's background.
class TDatiCollisioni : public QWidget {
public:
    explicit TDatiCollisioni(QWidget &finestra);

    // The labels in the order a screen reader reads them.
    void SetOrdine(std::vector<QWidget *> etichette) { m_ordine = std::move(etichette); }
    // Those shown now, in that order.
    QWidgetList GetMostrate() const;

private:
    std::vector<QWidget *> m_ordine;
};
