/*
 * Builds the live-view parameter row and turns clicks on its labels and buttons into one signal
 * carrying an id. The constructor files these widgets in m_widgets, and the other methods look
 * them up there without a null check, so an id they use must already be built. Ids 1 and 5 are
 * value labels that contain smaller buttons (0 and 2 in the first; 3, 4, 6 and 7 in the second),
 * which therefore appear, vanish and grey out with them. The row stays empty until setMode(1).
 */
#include "QCfgTopBtnToolbar.h"

#include "BarStyles.h"
#include "ButtonHtmlText.h"
#include "QPushButtonEx.h"
#include "QPushButtonNF.h"
#include "QPushLabel.h"
#include "SharedWidgetSettings.h"
#include "StyleSheetWhenShown.h"
#include "WidgetSizeTable.h"

#include <QHBoxLayout>

namespace {
// The widgets of the live-mode row, in layout order.
const int kLiveOrder[] = {12, 1, 5, 8, 9, 10, 11, 13};
} // namespace

// Creates a button, names it after its id (id 8 becomes "cfgTop8") and files it for lookup. The
// lambda copies the id, so it stays valid after this call returns. The parent may be a label or
// group inside the bar.
template <class Button> Button* QCfgTopBtnToolbar::addButton(int id, QWidget* parent)
{
    auto* b = new Button(parent);
    b->setObjectName(QStringLiteral("cfgTop%1").arg(id));
    connect(b, &QAbstractButton::clicked, this, [this, id] { emit cfgTButtonClicked(id); });
    m_widgets.insert(id, b);
    return b;
}

