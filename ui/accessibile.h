#pragma once

class QWidget;

// What assistive technology is told of the window beyond what Qt tells of its widgets: the
// window is a frame, and lists only the controls it shows; the collision data panel is a named
// group of the labels it shows, in their reading order. Installed once for the application.
void InstallaAccessibilita();

// Tells assistive technology again where the focus is: after a report, whose closing announces
// the window instead.
void AnnunciaFuoco(QWidget &controllo);
