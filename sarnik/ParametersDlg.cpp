/*
 * Builds a tabbed dialog of image controls and turns what the user does in it into imgConfig
 * signals carrying a view index, a numeric code and a value. The constructor creates the widgets
 * and ties them to their codes; setViews then fills the view list and calls loadValues, which
 * copies the camera's parameters into the tabs. The handlers listen to signals Qt raises for user
 * action, such as sliderMoved, textEdited and activated, so filling the tabs or moving one control
 * from another sends nothing back.
 */
#include "ParametersDlg.h"

#include "CamDevice.h"
#include "ExportForm.h"
#include "LutSet.h"
#include "QCurveWnd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Static, so a dialog opened later in the same session starts on the tab that was last in front.
int ParametersDlg::lastParametersTab = 0;

namespace {

// How a slider value shows as text and how typed text maps back:
// shown = (v - offset) / divisor + add; typed t = offset + trunc(divisor * (x - add)).
struct Scale
{
    // The slider position that shows as the value of add; positions below it show smaller numbers.
    int offset;
    double divisor;
    double add;
    int decimals; // < 0: an integer field
    int minimum;
    int maximum;
};

// Lists the codes whose setting belongs to one view: gamma, LUT, white balance, gain and pedestal.
// The remaining codes are sent with view 0. A new per-view code has to be added here, or it will
// reach view 0 whatever the list shows.
bool isPerView(int code)
{
    return code == 2 || code == 3 || (code >= 17 && code <= 21) || (code >= 23 && code <= 26) ||
           (code >= 29 && code <= 37);
}

QString colourLetter(const char* letter, const char* colour)
{
    return QStringLiteral("<b><font color=%1>%2</font></b>")
        .arg(QLatin1String(colour), QLatin1String(letter));
}
} // namespace

// Ties one slider and its text field to a code. The struct is a plain heap object owned by the
// controls list, while the two widgets belong to the dialog through Qt's parent chain.
struct ParametersDlg::Control
{
    int code;
    Scale scale;
    QSlider* slider;
    QLineEdit* edit;
};

namespace {
// Fixes range and text format for each code that addControl is given. A code without a case of its
// own falls through to the pedestal scale, so a new control needs a new case.
Scale scaleFor(int code)
{
    switch (code) {
    case 10:
        return {0, 10, 0, 1, 0, 7};
    case 11:
        return {0, 1, 0, -1, 0, 128};
    case 12:
        // Position 25 shows as 0.00, and the range 0 to 50 shows as -0.25 to 0.25.
        return {25, 100, 0, 2, 0, 50};
    case 13:
        // Position 10 gives 10 / 20 + 0.5 = 1.00, so the range 0 to 20 shows as 0.50 to 1.50.
        return {0, 20, 0.5, 2, 0, 20};
    case 15:
        return {0, 10, 0, 2, 0, 20};
    case 16:
        return {0, 1, 0, -1, 0, 7};
    case 17:
    case 19:
        return {0, 10, 0, 1, 1, 40};
    case 18:
    case 20:
        return {0, 1, 0, -1, 0, 1023};
    case 23:
    case 24:
    case 25:
        return {0, 100, 0, 2, 50, 400};
    case 29:
    case 30:
    case 31:
        return {0, 100, 0, 2, 10, 300};
    default:
        // Position 250 shows as 0.000, with 0 and 500 showing as -0.250 and 0.250.
        return {250, 1000, 0, 3, 0, 500}; // pedestals 32-34
    }
}
} // namespace

// The object name matters beyond styling: the fill methods find some widgets by it through
// findChild. The dialog is the first parent, and adding the widget to a tab's layout later moves
// it to that page, where findChild still reaches it.
QSlider* ParametersDlg::slider(const char* name)
{
    auto* s = new QSlider(Qt::Horizontal, this);
    s->setObjectName(QLatin1String(name));
    return s;
}

