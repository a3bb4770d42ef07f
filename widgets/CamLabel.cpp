/*
 * Builds a camera's tile in one go from its descriptor and keeps only the child widgets, not the
 * descriptor. The constructor takes its sizes from the shared table, places picture, card and
 * small buttons by hand, and lets the descriptor decide which buttons show. The static helpers
 * turn a descriptor into a picture number, a resource name, the card's HTML and a verdict on
 * reachability, and need no tile. Clicks on picture and card leave as the tile's own click, while
 * reset, erase and 3D just hold a checked state to be read later.
 */
#include "CamLabel.h"

#include "QPushButtonNF.h"
#include "SharedWidgetSettings.h"
#include "WidgetSizeTable.h"
// Header-only use: the camera library links this one, not the other way round.
#include "../camera/CameraDescriptor.h"
#include "CameraModels.h"

namespace {

const char kImageStyle[] =
    "QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
    "QPushButton:hover { background-color: #585959; }"
    "QPushButton:pressed { background-color: #4A4949; }";
const char kTransparent[] = "QPushButton { background: transparent; }";
const char kCheckedBackground[] = "QPushButton::checked { background:#aaa; }";

QString imageStyle(const QString& name, bool checkable)
{
    // The name becomes a file in the resources, so reset loads :/res/reset.png. The transparent
    // rule names no state, so the hover and pressed colours still apply.
    QString style = QString::fromLatin1(kImageStyle).arg(name) + QLatin1String(kTransparent);
    if (checkable) style += QLatin1String(kCheckedBackground);
    return style;
}

bool inSet(uint32_t code, std::initializer_list<uint32_t> set)
{
    for (uint32_t c : set)
        if (c == code) return true;
    return false;
}

QString dotted(uint32_t address)
{
    // The top byte is printed first: a word of 0x0A000000 starts with 10.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

} // namespace

CamLabel::CamLabel(const CameraDescriptor* desc, bool with3D, QWidget* parent) : QPushLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const int m = sizes.margin();
    const QSize picture = sizes.widgetSize(14);
    const QSize card = sizes.widgetSize(15);
    const QSize small = sizes.widgetSize(16);

    setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setStyleSheet(QStringLiteral(
        "QLabel {background: transparent; border: 1px solid #444; text-align: left top; }"));
    // Fixed before any child is placed, because the info and 3D buttons are positioned from
    // width() and height(). Across, it holds margin, picture, margin, card, margin.
    setFixedSize(picture.width() + 3 * m + card.width(), 2 * m + picture.height());

    // A tile without a descriptor still lays out; it just has nothing to say.
    const CameraDescriptor empty;
    const CameraDescriptor& d = desc ? *desc : empty;
    const bool reachable = isReachable(d);

    m_family = new QPushButtonNF(this);
    m_family->setObjectName(QStringLiteral("family"));
    m_family->setGeometry(m, m, picture.width(), picture.height());
    const QString family = familyImageName(familyPicture(d));
    if (!family.isEmpty()) m_family->setStyleSheet(imageStyle(family, false));
    // The picture takes the mouse over its area, so its click has to be passed on as the tile's
    // own; the card does the same.
    connect(m_family, &QPushButton::clicked, this, &CamLabel::clicked);

    m_card = new QPushLabel(this);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setGeometry(2 * m + picture.width(), m, card.width(), picture.height());
    // The tile's QLabel rule also reaches child labels, so the card needs a sheet of its own to
    // drop the border.
    m_card->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; border-style: none; border: none; "
                       "text-align: left top; }") +
        QStringLiteral("QLabel { font-size:%1pt; }").arg(SharedWidgetSettings::current().buttonFontSize));
    m_card->setAlignment(Qt::AlignVCenter);
    connect(m_card, &QPushLabel::clicked, this, &CamLabel::clicked);
    // Passes d and not desc: a null would leave the card blank, while the empty descriptor fills
    // it with default values.
    updateCameraText(&d);

    m_info = new QPushButtonNF(this);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setGeometry(width() - small.width() - m, m, small.width(), small.height());
    m_info->setStyleSheet(imageStyle(QStringLiteral("ico-inf"), false));
    connect(m_info, &QPushButton::clicked, this, &CamLabel::infoClicked);
    m_info->setVisible(reachable);

    // Half the picture's width, and 5/18 of that width high: a picture 180 pixels wide gives
    // buttons of 90 by 50. Reset and erase are created after the picture and so lie on top of it.
    const QSize half(picture.width() / 2, 5 * picture.width() / 18);
    m_reset = new QPushButtonNF(this);
    m_reset->setObjectName(QStringLiteral("reset"));
    m_reset->setCheckable(true);
    m_reset->setGeometry(QRect(QPoint(m, m), half));
    m_reset->setStyleSheet(imageStyle(QStringLiteral("reset"), true));
    m_reset->setVisible(reachable);

    m_erase = new QPushButtonNF(this);
    m_erase->setObjectName(QStringLiteral("erase"));
    m_erase->setCheckable(true);
    m_erase->setGeometry(QRect(QPoint(m + picture.width() / 2, m), half));
    m_erase->setStyleSheet(imageStyle(QStringLiteral("erase"), true));
    // Depends on the drive size alone, so erase can show on a tile whose other buttons are hidden
    // as unreachable.
    m_erase->setVisible(d.ssdSize() != 0);

    // Without with3D the pointer stays null, which uncheckButtons() and is3DChecked() have to test
    // for.
    if (with3D) {
        m_3d = new QPushButtonNF(this);
        m_3d->setObjectName(QStringLiteral("3d"));
        m_3d->setCheckable(true);
        m_3d->setGeometry(width() - small.width() - m, height() - small.height() - m, small.width(),
                          small.height());
        m_3d->setStyleSheet(imageStyle(QStringLiteral("3d"), true));
        m_3d->setVisible(reachable);
    }
}

