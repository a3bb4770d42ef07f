/*
 * Lays out the white-balance keys row by row, adding the colour temperature and paint blocks when
 * the parameters announce them. Key presses change the values held here, refreshCaptions()
 * rewrites the texts from them, and a signal carries the new values out. The white gains live in
 * m_gains, while the paint values are edited in place in m_params. Target mode also sets a cursor
 * for the whole application, so each way out of the panel has to undo it.
 */
#include "WhiteBalCfg.h"

#include "PanelStyle.h"
#include "RulerWidget.h"
#include "TouchPad.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// The panel lies over the picture and lets it show through; a coloured
// caption gets a backing of its own and a tone that reads on it.
const char* const kColourStyles[3] = {
    "QLabel { background-color: rgb(32,31,31); border-radius: 3px; color:#FF4040; }",
    "QLabel { background-color: rgb(32,31,31); border-radius: 3px; color:#00CC00; }",
    "QLabel { background-color: rgb(32,31,31); border-radius: 3px; color:#2E9BE6; }",
};
// Limits for the plus and minus keys in 16.16 fixed point; the touch pad applies the same range as
// 0.5 to 4.0.
constexpr int kGainMin = 32768;  // 0.50
constexpr int kGainMax = 262144; // 4.00
constexpr int kPaintStep = 5;

} // namespace

QString WhiteBalCfg::colourName(int channel) const
{
    switch (channel) {
    case 0: return tr("Red");
    case 1: return tr("Green");
    default: return tr("Blue");
    }
}

WhiteBalCfg::WhiteBalCfg(const WhiteBalParams* params, QWidget* parent) : QLabel(parent)
{
    // Without parameters the struct's defaults apply: gains of 1.00 and neither optional block.
    if (params)
        m_params = *params;
    // From here on m_gains is the live copy; the gain fields in m_params keep their starting
    // values.
    m_gains[0] = m_params.redGain;
    m_gains[1] = m_params.greenGain;
    m_gains[2] = m_params.blueGain;

    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize b = PanelStyle::size(30);
    const QSize v = PanelStyle::size(27);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth(30, 27);
    const int full = v.width() + 2 * b.width();
    const int row = b.height() + m;

    int y = m;
    m_target = PanelStyle::key(this, tr("Target Off"), QRect(m, y, full, b.height()), true);
    connect(m_target, &QPushButton::clicked, this, &WhiteBalCfg::ToggleWhiteBalance);
    y += row;

    // Fills the three pointers passed by reference and moves the shared y down one row, so the
    // order of calls is the order on screen.
    auto makeRow = [&](QLabel*& caption, QPushButton*& minus, QPushButton*& plus, int colour) {
        minus = PanelStyle::key(this, PanelStyle::minusText(), QRect(m, y, b.width(), b.height()));
        caption = new QLabel(this);
        caption->setGeometry(m + b.width(), y, v.width(), b.height());
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QLatin1String(kColourStyles[colour]));
        plus = PanelStyle::key(this, QStringLiteral("+"),
                               QRect(m + b.width() + v.width(), y, b.width(), b.height()));
        y += row;
    };
    for (int c = 0; c < 3; ++c) {
        makeRow(m_gainCaptions[c], m_gainMinus[c], m_gainPlus[c], c);
        connect(m_gainMinus[c], &QPushButton::clicked, this, &WhiteBalCfg::onGainKey);
        connect(m_gainPlus[c], &QPushButton::clicked, this, &WhiteBalCfg::onGainKey);
    }
    m_reset = PanelStyle::key(this, tr("Reset"), QRect(m, y, full, b.height()));
    connect(m_reset, &QPushButton::clicked, this, &WhiteBalCfg::onReset);
    y += row;
    // Five rows so far: the target key, three gains and the reset key. Each optional block adds
    // its own share, and the sum becomes the one-column height.
    int height = 5 * row;

    if (m_params.colorTempAvailable) {
        auto* label = new QLabel(tr("Color Temperature"), this);
        label->setGeometry(m, y, full, b.height() / 2);
        label->setAlignment(Qt::AlignCenter);
        m_slider = new QSlider(Qt::Horizontal, this);
        m_slider->setGeometry(m, y + b.height() / 2, full, b.height() / 2);
        // The range has to come before the value, because QSlider clamps a value to the range it
        // has at that moment.
        m_slider->setRange(m_params.colorTempMin, m_params.colorTempMax);
        m_slider->setValue(m_params.colorTemp);
        // Signal to signal: sliderMoved follows the user's drag, so the setValue() above does not
        // raise refreshedColTemp.
        connect(m_slider, &QSlider::sliderMoved, this, &WhiteBalCfg::refreshedColTemp);
        m_ruler = new RulerWidget(this);
        m_ruler->setGeometry(m, y + b.height(), full, b.height() / 2 + 2 * m);
        m_ruler->setColors(QColor(96, 96, 92), QColor(170, 170, 170), QColor(220, 220, 220));
        QStringList labels;
        // The count comes from outside, while colorTemps holds 8 entries; the clamp keeps the loop
        // inside the array.
        const int count = std::clamp(int(m_params.colorTempCount), 0, 8);
        for (int i = 0; i < count; ++i)
            labels.append(QStringLiteral("%1K").arg(m_params.colorTemps[i]));
        m_ruler->setLabels(labels);
        y += 2 * row;
        height += 2 * row;
    }

    if (m_params.paintAvailable) {
        // fitHeight() needs this y to work out how far the paint block moves.
        m_paintTop = y;
        for (int r = 0; r < 6; ++r) {
            // r % 3 repeats red, green, blue, so rows 0 and 3 are both red.
            makeRow(m_paintCaptions[r], m_paintMinus[r], m_paintPlus[r], r % 3);
            connect(m_paintMinus[r], &QPushButton::clicked, this, &WhiteBalCfg::onPaintKey);
            connect(m_paintPlus[r], &QPushButton::clicked, this, &WhiteBalCfg::onPaintKey);
        }
        m_paintReset = PanelStyle::key(this, tr("Reset"), QRect(m, y, full, b.height()));
        connect(m_paintReset, &QPushButton::clicked, this, &WhiteBalCfg::onPaintReset);
        height += 7 * row;
    }
    m_oneColumnHeight = height;
    resize(W, height);
    refreshCaptions();
}