QLineEdit* ParametersDlg::edit(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLabel* ParametersDlg::label(const char* name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* ParametersDlg::button(const char* name, const QString& text, bool checkable)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(checkable);
    if (checkable) b->setStyleSheet(QLatin1String(ExportForm::kOptionStyle));
    return b;
}

// Appends the new pair to controls, and the constructor relies on that by placing controls.last()
// right after the call. Names and code must match what the fill methods look up.
void ParametersDlg::addControl(const char* sliderName, const char* editName, int code)
{
    // The handlers below capture this pointer, so the struct lives on the heap, where it stays put
    // as the list grows.
    auto* c = new Control{code, scaleFor(code), slider(sliderName), edit(editName)};
    // The range has to be set before values are loaded, because setValue clamps to it and
    // setControl shows the clamped result.
    c->slider->setRange(c->scale.minimum, c->scale.maximum);
    controls << c;
    // Dragging a pedestal takes its own path because, with the lock on, it has to move the other
    // two channels as well.
    if (code >= 32 && code <= 34)
        connect(c->slider, &QSlider::sliderMoved, this,
                [this, code](int v) { onPedestal(code - 32, v); });
    else
        connect(c->slider, &QSlider::sliderMoved, this, [this, c](int v) { onSlider(*c, v); });
    connect(c->edit, &QLineEdit::textEdited, this, [this, c](const QString& t) { onEdit(*c, t); });
}

ParametersDlg::ParametersDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ParametersDlg"));
    setWindowTitle(tr("Parameters"));
    resize(380, 320);
    setMinimumSize(380, 320);
    setMaximumSize(500, 420);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);

    auto* viewRow = new QHBoxLayout;
    QLabel* viewLbl = label("viewLbl", tr("Select View:"));
    viewList = new QComboBox(this);
    viewList->setObjectName(QStringLiteral("viewList"));
    viewList->setMinimumWidth(150);
    viewRow->addWidget(viewLbl);
    viewRow->addWidget(viewList);
    viewRow->addStretch();
    top->addLayout(viewRow);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab:disabled { color:#444; border-bottom: none; }"));
    top->addWidget(tabs);
    // Pages get their index from the order of these calls; setViews disables pages 2 and 5 by
    // number, so moving a tab means changing those numbers too.
    auto newTab = [this](const char* name, const QString& caption) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        tabs->addTab(w, caption);
        return new QGridLayout(w);
    };
    QList<QLabel*> styled{viewLbl};

    // Camera
    QGridLayout* g = newTab("Tab0", tr(" Camera "));
    const std::pair<const char*, QString> camRows[] = {
        {"cam", tr("Camera:")},          {"fps", tr("Frame rate:")}, {"exp", tr("Exposure:")},
        {"snsgain", tr("Sensor gain:")}, {"frms", tr("Frames:")},    {"pretrg", tr("Pre-trigger:")},
        {"res", tr("Resolution:")}};
    int r = 0;
    for (const auto& row : camRows) {
        QLabel* l = label((QByteArray(row.first) + "Lbl").constData(), row.second);
        // The "Val" names made here are the ones fillCameraTab searches for.
        QLineEdit* e = edit((QByteArray(row.first) + "Val").constData());
        e->setReadOnly(true);
        l->setMinimumSize(130, 25);
        e->setMinimumSize(130, 25);
        g->addWidget(l, r, 0);
        g->addWidget(e, r++, 1);
        styled << l;
    }

    // Image
    g = newTab("Tab1", tr(" Image "));
    QLabel* pixLbl = label("pixdepthLbl", tr("Pixel depth:"));
    pixDepthList = new QComboBox(this);
    pixDepthList->setObjectName(QStringLiteral("pixDepthList"));
    g->addWidget(pixLbl, 0, 0);
    g->addWidget(pixDepthList, 0, 1, 1, 2);
    styled << pixLbl;
    struct Row
    {
        const char* stem;
        QString text;
        int code;
    };
    const Row imageRows[] = {
        {"sharp", tr("Sharpen:"), 10},     {"sharpt", tr("Sharpen Threshold:"), 11},
        {"bright", tr("Brightness:"), 12}, {"contr", tr("Contrast:"), 13},
        {"gauss", tr("Gaussian:"), 16},    {"sat", tr("Saturation:"), 15}};
    // Row 0 already holds the pixel depth list.
    r = 1;
    for (const Row& row : imageRows) {
        const QByteArray stem(row.stem);
        QLabel* l = label((stem + "Lbl").constData(), row.text);
        l->setMinimumWidth(100);
        styled << l;
        addControl((stem + "Sld").constData(), (stem + "Val").constData(), row.code);
        controls.last()->slider->setMinimumWidth(150);
        controls.last()->edit->setFixedWidth(50);
        g->addWidget(l, r, 0);
        g->addWidget(controls.last()->slider, r, 1);
        g->addWidget(controls.last()->edit, r++, 2);
    }
    auto* imgButtons = new QHBoxLayout;
    imgButtons->addStretch();
    QPushButton* imgDfl = button("btnImgDfl", tr("Default"), false);
    QPushButton* imgReset = button("btnImgReset", tr("Reset"), false);
    imgButtons->addWidget(imgDfl);
    imgButtons->addWidget(imgReset);
    g->addLayout(imgButtons, r, 0, 1, 3);

    // Color
    g = newTab("Tab2", tr(" Color "));
    const char* letters[] = {"R", "G", "B"};
    const char* colours[] = {"#cc0000", "#00cc00", "#0080cc"};
    const char* wbStems[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray stem(wbStems[i]);
        g->addWidget(label((stem + "Lbl").constData(), colourLetter(letters[i], colours[i])), i, 0);
        // Codes 23, 24 and 25 stand for red, green and blue; fillColorTab counts on the same
        // order.
        addControl((stem + "Sld").constData(), (stem + "Val").constData(), 23 + i);
        controls.last()->edit->setMaximumWidth(40);
        g->addWidget(controls.last()->slider, i, 1, 1, 3);
        g->addWidget(controls.last()->edit, i, 4);
    }
    wbToggle = button("btnWBToggle", tr("WB Target Off"), true);
    QPushButton* wbReset = button("btnWBReset", tr("Reset"), false);
    wbToggle->setMinimumSize(110, 22);
    wbReset->setMinimumSize(110, 22);
    g->addWidget(wbToggle, 0, 5);
    g->addWidget(wbReset, 1, 5);
    g->addWidget(label("gainLbl", tr("<b>Gain</b>")), 3, 1);
    g->addWidget(label("pedLbl", tr("<b>Pedestal</b>")), 3, 4);
    for (int i = 0; i < 3; ++i) {
        const QByteArray gain = QByteArray("gain") + letters[i],
                         ped = QByteArray("ped") + letters[i];
        g->addWidget(label((gain + "Lbl").constData(), colourLetter(letters[i], colours[i])), 4 + i,
                     0);
        // Gains take codes 29 to 31 and pedestals, below, 32 to 34, both in R, G, B order.
        addControl((gain + "Sld").constData(), (gain + "Val").constData(), 29 + i);
        g->addWidget(controls.last()->slider, 4 + i, 1);
        g->addWidget(controls.last()->edit, 4 + i, 2);
        g->addWidget(label((ped + "Lbl").constData(), colourLetter(letters[i], colours[i])), 4 + i,
                     3);
        addControl((ped + "Sld").constData(), (ped + "Val").constData(), 32 + i);
        g->addWidget(controls.last()->slider, 4 + i, 4);
        g->addWidget(controls.last()->edit, 4 + i, 5);
    }
    QPushButton* gainReset = button("btnGainReset", tr("Reset"), false);
    pedLock = button("btnPedLock", tr("Lock"), true);
    QPushButton* pedReset = button("btnPedReset", tr("Reset"), false);
    g->addWidget(gainReset, 7, 0, 1, 2);
    g->addWidget(pedLock, 7, 4);
    g->addWidget(pedReset, 7, 5);

    // Gamma
    g = newTab("Tab3", tr(" Gamma "));
    const Row gammaRows[] = {{"gamma1", tr("Gamma 1:"), 17},
                             {"gamma2", tr("Gamma 2:"), 19},
                             {"level1", tr("Level 1:"), 18},
                             {"level2", tr("Level 2:"), 20}};
    r = 0;
    for (const Row& row : gammaRows) {
        QByteArray stem(row.stem);
        QLabel* l = label((stem == "level2" ? QByteArray("Level2Lbl") : stem + "Lbl").constData(),
                          row.text);
        styled << l;
        addControl((stem + "Sld").constData(), (stem + "Val").constData(), row.code);
        controls.last()->edit->setMinimumSize(40, 25);
        // A label takes one row and its slider and field the next, so four entries use eight rows
        // and r ends at 8. The curve then spans those eight rows and the buttons go in the row
        // below.
        g->addWidget(l, r++, 0, 1, 2);
        g->addWidget(controls.last()->slider, r, 0);
        g->addWidget(controls.last()->edit, r++, 1);
    }
    gammaCurve = new QCurveWnd(this);
    gammaCurve->setObjectName(QStringLiteral("gammaCurveWidget"));
    gammaCurve->setMinimumSize(170, 170);
    g->addWidget(gammaCurve, 0, 2, r, 1);
    QPushButton* gammaDfl = button("btnGammaDfl", tr("Default"), false);
    QPushButton* gammaLinear = button("btnGammaReset", tr("Linear"), false);
    auto* gammaButtons = new QHBoxLayout;
    gammaButtons->addStretch();
    gammaButtons->addWidget(gammaDfl);
    gammaButtons->addWidget(gammaLinear);
    g->addLayout(gammaButtons, r, 0, 1, 3);

    // LUT: index order Off, User, LUT A-E, Gamma 1.4, 1.8, 2.0, REC 709, BT 2020.
    g = newTab("Tab4", tr(" LUT "));
    const std::pair<const char*, QString> lutNames[12] = {
        {"btnLut0", tr("Off")},       {"btnLut1", tr("User")},      {"btnLutA", tr("LUT A")},
        {"btnLutB", tr("LUT B")},     {"btnLutC", tr("LUT C")},     {"btnLutD", tr("LUT D")},
        {"btnLutE", tr("LUT E")},     {"btnLutF", tr("Gamma 1.4")}, {"btnLutG", tr("Gamma 1.8")},
        {"btnLutH", tr("Gamma 2.0")}, {"btnLutI", tr("REC 709")},   {"btnLutJ", tr("BT 2020")}};
    // The array index is also the LUT slot that is sent and drawn, so the order of the names is
    // part of the protocol and not just of the layout.
    for (int i = 0; i < 12; ++i)
        lutButtons[i] = button(lutNames[i].first, lutNames[i].second, true);
    g->addWidget(lutButtons[0], 0, 0);
    // Slots 2 to 6 form the left column and 7 to 11 the right one.
    for (int i = 0; i < 5; ++i) {
        g->addWidget(lutButtons[2 + i], 1 + i, 0);
        g->addWidget(lutButtons[7 + i], 1 + i, 1);
    }
    lutReset = button("btnLut1Reset", tr("Reset User LUT"), false);
    g->addWidget(lutButtons[1], 0, 2);
    g->addWidget(lutReset, 0, 3);
    lutCurve = new QCurveWnd(this);
    lutCurve->setObjectName(QStringLiteral("lutCurveW"));
    g->addWidget(lutCurve, 1, 2, 5, 2);

    // 3D View
    g = newTab("Tab5", tr(" 3D View "));
    const std::pair<const char*, QString> names3D[10] = {
        {"btn3DIntA", tr("Interlaced A/B")},    {"btn3DIntB", tr("Interlaced B/A")},
        {"btn3DAnagA", tr("Anaglyph A/B")},     {"btn3DAnagB", tr("Anaglyph B/A")},
        {"btn3DSuperA", tr("Superposed A/B")},  {"btn3DSuperB", tr("Superposed B/A")},
        {"btn3DOverA", tr("A over B")},         {"btn3DOverB", tr("B over A")},
        {"btn3DSideA", tr("Side by side A-B")}, {"btn3DSideB", tr("Side by side B-A")}};
    for (int i = 0; i < 10; ++i) {
        buttons3D[i] = button(names3D[i].first, names3D[i].second, true);
        // The index is the mode sent with code 28. Even modes go left and odd ones right, so each
        // row pairs a mode with its swapped form: modes 4 and 5 share row 2.
        g->addWidget(buttons3D[i], i / 2, i % 2);
    }

    for (QLabel* l : styled)
        l->setStyleSheet(QLatin1String(ExportForm::kLabelStyle));
    for (QCurveWnd* c : {gammaCurve, lutCurve})
        c->setColors(QColor(16, 16, 16), QColor(240, 240, 240), QColor(255, 170, 52));

    // Buttons that send one fixed code.
    const std::pair<QPushButton*, int> fixed[] = {{imgReset, 0}, {imgDfl, 1},   {gammaLinear, 2},
                                                  {gammaDfl, 3}, {wbReset, 26}, {gainReset, 36},
                                                  {pedReset, 37}};
    for (const auto& f : fixed) {
        // Copied into a local so that the lambda holds the number itself; the view is worked out
        // at the click, not here.
        const int code = f.second;
        connect(f.first, &QPushButton::clicked, this,
                [this, code] { emit imgConfig(viewFor(code), code, 0); });
    }
    // activated reports a choice made by the user, so the setCurrentIndex in loadValues does not
    // lead back into switchView.
    connect(viewList, QOverload<int>::of(&QComboBox::activated), this, &ParametersDlg::switchView);
    connect(wbToggle, &QPushButton::clicked, this, [this](bool on) {
        wbToggle->setText(on ? tr("WB Target On") : tr("WB Target Off"));
        emit imgConfig(0, 27, on ? 1 : 0);
    });
    for (int i = 0; i < 12; ++i)
        connect(lutButtons[i], &QPushButton::clicked, this, [this, i] {
            // A checkable button flips itself when clicked, so clicking the selected one would
            // leave none checked; this sets the row of buttons right again.
            checkLutButton(i);
            showLutCurve(i);
            emit imgConfig(viewFor(21), 21, i);
        });
    for (int i = 0; i < 10; ++i)
        connect(buttons3D[i], &QPushButton::clicked, this, [this, i] {
            check3DButton(i);
            emit imgConfig(0, 28, i);
        });
    connect(lutCurve, &QCurveWnd::pointChanged, this, [this](int index, int x, int y) {
        // Editing applies to the User slot alone and needs a loaded set. A curve has six points,
        // so larger indexes are dropped.
        if (!lutButtons[1]->isChecked() || !luts || index < 0 || index >= 6) return;
        uint32_t* words = luts->curve(1);
        if (!words) return;
        // The curve's words hold the six x values first and the six y values after them: point 2
        // is words[2] and words[8]. The change goes straight into the set, so it is stored before
        // the signal, which carries just the slot number.
        words[index] = uint32_t(x);
        words[6 + index] = uint32_t(y);
        showLutCurve(1);
        emit imgConfig(viewFor(21), 21, 1);
    });
    connect(lutReset, &QPushButton::clicked, this, [this] {
        // Reset before drawing, so the curve shown and the signal sent both refer to the restored
        // points.
        if (luts) luts->resetCurves();
        showLutCurve(1);
        emit imgConfig(viewFor(21), 21, 1);
    });
    // Sends the window number stored with the entry, not its row, because the rows run from
    // deepest to shallowest and their number varies with the depth.
    connect(pixDepthList, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { emit imgConfig(0, 22, pixDepthList->itemData(index).toInt()); });
    // Connected after the pages were added: adding the first page raises currentChanged(0), which
    // would overwrite the remembered tab before the next line restores it.
    connect(tabs, &QTabWidget::currentChanged, this, [](int index) { lastParametersTab = index; });
    tabs->setCurrentIndex(lastParametersTab);
}

