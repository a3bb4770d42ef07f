/*
 * Declares a tabbed dialog whose named sliders and edit fields are tied to integer codes, with two
 * curve widgets for gamma and a LUT. A control is registered by slider name, edit name and code,
 * and the handlers for slider moves and typed text both take that registered control. The view
 * list has its own signal, so switching views stays apart from changing a value.
 */
#pragma once
// Sarnik's non-modal "Parameters" window. It applies nothing itself: every
// user change goes out as one imgConfig (view, code, value) for the main
// window, and values loaded from a camera are never reported back.

#include <QDialog>

class CamDevice;
class LutSet;
class QComboBox;
class QCurveWnd;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

class ParametersDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ParametersDlg(QWidget* parent = nullptr);
    ~ParametersDlg() override;

    bool isWBTargetOn() const;
    void resetWBTarget();

    void setViews(CamDevice* camera, LutSet* luts, int viewCount, int mode3D);
    void loadValues(CamDevice* camera, LutSet* luts, int viewCount, int mode3D, int viewIndex);
    void fillCameraTab(CamDevice* camera);
    void fillImageTab(CamDevice* camera);
    void fillGammaTab(CamDevice* camera);
    void fillColorTab(CamDevice* camera);
    void fillPixelDepthList(CamDevice* camera);

    void checkLutButton(int index);
    void showLutCurve(int slot);
    void check3DButton(int mode);
    void drawGammaCurve(int gamma1, int gamma2, int level1, int level2);

    // The tab last made current, for the next dialog.
    static int lastParametersTab;

signals:
    void switchView(int view);
    void imgConfig(int view, int code, int value);

private:
    // Only declared here: its layout can change without touching the users of this header.
    struct Control;

    QSlider* slider(const char* name);
    QLineEdit* edit(const char* name);
    QLabel* label(const char* name, const QString& text);
    QPushButton* button(const char* name, const QString& text, bool checkable);
    void addControl(const char* sliderName, const char* editName, int code);
    void onSlider(const Control& c, int v);
    void onEdit(const Control& c, const QString& text);
    void onPedestal(int channel, int v);
    void showValue(const Control& c, QLineEdit* e, int v) const;
    void setControl(int code, int value);
    void redrawGamma();
    int viewFor(int code) const;

    QTabWidget* tabs = nullptr;
    QComboBox* viewList = nullptr;
    QComboBox* pixDepthList = nullptr;
    QCurveWnd* gammaCurve = nullptr;
    QCurveWnd* lutCurve = nullptr;
    QPushButton* wbToggle = nullptr;
    QPushButton* pedLock = nullptr;
    QPushButton* lutReset = nullptr;
    QPushButton* lutButtons[12] = {};
    QPushButton* buttons3D[10] = {};
    // Plain pointers: the list does not delete the controls it holds.
    QList<Control*> controls;
    // Null until a set is given, so test it before use.
    LutSet* luts = nullptr;
};