QCfgTopBtnToolbar::QCfgTopBtnToolbar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const int m = sizes.margin();
    auto w = [&](int kind) { return sizes.widgetSize(kind).width(); };
    auto h = [&](int kind) { return sizes.widgetSize(kind).height(); };
    setStyleSheet(QStringLiteral("background: transparent"));
    setMinimumWidth(128);
    setMinimumHeight(h(4) + m);
    setMaximumHeight(h(4) + m);
    const QString textStyle = BarStyles::textButton();
    const QString smallText = textStyle + BarStyles::fontSize(SharedWidgetSettings::current().buttonFontSize);

    m_fps = new QPushLabel(this);
    m_fps->setObjectName(QStringLiteral("cfgTop1"));
    m_fps->setStyleSheet(BarStyles::valueLabel());
    m_fps->setAlignment(Qt::AlignCenter);
    m_fps->setMinimumSize(w(6), h(6));
    // The labels are not QAbstractButtons, so addButton cannot build them; naming, connecting and
    // filing are repeated by hand here and for id 5.
    connect(m_fps, &QPushLabel::clicked, this, [this] { emit cfgTButtonClicked(1); });
    m_widgets.insert(1, m_fps);

    auto* fpsDown = addButton<QPushButtonNF>(0, m_fps);
    // An en dash, written as its code point, serves as the minus sign.
    fpsDown->setText(QString(QChar(0x2013)));
    fpsDown->setFixedSize(w(5), h(5));
    fpsDown->setStyleSheet(smallText);
    auto* fpsUp = addButton<QPushButtonNF>(2, m_fps);
    fpsUp->setText(QStringLiteral("+"));
    fpsUp->setFixedSize(w(5), h(5));
    fpsUp->setStyleSheet(smallText);
    // The layout sits inside the label itself: the two buttons are pinned to its ends, and the
    // label's own centred text shows between them.
    auto* fpsLayout = new QHBoxLayout(m_fps);
    fpsLayout->setSpacing(0);
    fpsLayout->setContentsMargins(1, 0, 1, 0);
    fpsLayout->addWidget(fpsDown, 0, Qt::AlignLeft);
    fpsLayout->addWidget(fpsUp, 0, Qt::AlignRight);

    m_exposure = new QPushLabel(this);
    m_exposure->setObjectName(QStringLiteral("cfgTop5"));
    m_exposure->setStyleSheet(BarStyles::valueLabel());
    m_exposure->setAlignment(Qt::AlignCenter);
    m_exposure->setMinimumSize(w(7), h(7));
    connect(m_exposure, &QPushLabel::clicked, this, [this] { emit cfgTButtonClicked(5); });
    m_widgets.insert(5, m_exposure);

    auto* leftGroup = new QWidget(m_exposure);
    // Wide enough for one square button, one step button and the gap between them: with w(5) = 40,
    // h(5) = 20 and m = 6 that is 66. The right group gets the same width, which keeps the free
    // space for the value symmetrical.
    leftGroup->setFixedSize(w(5) + h(5) + m, h(5));
    auto* rightGroup = new QWidget(m_exposure);
    rightGroup->setFixedSize(w(5) + h(5) + m, h(5));

    auto* lowLight = addButton<QPushButtonNF>(3, leftGroup);
    lowLight->setCheckable(true);
    lowLight->setFixedSize(h(5), h(5));
    // The bar shows only in live view.
    setStyleSheetWhenShown(lowLight, BarStyles::hoverImage(QStringLiteral("ll")) + BarStyles::toolTip());
    auto* halfDown = addButton<QPushButtonNF>(4, leftGroup);
    halfDown->setText(QStringLiteral("-1/2f"));
    halfDown->setFixedSize(w(5), h(5));
    halfDown->setStyleSheet(textStyle + BarStyles::toolTip());
    auto* halfUp = addButton<QPushButtonNF>(6, rightGroup);
    halfUp->setText(QStringLiteral("+1/2f"));
    halfUp->setFixedSize(w(5), h(5));
    halfUp->setStyleSheet(textStyle + BarStyles::toolTip());
    auto* autoExposure = addButton<QPushButtonNF>(7, rightGroup);
    autoExposure->setCheckable(true);
    autoExposure->setFixedSize(h(5), h(5));
    setStyleSheetWhenShown(autoExposure, BarStyles::hoverImage(QStringLiteral("ae")) + BarStyles::toolTip());

    auto* leftLayout = new QHBoxLayout(leftGroup);
    leftLayout->setSpacing(m);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(lowLight);
    leftLayout->addWidget(halfDown);
    auto* rightLayout = new QHBoxLayout(rightGroup);
    rightLayout->setSpacing(4);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(halfUp);
    rightLayout->addWidget(autoExposure);
    auto* exposureLayout = new QHBoxLayout(m_exposure);
    exposureLayout->setSpacing(0);
    exposureLayout->setContentsMargins(1, 0, 1, 0);
    exposureLayout->addWidget(leftGroup, 0, Qt::AlignLeft);
    exposureLayout->addWidget(rightGroup, 0, Qt::AlignRight);

    const struct
    {
        int id;
        int kind;
    } valueButtons[] = {{8, 8}, {9, 9}, {10, 10}, {11, 11}};
    // These get no caption here; their text arrives through setButtonText.
    for (const auto& v : valueButtons) {
        auto* b = addButton<QPushButtonEx>(v.id, this);
        b->setCheckable(true);
        b->setMinimumSize(w(v.kind), h(v.kind));
        b->setStyleSheet(textStyle);
    }
    auto* optimisation = addButton<QPushButtonEx>(13, this);
    optimisation->setMinimumSize(w(4), h(4));
    optimisation->setStyleSheet(textStyle);
    // Id 13 is not checkable; this call gives it its first caption, "Full".
    setButtonChecked(13, false);
    auto* control = addButton<QPushButtonNF>(12, this);
    control->setText(tr("Camera\nControl"));
    control->setCheckable(true);
    control->setMinimumSize(w(4), h(4));
    control->setStyleSheet(textStyle);

    // Needs buttons 3, 4, 6 and 7 to exist, so it comes after they are built.
    retranslateToolTips();
    // Hiding the row's direct members is enough, since the nested buttons go with their labels.
    for (int id : kLiveOrder)
        m_widgets.value(id)->hide();
}

// Null for the labels 1 and 5 and for unknown ids, because the cast accepts only real buttons.
QAbstractButton* QCfgTopBtnToolbar::button(int id) const
{
    return qobject_cast<QAbstractButton*>(m_widgets.value(id));
}

