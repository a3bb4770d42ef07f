// Camera layout files from the main window: the save popup, the menu of the
// layouts whose cameras are present, opening one, and erasing them all.

#include "MainWindow.h"

#include "CamDevice.h"
#include "MessageDlg.h"
#include "QBottomBar.h"
#include "QButtonMenu.h"
#include "QTNApplication.h"
#include "SavePopups.h"

#include <QDir>
#include <QPushButton>

namespace {

const char kMenuLabelStyle[] = "QLabel { background:transparent; border:none; border-radius: 1px; }";
const char kMenuCheckedStyle[] = "QPushButton:checked { color: #FFAA34; font-weight:bold; }";
// Saving appends this ending and the menu strips it again, so both sides must use this one
// constant.
const char kLayoutExtension[] = ".cfgfile";

// Saving, listing and erasing all take their folder from here, so they agree on it even without an
// application object, when the system's temporary folder serves instead.
QString dataFolder()
{
    QTNApplication* a = QTNApplication::instance();
    return a ? a->appDataFolder() : QDir::tempPath();
}

// The length is bounded by the array's size, so a name that fills the array with no terminating
// zero is still read within its limits.
QString descriptorName(const CameraDescriptor& d)
{
    return QString::fromLatin1(d.name, int(qstrnlen(d.name, sizeof d.name)));
}

} // namespace

// Works as a toggle: a visible popup is closed and forgotten, otherwise one is created or reused
// and shown. ConfigurationSave relies on the closing half to dismiss the popup.
void MainWindow::SaveCameraConfiguration()
{
    if (saveLayoutPopup && saveLayoutPopup->isVisible()) {
        saveLayoutPopup->hide();
        // Deletion waits for the event loop because this can run inside the popup's own
        // saveConfiguration signal, by way of ConfigurationSave.
        saveLayoutPopup->deleteLater();
        saveLayoutPopup = nullptr;
        return;
    }
    SaveCfgOpt* popup = saveLayoutPopup;
    if (!popup) {
        popup = new SaveCfgOpt(this);
        connect(popup, &SaveCfgOpt::saveConfiguration, this, &MainWindow::ConfigurationSave);
    }
    // The member is empty while closePopups runs, so the popup about to be shown cannot be reached
    // through it and closed; the local pointer puts it back afterwards.
    saveLayoutPopup = nullptr;
    closePopups(0);
    saveLayoutPopup = popup;
    const QRect b = bottomBar->geometry();
    // The popup's lower edge meets the bar's upper edge: with the bar at 900 and a popup 120 high,
    // it starts at 780.
    popup->move(b.left(), b.top() - popup->height());
    popup->show();
    popup->raise();
}

void MainWindow::ConfigurationSave()
{
    QString name = QStringLiteral("Configuration");
    if (saveLayoutPopup) {
        // The text must be read before the next line, which closes the popup and clears the
        // pointer.
        name = saveLayoutPopup->text();
        if (saveLayoutPopup->isVisible()) SaveCameraConfiguration();
    }
    // The name is a file name inside the data folder, nothing more.
    name = CamDevice::safeFolderComponent(name.trimmed());
    // A name with nothing usable left falls back to the default, so the path never ends in a bare
    // extension.
    if (name.isEmpty() || name == QLatin1String("_")) name = QStringLiteral("Configuration");
    const QString path = dataFolder() + QLatin1Char('/') + name + QLatin1String(kLayoutExtension);
    const bool saved = cameraMgr.saveLayout(path);
    MessageDlg::showMessage(saved ? 18 : 19, MessageDlg::Information, this);
}

