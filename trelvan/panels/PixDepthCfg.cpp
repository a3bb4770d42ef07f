/*
 * Builds a panel of depth keys and, for cameras with a video variant, output, overlay and mode
 * keys, all from a private copy of PixDepthParams. Each click slot changes that copy, brings the
 * checked keys back in line with it and emits the new value, so m_params is the one state the keys
 * follow. The constructor decides which keys exist; later only the visibility of the overlay and
 * mode keys changes, in refreshOutputs.
 */
#include "PixDepthCfg.h"

#include "PanelStyle.h"

#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>

namespace {

struct DepthCaption
{
    int bits;
    const char* window; // null: no window line
};
// The position in this table is the depth index that pixelDepthSelect reports, so the order of the
// entries matters and must not change on its own.
const DepthCaption kDepths[PixDepthCfg::kMaxDepths] = {
    {8, QT_TRANSLATE_NOOP("PixDepthCfg", "upper")},  {8, QT_TRANSLATE_NOOP("PixDepthCfg", "middle")},
    {8, QT_TRANSLATE_NOOP("PixDepthCfg", "lower")},  {9, QT_TRANSLATE_NOOP("PixDepthCfg", "upper")},
    {9, QT_TRANSLATE_NOOP("PixDepthCfg", "middle")}, {10, nullptr},
    {11, nullptr},                                   {12, nullptr},
};

// The value is what hdmiSelect sends; it is kept apart from the position because kSdi50Modes
// leaves out some values.
struct VideoMode
{
    const char* caption;
    int value;
};
const VideoMode kHdmiModes[] = {
    {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n60Hz"), 0},  {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n60Hz"), 1},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n25Hz"), 2}, {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n24Hz"), 3},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n30Hz"), 4},
};
const VideoMode kSdiModes[] = {
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n60Hz"), 0}, {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n50Hz"), 1},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n30Hz"), 2}, {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n25Hz"), 3},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n24Hz"), 4}, {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n60Hz"), 5},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n50Hz"), 6},  {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n30Hz"), 7},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n25Hz"), 8},  {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n24Hz"), 9},
};
// The same outputs without the 60 Hz modes; the values stay the camera's.
const VideoMode kSdi50Modes[] = {
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n50Hz"), 1}, {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n30Hz"), 2},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n25Hz"), 3}, {QT_TRANSLATE_NOOP("PixDepthCfg", "1080p\n24Hz"), 4},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n50Hz"), 6},  {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n30Hz"), 7},
    {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n25Hz"), 8},  {QT_TRANSLATE_NOOP("PixDepthCfg", "720p\n24Hz"), 9},
};

} // namespace

PixDepthCfg::PixDepthCfg(const PixDepthParams* params, QWidget* parent) : QLabel(parent)
{
    // Without params the defaults stand: no depth keys and no video part.
    if (params)
        m_params = *params;
    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize b = PanelStyle::size(26);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();
    const int I = W - 2 * m;
    const int w3 = (I - 2 * m) / 3;
    const int w2 = (I - m) / 2;
    const int row = b.height() + m;

    // Keeps the loop inside kDepths, whatever count the caller passes.
    const int count = std::clamp(int(m_params.depthCount), 0, int(kMaxDepths));
    for (int i = 0; i < count; ++i) {
        // Colour cameras show the bits of three channels together: 8 becomes 24 and 12 becomes 36.
        const int bits = m_params.colorCamera ? 3 * kDepths[i].bits : kDepths[i].bits;
        const QString caption = kDepths[i].window
            ? tr("%1 bit\n%2").arg(bits).arg(tr(kDepths[i].window))
            : tr("%1 bit").arg(bits);
        // The first six keys stand three to a row; the seventh and eighth share the third row at
        // half width each.
        QRect g;
        if (i < 6)
            g = QRect(m + (i % 3) * (w3 + m), m + (i / 3) * row, w3, b.height());
        else
            g = QRect(i == 6 ? m : 2 * m + w2, m + 2 * row, w2, b.height());
        QPushButton* button = PanelStyle::key(this, caption, g, true);
        button->setChecked(i == m_params.depthIndex);
        connect(button, &QPushButton::clicked, this, &PixDepthCfg::OnPixelDepth);
        m_depthButtons.append(button);
    }
    // Room for two depth rows is reserved even when fewer are used; a third is added from the
    // seventh depth on.
    int height = 2 * (b.height() + 3 * m) + (count > 6 ? row : 0);
    const int depthRows = count == 0 ? 0 : count <= 3 ? 1 : count <= 6 ? 2 : 3;
    // Starts the video part four margins below the last depth row. With keys 40 high, a margin of
    // 5 and eight depths, the third row ends at 135 and y is 155.
    int y = m + depthRows * row - m + 4 * m;

    const VideoMode* modes = nullptr;
    int modeCount = 0;
    // The added height covers the output row plus the mode rows at three keys each: 5 modes need 2
    // rows, 10 need 4 and 8 need 3. For variant 3, 4 * (b.height() + 2 * m) equals 4 * row + 4 *
    // m, the same pattern as the others.
    switch (m_params.videoVariant) {
    case 1: modes = kHdmiModes; modeCount = 5; height += 3 * row + 4 * m; break;
    case 2: modes = kSdiModes; modeCount = 10; height += 5 * row + 4 * m; break;
    case 3: modes = kSdi50Modes; modeCount = 8; height += 4 * (b.height() + 2 * m); break;
    default: break;
    }
    if (modes) {
        m_pc = PanelStyle::key(this, tr("PC\nOutput"), QRect(m, y, w3, b.height()), true);
        m_video = PanelStyle::key(this, m_params.videoVariant == 1 ? tr("HDMI\nOutput") : tr("HDSDI\nOutput"),
                                  QRect(2 * m + w3, y, w3, b.height()), true);
        m_overlay = PanelStyle::key(this, tr("Overlay"), QRect(3 * m + 2 * w3, y, w3, b.height()), true);
        m_overlay->setChecked(m_params.overlay != 0);
        connect(m_pc, &QPushButton::clicked, this, &PixDepthCfg::OnVideoOutputPC);
        connect(m_video, &QPushButton::clicked, this, &PixDepthCfg::OnVideoOutputHDMI);
        connect(m_overlay, &QPushButton::clicked, this, &PixDepthCfg::OnVideoOverlay);
        y += row;
        for (int k = 0; k < modeCount; ++k) {
            QPushButton* button = PanelStyle::key(
                this, tr(modes[k].caption),
                QRect(m + (k % 3) * (w3 + m), y + (k / 3) * row, w3, b.height()), true);
            // Compared by value, not by position: in variant 3 a stored mode 1 checks the first
            // key, and a stored mode 0 checks none.
            button->setChecked(modes[k].value == m_params.videoMode);
            connect(button, &QPushButton::clicked, this, &PixDepthCfg::OnHDMIMode);
            m_modeButtons.append(button);
            // Must grow in step with m_modeButtons, since OnHDMIMode uses one index for both
            // lists.
            m_modeValues.append(modes[k].value);
        }
        refreshOutputs();
    }
    resize(W, height);
}

