#pragma once
// main() for a window test: a private runtime folder (so Qt does not complain) and data folder
// (so no test reads or writes the user's list of sounds), the offscreen
// platform and SDL's dummy sound driver unless the caller chose others, the program's dialog
// colours, then the Qt Test object.

#include "ui/DialogColours.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

#define KALVITONE_WINDOW_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                    \
    {                                                                                                  \
        QTemporaryDir runtime;                                                                         \
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); \
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());                                           \
        qputenv("XDG_DATA_HOME", (runtime.path() + QStringLiteral("/data")).toUtf8());                 \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))                                            \
            qputenv("SDL_AUDIODRIVER", "dummy");                                                       \
        QApplication app(argc, argv);                                                                  \
        std::setlocale(LC_NUMERIC, "C");                                                               \
        kalvitone::applyDialogColours(app);                                                            \
        TestClass test;                                                                                \
        return QTest::qExec(&test, argc, argv);                                                        \
    }