// Also a toggle. The folder is read and the menu built only when no menu exists; a hidden one is
// shown again with the entries it has.
void MainWindow::EnumerateCameraConfigurations()
{
    if (layoutMenu) {
        if (layoutMenu->isVisible()) {
            layoutMenu->hide();
            layoutMenu->deleteLater();
            layoutMenu = nullptr;
            return;
        }
    } else {
        const QString folder = dataFolder();
        QStringList names, unreadable;
        // Unreadable files are collected apart from the matching ones. The warning about them does
        // not end the method, so the readable layouts still get their menu.
        cameraMgr.matchingLayoutFiles(folder, names, &unreadable);
        if (!unreadable.isEmpty()) {
            // Left out of the menu, but not without a word: the user looks
            // for a layout saved under that name.
            QStringList quoted;
            for (const QString& name : qAsConst(unreadable)) quoted << QStringLiteral("'%1'").arg(name);
            MessageDlg::show(unreadable.size() == 1
                                 ? tr("The layout file %1 could not be read: it is damaged or cut "
                                      "short.")
                                       .arg(quoted.first())
                                 : tr("The layout files %1 could not be read: they are damaged or "
                                      "cut short.")
                                       .arg(quoted.join(QStringLiteral(", "))),
                             MessageDlg::Warning, this);
        }
        if (names.isEmpty()) {
            MessageDlg::showMessage(cameraMgr.descriptorCount() == 0 ? 17 : 16, MessageDlg::Error, this);
            return;
        }
        QTNApplication* a = QTNApplication::instance();
        const QSize size = a ? a->widgetSize(27) : QSize(108, 40);
        const int height = a ? a->widgetSize(4).height() : 48;
        // The menu has a fixed limit of buttons; names beyond it are left out, and the paths,
        // texts and buttons all share this count.
        const int count = std::min(int(names.size()), int(QButtonMenu::MaxButtons));
        layoutMenu = new QButtonMenu(Qt::Vertical, this);
        layoutMenu->setStyleSheet(QLatin1String(kMenuLabelStyle));
        // The menu's buttons point at these strings for the menu's life.
        layoutPaths = QVector<QString>(count);
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            layoutPaths[i] = folder + QLatin1Char('/') + names[i];
            QString base = names[i];
            if (base.endsWith(QLatin1String(kLayoutExtension)))
                base.chop(int(qstrlen(kLayoutExtension)));
            QString text = QStringLiteral("'%1'").arg(base);
            CameraDescriptor found[2];
            const int n = cameraMgr.layoutFileCameras(layoutPaths[i], found, 2);
            // Each camera adds a line, lettered from A, so two cameras give A) and B). Serial and
            // name go in through one arg call, so a percent sign inside the serial cannot be taken
            // for a placeholder.
            for (int j = 0; j < n; ++j)
                text += QStringLiteral("\n%1) %2 - %3")
                            .arg(QChar(QLatin1Char('A').unicode() + j))
                            .arg(CamDevice::serialNumberText(found[j].serial), descriptorName(found[j]));
            texts << text;
        }
        const int spacing = a ? a->margin() : 4;
        // Sets size, paths and texts together, because the layout may be done twice and each
        // setButtons call is followed by filling the buttons again.
        auto fill = [&](int w, int h) {
            layoutMenu->setButtons(count, w, h, spacing, false, QLatin1String(kMenuCheckedStyle));
            for (int i = 0; i < count; ++i) {
                layoutMenu->setButtonData(i, &layoutPaths[i]);
                layoutMenu->button(i)->setText(texts[i]);
            }
        };
        fill(2 * size.width(), height);
        // A camera name or a third line must not be cut off.
        QSize needed(2 * size.width(), height);
        // Takes the largest width and the largest height separately: from 216 x 48, hints of 250 x
        // 40 and 200 x 70 give 250 x 70 for all buttons.
        for (int i = 0; i < count; ++i) needed = needed.expandedTo(layoutMenu->button(i)->sizeHint());
        if (needed != QSize(2 * size.width(), height)) fill(needed.width(), needed.height());
        // Connected only where the menu is created; doing it on each showing would make one click
        // open the layout several times.
        connect(layoutMenu, &QButtonMenu::buttonClicked, this, &MainWindow::SelectConfigurationFile);
    }
    QButtonMenu* menu = layoutMenu;
    layoutMenu = nullptr;
    closePopups(0);
    layoutMenu = menu;
    // The size must be settled before the move, which subtracts the menu's height.
    menu->adjustSize();
    const QRect b = bottomBar->geometry();
    menu->move(b.left(), b.top() - menu->height());
    menu->showMenu();
}

void MainWindow::SelectConfigurationFile(int index)
{
    if (!layoutMenu) return;
    const QString* data = layoutMenu->buttonData(index);
    // Copied out of layoutPaths, so the path stays valid once the menu is gone and the list may be
    // rebuilt.
    const QString path = data ? *data : QString();
    layoutMenu->hide();
    layoutMenu->deleteLater();
    layoutMenu = nullptr;
    if (path.isEmpty()) return;
    CameraDescriptor found[2];
    const int n = cameraMgr.layoutFileCameras(path, found, 2);
    int indices[2] = {0, 0};
    for (int k = 0; k < n; ++k) {
        // Layout cameras are matched to present ones by serial number, not by position: saved
        // serials 7 and 9 with descriptors listed as 9, 7 give the indices 1 and 0.
        for (int i = 0; i < cameraMgr.descriptorCount(); ++i) {
            const CameraDescriptor* d = cameraMgr.descriptor(i);
            if (d && d->serial == found[k].serial) {
                indices[k] = i;
                break;
            }
        }
    }
    openCameras(n, indices[0], indices[1], false, false, path);
}

void MainWindow::EraseCameraConfigurations()
{
    // Anything but an explicit Yes, closing the dialog included, leaves the files alone.
    if (MessageDlg::showMessage(21, MessageDlg::Warning | MessageDlg::YesNo, this) == QMessageBox::Yes)
        cameraMgr.eraseLayoutFiles(dataFolder());
}
