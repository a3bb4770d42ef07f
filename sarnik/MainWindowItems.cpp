// The sources, the item list with its thumbnails and paging.

#include "MainWindow.h"

#include "CameraModels.h"

#include "ConvertOptions.h"
#include "InfoDlg.h"
#include "QSKApplication.h"
#include "SaveHelpers.h"
#include "SarnikBars.h"
#include "SarnikThumbView.h"
#include "SarnikDialogs.h"
#include "SettingsDlg.h"
#include "SarnikMessages.h"
#include "ThumbnailFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

QSKApplication* app()
{
    return QSKApplication::instance();
}

QSize thumbSize()
{
    return app() ? app()->widgetSize(15) : QSize(128, 80);
}

uint64_t recordingTime(const CameraDescriptor& d)
{
    return uint64_t(d.usbVendor) << 32 | d.usbProduct;
}

// A raw recording's caption: its path with the last part on a line of its
// own, and " (3D)" for a two-camera set. The SDK names a recording by its
// path in the system's own separators: where that is "/", a "\\" is part of
// a folder's name and stays as it is.
QString rawCaption(const CameraDescriptor& d)
{
    QString name = QDir::fromNativeSeparators(QFile::decodeName(d.nameBytes()));
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) name = name.left(slash) + QStringLiteral("/\n") + name.mid(slash + 1);
    if (d.twoCameraWord() != 0) name += QStringLiteral(" (3D)");
    return name;
}

} // namespace

QString MainWindow::recordingFolder(int index) const
{
    const CameraDescriptor* d = m_cameraManager.descriptor(index);
    if (!d) return QString();
    return SarnikCameraMgr::recordingFolder(listedFolder(), d->nameBytes());
}

QString MainWindow::listedFolder() const
{
    return m_commandFolder.isEmpty() && app() ? app()->downloadFolder() : m_commandFolder;
}

bool MainWindow::insideListedFolder(const QString& folder) const
{
    if (folder.isEmpty()) return false;
    const QString base = QFileInfo(listedFolder()).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty() || real.isEmpty()) return false;
    return real == base || real.startsWith(base + QLatin1Char('/'));
}

void MainWindow::OnOpenFolder(int option)
{
    if (option == 4 && app()) {
        const int in[2] = {app()->viewOption, app()->language};
        SettingsDlg dialog(in, app()->downloadFolder(), this);
        app()->scaleDialog(&dialog);
        if (SarnikDialogs::exec(dialog) != QDialog::Accepted) return;
        int out[2] = {0, 0};
        QString folder;
        dialog.values(out, folder);
        if (out[0] != in[0] || out[1] != in[1]) showMessage(this, 23, 2);
        app()->viewOption = out[0];
        app()->language = out[1];
        app()->setDownloadFolder(folder);
        setFolderText(folder);
        CamDevice::setDataFolder(folder);
        setSequenceRoot(folder);
        OnRefreshItemsList();
        return;
    }
    if (option < 0 || option > 3) return;
    if (m_viewMode == 2 && option != 2) m_cameraManager.closeCameras();
    m_viewMode = option;
    switchPage(0);
    OnRefreshItemsList();
}

void MainWindow::OnBrowse()
{
    if (!app()) return;
    QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Images Folder"), app()->downloadFolder(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty()) return;
    folder = QDir::cleanPath(folder);
    if (m_viewMode == 0) {
        // A recording's own folder was picked: list its siblings instead.
        const QDir dir(folder);
        if (countMatchingFiles(folder, QStringLiteral("*.raw")) &&
            dir.exists(QStringLiteral("rawfile.xml"))) {
            QDir parent(folder);
            if (parent.cdUp()) folder = parent.absolutePath();
        }
    }
    app()->setDownloadFolder(folder);
    setFolderText(folder);
    CamDevice::setDataFolder(folder);
    setSequenceRoot(folder);
    if (m_viewMode == 0 || m_viewMode == 1) OnRefreshItemsList();
}

void MainWindow::OnRefreshOptionsList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The card enumeration replaces the manager's table; nothing is listed
    // from it while the options are refreshed.
    const int found = m_cameraManager.enumerateCameras(SarnikCameraMgr::kCards);
    m_cardState = 0;
    if (found > 0) {
        const CameraDescriptor* d = m_cameraManager.descriptor(0);
        m_cardDrive[0] = d->name[0];
        m_cardDrive[1] = 0;
        m_cardVolume = QFile::decodeName(d->nameBytes());
        // The models with an SD card; any other card is an SSD.
        m_cardState = cameramodels::hasSdCard(d->modelCode) ? 1 : 2;
    }
    QCoreApplication::processEvents();
    m_thumbView->options()->setCardButton(m_cardState != 0, m_cardState == 2);
    setPageButtons(0, true, false);
    QApplication::restoreOverrideCursor();
}