ParametersDlg::~ParametersDlg()
{
    // Frees the Control structs, which are not QObjects; their sliders and fields go with the
    // dialog's children.
    qDeleteAll(controls);
}

int ParametersDlg::viewFor(int code) const
{
    // An empty list has current index -1, which is sent as view 0.
    return isPerView(code) ? qMax(0, viewList->currentIndex()) : 0;
}

// For contrast, position 10 becomes "1.00"; for a field with negative decimals the position itself
// is the text. setText does not raise textEdited, so this does not run onEdit.
void ParametersDlg::showValue(const Control& c, QLineEdit* e, int v) const
{
    const Scale& s = c.scale;
    if (s.decimals < 0)
        e->setText(QString::number(v));
    else
        e->setText(QString::number((v - s.offset) / s.divisor + s.add, 'f', s.decimals));
}

void ParametersDlg::onSlider(const Control& c, int v)
{
    showValue(c, c.edit, v);
    const bool whiteBalance = c.code >= 23 && c.code <= 25;
    // White balance travels as a factor with 16 fraction bits: position 150, shown as 1.50, is
    // sent as 150 * 65536 / 100 = 98304. Other codes send the bare position.
    emit imgConfig(viewFor(c.code), c.code, whiteBalance ? int(int64_t(v) * 65536 / 100) : v);
    if (c.code >= 17 && c.code <= 20) redrawGamma();
}

