/*
 * Lets the user change image settings in four or six rows, plus flip, rotation and a crosshair.
 * Each row holds a stored integer that valueText() turns into the number shown. The keys go
 * through step() and the captions through a touch pad; both store the new integer and emit
 * refreshedImgParam, while OnDefault() emits it once for the whole set. Flip and rotation live in
 * m_params and are sent together by flipRotateSelect. The crosshair state is a file-level flag
 * shared by successive panels.
 */
#include "ImageCfg.h"

#include "PanelStyle.h"
#include "TouchPad.h"

#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// Starts off in each program run, as nothing here saves it.
bool g_crosshairOn = false;

const char* const ImageGainTexts[] = {"1.00", "1.41", "2.00", "2.82", "4.00"};
// Highest stored value the keys can reach, in Row order; the lowest is 0. For example, 50 for
// brightness is shown as 0.25, 20 for contrast as 1.50 and 360 for hue as 180.
constexpr int kKeyMax[ImageCfg::RowCount] = {2, 7, 50, 20, 360, 20};

} // namespace

bool ImageCfg::crosshairOn()
{
    return g_crosshairOn;
}

// Changes the flag alone: no signal is emitted, and a panel that is already open keeps its button
// as it was.
void ImageCfg::setCrosshairOn(bool on)
{
    g_crosshairOn = on;
}

// Converts a stored value to its text. Brightness 30 gives (30 - 25) / 100 = 0.05, contrast 10
// gives 1.00 and hue 90 gives -90. These formulas are inverted in mousePressEvent(), so change
// both together. An unknown row gives an empty string.
QString ImageCfg::valueText(int row, int v)
{
    switch (row) {
    case Gain:
        // A camera may report a gain the keys cannot reach; it still reads right.
        return v >= 0 && v < 5 ? QLatin1String(ImageGainTexts[v]) : QString::number(v);
    case Sharpen:
        return QString::number(v / 10.0, 'f', 1);
    case Brightness:
        return QString::number((v - 25) / 100.0, 'f', 2);
    case Contrast:
        return QString::number(v / 20.0 + 0.5, 'f', 2);
    case Hue:
        return QString::number(v - 180);
    case Saturation:
        return QString::number(v / 10.0, 'f', 1);
    }
    return QString();
}

QString ImageCfg::title(int row) const
{
    switch (row) {
    case Gain: return tr("Gain");
    case Sharpen: return tr("Sharpen");
    case Brightness: return tr("Brightness");
    case Contrast: return tr("Contrast");
    case Hue: return tr("Hue");
    case Saturation: return tr("Saturation");
    }
    return QString();
}

