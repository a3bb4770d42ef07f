/*
 * Shows one camera as a tile: a picture button and a text block side by side, with small reset,
 * erase, select and info buttons floating over them. The constructor builds the tile from a
 * descriptor, and updateCameraText later replaces the text alone. Clicks on the picture and the
 * text are passed on as the label's own clicked signal, while the reset, erase and select states
 * live in the buttons and are read or cleared through the label's methods. resizeEvent keeps info
 * and select at the right edge.
 */
#include "CamLabel.h"

#include "CamDevice.h"
#include "CameraDescriptor.h"
#include "CameraModels.h"
#include "DovrelWidgetSizes.h"
#include "QPushButtonNF.h"
#include "Utilities.h"

#include <QHBoxLayout>

#include <cstring>
#include <initializer_list>

using namespace DovrelWidgetSizes;

namespace dovrel {

namespace {

QString imageStyle(const QString& icon, bool checkable)
{
    QString style = buttonStyle(plainStyle(), icon) +
                    QStringLiteral("QPushButton { background: transparent; }");
    if (checkable) style += QStringLiteral("QPushButton::checked { background:#aaa; }");
    return style;
}

bool inSet(uint32_t code, std::initializer_list<uint32_t> set)
{
    for (uint32_t c : set)
        if (c == code) return true;
    return false;
}

QString nameText(const CameraDescriptor& desc)
{
    // The SDK does not promise the terminating zero: never read past the field.
    const size_t length = strnlen(desc.name, CameraDescriptor::kNameBytes);
    return QString::fromLatin1(desc.name, int(length));
}

} // namespace

CamLabel::CamLabel(const CameraDescriptor* desc, bool withSelect, QWidget* parent)
    : QPushLabel(parent)
{
    const CameraDescriptor none;
    // A null descriptor falls back to a default one, so the code below needs no null checks.
    const CameraDescriptor& d = desc ? *desc : none;
    const int m = DovrelWidgetSizes::margin();
    const QSize tile = widgetSize(12);
    const QSize small = widgetSize(16);
    const int base = widgetSize(0).width();
    // An invalid address hides reset, erase and select; info stays available.
    const bool usable = !isInvalidAddress(d);

    setStyleSheet(QStringLiteral(
        "QLabel {background: transparent; border: 1px solid #444; text-align: left top; }"));
    setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setMinimumSize(base - 2 * m, tile.height() + 2 * m);
    setMaximumHeight(tile.height() + 2 * m);

    m_family = new QPushButtonNF(this);
    m_family->setObjectName(QStringLiteral("family"));
    m_family->setMinimumSize(tile);
    m_family->setMaximumSize(tile);
    m_family->setStyleSheet(imageStyle(familyIcon(d.modelCode), false));
    // A child button takes the mouse click itself, so it has to be forwarded to count as a click
    // on the tile.
    connect(m_family, &QPushButton::clicked, this, &CamLabel::clicked);

    m_text = new QPushLabel(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setStyleSheet(QStringLiteral("QLabel {background: transparent; border-style: none; "
                                         "border: none; text-align: left top; }"));
    m_text->setMinimumSize(3 * tile.width(), tile.height());
    m_text->setMaximumHeight(tile.height());
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_text, &QPushLabel::clicked, this, &CamLabel::clicked);

    auto makeSmall = [this](const QString& name, const QString& icon, bool checkable) {
        auto* button = new QPushButtonNF(this);
        button->setObjectName(name);
        button->setCheckable(checkable);
        button->setStyleSheet(imageStyle(icon, checkable));
        return button;
    };

    // Not connected to a signal here: its state is read with isResetChecked.
    m_reset = makeSmall(QStringLiteral("reset"), QStringLiteral("reset"), true);
    m_reset->setGeometry(QRect(QPoint(small.width() + 2 * m, 2 * m), small));
    m_reset->setVisible(usable);

    m_erase = makeSmall(QStringLiteral("erase"), QStringLiteral("erase"), true);
    m_erase->setGeometry(QRect(QPoint(2 * m, 2 * m), small));
    // Either half being non-zero is enough, so a size held only in the high part still counts.
    m_erase->setVisible(usable && (d.ssdSizeLow != 0 || d.ssdSizeHigh != 0));
    connect(m_erase, &QPushButton::clicked, this, &CamLabel::eraseClicked);

    // Right edge of the minimum width, inset by one margin. Select and info both start here;
    // resizeEvent then moves select to the bottom right.
    const QPoint corner(base - 2 * m - small.width() - m, m);
    if (withSelect) {
        m_select = makeSmall(QStringLiteral("select"), QStringLiteral("select"), true);
        // Its picture changes with the state: an empty box, ticked when checked.
        m_select->setStyleSheet(m_select->styleSheet() +
                                QStringLiteral("QPushButton:checked { border-image: url(:/res/select_chk.png); }"));
        m_select->setGeometry(QRect(corner, small));
        m_select->setVisible(usable);
    }

    m_info = makeSmall(QStringLiteral("info"), QStringLiteral("ico-inf"), false);
    m_info->setMinimumSize(small.height(), small.height());
    m_info->setMaximumSize(small.height(), small.height());
    m_info->setGeometry(corner.x(), corner.y(), small.height(), small.height());
    connect(m_info, &QPushButton::clicked, this, &CamLabel::infoClicked);

    // Needs m_text, and shows the default descriptor's text when none was given.
    updateCameraText(&d);

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(m, m, m, m);
    // Only picture and text are managed by the layout; the others keep the positions set by hand.
    box->addWidget(m_family);
    box->addWidget(m_text);
    // The small buttons float over the tile, above the laid-out children.
    m_reset->raise();
    m_erase->raise();
    if (m_select) m_select->raise();
    m_info->raise();
}

// The first match wins, so a model that takes time code but is listed earlier keeps the earlier
// picture.
QString CamLabel::familyIcon(uint32_t modelCode)
{
    // The SDI broadcast body, the large high-speed bodies, the compact bodies;
    // every other model shows the generic picture.
    if (modelCode == 43) return QStringLiteral("camera-sdi");
    if (inSet(modelCode, {46, 47, 48, 49, 51, 52, 53, 54, 55, 56, 57}))
        return QStringLiteral("camera-hs");
    if (cameramodels::takesTimeCode(modelCode) || inSet(modelCode, {18, 19, 20, 23, 25}))
        return QStringLiteral("camera-mini");
    return QStringLiteral("camera-gen");
}

bool CamLabel::isInvalidAddress(const CameraDescriptor& desc)
{
    // Only interface type 1 can be invalid; for other types addressValid is ignored.
    return desc.interfaceType == 1 && desc.addressValid == 0;
}

QString CamLabel::cameraText(const CameraDescriptor& d)
{
    const QString model = CamDevice::cameraModelName(d.modelCode, d.subModel, d.optionBits, false);
    const QString serial = CamDevice::serialNumberText(d.serial);
    // Any value but 1 reads as monochrome.
    const QString colour = d.color == 1 ? tr("Color") : tr("Monochrome");
    // The name comes from the camera: shown as text, never as markup.
    if (isInvalidAddress(d))
        return QStringLiteral("<p align=left><font color=#cc0000><b>%1</b></font><br/>%2<br/>SN: "
                              "%3<br/>IP: %4 - "
                              "%5<br/>%6 - GE</p>")
            .arg(tr("Invalid IP Address!!!").toHtmlEscaped(), model.toHtmlEscaped(), serial,
                 ipv4Text(d.ipv4), ipv4Text(d.mask), colour.toHtmlEscaped());
    // The form of arg with several strings fills the places in one pass, so a camera name
    // containing %2 is not itself expanded.
    return QStringLiteral(
               "<p align=left><font color=white><b>%1</b></font><br/>%2<br/>SN: %3<br/>IP: %4 - "
               "%5<br/>%6 - GE</p>")
        .arg(nameText(d).toHtmlEscaped(), model.toHtmlEscaped(), serial, ipv4Text(d.ipv4),
             ipv4Text(d.mask), colour.toHtmlEscaped());
}

void CamLabel::updateCameraText(const CameraDescriptor* desc)
{
    // Null leaves the text as it is. Picture and button visibility stay as the constructor set
    // them.
    if (desc) m_text->setText(cameraText(*desc));
}

void CamLabel::uncheckButtons(int which)
{
    // 0 clears all three, 1 reset, 2 erase, 3 select; other numbers do nothing. setChecked emits
    // no clicked signal, so eraseClicked is not raised.
    if ((which == 0 || which == 1) && m_reset) m_reset->setChecked(false);
    if ((which == 0 || which == 2) && m_erase) m_erase->setChecked(false);
    if ((which == 0 || which == 3) && m_select) m_select->setChecked(false);
}

bool CamLabel::isResetChecked() const
{
    return m_reset && m_reset->isChecked();
}

bool CamLabel::isEraseChecked() const
{
    return m_erase && m_erase->isChecked();
}

bool CamLabel::isSelectChecked() const
{
    // False as well when the label was built without a select button.
    return m_select && m_select->isChecked();
}

void CamLabel::resizeEvent(QResizeEvent* event)
{
    QPushLabel::resizeEvent(event);
    const int m = DovrelWidgetSizes::margin();
    const QSize small = widgetSize(16);
    // Info is a square of the small height. For width 300, margin 5 and a small size of 30 by 20,
    // it starts at 275 and select at 265.
    m_info->setGeometry(width() - small.height() - m, m, small.height(), small.height());
    if (m_select)
        m_select->setGeometry(width() - small.width() - m, height() - small.height() - m,
                              small.width(), small.height());
}

} // namespace dovrel
