#pragma once

// The area under the page selector: creates the nine configuration pages
// once and shows the one of the selected page number (the motion-trigger
// and auto-exposure numbers share one page in two modes).

#include <QLabel>

class QCfgRecWidget;
class QCfgPntWidget;
class QCfgPnt2Widget;
class QCfgMTAEWidget;
class QCfgColorWidget;
class QCfgLensWidget;
class QCfgOptWidget;
class QCfgLutWidget;
class QCfgSInWidget;

class QConfigToolbar : public QLabel
{
    Q_OBJECT
public:
    explicit QConfigToolbar(QWidget* parent = nullptr);

    void setPage(int number);
    int page() const { return m_page; }
    // The page shown for a number, null outside 0 to 9.
    QWidget* pageWidget(int number) const;
    void updateMotionTrigger();

    QCfgRecWidget* recordPage() const { return m_record; }
    QCfgPntWidget* paintPage() const { return m_paint; }
    QCfgPnt2Widget* paint2Page() const { return m_paint2; }
    QCfgMTAEWidget* mtaePage() const { return m_mtae; }
    QCfgColorWidget* colorPage() const { return m_color; }
    QCfgLensWidget* lensPage() const { return m_lens; }
    QCfgOptWidget* optionsPage() const { return m_options; }
    QCfgLutWidget* lutPage() const { return m_lut; }
    QCfgSInWidget* syncInPage() const { return m_syncIn; }

private:
    QCfgRecWidget* m_record = nullptr;
    QCfgPntWidget* m_paint = nullptr;
    QCfgPnt2Widget* m_paint2 = nullptr;
    QCfgMTAEWidget* m_mtae = nullptr;
    QCfgColorWidget* m_color = nullptr;
    QCfgLensWidget* m_lens = nullptr;
    QCfgOptWidget* m_options = nullptr;
    QCfgLutWidget* m_lut = nullptr;
    QCfgSInWidget* m_syncIn = nullptr;
    int m_page = 0;
};