// With null params the zeros of ImageCfgParams stay in force, which means a four-row panel with
// the gain keys enabled.
ImageCfg::ImageCfg(const ImageCfgParams* params, QWidget* parent) : QLabel(parent)
{
    if (params)
        m_params = *params;
    m_values[Gain] = m_params.gain;
    m_values[Sharpen] = m_params.sharpen;
    m_values[Brightness] = m_params.brightness;
    m_values[Contrast] = m_params.contrast;
    m_values[Hue] = m_params.hue;
    m_values[Saturation] = m_params.saturation;
    // Without a colour camera, hue and saturation get no widgets and their pointers stay null.
    // Loops over the widgets therefore stop at m_rows, not at RowCount.
    m_rows = m_params.colorCamera ? 6 : 4;

    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize b = PanelStyle::size(26);
    const QSize v = PanelStyle::size(27);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();
    const int full = v.width() + 2 * b.width();

    int y = m;
    for (int r = 0; r < m_rows; ++r) {
        m_minus[r] = PanelStyle::key(this, PanelStyle::minusText(), QRect(m, y, b.width(), b.height()));
        m_captions[r] = new QLabel(this);
        m_captions[r]->setGeometry(m + b.width(), y, v.width(), b.height());
        m_captions[r]->setAlignment(Qt::AlignCenter);
        m_plus[r] = PanelStyle::key(this, QStringLiteral("+"),
                                    QRect(m + b.width() + v.width(), y, b.width(), b.height()));
        connect(m_minus[r], &QPushButton::clicked, this, &ImageCfg::OnButtonMinus);
        connect(m_plus[r], &QPushButton::clicked, this, &ImageCfg::OnButtonPlus);
        y += b.height() + m;
    }
    // A locked gain still shows its value; just its keys are disabled, and OnDefault() skips it
    // too.
    if (m_params.gainLocked) {
        m_minus[Gain]->setEnabled(false);
        m_plus[Gain]->setEnabled(false);
    }
    QPushButton* def = PanelStyle::key(this, tr("Default"), QRect(m, y, full, b.height()));
    connect(def, &QPushButton::clicked, this, &ImageCfg::OnDefault);
    y += b.height() + 4 * m;

    // Three keys and four margins share the panel width, so w is a third of what the margins
    // leave.
    const int w = (W - 4 * m) / 3;
    m_flipH = PanelStyle::key(this, tr("Flip\nHorz"), QRect(m, y, w, b.height()), true);
    m_flipV = PanelStyle::key(this, tr("Flip\nVert"), QRect(2 * m + w, y, w, b.height()), true);
    m_rotate = PanelStyle::key(this, QString(), QRect(3 * m + 2 * w, y, w, b.height()));
    connect(m_flipH, &QPushButton::clicked, this, &ImageCfg::OnFlip);
    connect(m_flipV, &QPushButton::clicked, this, &ImageCfg::OnFlip);
    connect(m_rotate, &QPushButton::clicked, this, &ImageCfg::OnRotate);
    y += b.height() + m;

    m_crosshair = PanelStyle::key(this, tr("Crosshair"), QRect(m, y, full, b.height()), true);
    m_crosshair->setChecked(g_crosshairOn);
    connect(m_crosshair, &QPushButton::clicked, this, &ImageCfg::OnCrosshair);

    // Counts the rows plus three more lines of keys: default, flip with rotation, and crosshair.
    // The extra 4m covers the top margin and the wider gap under the default key.
    resize(W, (b.height() + m) * (m_rows + 3) + 4 * m);
    for (int r = 0; r < m_rows; ++r)
        refreshCaption(r);
    refreshFlipRotate();
}

void ImageCfg::closePanel()
{
    hide();
    emit restoreImgParam();
}

// The null test covers rows that were not built for this camera.
void ImageCfg::refreshCaption(int row)
{
    if (m_captions[row])
        m_captions[row]->setText(PanelStyle::valueCaption(title(row), valueText(row, m_values[row])));
}

// Makes the keys match m_params. A flip of 3 checks both flip keys. setChecked() does not emit
// clicked, so this cannot call OnFlip() again.
void ImageCfg::refreshFlipRotate()
{
    m_flipH->setChecked(m_params.flip & 1);
    m_flipV->setChecked(m_params.flip & 2);
    // QT_TR_NOOP just marks the texts for translation; the lookup happens in tr() below, in the
    // language active at that moment.
    static const char* const kRotation[] = {QT_TR_NOOP("None"), QT_TR_NOOP("90"),
                                            QT_TR_NOOP("180"), QT_TR_NOOP("270")};
    const int r = m_params.rotation;
    // A rotation outside 0 to 3 is shown in degrees instead of indexing past the table: 5 would
    // read 450.
    const QString angle = r >= 0 && r < 4 ? tr(kRotation[r]) : QString::number(r * 90);
    m_rotate->setText(tr("Rot\n%1").arg(angle));
}

// Shared by both key slots. sender() still names the pressed key here because the slot calls this
// function directly.
void ImageCfg::step(int delta)
{
    QObject* from = sender();
    for (int r = 0; r < m_rows; ++r) {
        if (from != m_minus[r] && from != m_plus[r])
            continue;
        const int next = m_values[r] + delta;
        // A result outside 0 to kKeyMax is dropped before anything is stored, drawn or emitted.
        if (next < 0 || next > kKeyMax[r])
            return;
        m_values[r] = next;
        refreshCaption(r);
        emit refreshedImgParam(r, next);
        return;
    }
}

void ImageCfg::OnButtonMinus()
{
    step(-1);
}

void ImageCfg::OnButtonPlus()
{
    step(+1);
}