void MainWindow::OnRefreshItemsList()
{
    if (m_viewMode == -1) return;
    m_itemList->clear();
    m_pageSources.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int count = 0;
    if (m_viewMode == 0) {
        count = m_cameraManager.enumerateCameras(SarnikCameraMgr::kRawRecordings);
        m_commandFolder.clear();
        if (count > 1) {
            std::vector<std::pair<uint64_t, int>> order;
            for (int i = 0; i < count; ++i)
                order.emplace_back(recordingTime(*m_cameraManager.descriptor(i)), i);
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            m_order.clear();
            for (const auto& o : order)
                m_order.append(o.second);
        } else {
            m_order = count == 1 ? QVector<int>{0} : QVector<int>{};
        }
    } else if (m_viewMode == 2) {
        auto* wait = new sarnik::QWarningLabel(SarnikMessages::text(22), this);
        wait->show();
        QCoreApplication::processEvents();
        if (m_cameraManager.enumerateCameras(SarnikCameraMgr::kCards) > 0 &&
            m_cameraManager.openCamera(0) == 0) {
            m_cameraManager.prepareCards();
            count = m_cameraManager.camera(0)->segmentBanks().currentBankCount();
        }
        delete wait;
    } else {
        count = scanSequenceRoot(m_sequences, kMaxSequences);
        if (count > 0) count = removeThumbnailSequences(count);
    }
    m_itemCount = count;
    m_currentItem = -1;
    QApplication::restoreOverrideCursor();
    if (count > 0) {
        fillItemList(0);
    } else {
        // Nothing listed: no caption of the previous source stays behind.
        m_listLabel->clear();
        showMessage(this, m_viewMode == 2 ? 21 : 0, 1);
        setPageButtons(0, true, false);
    }
}

int MainWindow::removeThumbnailSequences(int count)
{
    int kept = count;
    for (int i = 0; i < kept;) {
        const ImageSequence& s = m_sequences[i];
        if (s.format == 1 && s.baseNameText().contains(QLatin1String("thumb"))) {
            // Moving down keeps the list's order; the last slot keeps its stale
            // copy but is no longer counted.
            for (int j = i; j + 1 < kept; ++j)
                m_sequences[j] = m_sequences[j + 1];
            --kept;
        } else {
            ++i;
        }
    }
    return kept;
}

QImage MainWindow::makeThumbnail(const QString& path, const uint8_t* bytes, int width, int height,
                                 QSize size)
{
    if (!bytes || width <= 0 || height <= 0) return QImage();
    const QImage frame(bytes, width, height, width * 3, QImage::Format_RGB888);
    const QImage scaled = width < height
                              ? frame.scaledToHeight(size.height(), Qt::SmoothTransformation)
                              : frame.scaledToWidth(size.width(), Qt::SmoothTransformation);
    if (!path.isEmpty()) saveThumbnailFile(path, scaled);
    return scaled;
}

