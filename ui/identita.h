#pragma once

// Tells the desktop which program this is: the desktop file name (Wayland matches the window
// to the menu entry and its icon by it) and the window icon, from the icon theme when
// installed, otherwise the copy built into the program.
void ImpostaIdentita();
