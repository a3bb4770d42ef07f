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
    QWidget* pageWidget(int number);
    void updateMotionTrigger();

    // The pages are made when the host is first shown or a page is first
    // asked for: a window that never shows a camera's settings never pays
    // for them.
    bool hasPages() const { return m_record != nullptr; }
    QCfgRecWidget* recordPage() { makePages(); return m_record; }
    QCfgPntWidget* paintPage() { makePages(); return m_paint; }
    QCfgPnt2Widget* paint2Page() { makePages(); return m_paint2; }
    QCfgMTAEWidget* mtaePage() { makePages(); return m_mtae; }
    QCfgColorWidget* colorPage() { makePages(); return m_color; }
    QCfgLensWidget* lensPage() { makePages(); return m_lens; }
    QCfgOptWidget* optionsPage() { makePages(); return m_options; }
    QCfgLutWidget* lutPage() { makePages(); return m_lut; }
    QCfgSInWidget* syncInPage() { makePages(); return m_syncIn; }

signals:
    // Emitted once, right after the pages were made (before the call that
    // made them returns), so their signals can be connected.
    void pagesMade();

protected:
    void showEvent(QShowEvent* event) override;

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

    void makePages();
};
