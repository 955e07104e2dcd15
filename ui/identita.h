#pragma once

class QWidget;

// Tells the desktop which program this is: the desktop file name (Wayland matches the window
// to the menu entry and its icon by it). Before the window is shown.
void ImpostaIdentita();

// The window icon, from the icon theme when installed, otherwise the copy built into the
// program, set as soon as the shown window has been drawn for the first time. Reading the icon
// theme's index and decoding the PNG sizes take about as long as the rest of start-up beyond
// the least a Qt window needs, and an icon is not needed to draw the window: the desktop picks
// it up a moment later.
void ImpostaIconaDopoIlPrimoDisegno(QWidget &finestra);