bool CamLabel::isReachable(const CameraDescriptor& desc)
{
    // These are the links cameraText() names GE and 10 GE. Other links count as reachable whatever
    // addressValid holds.
    const bool network = desc.interfaceType == 1 || desc.interfaceType == 8;
    return !(network && desc.addressValid == 0);
}

int CamLabel::familyPicture(const CameraDescriptor& desc)
{
    const uint32_t code = desc.modelCode;
    // The first match wins, so the order matters: a code accepted here gets picture 1 even if a
    // later list holds it too.
    if (cameramodels::takesTimeCode(code)) return 1;
    if (inSet(code, {18, 19, 20, 23, 25})) {
        // With bits 3 and 13 both set the answer is 2, with neither it is 4.
        if (desc.optionBits & (1u << 3)) return 2;
        if (desc.optionBits & (1u << 13)) return 3;
        return 4;
    }
    if (cameramodels::correctsRowTime(code)) return 5;
    if (code == 55) return 6;
    if (code == 56) return 7;
    if (inSet(code, {48, 49, 51, 52, 53, 54, 57})) return 8;
    if (code == 50) return 9;
    if ((code >= 33 && code <= 39) || (code >= 41 && code <= 45) || code == 59) return 10;
    if ((code >= 27 && code <= 32) || code == 40) return 11;
    return 0;
}

QString CamLabel::familyImageName(int picture)
{
    if (picture < 1 || picture > 11) return QString();
    // Padded to two digits: 3 gives camfam03 and 11 gives camfam11.
    return QStringLiteral("camfam%1").arg(picture, 2, 10, QLatin1Char('0'));
}

QString CamLabel::cameraText(const CameraDescriptor& d)
{
    const QString model = SharedWidgetSettings::current().modelText(d.modelCode, d.subModel, d.optionBits);
    // Splits the decimal number into groups of two, four and four digits: 1234567890 reads
    // 12-3456-7890, and small numbers are padded with zeros.
    const QString serial = QString::asprintf("%02u-%04u-%04u", d.serial / 100000000u,
                                             (d.serial / 10000u) % 10000u, d.serial % 10000u);
    const QString colour = d.color == 1 ? tr("Color") : tr("Monochrome");
    QString link;
    switch (d.interfaceType) {
    case 1: link = QStringLiteral("GE"); break;
    case 5: link = QStringLiteral("Wi-Fi"); break;
    case 6: link = d.linkWord == 7 ? QStringLiteral("PCIe 3.0") : QStringLiteral("PCIe 2.0"); break;
    case 7: link = QStringLiteral("Thunderbolt"); break;
    case 8: link = QStringLiteral("10 GE"); break;
    default: link = QStringLiteral("USB 2.0"); break;
    }
    const QString name = QString::fromLocal8Bit(d.nameBytes());
    const QString withAddress = QStringLiteral(
        "<p><font color=#fff><b>%1</b></font><br/>%2<br/>SN: %3<br/>IP: %4<br/>SNM: %5<br/>%6 - %7</p>");

    if (d.interfaceType == 6 || d.interfaceType == 7) {
        // For these two links bit 23 chooses between address lines and USB numbers. Both ways
        // return, so the invalid address text below is never used for them.
        if (d.optionBits & (1u << 23))
            return withAddress.arg(name, model, serial, dotted(d.ipv4), dotted(d.mask), colour, link);
        // This form of arg() fills all markers in one pass, so a percent sign and digit inside the
        // camera's name are not taken for a marker. Only the hex digits are put in upper case:
        // 0xabc shows as 0x0ABC.
        return QStringLiteral("<p><font color=#fff><b>%1</b></font><br/>%2<br/>SN: %3<br/>VID: 0x%4<br/>"
                              "PID: 0x%5<br/>%6 - %7</p>")
            .arg(name, model, serial,
                 QStringLiteral("%1").arg(d.usbVendor, 4, 16, QLatin1Char('0')).toUpper(),
                 QStringLiteral("%1").arg(d.usbProduct, 4, 16, QLatin1Char('0')).toUpper(),
                 colour, link);
    }
    if (isReachable(d))
        return withAddress.arg(name, model, serial, dotted(d.ipv4), dotted(d.mask), colour, link);
    // The red warning stands where the name would be; address and mask are still listed.
    return QStringLiteral("<p><b><font color=#CC0000>%1</b></font><br/>%2<br/>SN: %3<br/>IP: %4<br/>"
                          "SNM: %5<br/>%6 - %7</p>")
        .arg(tr("Invalid IP Address!!!"), model, serial, dotted(d.ipv4), dotted(d.mask), colour, link);
}

void CamLabel::updateCameraText(const CameraDescriptor* desc)
{
    // A null keeps the present text. Only the card changes here: picture and button visibility
    // stay as the constructor set them.
    if (desc) m_card->setText(cameraText(*desc));
}

void CamLabel::uncheckButtons()
{
    m_reset->setChecked(false);
    m_erase->setChecked(false);
    if (m_3d) m_3d->setChecked(false);
}

bool CamLabel::isResetChecked() const { return m_reset->isChecked(); }
bool CamLabel::isEraseChecked() const { return m_erase->isChecked(); }
bool CamLabel::is3DChecked() const { return m_3d && m_3d->isChecked(); }