void WhiteBalCfg::fitHeight(int available)
{
    const bool twoColumns = m_params.paintAvailable && available < m_oneColumnHeight;
    const int m = PanelStyle::margin();
    const int column = PanelStyle::panelWidth(30, 27) - m; // a column and the gap after it
    // The moves are relative, so they may run only when the layout really changes; a second shift
    // would push the block further away. Without paint rows both flags stay false, and the null
    // pointers of that block are not reached.
    if (twoColumns != m_twoColumns) {
        // The paint block moves as a whole: to the top of a second column,
        // or back below the colour temperature.
        const QPoint shift(column, m - m_paintTop);
        QVector<QWidget*> block{m_paintReset};
        for (int r = 0; r < 6; ++r) block << m_paintCaptions[r] << m_paintMinus[r] << m_paintPlus[r];
        for (QWidget* w : block) w->move(twoColumns ? w->pos() + shift : w->pos() - shift);
        m_twoColumns = twoColumns;
    }
    const int paintHeight = 7 * (PanelStyle::size(30).height() + m);
    // With rows of 50, a margin of 4 and both optional blocks, one column is 700 high and the
    // paint block starts at 354. A view of 600 gives two columns of heights 354 and 350, so the
    // panel becomes 354 high.
    resize(m_twoColumns ? 2 * column + m : column + m,
           m_twoColumns ? std::max(m_paintTop, paintHeight) : m_oneColumnHeight);
}

WhiteBalCfg::~WhiteBalCfg()
{
    // A panel deleted while aiming must not leave the whole program with the
    // cross cursor.
    if (m_targetOn)
        QApplication::restoreOverrideCursor();
}

int WhiteBalCfg::paintValue(int row) const
{
    return row < 3 ? m_params.paintGain[row] : m_params.paintOffset[row - 3];
}

void WhiteBalCfg::refreshCaptions()
{
    const QString caption = tr("<p>%1<br/>%2</font></p>");
    // Dividing by 65536 turns fixed point into a factor: 98304 shows as 1.50.
    for (int c = 0; c < 3; ++c)
        m_gainCaptions[c]->setText(caption.arg(colourName(c), QString::number(m_gains[c] / 65536.0, 'f', 2)));
    // The paint captions exist only when paint is available.
    if (!m_params.paintAvailable)
        return;
    static const char* const kLetters[3] = {"R", "G", "B"};
    for (int r = 0; r < 6; ++r) {
        const QString title = tr("%1 %2").arg(r < 3 ? tr("Gain") : tr("Pedestal"),
                                              QLatin1String(kLetters[r % 3]));
        // Gains are stored in hundredths, so 100 shows as 1.00. Pedestals are thousandths around
        // 250, so 0 shows as -0.250 and 500 as 0.250.
        const QString value = r < 3 ? QString::number(m_params.paintGain[r] / 100.0, 'f', 2)
                                    : QString::number((m_params.paintOffset[r - 3] - 250) / 1000.0, 'f', 3);
        m_paintCaptions[r]->setText(caption.arg(title, value));
    }
}