QImage MainWindow::itemThumbnail(int index, bool& generated)
{
    generated = false;
    const QImage placeholder(QStringLiteral(":/res/clip.png"));
    if (m_viewMode == 3) return placeholder;
    if (m_viewMode == 1) {
        if (m_sequenceReader.open(m_sequences[index]) != 0) return placeholder;
        QImage out;
        int w = 0, h = 0;
        m_sequenceReader.imageFormat(&w, &h);
        if (m_sequenceReader.readFrame(0) == 0) {
            m_sequenceReader.convertForDisplay(false);
            out = makeThumbnail(QString(), m_sequenceReader.displayBuffer(), w, h, thumbSize());
            generated = true;
        }
        m_sequenceReader.close();
        return out.isNull() ? placeholder : out;
    }

    CamDevice* cam = nullptr;
    CamDevice temporary;
    QString path;
    QString heldFolder; // a picture made for it is kept here, not written
    if (m_viewMode == 2) {
        cam = m_cameraManager.camera(0);
        if (!cam) return placeholder;
        cam->selectSegment(index);
        cam->loadFromSsd(nullptr, nullptr);
        cam->preparePlayback(false);
    } else {
        const QString folder = recordingFolder(index);
        if (!folder.isEmpty()) {
            path = folder + QStringLiteral("/thumb.tif");
            // Whatever stands under the name (a picture that does not load, a
            // file of the user's, a link) is not the listing's to replace:
            // a picture is made for it here and kept for the session.
            const bool taken = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
            if (taken) {
                const QImage stored = loadThumbnailFile(path);
                if (!stored.isNull()) return stored;
            }
            // A folder reached through a link that leads elsewhere keeps its
            // picture here: nothing is written outside the listed folder.
            if (taken || !insideListedFolder(folder)) {
                const QImage held = m_heldThumbnails.value(folder);
                if (!held.isNull()) return held;
                path.clear();
                heldFolder = folder;
            }
        }
        const CameraDescriptor* d = m_cameraManager.descriptor(index);
        if (!d || temporary.open(*d) != 0) {
            temporary.close();
            return placeholder;
        }
        temporary.writeSettings();
        cam = &temporary;
    }
    cam->setParameter(ZQP_CI_MODE, 0);
    cam->refreshSettings();
    uint32_t w = 0, h = 0, depth = 0;
    cam->imageSize(w, h, &depth);
    if (depth != 8 && depth != 24 && int32_t(cam->parameter(ZQP_PIX_GAIN)) > 0)
        cam->setPixelGain(int(cam->parameter(ZQP_PIX_GAIN)));
    QImage out;
    const int read = m_viewMode == 2 ? cam->readFrame(0) : cam->readFrameAt(0, 0);
    if (read == 0) {
        cam->convertToDisplay(true);
        out = makeThumbnail(path, cam->displayBuffer(), int(w), int(h), thumbSize());
        generated = true;
        if (!heldFolder.isEmpty()) m_heldThumbnails.insert(heldFolder, out);
    }
    // The colour mode set for the picture is not the recording's to keep.
    if (cam == &temporary) temporary.closeUnchanged();
    return out.isNull() ? placeholder : out;
}

void MainWindow::fillItemList(int first)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int shown = qMax(0, qMin(m_itemCount - first, kPageItems));
    m_firstItem = first;
    m_listLabel->setText(tr("%1 items (%2 to %3 of %4)")
                             .arg(shown)
                             .arg(first + 1)
                             .arg(first + shown)
                             .arg(m_itemCount));
    // Raw recordings and image files get their pictures after the page is
    // up (fillNextThumbnail); a card's segments share the card's one camera
    // object with opening, so they are made here, and only then is the page
    // label worth painting before the tiles: otherwise the window would be
    // painted once without its tiles and at once again with them.
    const bool deferred = m_viewMode == 0 || m_viewMode == 1;
    if (!deferred) QCoreApplication::processEvents();
    m_thumbTimer->stop();
    m_pageSources.clear();
    m_thumbRow = 0;
    const QPixmap placeholder(QStringLiteral(":/res/clip.png"));
    bool anyGenerated = false;
    for (int n = 0; n < shown; ++n) {
        const int i = first + n;
        // Raw recordings are listed newest first; the item keeps the
        // descriptor's index, which is what opening and the menu act on.
        const int source = m_viewMode == 0 ? m_order.value(i, i) : i;
        QString caption;
        if (m_viewMode == 0) {
            caption = rawCaption(*m_cameraManager.descriptor(source));
        } else if (m_viewMode == 2) {
            caption = QStringLiteral("%1 %2").arg(tr("Segment")).arg(i + 1);
        } else if (m_viewMode == 1) {
            const ImageSequence& s = m_sequences[i];
            caption = s.labelText().isEmpty()
                          ? s.baseNameText() + QLatin1Char('.') + s.extensionText()
                          : s.labelText() + QLatin1Char('\n') + s.baseNameText() +
                                QLatin1Char('.') + s.extensionText();
        }
        if (deferred) {
            m_thumbView->addItem(placeholder, caption, source);
            m_pageSources.append(source);
            continue;
        }
        bool generated = false;
        const QImage thumb = itemThumbnail(source, generated);
        m_thumbView->addItem(QPixmap::fromImage(thumb), caption, source);
        anyGenerated = anyGenerated || generated;
        if (anyGenerated && (n + 1) % 4 == 0) QCoreApplication::processEvents();
    }
    if (!m_pageSources.isEmpty() && m_page == 0) m_thumbTimer->start();
    if (m_page == 0)
        setPageButtons(0, m_firstItem == 0, m_firstItem + m_itemList->count() < m_itemCount);
    QApplication::restoreOverrideCursor();
}

