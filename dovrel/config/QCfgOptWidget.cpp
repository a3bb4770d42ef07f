/*
 * Gathers output, noise, playback and display options on one page and reports each change as
 * optConfig with an option number and a value. Clicks update the member first, then the look of
 * the buttons, then emit. loadFromCamera fills the same members from the camera and its two extra
 * arguments, and shows, hides or disables controls by what the camera supports. The output rate
 * and the noise mode depend on each other, since deflicker is only kept at the two fastest rates.
 */
#include "QCfgOptWidget.h"

#include "ButtonHtmlText.h"
#include "CamDevice.h"
#include "CameraParameters.h"
#include "QMultiCameraMgr.h"
#include "QPushButtonEx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
// The position is the value stored in m_sdi and emitted, so a comparison with 1 separates 60 and
// 50 Hz from the slower rates.
const char* const kSdiTexts[5] = {
    QT_TRANSLATE_NOOP("QCfgOptWidget", "60 Hz"), QT_TRANSLATE_NOOP("QCfgOptWidget", "50 Hz"),
    QT_TRANSLATE_NOOP("QCfgOptWidget", "30 Hz"), QT_TRANSLATE_NOOP("QCfgOptWidget", "25 hz"),
    QT_TRANSLATE_NOOP("QCfgOptWidget", "24 Hz"),
};
const char* const kPbTexts[4] = {
    QT_TRANSLATE_NOOP("QCfgOptWidget", "Pause"),
    QT_TRANSLATE_NOOP("QCfgOptWidget", "SDI playback\nand Rearm"),
    QT_TRANSLATE_NOOP("QCfgOptWidget", "Save to Disk"),
    QT_TRANSLATE_NOOP("QCfgOptWidget", "Start playback"),
};
} // namespace

