// Asks an X window to close, as a window manager's close button does (WM_DELETE_WINDOW), so
// that a test can close a window on a display that has no window manager.
// Usage: chiudi_finestra WINDOW-ID
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: chiudi_finestra WINDOW-ID\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "chiudi_finestra: no display\n");
        return 1;
    }
    const auto finestra = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XEvent evento{};
    evento.xclient.type = ClientMessage;
    evento.xclient.window = finestra;
    evento.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    evento.xclient.format = 32;
    evento.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    evento.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, finestra, False, NoEventMask, &evento);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