void MainWindow::fillNextThumbnail()
{
    // Only on the list (switchPage starts the timer again there), and never
    // inside a conversion or a copy that processes events: both may use the
    // reader or the camera objects; the pictures go on when they end.
    if (m_page != 0 || m_thumbRow >= m_pageSources.size()) {
        m_thumbTimer->stop();
        return;
    }
    if (m_busy) return;
    const int row = m_thumbRow++;
    bool generated = false;
    const QImage thumb = itemThumbnail(m_pageSources[row], generated);
    m_thumbView->setThumbnail(row, QPixmap::fromImage(thumb));
    if (m_thumbRow >= m_pageSources.size()) m_thumbTimer->stop();
}

void MainWindow::GotoLeft()
{
    if (m_busy) return;
    if (m_page == 1) {
        leaveItem();
    } else if (m_firstItem > 0) {
        m_itemList->clear();
        m_pageSources.clear();
        fillItemList(qMax(0, m_firstItem - kPageItems));
    }
}

void MainWindow::GotoRight()
{
    if (m_busy || m_page != 0 || m_firstItem + kPageItems >= m_itemCount) return;
    m_itemList->clear();
    m_pageSources.clear();
    fillItemList(m_firstItem + kPageItems);
}

void MainWindow::showItemMenu(const QPoint& point)
{
    QListWidgetItem* item = m_itemList->itemAt(point);
    if (!item || m_viewMode == -1) return;
    const int index = item->data(Qt::UserRole).toInt();
    m_itemMenu->clear();
    m_itemMenu->addAction(tr("Open"), this, [this, index] { OnOpenFile(index); });
    if (m_viewMode == 0 || m_viewMode == 1)
        m_itemMenu->addAction(tr("Delete..."), this, [this, index] { deleteItem(index); });
    m_itemMenu->addAction(tr("Info..."), this, [this, index] { showItemInfo(index); });
    m_itemMenu->popup(m_itemList->viewport()->mapToGlobal(point));
}

ItemInfo MainWindow::itemInfo(int index)
{
    ItemInfo info;
    if (m_viewMode == 1 || m_viewMode == 3) {
        if (index < 0 || index >= m_itemCount) return info;
        const ImageSequence& s = m_sequences[index];
        const QString file = s.baseNameText() + QLatin1Char('.') + s.extensionText();
        info.name = s.labelText().isEmpty() ? file : s.labelText() + QLatin1Char('/') + file;
        info.model = formatName(int(s.format));
        if (m_sequenceReader.open(s) == 0) {
            m_sequenceReader.imageFormat(&info.width, &info.height, &info.depth);
            info.frames = s.frameCount;
            info.preTrigger = m_sequenceReader.preTriggerFrames();
            info.frameRate = m_sequenceReader.sideFileFps() > 0 ? m_sequenceReader.sideFileFps()
                                                                : m_sequenceReader.fileFrameRate();
            info.fileFrameRate = m_sequenceReader.fileFrameRate();
            info.exposure = m_sequenceReader.sideFileExposure();
            m_sequenceReader.close();
        }
        return info;
    }
    info.cameraItem = 1;
    CamDevice temporary;
    CamDevice* cam = nullptr;
    if (m_viewMode == 2) {
        cam = m_cameraManager.camera(0);
        if (!cam) return info;
        info.name = tr("Segment %1").arg(index + 1);
        info.model = cam->modelName();
        cam->selectSegment(index);
    } else {
        const CameraDescriptor* d = m_cameraManager.descriptor(index);
        if (!d) return info;
        info.name = QDir::toNativeSeparators(QFile::decodeName(d->nameBytes()));
        info.threeD = d->twoCameraWord() != 0;
        if (temporary.open(*d) != 0) {
            temporary.close();
            return info;
        }
        temporary.writeSettings();
        info.model = temporary.modelName();
        cam = &temporary;
    }
    uint32_t w = 0, h = 0;
    cam->imageSize(w, h);
    info.width = int32_t(w);
    info.height = int32_t(h);
    info.depth = int32_t(cam->parameter(ZQP_PIX_DEPTH));
    info.frameRate = int32_t(cam->frameRate());
    info.exposure = int32_t(cam->parameter(ZQP_EXPOSURE) / 1000);
    info.frames = int32_t(cam->parameter(ZQP_FRAMES));
    info.preTrigger = int32_t(cam->parameter(ZQP_PRE_TRIG));
    if (cam == &temporary) temporary.closeUnchanged();
    return info;
}

void MainWindow::showItemInfo(int index)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ItemInfo info = itemInfo(index);
    QApplication::restoreOverrideCursor();
    InfoDlg dialog(info, this);
    if (app()) app()->scaleDialog(&dialog);
    SarnikDialogs::exec(dialog);
}
