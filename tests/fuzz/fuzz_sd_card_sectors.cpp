// The SD duplicator copying a card: the card is the input, read through a
// drive that may claim another size than it has and hand out short or failed
// reads where the input says so. The copy must hold exactly the sectors read.

#include "FuzzSupport.h"

#include "RawDrive.h"
#include "SdDuplicator.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

class InputDrive : public RawDrive
{
public:
    InputDrive(const uint8_t* data, size_t size, qint64 claimed, uint32_t faults)
        : m_data(data), m_size(size), m_claimed(claimed), m_faults(faults)
    {
    }
    qint64 size() const override { return m_claimed; }
    int readDriveBlock(void* buffer, qint64 bytes, qint64* bytesRead) override
    {
        *bytesRead = 0;
        const uint32_t fault = m_faults & 3;
        m_faults >>= 2;
        if (fault == 1)
            return 1; // a failed read
        qint64 n = std::min<qint64>(bytes, qint64(m_size - m_at));
        if (fault == 2)
            n /= 2; // a short read
        if (n > 0)
            std::memcpy(buffer, m_data + m_at, size_t(n));
        m_at += size_t(std::max<qint64>(n, 0));
        *bytesRead = n;
        return 0;
    }
    void close() override {}

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    qint64 m_claimed;
    uint32_t m_faults;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::application<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Reader in{data, size};
    // The claimed size: from far below to far beyond what is there.
    const qint64 claimed = qint64(int32_t(in.u32()));
    const uint32_t faults = in.u32();
    const qint64 block = 1 + qint64(in.u8());
    size_t got;
    const uint8_t* card = in.take(in.left(), &got);
    InputDrive drive(card, got, claimed, faults);
    SdDuplicator duplicator;
    duplicator.setBlockBytes(block);
    duplicator.setFreeSpaceProbe([](const QString&) { return qint64(1) << 40; });
    const QString folder = QFile::decodeName(fuzz::scratch().c_str());
    const SdDuplicator::Outcome outcome = duplicator.duplicate(drive, folder, QStringLiteral("card"));
    if (outcome == SdDuplicator::Duplicated) {
        QFile copy(folder + QStringLiteral("/card.bin"));
        if (!copy.open(QIODevice::ReadOnly) || copy.size() > qint64(got) ||
            (copy.size() > 0 && std::memcmp(copy.readAll().constData(), card, size_t(copy.size())) != 0))
            __builtin_trap();
    }
    return 0;
}
