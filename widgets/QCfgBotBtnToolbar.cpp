/*
 * Builds every button of the settings row once, hidden, and keeps them in a hash by id. setMode
 * then decides which of them are laid out and visible, while the other setters change enabled
 * state, checked state or caption. Clicks leave through one signal with the id. The lookups are
 * not checked for null, so the ids used here must all be in the constructor's table.
 */
#include "QCfgBotBtnToolbar.h"

#include "BarStyles.h"
#include "QPushButtonNF.h"
#include "WidgetSizeTable.h"

#include <QHBoxLayout>

namespace {
enum { CamA = 0, CamB = 1, CamAB = 2, Lens = 3, Reset = 4, PixelDepth = 5, ColorBalance = 7 };
// The setting buttons that follow the camera and lens buttons, in layout order.
const int kSettingOrder[] = {5, 6, 7, 8, 9, 10, 11, 4};
} // namespace

QCfgBotBtnToolbar::QCfgBotBtnToolbar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const int m = sizes.margin();
    const QSize k4 = sizes.widgetSize(4);
    setStyleSheet(QStringLiteral("background: transparent"));
    setMinimumWidth(128);
    setMinimumHeight(k4.height() + 2 * m);
    setMaximumHeight(k4.height() + 2 * m);

    enum Size { Square, MinSquare, MinWide };
    // The first column is the id that is signalled and looked up, not a position: the order on
    // screen comes from setMode. QT_TR_NOOP only marks a caption for translation, and tr() in the
    // loop fetches it.
    const struct
    {
        int id;
        const char* caption;
        Size size;
        bool checkable;
    } table[] = {
        {0, QT_TR_NOOP("CAM\nA"), Square, true},
        {1, QT_TR_NOOP("CAM\nB"), Square, true},
        {2, QT_TR_NOOP("CAM\nAB"), Square, true},
        {3, QT_TR_NOOP("Lens\nControl"), MinSquare, true},
        {5, QT_TR_NOOP("Pixel\nDepth"), MinWide, true},
        {6, QT_TR_NOOP("Image"), MinWide, true},
        {7, QT_TR_NOOP("Color\nBalance"), MinWide, true},
        {8, QT_TR_NOOP("LUT"), MinWide, true},
        {9, QT_TR_NOOP("Gamma"), MinWide, true},
        {10, QT_TR_NOOP("Histogram"), MinWide, true},
        {4, QT_TR_NOOP("Reset"), MinWide, false},
        {11, QT_TR_NOOP("Advanced"), MinWide, true},
    };
    for (const auto& t : table) {
        auto* b = new QPushButtonNF(tr(t.caption), this);
        b->setObjectName(QStringLiteral("cfgBot%1").arg(t.id));
        b->setStyleSheet(BarStyles::textButton());
        b->setCheckable(t.checkable);
        // Square buttons cannot grow; the other two kinds have only a lower limit, so a long
        // translated caption can widen them.
        if (t.size == Square)
            b->setFixedSize(k4.height(), k4.height());
        else if (t.size == MinSquare)
            b->setMinimumSize(k4.height(), k4.height());
        else
            b->setMinimumSize(k4);
        b->hide();
        const int id = t.id;
        connect(b, &QPushButton::clicked, this, [this, id] { emit cfgBButtonClicked(id); });
        m_buttons.insert(id, b);
    }
}

// Mode 1 shows the lens button and the settings, mode 2 the settings alone, and mode 0 nothing.
// The camera buttons also need multiCamera.
void QCfgBotBtnToolbar::setMode(int mode, bool multiCamera)
{
    // A widget that has a layout refuses a second one, so the old one must go first. Deleting it
    // leaves the buttons alive, as they belong to this widget; on the first call there is none and
    // the delete does nothing.
    delete layout();
    auto* row = new QHBoxLayout;
    const int m = WidgetSizeTable::current().margin();
    if (mode == 0) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    } else {
        row->setContentsMargins(m, m, m, m);
        if (multiCamera)
            for (int id : {CamA, CamB, CamAB})
                row->addWidget(m_buttons.value(id));
        if (mode == 1) row->addWidget(m_buttons.value(Lens));
        for (int id : kSettingOrder)
            row->addWidget(m_buttons.value(id));
    }
    setLayout(row);
    // Mode 0 lays nothing out, so nothing may show there either.
    for (int id : {CamA, CamB, CamAB})
        m_buttons.value(id)->setVisible(multiCamera && mode != 0);
    m_buttons.value(Lens)->setVisible(mode == 1);
    for (int id : kSettingOrder)
        m_buttons.value(id)->setVisible(mode == 1 || mode == 2);
}

void QCfgBotBtnToolbar::setButtonsEnabled(bool enabled, bool colorCamera)
{
    // The colour balance button needs both flags: with enabled true and colorCamera false, it
    // alone is greyed out.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setEnabled(it.key() == ColorBalance ? enabled && colorCamera : enabled);
}

// Moves the check mark without emitting clicked, so no id is reported back. A view outside 0 to 2
// unchecks all three.
void QCfgBotBtnToolbar::setViewSelection(int view)
{
    m_buttons.value(CamA)->setChecked(view == 0);
    m_buttons.value(CamB)->setChecked(view == 1);
    m_buttons.value(CamAB)->setChecked(view == 2);
}

void QCfgBotBtnToolbar::setButtonChecked(int id, bool on)
{
    // Ids 3 to 11 all exist, so the lookup cannot be null. The camera buttons are left to
    // setViewSelection, and Reset ignores the call because it is not checkable.
    if (id >= 3 && id <= 11) m_buttons.value(id)->setChecked(on);
}

void QCfgBotBtnToolbar::setPixelDepthCaption(bool videoOutput)
{
    m_buttons.value(PixelDepth)->setText(videoOutput ? tr("Pixel Depth\nVideo Output") : tr("Pixel\nDepth"));
}