// Runs at each keystroke, so half-typed input is normal: a value out of range is dropped without
// changing the text, and the user can go on typing. Text that is not a number reads as 0, which is
// sent if the control's range includes the position 0 maps to.
void ParametersDlg::onEdit(const Control& c, const QString& text)
{
    const Scale& s = c.scale;
    if (c.code >= 23 && c.code <= 25) {
        const double x = text.toDouble();
        if (x < 0.5 || x > 4.0) return;
        // Sends the typed factor at full precision while the slider takes whole hundredths: 1.234
        // is sent as 80871 and puts the slider at 123.
        emit imgConfig(viewFor(c.code), c.code, int(std::trunc(65536 * x)));
        c.slider->setValue(int(std::trunc(100 * x)));
        return;
    }
    int t = 0;
    if (s.decimals < 0) {
        t = text.toInt(nullptr, 10);
    } else {
        const double value = s.offset + std::trunc(s.divisor * (text.toDouble() - s.add));
        // The range is tested while the number is still a double, because converting one too large
        // for an int is undefined in C++.
        if (!std::isfinite(value) || value < s.minimum || value > s.maximum) return;
        t = int(value);
    }
    if (t < s.minimum || t > s.maximum) return;
    emit imgConfig(viewFor(c.code), c.code, t);
    // The slider moves before the redraw because redrawGamma reads the sliders, not the text. The
    // field is left as typed.
    c.slider->setValue(t);
    if (c.code >= 17 && c.code <= 20) redrawGamma();
}

