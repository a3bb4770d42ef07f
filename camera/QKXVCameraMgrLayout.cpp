// The camera manager's side of camera layout files: saving the open set,
// applying a file's header, and which files fit the enumerated cameras.

#include "CameraLayoutFile.h"
#include "QKXVCameraMgr.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

bool QKXVCameraMgr::saveLayout(const QString& path)
{
    const int count = std::min(m_cameraCount, int(CameraLayoutFile::kMaxCameras));
    std::vector<CameraDescriptor> descriptors(size_t(std::max(count, 1)));
    std::vector<uint8_t> settings(size_t(std::max(count, 1)) * SettingsBlock::kSize, 0);
    for (int k = 0; k < count; ++k) {
        const CamDevice* cam = m_cameras[k];
        if (!cam) continue;
        descriptors[size_t(k)] = cam->descriptor();
        // The selected recording's snapshot; a camera without one stores the
        // settings it runs with.
        const RecordedSegment* seg = cam->segmentBanks().selectedSegment();
        const SettingsBlock& block = seg ? seg->settings : cam->settingsBlock();
        memcpy(settings.data() + size_t(k) * SettingsBlock::kSize, block.bytes(),
               SettingsBlock::kSize);
    }
    const int header[4] = {m_selection, m_composer.mode(), m_syncMode, m_invertMasterSyncOut};
    // The caller tells the user whether the layout was saved: say so truly.
    return writeLayoutFile(path, count, header, descriptors.data(), settings.data()) == 0;
}

int QKXVCameraMgr::loadLayout(const QString& path, CameraDescriptor* descriptors, uint8_t* settings,
                              int max)
{
    max = std::clamp(max, 0, int(CameraLayoutFile::kMaxCameras));
    if (descriptors)
        for (int k = 0; k < max; ++k)
            descriptors[k] = CameraDescriptor();
    if (settings) memset(settings, 0, size_t(max) * SettingsBlock::kSize);

    int count = 0;
    int header[4] = {0, 0, 0, 0};
    if (readLayoutFile(path, count, header, descriptors, settings, max) != 0) return 0;
    // The header is outside input: a value the manager has no meaning for
    // counts as the default rather than steering the fan-out or the composer.
    const int selection = header[0];
    m_selection = count > 1 && selection >= 0 && selection <= 2 ? selection : 0;
    if (m_selection == 2 && header[1] >= 0 && header[1] <= 9) m_composer.setMode(header[1]);
    if (count > 1) {
        m_syncMode = header[2] >= 0 && header[2] <= 8 ? header[2] : 0;
        m_invertMasterSyncOut = header[3] != 0 ? 1 : 0;
    }
    return count;
}

int QKXVCameraMgr::layoutFileCameras(const QString& path, CameraDescriptor* descriptors, int max)
{
    max = std::clamp(max, 0, int(CameraLayoutFile::kMaxCameras));
    int count = 0;
    if (readLayoutFile(path, count, nullptr, descriptors, nullptr, max) != 0) return 0;
    return count;
}

int QKXVCameraMgr::matchingLayoutFiles(const QString& folder, QStringList& names,
                                       QStringList* unreadable)
{
    if (m_descriptorCount == 0) return 0;
    QStringList files;
    listLayoutFiles(folder, files);
    int appended = 0;
    for (const QString& name : files) {
        CameraDescriptor found[2];
        const int n = layoutFileCameras(folder + QLatin1Char('/') + name, found, 2);
        // A file that names no camera cannot open a set: offering it would
        // only lead to an empty open.
        if (n == 0) {
            if (unreadable) unreadable->append(name);
            continue;
        }
        bool all = true;
        for (int k = 0; k < n && all; ++k) {
            bool present = false;
            for (int i = 0; i < m_descriptorCount && !present; ++i)
                present = m_descriptors[i].serial == found[k].serial;
            all = present;
        }
        if (all) {
            names.append(name);
            ++appended;
        }
    }
    return appended;
}

void QKXVCameraMgr::eraseLayoutFiles(const QString& folder)
{
    QStringList files;
    listLayoutFiles(folder, files);
    for (const QString& name : files)
        QFile::remove(folder + QLatin1Char('/') + name);
}
