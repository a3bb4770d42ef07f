#pragma once

#include <QLabel>

class QAcqToolbar;
class QCfgTopBtnToolbar;
class QStatusProgBar;

// The main window's top bar: acquisition parameters, recorded segments and
// the status line, stacked.
class QTopBar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QTopBar)
public:
    explicit QTopBar(QWidget* parent = nullptr);

    QCfgTopBtnToolbar* cfgToolbar() const { return m_cfg; }
    QAcqToolbar* acqToolbar() const { return m_acq; }
    QStatusProgBar* statusBar() const { return m_status; }

private:
    QCfgTopBtnToolbar* m_cfg = nullptr;
    QAcqToolbar* m_acq = nullptr;
    QStatusProgBar* m_status = nullptr;
};