// Restores the defaults except a locked gain and, without a colour camera, hue and saturation.
// Flip, rotation and crosshair are not touched.
void ImageCfg::OnDefault()
{
    if (!m_params.gainLocked)
        m_values[Gain] = m_params.defGain;
    m_values[Sharpen] = m_params.defSharpen;
    m_values[Brightness] = m_params.defBrightness;
    m_values[Contrast] = m_params.defContrast;
    if (m_params.colorCamera) {
        m_values[Hue] = m_params.defHue;
        m_values[Saturation] = m_params.defSaturation;
    }
    for (int r = 0; r < m_rows; ++r)
        refreshCaption(r);
    // Row -1 means that several rows changed together. The signal carries no values, but they are
    // already stored, so a listener can read them with value().
    emit refreshedImgParam(-1, 0);
}

// Toggles one bit and leaves the other alone: from 1, the vertical key gives 3, and the horizontal
// key then gives 2.
void ImageCfg::OnFlip()
{
    if (sender() == m_flipH)
        m_params.flip ^= 1;
    else if (sender() == m_flipV)
        m_params.flip ^= 2;
    else
        return;
    refreshFlipRotate();
    emit flipRotateSelect(m_params.flip, m_params.rotation);
}

// Goes round in quarter turns, with 3 followed by 0.
void ImageCfg::OnRotate()
{
    m_params.rotation = (m_params.rotation + 1) % 4;
    refreshFlipRotate();
    emit flipRotateSelect(m_params.flip, m_params.rotation);
}

// The shared flag decides; the key is then set from it, so the two agree even if setCrosshairOn()
// was called while the panel was open.
void ImageCfg::OnCrosshair()
{
    g_crosshairOn = !g_crosshairOn;
    m_crosshair->setChecked(g_crosshairOn);
    emit toggleCrosshair(g_crosshairOn);
}

void ImageCfg::mousePressEvent(QMouseEvent* event)
{
    int row = -1;
    for (int r = Sharpen; r < m_rows; ++r)
        if (m_captions[r]->geometry().contains(event->pos()))
            row = r;
    if (row < 0) {
        // Gain has no pad; it and presses beside the captions go to the view.
        QLabel::mousePressEvent(event);
        return;
    }
    const int v = m_values[row];
    int stored = v;
    // Hue is stored as 0 to 360 but entered as -180 to 180, so the offset of 180 is taken off for
    // the pad and added back after: an entry of -90 is stored as 90.
    if (row == Hue) {
        TouchPad pad(title(row), v - 180, -180, 180, true, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        stored = std::clamp(pad.intValue(), -180, 180) + 180;
    } else {
        // The limits are in shown units, not stored ones. The pad's flag before the parent is true
        // for brightness, as for hue above, the two rows whose range goes below zero.
        double shown = 0, lo = 0, hi = 0;
        switch (row) {
        case Sharpen: shown = v / 10.0; lo = 0.0; hi = 1.0; break;
        case Brightness: shown = (v - 25) / 100.0; lo = -0.25; hi = 0.25; break;
        case Contrast: shown = v / 20.0 + 0.5; lo = 0.5; hi = 1.5; break;
        case Saturation: shown = v / 10.0; lo = 0.0; hi = 2.0; break;
        }
        TouchPad pad(title(row), shown, lo, hi, row == Brightness, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        const double entry = std::clamp(pad.doubleValue(), lo, hi);
        // Inverse of the shown formulas. Contrast 1.25 gives (1.25 - 0.5) * 20 = 15, and
        // brightness -0.25 gives 25 - 25 = 0.
        switch (row) {
        case Sharpen: stored = PanelStyle::truncated(entry * 10); break;
        case Brightness: stored = 25 + PanelStyle::truncated(entry * 100); break;
        case Contrast: stored = PanelStyle::truncated((entry - 0.5) * 20); break;
        case Saturation: stored = PanelStyle::truncated(entry * 10); break;
        }
    }
    // An accepted pad is reported even if the number did not change; a cancelled one has returned
    // above.
    m_values[row] = stored;
    refreshCaption(row);
    emit refreshedImgParam(row, stored);
}