void PixDepthCfg::closePanel()
{
    hide();
    emit restorePixelDepth();
}

void PixDepthCfg::refreshOutputs()
{
    // m_pc is null when the camera has no video variant, and then the other video keys do not
    // exist either.
    if (!m_pc)
        return;
    // Output 0 checks PC alone, 1 checks both and 3 checks video alone. A click toggles its key
    // before the slot runs, so setting both keys from the state also undoes a toggle that was
    // refused.
    m_pc->setChecked(m_params.videoOutput < 2);
    m_video->setChecked(m_params.videoOutput >= 1);
    const bool video = m_params.videoOutput > 0;
    m_overlay->setVisible(video);
    for (QPushButton* b : qAsConst(m_modeButtons))
        b->setVisible(video);
}

void PixDepthCfg::OnPixelDepth()
{
    // Called without a depth key as sender, the lookup gives -1 and nothing changes. Otherwise the
    // list index is the depth index, because the keys were appended in table order.
    const int index = m_depthButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0)
        return;
    // Checks the clicked key again if it was already the active one and the click had switched it
    // off.
    for (int i = 0; i < m_depthButtons.size(); ++i)
        m_depthButtons[i]->setChecked(i == index);
    m_params.depthIndex = index;
    emit pixelDepthSelect(index);
}

void PixDepthCfg::OnVideoOutputHDMI()
{
    // One output always stays on: the video key only toggles it beside the PC.
    if (m_params.videoOutput == 0)
        m_params.videoOutput = 1;
    else if (m_params.videoOutput == 1)
        m_params.videoOutput = 0;
    refreshOutputs();
    emit videoOutSelect(m_params.videoOutput);
}

void PixDepthCfg::OnVideoOutputPC()
{
    // Mirror of the video key: 1 and 3 swap, while 0 stays 0 because PC is then the only output.
    // The signal goes out even when nothing changed.
    if (m_params.videoOutput == 1)
        m_params.videoOutput = 3;
    else if (m_params.videoOutput == 3)
        m_params.videoOutput = 1;
    refreshOutputs();
    emit videoOutSelect(m_params.videoOutput);
}

void PixDepthCfg::OnHDMIMode()
{
    const int index = m_modeButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0)
        return;
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons[i]->setChecked(i == index);
    m_params.videoMode = m_modeValues[index];
    // Mode and overlay travel in one signal, so a change of either sends the other along
    // unchanged.
    emit hdmiSelect(m_params.videoMode, m_params.overlay);
}

void PixDepthCfg::OnVideoOverlay()
{
    // Any nonzero overlay counts as on and turns to 0; from then on the field holds just 0 or 1.
    m_params.overlay = m_params.overlay ? 0 : 1;
    m_overlay->setChecked(m_params.overlay != 0);
    emit hdmiSelect(m_params.videoMode, m_params.overlay);
}
