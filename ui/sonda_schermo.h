#pragma once

#include <string>
#include <vector>

// Whether the graphical platform Qt will choose can start, found out before the application
// exists: Qt aborts in the application's constructor when none can. Qt takes the platforms
// named in QT_QPA_PLATFORM, or else the ones the session suggests, and tries them in turn; each
// of X11 and Wayland is tried here by connecting to its display the way Qt's plugin will.
namespace sonda {

// The platforms Qt will try, in order, without their options ("xcb:nograb" is "xcb").
std::vector<std::string> PiattaformeCandidate();

// Whether the X11 display of DISPLAY accepts a connection (authorisation included). The
// connection stays open until RilasciaSonde.
bool X11Raggiungibile();

// Closes what the probes keep open; once Qt has connected.
void RilasciaSonde();

// Whether a Wayland compositor answers on WAYLAND_DISPLAY (unset: Wayland's default name).
bool WaylandRaggiungibile();

// Whether the named platform can start: X11 and Wayland by connecting; any other platform
// (offscreen, vnc, …) needs no display and is left to Qt.
bool PiattaformaUtilizzabile(const std::string &piattaforma);

} // namespace sonda
