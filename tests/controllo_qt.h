#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

// The window's control of the given designer name and type. A missing one fails the test and
// ends it here: there is no control to hand back a reference to.
template<typename T = QWidget>
T &Controllo(const QObject &finestra, const char *nome)
{
    auto *const widget = finestra.findChild<T *>(QString::fromLatin1(nome));
    if (widget == nullptr) {
        ADD_FAILURE() << "no control " << nome << " of the type asked for";
        std::abort();
    }
    return *widget;
}
