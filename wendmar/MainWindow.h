#pragma once

// Wendmar's only window: adapter and datagram-size choice, the camera list,
// the per-camera context menu and the network check.

#include "UdpCamManager.h"
#include "Utilities.h"

#include <QMainWindow>
#include <QSet>

#include <functional>
#include <vector>

class IPEditDlg;
class QComboBox;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class UdpInterface;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void checkNetwork();
    int showMessage(const QString& text, int flags);
    void editIpAddress(UdpInterface* camera);
    void openNetworkPreferences();

    // Test seams: answer message boxes and run the address dialog without a
    // user. Empty functions restore the modal dialogs.
    using MessageAnswerer = std::function<int(const QString& text, int flags)>;
    using AddressDialogRunner = std::function<int(IPEditDlg& dialog)>;
    void setMessageAnswerer(MessageAnswerer answerer) { m_answerer = std::move(answerer); }
    void setAddressDialogRunner(AddressDialogRunner runner) { m_addressRunner = std::move(runner); }

    UdpCamManager& manager() { return m_manager; }
    QListWidget* camList() const;
    QComboBox* netAdpList() const;
    QComboBox* jmbPackList() const;
    QPushButton* updateButton() const;
    QPushButton* netPrefButton() const;
    QMenu* contextMenu() const { return m_contextMenu; }
    int adapterCount() const { return m_adapterCount; }
    const NetAdapterInfo& adapterAt(int index) const { return m_adapters.at(size_t(index)); }

public slots:
    void ShowMainWindow();
    void OnUpdateCameraList();
    void OnUpdateCameraList(int row, int what);

private:
    void restartOnCurrentAdapter();
    void scheduleNetworkCheck();
    void showContextMenu(const QPoint& pos);
    void showCameraInfo(UdpInterface* camera);

    struct Form;
    Form* m_form;
    int m_adapterCount = 1;
    std::vector<NetAdapterInfo> m_adapters;
    UdpCamManager m_manager;
    QMenu* m_contextMenu = nullptr;
    bool m_checkPending = false;
    QSet<QString> m_warned; // network problems shown since the list was built
    // A network check asked for while the window was still hidden behind the
    // splash (transparent): it runs once ShowMainWindow has shown it.
    bool m_checkHeld = false;
    MessageAnswerer m_answerer;
    AddressDialogRunner m_addressRunner;
};