// Mode 1 is the live row; any other mode leaves an empty layout and hides everything.
void QCfgTopBtnToolbar::setMode(int mode)
{
    // The old layout has to be removed before setLayout accepts a new one. The widgets survive
    // this, being children of the bar and not of the layout.
    delete layout();
    auto* row = new QHBoxLayout;
    const int m = WidgetSizeTable::current().margin();
    if (mode == 1) {
        // Half margins above and below add up to the single margin in the bar's fixed height: m =
        // 6 gives 3 and 3.
        row->setContentsMargins(m, m / 2, m, m / 2);
        for (int id : kLiveOrder)
            row->addWidget(m_widgets.value(id));
    } else {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    }
    setLayout(row);
    for (int id : kLiveOrder)
        m_widgets.value(id)->setVisible(mode == 1);
}

void QCfgTopBtnToolbar::setButtonsEnabled(bool enabled)
{
    // Buttons 0 and 2 are listed although they sit inside label 1: once setFrameRateEnabled(false)
    // has disabled them explicitly, enabling the label alone would not bring them back. The
    // exposure buttons are not listed; they grey out with label 5 and keep their own state for
    // when it is enabled again.
    for (int id : {1, 0, 2, 5, 8, 9, 10, 11, 13, 12})
        m_widgets.value(id)->setEnabled(enabled);
}

// setButtonsEnabled writes the same three widgets, so the later call wins: to keep the frame rate
// locked in an enabled row, call this one second.
void QCfgTopBtnToolbar::setFrameRateEnabled(bool enabled)
{
    for (int id : {1, 0, 2})
        m_widgets.value(id)->setEnabled(enabled);
}

// Covers just the two half-stop buttons; the exposure label between them stays clickable.
void QCfgTopBtnToolbar::setExposureStepEnabled(bool enabled)
{
    m_widgets.value(4)->setEnabled(enabled);
    m_widgets.value(6)->setEnabled(enabled);
}

void QCfgTopBtnToolbar::setAutoExposureEnabled(bool enabled) { m_widgets.value(7)->setEnabled(enabled); }

// Sets the state without emitting clicked, so no id is reported back. Ids outside the cases are
// ignored.
void QCfgTopBtnToolbar::setButtonChecked(int id, bool on)
{
    switch (id) {
    case 3: case 7: case 8: case 9: case 10: case 11: case 12:
        button(id)->setChecked(on);
        break;
    // Here "on" is shown as words instead of a check mark: a white "Display" line above an orange
    // "Decimated" or "Full".
    case 13: {
        const QString value = on ? tr("Decimated") : tr("Full");
        setButtonHtmlText(button(13),
                          QStringLiteral("<p align=center><font color=#fff><b>%1</b></font><br/>"
                                         "<font color=#FFAA34><b>%2</b></font></p>")
                              .arg(tr("Display"), value));
        // The caption is a picture; screen readers get it as the button's name.
        button(13)->setAccessibleName(tr("Display") + QLatin1Char(' ') + value);
        break;
    }
    default:
        break;
    }
}

// Labels take the text directly, while buttons 8 to 11 have it drawn as HTML, so markup may be
// passed for both. Other ids are ignored.
void QCfgTopBtnToolbar::setButtonText(int id, const QString& text)
{
    if (id == 1 || id == 5)
        static_cast<QLabel*>(m_widgets.value(id))->setText(text);
    else if (id >= 8 && id <= 11)
        setButtonHtmlText(button(id), text);
}

// Refreshes the tool tips only; translated captions such as "Camera\nControl" are not set again
// here.
void QCfgTopBtnToolbar::retranslateToolTips()
{
    m_widgets.value(3)->setToolTip(tr("Toggle low light mode"));
    m_widgets.value(4)->setToolTip(tr("Decrease exposure by half of F-Stop"));
    m_widgets.value(6)->setToolTip(tr("Increase exposure by half of F-Stop"));
    m_widgets.value(7)->setToolTip(tr("Toggle auto-exposure mode"));
}
