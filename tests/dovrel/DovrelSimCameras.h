#pragma once

// The simulated cameras the pad's workflow tests open: an ini file of
// cameras for the simulated SDK, short synchronisation waits, no pause
// before a frame is read, and every message answered No.

#include "MainWindow.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

inline bool useSimulatedCameras(const QTemporaryDir& dir, const QByteArray& ini)
{
    const QString path = dir.filePath(QStringLiteral("cameras.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
        return false;
    file.close();
    qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(path));
    QMultiCameraMgr::SyncTimings t;
    t.masterTestMs = 300;
    t.portSearchMs = 20;
    t.settleMs = 0;
    QMultiCameraMgr::setSyncTimings(t);
    MainWindow::setFrameSettleMs(0);
    return true;
}