void WhiteBalCfg::closePanel()
{
    hide();
    // Leaving target mode here takes the cross cursor away before restoreWhiteBalance goes out.
    if (m_targetOn)
        ToggleWhiteBalance();
    emit restoreWhiteBalance();
}

void WhiteBalCfg::setWhiteBalance(int red, int green, int blue)
{
    // Takes the values as given and emits nothing, so a slot of refreshedWhiteBalance can call
    // this without starting a loop.
    m_gains[0] = red;
    m_gains[1] = green;
    m_gains[2] = blue;
    refreshCaptions();
}

void WhiteBalCfg::ToggleWhiteBalance()
{
    // Qt stacks override cursors, so each set needs exactly one restore. Flipping the flag first
    // keeps the two calls paired, and the destructor relies on the same flag.
    m_targetOn = !m_targetOn;
    m_target->setChecked(m_targetOn);
    if (m_targetOn) {
        m_target->setText(tr("Target On"));
        QApplication::setOverrideCursor(Qt::CrossCursor);
    } else {
        m_target->setText(tr("Target Off"));
        QApplication::restoreOverrideCursor();
    }
}

void WhiteBalCfg::onGainKey()
{
    for (int c = 0; c < 3; ++c) {
        int& g = m_gains[c];
        if (sender() == m_gainPlus[c]) {
            if (g >= kGainMax)
                return;
            // One step is 0.01, cut to a whole number: 65536 becomes 66191. Stepping back down
            // gives 65535, which still shows as 1.00.
            g = int((g / 65536.0 + 0.01) * 65536);
        } else if (sender() == m_gainMinus[c]) {
            if (g <= kGainMin)
                return;
            g = int((g / 65536.0 - 0.01) * 65536);
        } else {
            continue;
        }
        refreshCaptions();
        emit refreshedWhiteBalance(m_gains[0], m_gains[1], m_gains[2]);
        return;
    }
}

void WhiteBalCfg::onPaintKey()
{
    for (int r = 0; r < 6; ++r) {
        // A reference into m_params, so the step below changes the stored value directly. Rows 3
        // to 5 map to offsets 0 to 2.
        int& v = r < 3 ? m_params.paintGain[r] : m_params.paintOffset[r - 3];
        const int lo = r < 3 ? 10 : 0;
        const int hi = r < 3 ? 300 : 500;
        if (sender() == m_paintPlus[r]) {
            if (v >= hi)
                return;
            // The last step is shortened to end on the limit: 298 becomes 300, not 303.
            v = std::min(v + kPaintStep, hi);
        } else if (sender() == m_paintMinus[r]) {
            if (v <= lo)
                return;
            v = std::max(v - kPaintStep, lo);
        } else {
            continue;
        }
        refreshCaptions();
        emit refreshedPaintParam(r, v);
        return;
    }
}

void WhiteBalCfg::onReset()
{
    // Sets the white gains to 1.00; the paint values and the slider stay as they are. The reset
    // has a signal of its own in place of refreshedWhiteBalance.
    m_gains[0] = m_gains[1] = m_gains[2] = 65536;
    refreshCaptions();
    emit resetWhiteBalance();
}

void WhiteBalCfg::onPaintReset()
{
    for (int c = 0; c < 3; ++c) {
        m_params.paintGain[c] = 100;
        m_params.paintOffset[c] = 250;
    }
    refreshCaptions();
    // Row -1 lies outside 0 to 5, so a single signal reports the reset of all six paint values.
    emit refreshedPaintParam(-1, 0);
}

void WhiteBalCfg::mousePressEvent(QMouseEvent* event)
{
    for (int c = 0; c < 3; ++c) {
        // The captions are child labels, so the hit is tested against their geometry in the
        // panel's own coordinates.
        if (!m_gainCaptions[c]->geometry().contains(event->pos()))
            continue;
        // Rounded to the two decimals of the caption: 66191 is 1.00999 and opens the pad with
        // 1.01.
        const double shown = std::round(m_gains[c] / 65536.0 * 100.0) / 100.0;
        TouchPad pad(colourName(c), shown, 0.5, 4.0, false, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        // The clamp comes before the conversion, so an entry of 9 is stored as 262144, or 4.00.
        m_gains[c] = int(std::clamp(pad.doubleValue(), 0.5, 4.0) * 65536);
        refreshCaptions();
        emit refreshedWhiteBalance(m_gains[0], m_gains[1], m_gains[2]);
        return;
    }
    for (QLabel* caption : m_paintCaptions)
        if (caption && caption->geometry().contains(event->pos()))
            return; // paint values have no pad
    QLabel::mousePressEvent(event);
}