// Handles a dragged pedestal, alone or locked to the others. Unlocked, channel 1 sends code 33 for
// itself. Locked, a drag to 300 writes "0.050" in the three fields and sends a single code 35.
void ParametersDlg::onPedestal(int channel, int v)
{
    // Found by code, so the lookup does not depend on the order of the list; the constructor must
    // have created the three controls, since the pointers are used without a test.
    Control* peds[3] = {};
    for (Control* c : controls)
        if (c->code >= 32 && c->code <= 34) peds[c->code - 32] = c;
    if (!pedLock->isChecked()) {
        showValue(*peds[channel], peds[channel]->edit, v);
        emit imgConfig(viewFor(32 + channel), 32 + channel, v);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        showValue(*peds[i], peds[i]->edit, v);
        // The dragged slider is skipped because the user is already moving it. setValue on the
        // others does not raise sliderMoved, so they do not call back in here.
        if (i != channel) peds[i]->slider->setValue(v);
    }
    emit imgConfig(viewFor(35), 35, v);
}

void ParametersDlg::redrawGamma()
{
    int v[4] = {};
    for (Control* c : controls)
        if (c->code >= 17 && c->code <= 20) v[c->code - 17] = c->slider->value();
    // Codes 17..20 are gamma 1, level 1, gamma 2, level 2.
    drawGammaCurve(v[0], v[2], v[1], v[3]);
}

