#pragma once

#include <QImage>
#include <QWidget>

// Shows an off-screen bitmap of its own size; the scene is drawn into the bitmap.
class TImmagine : public QWidget {
public:
    TImmagine(int larghezza, int altezza, QWidget *parent);

    QImage &GetBitmap() { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QImage m_bitmap;
};
