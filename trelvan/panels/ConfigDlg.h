#pragma once

#include "Utilities.h"

#include <QDialog>
#include <QVector>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The 16 ints the main window and the options dialog exchange; the order is
// the dialog's own, not that of the settings keys.
struct ConfigOptions
{
    enum Index
    {
        DatagramSize = 0,
        NetworkPerformance,
        ExposureUnits,
        AcqNameOption,
        AutoDownloadOption,
        ViewOption,
        TriggerHotKey,
        Trace,
        Save3DOption,
        PCIeBufferSize,
        PCIeBufferMax,
        PCIeBufferOptimal,
        DDRSegments,
        CameraFilter,
        Language,
        AppBackground,
        Count
    };
    int32_t values[Count] = {};

    int32_t& operator[](int i) { return values[i]; }
    int32_t operator[](int i) const { return values[i]; }
};

// The modal "General Options" dialog; it edits a copy of the options and
// never touches the settings, the cameras or the SDK itself.
class ConfigDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxAdapters = 32;

    ConfigDlg(const ConfigOptions& options, QString downloadFolder, QString netAdapter,
              QWidget* parent = nullptr);

    void getOptions(ConfigOptions* options, QString* downloadFolder, QString* netAdapter) const;
    void refreshTexts();

    // The tab a new dialog opens on; kept for the program run only.
    static int lastOptionsTab();

signals:
    void eraseCfg();

public slots:
    void OnBrowse();
    void OnClose();
    void OnMinus();
    void OnPlus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Row
    {
        RowNetAdapter,
        RowNetPerf,
        RowJumbo,
        RowExpUnit,
        RowPCIeMem,
        RowDDRSeg,
        RowFldName,
        RowFld3D,
        RowAutoDwl,
        RowTrace,
        RowBkg,
        RowView,
        RowTrgKey,
        RowLanguage,
        RowCount
    };
    struct RowWidgets
    {
        QPushButton* minus = nullptr;
        QLabel* value = nullptr;
        QPushButton* plus = nullptr;
    };

    void buildForm();
    QWidget* buildTab(const QString& objectName, const QList<int>& rows, int spacing,
                      int gridHorizontalSpacing, int gridVerticalSpacing);
    void step(int row, int direction);
    void fitValueRows();
    QString valueText(int row) const;
    static QString rowCaption(int row);

    ConfigOptions m_options;
    QString m_downloadFolder;
    QString m_netAdapter;
    int m_jumboIndex = 0;
    int m_adapterIndex = 0;
    int m_adapterChoices = 1;
    QVector<NetAdapterInfo> m_adapters;

    RowWidgets m_rows[RowCount];
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QTabWidget* m_tab = nullptr;
    QPushButton* m_usb = nullptr;
    QPushButton* m_gigE = nullptr;
    QPushButton* m_pci = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