void ParametersDlg::drawGammaCurve(int gamma1, int gamma2, int level1, int level2)
{
    uint16_t table[256] = {};
    // Levels run from 0 to 1023 and the table has 256 entries, so dropping two bits brings them to
    // its index range: 1023 becomes 255.
    gammaKneeCurve(table, 256, gamma1, gamma2, level1 >> 2, level2 >> 2);
    gammaCurve->setTable(table, 255);
}

bool ParametersDlg::isWBTargetOn() const
{
    return wbToggle->isChecked();
}

void ParametersDlg::resetWBTarget()
{
    // A simulated click is used because setChecked would not raise clicked, and it is the clicked
    // handler that changes the caption and sends code 27 with 0. The click completes about 100 ms
    // later, so isWBTargetOn still returns true right after this call.
    if (wbToggle->isChecked()) wbToggle->animateClick(100);
}

// Makes the buttons act as one exclusive choice. setChecked does not raise clicked, so nothing is
// sent, and an index outside 0 to 11 leaves them unchecked.
void ParametersDlg::checkLutButton(int index)
{
    for (int i = 0; i < 12; ++i)
        lutButtons[i]->setChecked(i == index);
}

void ParametersDlg::check3DButton(int mode)
{
    for (int i = 0; i < 10; ++i)
        buttons3D[i]->setChecked(i == mode);
}

void ParametersDlg::showLutCurve(int slot)
{
    // Set ahead of the test below, so the reset button and the editing state follow the selection
    // even when there is no curve to draw.
    lutReset->setEnabled(slot == 1);
    lutCurve->setEditable(slot == 1);
    // No set loaded yet, or a selection beyond the twelve slots: nothing to draw.
    if (!luts || slot < 0 || slot > 11) return;
    const uint16_t* table = buildLutTable(*luts, slot, 8, 8);
    const uint32_t* words = luts->curve(slot);
    int32_t x[6] = {}, y[6] = {};
    // If the slot has no curve words, the points stay at zero.
    for (int i = 0; i < 6 && words; ++i) {
        x[i] = int32_t(words[i]);
        y[i] = int32_t(words[6 + i]);
    }
    // Points are handed over for the User slot alone; for the other slots the count is 0 and the
    // table is what remains to show.
    lutCurve->setCurve(x, y, slot == 1 ? 6 : 0, table, 256);
}

// Loads a stored value into the control with this code without reporting it as a change; a code
// with no control does nothing. A stored brightness of 90 is held at 50 and shows as "0.25".
void ParametersDlg::setControl(int code, int value)
{
    for (Control* c : controls)
        if (c->code == code) {
            // Keeps listeners on the slider from hearing of the change; the slider still repaints,
            // since Qt does that without a signal.
            QSignalBlocker block(c->slider);
            c->slider->setValue(value);
            // A damaged block can hold any word: the field shows it held to
            // the control's range, as the slider holds it.
            showValue(*c, c->edit, c->slider->value());
        }
}

