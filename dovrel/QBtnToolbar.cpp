/*
 * Draws the button bar and turns its clicks into the bar's own signals, leaving the actions to
 * whoever is connected. The constructor creates all buttons once but no layout; setMode builds
 * that and decides which buttons show, so it has to be called before the bar is usable and again
 * whenever one of its conditions changes. The record button's blinking runs on a timer that
 * switches its checked state, with m_blinking and m_blinkPhase shared between toggleRecordBlink
 * and the timer slot. The temperature button paints itself in one of two ways, depending on
 * whether it has a text.
 */
#include "QBtnToolbar.h"

#include "DovrelWidgetSizes.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

using namespace DovrelWidgetSizes;

namespace {

// A button the window switches off must look switched off: every icon of
// this bar has its greyed picture.
QString withDisabledLook(const QString& style, const QString& icon)
{
    // A style with its own disabled rule is kept as it is; a rule appended after it would win over
    // it.
    if (style.contains(QLatin1String(":disabled")))
        return style;
    return style + QStringLiteral("QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }").arg(icon);
}

// The thermometer with the read-out under it: the style sheet would draw the
// text across the picture, where it cannot be read.
class TemperatureButton : public QPushButton
{
public:
    explicit TemperatureButton(QWidget* parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Without a reading the style sheet draws the button as it does the others. With one, the
        // base class is not called at all, so everything visible must be painted below.
        if (text().isEmpty()) {
            QPushButton::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont f = font();
        f.setBold(true);
        // A quarter of the button's height, but at least 9 pixels to stay legible: a height of 52
        // gives 13.
        f.setPixelSize(qMax(9, height() / 4));
        p.setFont(f);
        const QFontMetrics fm(f);
        // The text gets a strip of one line height at the bottom, and the picture gets what
        // remains above it, so the two cannot overlap whatever the font.
        const QRect textRect(0, height() - fm.height(), width(), fm.height());
        const QRect pictureRect(0, 0, width(), textRect.top());
        const QPixmap picture(QStringLiteral(":/res/temp%1.png").arg(isEnabled() ? QString() : QStringLiteral("_dsb")));
        if (!picture.isNull()) {
            const QSize size = picture.size().scaled(pictureRect.size(), Qt::KeepAspectRatio);
            // The 1 makes up for center() rounding down on even widths: with a button 52 wide and
            // a picture 36 wide the left edge is 25 - 18 + 1 = 8, which leaves 8 pixels on both
            // sides. A picture that fails to load is skipped and the text still appears.
            p.drawPixmap(QRect(QPoint(pictureRect.center().x() - size.width() / 2 + 1, 0), size), picture);
        }
        p.setPen(isEnabled() ? QColor(0xFF, 0xAA, 0x34) : QColor(0x80, 0x80, 0x80));
        p.drawText(textRect, Qt::AlignCenter, text());
    }
};

} // namespace

QBtnToolbar::QBtnToolbar(QWidget* parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel { border-top: 1px solid #555; border-radius:0px; }"));

    m_enum = makeButton(QStringLiteral("enum"), QStringLiteral("enum"), plainStyle());
    m_enum->setToolTip(tr("Enumerate Cameras"));
    m_options = makeButton(QStringLiteral("options"), QStringLiteral("system"), plainStyle());
    m_options->setToolTip(tr("General options"));
    m_back = makeButton(QStringLiteral("back"), QStringLiteral("back"), plainStyle());
    m_back->setToolTip(tr("Back"));
    m_record = makeButton(QStringLiteral("record"), QStringLiteral("rec"), recordStyle());
    m_record->setCheckable(true);
    m_record->setToolTip(tr("Trigger!"));
    m_storage = makeButton(QStringLiteral("storage"), QStringLiteral("sd"), plainStyle());
    m_temperature = makeButton(QStringLiteral("temperature"), QStringLiteral("temp"), steadyStyle(),
                               new TemperatureButton(this));
    m_temperature->setCheckable(true);
    m_device = makeButton(QStringLiteral("device"), QStringLiteral("bmd"), plainStyle());
    m_device->setToolTip(tr("Video Capture Configuration"));
    m_capture = makeButton(QStringLiteral("capture"), QStringLiteral("vcapture"), toggleStyle());
    m_capture->setCheckable(true);
    m_capture->setToolTip(tr("Toggle Video Capture"));
    // Gives the storage button its tooltip, which was not set above; it must come after m_storage
    // has been created.
    setStorageKind(false);

    // An empty label of exactly a button's size, which setMode uses as a counterweight to keep the
    // record button in the middle.
    m_filler = new QLabel(this);
    m_filler->setObjectName(QStringLiteral("filler"));
    m_filler->setStyleSheet(fillerStyle());
    m_filler->setMinimumSize(widgetSize(13));
    m_filler->setMaximumSize(widgetSize(13));

    connect(m_enum, &QPushButton::clicked, this, &QBtnToolbar::enumPressed);
    connect(m_options, &QPushButton::clicked, this, &QBtnToolbar::optionsPressed);
    connect(m_back, &QPushButton::clicked, this, &QBtnToolbar::backPressed);
    connect(m_record, &QPushButton::clicked, this, &QBtnToolbar::triggerPressed);
    connect(m_storage, &QPushButton::clicked, this, &QBtnToolbar::sdCardPressed);
    connect(m_temperature, &QPushButton::clicked, this, &QBtnToolbar::temperaturePressed);
    connect(m_device, &QPushButton::clicked, this, &QBtnToolbar::devicePressed);
    connect(m_capture, &QPushButton::clicked, this, &QBtnToolbar::vcapturePressed);

    // Started while not blinking: the first tick stops it again and leaves the
    // record button in its steady look.
    m_blinkTimer.setInterval(250);
    connect(&m_blinkTimer, &QTimer::timeout, this, &QBtnToolbar::OnRecordBlinkTimer);
    m_blinkTimer.start();
}

// Creates a plain button unless the caller passes one of its own, as for the temperature. Equal
// minimum and maximum sizes keep the layout from stretching it, and without a focus policy a click
// leaves the keyboard focus where it was.
QPushButton* QBtnToolbar::makeButton(const QString& name, const QString& icon, const QString& style,
                                     QPushButton* button)
{
    if (!button)
        button = new QPushButton(this);
    button->setObjectName(name);
    button->setStyleSheet(withDisabledLook(buttonStyle(style, icon), icon));
    button->setMinimumSize(widgetSize(13));
    button->setMaximumSize(widgetSize(13));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void QBtnToolbar::setMode(int mode, bool storage, bool captureDevices, bool captureBound)
{
    // setLayout does not replace an existing layout, so the old one has to go first. Deleting it
    // leaves the buttons alive, as they are children of the bar and not of the layout; on the
    // first call there is none and the delete does nothing.
    delete layout();
    auto* box = new QHBoxLayout;
    box->setContentsMargins(DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin(),
                            DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin());
    box->setSpacing(DovrelWidgetSizes::margin());

    // The capture toggle takes the temperature's place; both never share the bar.
    const bool showTemp = m_showTemperature && !captureDevices;
    bool fillerAdded = false;
    if (mode == 0) {
        box->addWidget(m_enum);
        box->addWidget(m_options);
        box->addStretch(1);
        if (captureDevices) box->addWidget(m_device);
    } else {
        box->addWidget(m_back);
        // Back stands alone on the left. With storage and one more button on the right, the filler
        // makes it two against two, so the stretches on both sides of the record button stay
        // equal. Storage alone already balances Back.
        if (storage && (showTemp || captureBound)) {
            box->addWidget(m_filler);
            fillerAdded = true;
        }
        box->addStretch();
        box->addWidget(m_record);
        box->addStretch();
        if (storage) {
            box->addWidget(m_storage);
            if (showTemp) box->addWidget(m_temperature);
            if (captureBound) box->addWidget(m_capture);
        } else {
            if (showTemp) box->addWidget(m_temperature);
            if (captureBound) box->addWidget(m_capture);
            // Nothing stands on the right here, so the filler goes there as the counterpart of
            // Back.
            if (!showTemp && !captureBound) {
                box->addWidget(m_filler);
                fillerAdded = true;
            }
        }
    }
    setLayout(box);

    const bool view = mode != 0;
    // Buttons left out of the new layout are still children of the bar and would stay at their old
    // places, so each one is shown or hidden explicitly.
    m_enum->setVisible(!view);
    m_options->setVisible(!view);
    m_device->setVisible(!view && captureDevices);
    m_back->setVisible(view);
    m_record->setVisible(view);
    m_filler->setVisible(view && fillerAdded);
    m_storage->setVisible(view && storage);
    m_temperature->setVisible(view && showTemp);
    m_capture->setVisible(view && captureDevices && captureBound);
}

// One button serves both kinds of storage. The disabled picture depends on the icon name, so the
// whole style sheet is built anew: "ssd" leads to ssd_dsb.png.
void QBtnToolbar::setStorageKind(bool ssd)
{
    const QString icon = ssd ? QStringLiteral("ssd") : QStringLiteral("sd");
    m_storage->setStyleSheet(withDisabledLook(buttonStyle(plainStyle(), icon), icon));
    m_storage->setToolTip(ssd ? tr("SSD") : tr("SD-Card"));
}

// Changes only the picture; the checked state and a running blink are left alone.
void QBtnToolbar::setRecordIdle(bool idle)
{
    m_record->setStyleSheet(
        buttonStyle(recordStyle(), idle ? QStringLiteral("idle") : QStringLiteral("rec")));
}

void QBtnToolbar::toggleRecordBlink()
{
    if (m_blinking) {
        // The phase and the checked state are cleared together, so that blinking never ends with
        // the button lit and the next start begins from the dark phase.
        m_blinking = false;
        m_blinkPhase = 0;
        m_blinkTimer.stop();
        m_record->setChecked(false);
    } else {
        m_blinking = true;
        // The first change comes with the first tick, 250 ms later, not at once.
        m_blinkTimer.start();
    }
}

void QBtnToolbar::OnRecordBlinkTimer()
{
    if (m_blinking) {
        // One phase per tick, so a full blink takes two ticks, half a second.
        m_blinkPhase = m_blinkPhase ? 0 : 1;
    } else {
        m_blinkTimer.stop();
        m_blinkPhase = 0;
    }
    m_record->setChecked(m_blinkPhase != 0);
}

QString QBtnToolbar::temperatureText(int hundredthsCelsius, bool fahrenheit)
{
    // Whole degrees, truncated like the camera's own read-out.
    if (fahrenheit) return QStringLiteral("%1\u00BAF").arg((hundredthsCelsius * 9 / 50 + 320) / 10);
    return QStringLiteral("%1\u00BAC").arg(hundredthsCelsius / 100);
}

void QBtnToolbar::setTemperature(int hundredthsCelsius, bool fahrenheit)
{
    // A non-empty text is what switches the button to its own painting, with the reading under the
    // picture.
    m_temperature->setText(temperatureText(hundredthsCelsius, fahrenheit));
}

void QBtnToolbar::clearTemperature()
{
    // The empty text returns the button to the style sheet's full-size picture.
    m_temperature->setText(QString());
}
