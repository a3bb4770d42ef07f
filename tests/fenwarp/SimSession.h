#pragma once

// A test's own set of simulated cameras: writes the INI text (if any) into a
// temporary folder, points FENWARP_SIM_CONFIG at it and initialises the SDK;
// shuts the SDK down again when it goes.

#include <FenwarpDrv.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

class SimSession
{
public:
    explicit SimSession(const QByteArray& ini = QByteArray())
    {
        if (!ini.isEmpty()) {
            QFile f(dir.filePath("cameras.ini"));
            f.open(QIODevice::WriteOnly);
            f.write(ini);
            f.close();
            qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(f.fileName()));
        } else {
            qputenv("FENWARP_SIM_CONFIG", QByteArray());
        }
        result = ZqInit(0);
    }
    ~SimSession() { ZqDeinit(); }
    Q_DISABLE_COPY(SimSession)

    std::vector<ZqDescriptor> enumerate(uint32_t mask = 0xFFFF)
    {
        std::vector<ZqDescriptor> table(256);
        uint32_t count = 256;
        if (ZqEnumerate(table.data(), &count, mask) != ZQ_OK)
            count = 0;
        table.resize(count);
        return table;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    int result = -1;
};

// An open camera for the length of a test.
class SimCamera
{
public:
    explicit SimCamera(uint32_t id = 1)
    {
        result = ZqOpen(id, &handle, 0);
        block.bytes[0] = 0x00;
        uint32_t size = 1024;
        memcpy(block.bytes, &size, 4);
        if (result == ZQ_OK)
            ZqReadSettings(handle, &block);
    }
    ~SimCamera()
    {
        if (result == ZQ_OK)
            ZqClose(handle);
    }
    Q_DISABLE_COPY(SimCamera)

    uint32_t get(uint32_t id)
    {
        uint32_t v = 0;
        ZqGetParameter(handle, &block, id, &v);
        return v;
    }
    void set(uint32_t id, uint32_t v) { ZqSetParameter(handle, &block, id, v); }
    int commit() { return ZqCommitSettings(handle, &block); }

    uint64_t handle = 0;
    int result = -1;
    ZqSettings block = {};
};

// Reads a 32-bit stamp word (0 frame number, 1 serial, 2 recording) from the
// first row of an image of the given depth.
inline uint32_t stampWord(const uint8_t* image, uint32_t depth, int word)
{
    const uint32_t channels = depth > 16 ? 3 : 1;
    const uint32_t channelDepth = depth / channels;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int k = word * 4 + i;
        uint32_t b;
        if (channelDepth > 8) {
            uint16_t s;
            memcpy(&s, image + 2 * k, 2);
            b = s >> (channelDepth - 8);
        } else {
            b = image[k];
        }
        v |= (b & 0xFF) << (8 * i);
    }
    return v;
}