QCfgOptWidget::QCfgOptWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgOptWidget"));
    setWindowTitle(tr("Options"));
    resize(418, 240);
    const QSize base = controlSize();
    const int w = base.width();
    const int h = base.height();
    auto* v = new QVBoxLayout(this);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // These helpers add to the page in the order they are called, so the calls below set the
    // layout from top to bottom.
    auto title = [&](const char* name, const QString& text) {
        auto* l = new QLabel(titleCaption(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(w);
        l->setFixedHeight(h / 2);
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    };
    auto row = [&] {
        auto* r = new QHBoxLayout;
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(4);
        v->addLayout(r);
        return r;
    };
    auto button = [&](const QString& name, const QString& text, int minWidth, bool checkable) {
        auto* b = new QPushButtonEx(this);
        b->setObjectName(name);
        b->setText(text);
        b->setMinimumWidth(minWidth);
        b->setFixedHeight(h);
        b->setCheckable(checkable);
        if (checkable)
            b->setStyleSheet(checkedLook());
        return b;
    };

    title("sdiLbl", tr("SDI Configuration"));
    QHBoxLayout* sdiRow = row();
    for (int i = 0; i < 5; ++i) {
        auto* b = button(QStringLiteral("sdiBtn%1").arg(i + 1), tr(kSdiTexts[i]), w * 3 / 4, true);
        sdiRow->addWidget(b);
        m_sdiButtons << b;
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The row is set again from the index because a click toggles a checkable button, and
            // a click on the selected rate would otherwise leave none checked.
            m_sdi = i;
            checkRow(m_sdiButtons, i);
            // Deflicker needs a 50 or 60 Hz output.
            if (m_noise == 2 && i > 1) {
                m_noise = 0;
                refreshDeflickerCaption();
            }
            emit optConfig(0, i);
        });
    }
    QHBoxLayout* overlayRow = row();
    m_overlayButton = button(QStringLiteral("sdiBtnOverlay"), tr("SDI Overlay"), w * 3 / 2, true);
    m_onlyButton = button(QStringLiteral("sdiBtnOnly"), tr("SDI only"), w * 3 / 2, true);
    auto* fill = new QWidget(this);
    fill->setObjectName(QStringLiteral("fillWidget"));
    m_denoiseSlider = new QSlider(Qt::Horizontal, this);
    m_denoiseSlider->setObjectName(QStringLiteral("denoiseSld"));
    // The same limits apply to dragging and to the value shown after a load.
    m_denoiseSlider->setRange(0, 128);
    m_denoiseSlider->setPageStep(8);
    m_denoiseSlider->setFixedHeight(h);
    m_denoiseSlider->setFocusPolicy(Qt::NoFocus);
    m_denoiseButton = button(QStringLiteral("denoiseBtn"), QString(), 2 * w, false);
    overlayRow->addWidget(m_overlayButton);
    overlayRow->addWidget(m_onlyButton);
    overlayRow->addWidget(fill, 1);
    overlayRow->addWidget(m_denoiseSlider, 1);
    overlayRow->addWidget(m_denoiseButton);

    title("pbLbl", tr("After acquisition"));
    QHBoxLayout* pbRow = row();
    for (int i = 0; i < 4; ++i) {
        auto* b = button(QStringLiteral("pbBtn%1").arg(i + 1), tr(kPbTexts[i]), w, true);
        pbRow->addWidget(b);
        m_pbButtons << b;
        connect(b, &QPushButton::clicked, this, [this, i] {
            m_afterAcq = i;
            checkRow(m_pbButtons, i);
            emit optConfig(5, i);
        });
    }
    QHBoxLayout* lastRow = row();
    m_flipButton = button(QStringLiteral("flipBtn"), tr("Image Flip"), w * 3 / 2, true);
    m_centreButton = button(QStringLiteral("cntlBtn"), tr("Center Line"), w * 3 / 2, true);
    lastRow->addStretch(1);
    lastRow->addWidget(m_flipButton);
    lastRow->addWidget(m_centreButton);
    lastRow->addStretch(1);
    v->addStretch(1);

    // The stored number decides the check mark, not the button's own toggling, so the two cannot
    // drift apart. The pointers refer to members of this page, which outlive the connections.
    auto toggle = [this](QPushButtonEx* b, int* value, int option) {
        connect(b, &QPushButton::clicked, this, [this, b, value, option] {
            *value = *value ? 0 : 1;
            b->setChecked(*value != 0);
            emit optConfig(option, *value);
        });
    };
    toggle(m_overlayButton, &m_overlay, 1);
    toggle(m_onlyButton, &m_sdiOnly, 2);
    toggle(m_centreButton, &m_centreLine, 6);
    connect(m_flipButton, &QPushButton::clicked, this, [this] {
        // Here the button leads: Qt has already toggled it when clicked arrives, so its state is
        // the new value.
        m_flip = m_flipButton->isChecked() ? 1 : 0;
        emit optConfig(7, m_flip);
    });
    connect(m_denoiseButton, &QPushButton::clicked, this, [this] {
        // Cycles off, TNK, deflicker and back to off. At 30 Hz or slower the deflicker step is
        // skipped: from 1 the sum gives 2, which turns into 0, and 0 is what gets emitted.
        m_noise = (m_noise + 1) % 3;
        if (m_noise == 2 && m_sdi > 1)
            m_noise = 0;
        refreshDeflickerCaption();
        emit optConfig(3, m_noise);
    });
    // The threshold follows the handle; clicks beside it, keys and the wheel
    // send the new value as well, the camera takes any value of the range.
    connect(m_denoiseSlider, &QSlider::sliderMoved, this, [this](int value) {
        m_threshold = value;
        emit optConfig(4, value);
    });
    connect(m_denoiseSlider, &QSlider::actionTriggered, this, [this](int action) {
        if (!sliderStep(m_denoiseSlider, action, 8) && !takeLooseMove(m_denoiseSlider, action))
            return;
        // Qt raises actionTriggered before value() has taken the new position, so the value is
        // read only after one of the two helpers has accepted the action.
        m_threshold = m_denoiseSlider->value();
        emit optConfig(4, m_threshold);
    });
    // Gives the page a consistent look from the member defaults before any camera is loaded.
    checkRow(m_sdiButtons, m_sdi);
    checkRow(m_pbButtons, m_afterAcq);
    refreshDeflickerCaption();
}