// Call this when the set of views changes, as it rebuilds the list and goes back to the first
// view. A null camera disables the Color tab and leaves the values on the other tabs as they were.
void ParametersDlg::setViews(CamDevice* camera, LutSet* set, int viewCount, int mode3D)
{
    viewList->clear();
    for (int i = 0; i < viewCount; ++i)
        viewList->addItem(tr("View %1").arg(QChar('A' + i)));
    tabs->setTabEnabled(5, viewCount > 1);
    tabs->setTabEnabled(2, camera && camera->isColor());
    loadValues(camera, set, viewCount, mode3D, 0);
}

void ParametersDlg::loadValues(CamDevice* camera, LutSet* set, int viewCount, int mode3D,
                               int viewIndex)
{
    viewList->setCurrentIndex(viewIndex);
    // The view is selected even without a camera, but the tabs and the stored LUT set then keep
    // their former contents.
    if (!camera) return;
    fillCameraTab(camera);
    fillImageTab(camera);
    fillGammaTab(camera);
    // Stored before the curve is drawn, since showLutCurve reads luts and would otherwise show the
    // former set or nothing. The dialog does not delete the set, so it has to outlive its use
    // here.
    luts = set;
    const int lut = int(camera->parameter(ZQP_LUT));
    checkLutButton(lut);
    showLutCurve(lut);
    fillColorTab(camera);
    fillPixelDepthList(camera);
    if (viewCount > 1) check3DButton(mode3D);
}

void ParametersDlg::fillCameraTab(CamDevice* camera)
{
    auto set = [this](const char* name, const QString& text) {
        if (auto* e = findChild<QLineEdit*>(QLatin1String(name))) e->setText(text);
    };
    // At least 1, because the rate divides the frame counts below: 1000 frames at 500 fps show as
    // "1000 (2.000 s)", and a rate of 0 would divide by zero.
    const uint32_t fps = qMax<uint32_t>(1, camera->frameRate());
    static const char* const gains[4] = {"1.00", "1.41", "2.00", "2.82"};
    const uint32_t gain = camera->parameter(ZQP_GAIN);
    set("camVal", camera->modelName());
    set("fpsVal", tr("%1 fps").arg(fps));
    set("expVal", tr("%1 us").arg(camera->parameter(ZQP_EXPOSURE) / 1000));
    // A gain past the table shows as its number rather than a wrong factor.
    set("snsgainVal", gain < 4 ? QLatin1String(gains[gain]) : QString::number(gain));
    const uint32_t frames = camera->parameter(ZQP_FRAMES), pre = camera->parameter(ZQP_PRE_TRIG);
    set("frmsVal", QStringLiteral("%1 (%2 s)").arg(frames).arg(double(frames) / fps, 0, 'f', 3));
    set("pretrgVal", QStringLiteral("%1 (%2 s)").arg(pre).arg(double(pre) / fps, 0, 'f', 3));
    set("resVal", QStringLiteral("%1 x %2")
                      .arg(camera->parameter(ZQP_ROIWIDTH))
                      .arg(camera->parameter(ZQP_ROIHEIGHT)));
}

