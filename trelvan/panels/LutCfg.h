#pragma once

// Look-up-table panel: picks one of the camera's twelve tables and lets the
// user drag the six points of the user table.

#include <QLabel>

class LutSet;
class QCurveWnd;
class QPushButtonNF;

class LutCfg : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kTables = 12;
    static QString tableCaption(int table);

    // `lut` belongs to the camera manager and outlives the panel.
    LutCfg(int lutIndex, LutSet* lut, QWidget* parent);

    void closePanel();

    int lutIndexValue() const { return lutIndex; }
    QPushButtonNF* tableButton(int table) const { return lutButtons[table]; }
    QPushButtonNF* resetUserLutButton() const { return resetButton; }
    QCurveWnd* curveWindow() const { return curve; }

signals:
    void selectLutIdx(int table);
    void lutCfgRestore();

public slots:
    void OnButtonLutIdx();
    void OnResetUserLut();
    void NotifyPointChanged(int index, int x, int y);

private:
    void showTable(int table);

    int lutIndex = 0;
    LutSet* lut = nullptr;
    QPushButtonNF* lutButtons[kTables] = {};
    QPushButtonNF* resetButton = nullptr;
    QCurveWnd* curve = nullptr;
};
