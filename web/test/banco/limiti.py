"""Each test's time limit, then a limit of its own for what it leaves behind: a test that hangs
fails with the trace of where it waited, and the run goes on. By SIGALRM, which also ends a wait
in a system call; where the test runs off the main thread (pytest-xdist's workers now and then,
execnet starting them), by a watchdog thread, which raises in the test's thread between two
steps of Python and, when even the tidy-up hangs, ends the process with every thread's trace
(xdist then fails that test and starts another worker)."""

import contextlib
import ctypes
import faulthandler
import os
import signal
import sys
import threading

from .motori import LIMITE_DEL_RIORDINO, LIMITE_DEL_TEST


class Scaduto(Exception):
    """A test still running at its limit, or its browser still closing after it."""


def scaduto(messaggio):
    """A Scaduto that says `messaggio` without arguments, as a thread is given it."""
    return type("Scaduto", (Scaduto,), {"__str__": lambda self: messaggio})


@contextlib.contextmanager
def limite(secondi=LIMITE_DEL_TEST, riordino=LIMITE_DEL_RIORDINO):
    """The body has `secondi`; when it runs out, what it then tidies up has `riordino` more."""
    del_test = f"the test has not ended in {secondi} s"
    del_riordino = f"what the test left has not closed in {riordino} s more"
    if threading.current_thread() is threading.main_thread():
        with _con_sigalrm(secondi, riordino, del_test, del_riordino):
            yield
    else:
        with _con_un_filo(secondi, riordino, del_test, del_riordino):
            yield


@contextlib.contextmanager
def _con_sigalrm(secondi, riordino, del_test, del_riordino):
    def riordino_scaduto(segnale, quadro):
        raise Scaduto(del_riordino)

    def test_scaduto(segnale, quadro):
        signal.signal(signal.SIGALRM, riordino_scaduto)
        signal.alarm(riordino)
        raise Scaduto(del_test)

    precedente = signal.signal(signal.SIGALRM, test_scaduto)
    signal.alarm(secondi)
    try:
        yield
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGALRM, precedente)


@contextlib.contextmanager
def _con_un_filo(secondi, riordino, del_test, del_riordino):
    filo = threading.get_ident()
    finito = threading.Event()

    def guardia():
        if finito.wait(secondi):
            return
        ctypes.pythonapi.PyThreadState_SetAsyncExc(ctypes.c_ulong(filo),
                                                   ctypes.py_object(scaduto(del_test)))
        if finito.wait(riordino):
            return
        print(f"\n{del_riordino}: every thread's trace, then the process ends", file=sys.stderr)
        faulthandler.dump_traceback(all_threads=True)
        os._exit(1)

    guardiano = threading.Thread(target=guardia, daemon=True, name="limite del test")
    guardiano.start()
    try:
        yield
    finally:
        finito.set()
        guardiano.join()
