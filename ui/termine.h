#pragma once

class QCoreApplication;

// When the session asks the program to end (SIGTERM, as at logout), the event loop ends and the
// window closes as when the user closes it: the program exits with status 0.
void ChiudiAlTermine(QCoreApplication &applicazione);