// Emits nothing, since setChecked() and setValue() raise neither clicked nor sliderMoved nor
// actionTriggered. A null camera leaves the page as it was.
void QCfgOptWidget::loadFromCamera(CamDevice* camera, int afterAcquisition, bool centreLine)
{
    if (!camera)
        return;
    const bool video = camera->hasVideoOutput();
    // The remainder maps the video mode to one of the five rates: mode 7 selects button 2, which
    // is 30 Hz. Without a video output the 25 Hz button is checked and the row is disabled below.
    m_sdi = video ? int(camera->parameter(ZQP_VIDEO_MODE) % 5) : 3;
    m_overlay = camera->parameter(ZQP_HDMI_OVERLAY) != 0 ? 1 : 0;
    m_afterAcq = afterAcquisition;
    m_centreLine = centreLine ? 1 : 0;
    // If both functions are active in the camera, deflicker wins, because the page can show only
    // one of them.
    m_noise = camera->parameter(ZQP_DEFLICKER) != 0 ? 2 : camera->parameter(ZQP_DYNAMIC_NR) != 0 ? 1 : 0;
    m_threshold = int(camera->parameter(ZQP_DEFLICKER_THR));
    m_flip = camera->parameter(ZQP_FLIP) == 1 ? 1 : 0;
    for (QAbstractButton* b : m_sdiButtons)
        b->setEnabled(video);
    checkRow(m_sdiButtons, m_sdi);
    const bool sdiModel = QMultiCameraMgr::isSdiCapable(camera->descriptor());
    m_overlayButton->setChecked(m_overlay != 0);
    m_overlayButton->setVisible(video && !sdiModel);
    // The SDI only state is not read from the camera; the button shows what this page last held.
    m_onlyButton->setChecked(m_sdiOnly != 0);
    m_onlyButton->setVisible(video);
    // The slider limits what it shows to 0..128, while m_threshold keeps the number as read.
    m_denoiseSlider->setValue(m_threshold);
    m_denoiseButton->setVisible(camera->hasDeflicker() != 0);
    refreshDeflickerCaption();
    // The second and third choices need matching hardware; the other two stay available. A choice
    // that is disabled here can still be shown as checked.
    m_pbButtons[1]->setEnabled(sdiModel);
    m_pbButtons[2]->setEnabled(camera->hasSsd() && camera->hasSdCard());
    checkRow(m_pbButtons, m_afterAcq);
    m_flipButton->setChecked(m_flip != 0);
    m_centreButton->setChecked(m_centreLine != 0);
}

// Follows a change made elsewhere: it moves the check mark without emitting optConfig, so the
// caller does not get its own change back.
void QCfgOptWidget::setSdiConfiguration(int index)
{
    m_sdi = index;
    checkRow(m_sdiButtons, index);
}

// Has to follow each change of m_noise, as it also shows the threshold slider for deflicker and
// hides it otherwise. With both functions off, the caption names the two of them.
void QCfgOptWidget::refreshDeflickerCaption()
{
    QString caption;
    QString value;
    switch (m_noise) {
    case 1:
        caption = tr("TNK");
        value = tr("ON");
        break;
    case 2:
        caption = tr("Deflicker");
        value = tr("ON");
        break;
    default:
        caption = tr("TNK") + QStringLiteral("/") + tr("Deflicker");
        value = tr("OFF");
        break;
    }
    setButtonHtmlText(m_denoiseButton, valueCaption(caption, value));
    m_denoiseSlider->setVisible(m_noise == 2);
}
