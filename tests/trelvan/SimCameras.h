#pragma once

// The simulated SDK on a camera file of its own for one test.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

struct SimCameras
{
    QTemporaryDir dir;
    explicit SimCameras(const QByteArray& ini)
    {
        QFile file(dir.filePath("cams.ini"));
        if (file.open(QIODevice::WriteOnly)) file.write(ini);
        file.close();
        qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(file.fileName()));
    }
    ~SimCameras() { qputenv("FENWARP_SIM_CONFIG", QByteArray()); }
};