void ParametersDlg::fillImageTab(CamDevice* camera)
{
    // Pairs control codes with camera parameters. The code is the key, so the order of the pairs
    // does not matter.
    const std::pair<int, uint32_t> params[] = {{10, ZQP_SHARPEN},    {11, ZQP_SHARPEN_THR},
                                               {12, ZQP_BRIGHTNESS}, {13, ZQP_CONTRAST},
                                               {16, ZQP_GAUSS_FLT},  {15, ZQP_SATURATION}};
    for (const auto& p : params)
        setControl(p.first, int(camera->parameter(p.second)));
    const bool colour = camera->isColor();
    // Saturation has no use on a monochrome camera, so its label, slider and field are greyed out
    // together.
    for (const char* name : {"satLbl", "satSld", "satVal"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(colour);
}

void ParametersDlg::fillGammaTab(CamDevice* camera)
{
    // Mind the names: the parameters without a number, ZQP_GAMMA and ZQP_GAMMA_LEVEL, feed the
    // second gamma and level.
    const int g1 = int(camera->parameter(ZQP_GAMMA1)), g2 = int(camera->parameter(ZQP_GAMMA));
    const int l1 = int(camera->parameter(ZQP_GAMMA_LEVEL1)),
              l2 = int(camera->parameter(ZQP_GAMMA_LEVEL));
    setControl(17, g1);
    setControl(19, g2);
    setControl(18, l1);
    setControl(20, l2);
    // Drawn explicitly because setControl sends no signal that would redraw it. It uses the stored
    // values, while the sliders hold them clamped to their ranges.
    drawGammaCurve(g1, g2, l1, l2);
}

void ParametersDlg::fillColorTab(CamDevice* camera)
{
    const uint32_t wb[3] = {ZQP_WB_11, ZQP_WB_22, ZQP_WB_33};
    for (int i = 0; i < 3; ++i) {
        // Undoes the 16-bit fraction used when sending: 98304 / 65536 = 1.5, which puts the slider
        // at 150.
        const double x = int32_t(camera->parameter(wb[i])) / 65536.0;
        for (Control* c : controls)
            if (c->code == 23 + i) {
                QSignalBlocker block(c->slider);
                c->slider->setValue(int(std::trunc(100 * x)));
                // setControl is not used here because the text keeps more precision than the
                // slider: a stored 81199 is about 1.239, so the slider stands at 123 while the
                // field shows "1.24". The clamp holds the text to the slider's range.
                const double held =
                    std::clamp(x, c->slider->minimum() / 100.0, c->slider->maximum() / 100.0);
                c->edit->setText(QString::number(held, 'f', 2));
            }
    }
    // Gain and pedestal controls are switched off together when the camera lacks this support;
    // their values are still loaded below, and white balance is not affected.
    const bool paint = camera->supportsPaint();
    for (Control* c : controls)
        if (c->code >= 29 && c->code <= 34) {
            c->slider->setEnabled(paint);
            c->edit->setEnabled(paint);
        }
    for (const char* name : {"btnGainReset", "btnPedReset", "btnPedLock"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(paint);
    const uint32_t gains[3] = {ZQP_PAINT_GAIN_R, ZQP_PAINT_GAIN_G, ZQP_PAINT_GAIN_B};
    const uint32_t peds[3] = {ZQP_PAINT_OFFS_R, ZQP_PAINT_OFFS_G, ZQP_PAINT_OFFS_B};
    for (int i = 0; i < 3; ++i) {
        setControl(29 + i, int(camera->parameter(gains[i])));
        setControl(32 + i, int(camera->parameter(peds[i])));
    }
}

// Offers the bit windows that fit the recording's depth. The table runs from shallow to deep, so a
// count of leading entries picks what is available, and window is the number stored with the entry
// and sent with code 22.
void ParametersDlg::fillPixelDepthList(CamDevice* camera)
{
    struct Choice
    {
        int bits;
        const char* word;
        int window;
    };
    static const Choice choices[8] = {{8, QT_TRANSLATE_NOOP("ParametersDlg", "lower"), 2},
                                      {8, QT_TRANSLATE_NOOP("ParametersDlg", "middle"), 1},
                                      {8, QT_TRANSLATE_NOOP("ParametersDlg", "upper"), 0},
                                      {9, QT_TRANSLATE_NOOP("ParametersDlg", "middle"), 4},
                                      {9, QT_TRANSLATE_NOOP("ParametersDlg", "upper"), 3},
                                      {10, nullptr, 5},
                                      {11, nullptr, 6},
                                      {12, nullptr, 7}};
    const int d = int(camera->parameter(ZQP_PIX_DEPTH));
    // From 24 bits up, the depth covers three channels: 36 gives c = 3 and b = 12, so the eight
    // entries start with "36 bit" and "33 bit". A depth of 10 gives c = 1 and six entries, from
    // "10 bit" down to "8 bit (lower)".
    const int c = d >= 24 ? 3 : 1;
    const int b = d >= 24 ? d / 3 : d;
    const int n = b < 9 ? 1 : b <= 10 ? 6 : 8;
    pixDepthList->clear();
    if (n == 1) {
        pixDepthList->addItem(tr("%1 bit").arg(8 * c), 0);
        pixDepthList->setCurrentIndex(0);
        return;
    }
    // Runs backwards so that the deepest choice comes first.
    for (int i = n - 1; i >= 0; --i) {
        const Choice& e = choices[i];
        const QString text = e.word ? tr("%1 bit (%2)").arg(c * e.bits).arg(tr(e.word))
                                    : tr("%1 bit").arg(c * e.bits);
        pixDepthList->addItem(text, e.window);
    }
    // Searches by the stored window number. If the camera's window is not among the entries, row
    // 0, the deepest, is selected; as this is not a user choice, code 22 is not sent.
    const int current = pixDepthList->findData(camera->displayWindowIndex());
    pixDepthList->setCurrentIndex(current >= 0 ? current : 0);
}
